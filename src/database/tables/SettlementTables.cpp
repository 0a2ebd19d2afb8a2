#include "database/SchemaTables.h"
#include "platform/data/Connection.h"

#include <utility>

// Settlement dossiers and their schedules BK01-BK09. Column conventions: SchemaTables.h.

// clang-format off
TableDefinition &withDossierNumber(TableDefinition &table)
{
    return table
        .column("MA_DV", SqlType::Text, 50)
        .column("LAN_TL", SqlType::Int32);
}

TableDefinition &withDossierKey(TableDefinition &table)
{
    return withDossierNumber(table).column("MA_HQ", SqlType::Text, 50);
}

TableDefinition &withDossierLink(TableDefinition &table)
{
    table.column("_DLanThanhLyID", SqlType::Int32);
    return withDossierNumber(table);
}

TableDefinition &indexByDossierKey(TableDefinition &table)
{
    return indexNamedAfterTable(table, "MA_DV_MA_HQ_LAN_TL", {"MA_DV", "MA_HQ", "LAN_TL"});
}

TableDefinition &indexByDossierLink(TableDefinition &table)
{
    return indexNamedAfterTable(table, "DLanThanhLyID", {"_DLanThanhLyID"});
}

namespace {

// Settlement dossier (batch) of an enterprise at an office.
TableDefinition tableDLANTHANHLY()
{
    TableDefinition table("DLANTHANHLY");
    table.identity("_DLanThanhLyID");
    return withDossierKey(table)
        .column("TRANG_THAI", SqlType::Int32).defaultValue("0")
        .column("TRANG_THAI_V2", SqlType::Int32)
        .column("TL_VERSION", SqlType::Text, 50)
        .column("NGAY_BD_TL", SqlType::Date)
        .column("_PassBK09", SqlType::Int16)
        .column("ISSUATL_V2", SqlType::Int16)
        .column("KDT_WAITING", SqlType::Text, 50)
        .column("SO_HS_TL", SqlType::Text, 50)
        .column("_ErrLog", SqlType::Text)
        .column("_ISSUATL", SqlType::Int16)
        .column("_PassBK08", SqlType::Int16)
        .column("KDT_REFERENCES", SqlType::Text, 50)
        .column("NGAY_KT_TL", SqlType::Date)
        .column("TRANG_THAI_BAK_V2", SqlType::Int32)
        .column("_IsRemoveTKSDN", SqlType::Int16)
        .column("_PassBK05", SqlType::Int16)
        .column("_PassBK06", SqlType::Int16)
        .column("ERRLOGV2", SqlType::Text)
        .column("NAM_TL", SqlType::Int32)
        .column("_PassBK01", SqlType::Int16)
        .column("_TRANG_THAI_BAK", SqlType::Int32)
        .column("KDT_LASTINFO", SqlType::Text)
        .column("NGAY_QDTL", SqlType::Date)
        .column("SO_QDTL", SqlType::Text, 50)
        .column("_PassBK07", SqlType::Int16)
        .column("_SoDuNho", SqlType::Double)
        .column("_PassBK03", SqlType::Int16)
        .column("_SoTNBK01", SqlType::Text, 50)
        .column("_SoTNBK09", SqlType::Text, 50)
        .column("_PassBK02", SqlType::Int16)
        .column("_PassBK04", SqlType::Int16)
        .column("_SoTNBK02", SqlType::Text, 50)
        .column("_SoTNBK03", SqlType::Text, 50)
        .column("_SoTNBK04", SqlType::Text, 50)
        .column("_SoTNBK05", SqlType::Text, 50)
        .column("_SoTNBK06", SqlType::Text, 50)
        .column("_SoTNBK07", SqlType::Text, 50)
        .column("_SoTNBK08", SqlType::Text, 50)
        .column("_TrangThai", SqlType::Int32)
        .index("UX_DLANTHANHLY_MA_DV_MA_HQ_LAN_TL", {"MA_DV", "MA_HQ", "LAN_TL"}, true);
}

// One schedule of a dossier, as declared to customs.
TableDefinition tableKBTL()
{
    return TableDefinition("KBTL")
        .column("_DLanThanhLyID", SqlType::Int32).notNull()
        .column("MaBK", SqlType::Text, 50).notNull()
        .column("IsSelected", SqlType::Int16).defaultValue("0")
        .column("TrangThai", SqlType::Int16).defaultValue("0")
        .column("KDT_LASTINFO", SqlType::Text)
        .column("KDT_REFERENCES", SqlType::Text, 50)
        .column("KDT_WAITING", SqlType::Text, 50)
        .column("SoTN", SqlType::Text, 50)
        .primaryKey({"_DLanThanhLyID", "MaBK"});
}

// Schedule catalogue; its rows come with the database.
TableDefinition tableSBK_TL()
{
    return TableDefinition("SBK_TL")
        .column("MaBK", SqlType::Text, 50).notNull()
        .column("TenBK", SqlType::Text, 255)
        .primaryKey({"MaBK"});
}

// BK01: import declaration taken into a dossier.
TableDefinition tableDDSTKNFIFO()
{
    TableDefinition table("DDSTKNFIFO");
    withDossierLink(table);
    withDeclarationLink(table)
        .column("_Ghichu", SqlType::Text)
        .identity("DDSTKNFIFOID");
    indexByDossierLink(table);
    return indexNamedAfterTable(table, "DToKhaiMDID", {"_DToKhaiMDID"});
}

// BK02: export declaration taken into a dossier (MA_HQ the dossier's office, MA_HQX the declaration's).
TableDefinition tableDDSTKXFIFO()
{
    TableDefinition table("DDSTKXFIFO");
    withDossierLink(table)
        .column("_DToKhaiMDID", SqlType::Int32)
        .column("MA_HQ", SqlType::Text, 50)
        .column("MA_LHX", SqlType::Text, 50)
        .column("NAMDKX", SqlType::Int32)
        .column("SOTKX", SqlType::Int32)
        .column("MA_HQX", SqlType::Text, 50)
        .column("NGAY_THX", SqlType::Date)
        .column("_Ghichu", SqlType::Text)
        .identity("DDSTKXFIFOID");
    indexByDossierLink(table);
    return indexNamedAfterTable(table, "DToKhaiMDID", {"_DToKhaiMDID"});
}

// BK03: raw material held back from the dossier.
TableDefinition tableDNPLCHUATL()
{
    TableDefinition table("DNPLCHUATL");
    withDossierLink(table);
    withDeclarationLink(table)
        .column("LUONG", SqlType::Double)
        .column("MA_NPL", SqlType::Text, 50)
        .identity("DNPLCHUATLID");
    return indexByDossierLink(table);
}

// BK04: raw material destroyed or donated.
TableDefinition tableDNPLXHMAN()
{
    TableDefinition table("DNPLXHMAN");
    withDossierLink(table);
    withDeclarationKey(table)
        .column("LUONG_HUY", SqlType::Double)
        .column("MA_NPL", SqlType::Text, 50)
        .column("BB_HUY", SqlType::Text, 50)
        .column("NGAY_HUY", SqlType::Date)
        .identity("DNPLXHMANID");
    return indexByDossierLink(table);
}

// BK05: raw material re-exported; _DToKhaiMDID is the re-export declaration.
TableDefinition tableDNPLTXMAN()
{
    TableDefinition table("DNPLTXMAN");
    withDossierLink(table);
    withDeclarationLink(table)
        .column("MA_NPL", SqlType::Text, 50)
        .column("MA_LHTX", SqlType::Text, 50)
        .column("NAMDKTX", SqlType::Int32)
        .column("SOTKTX", SqlType::Int32)
        .column("LUONG_TX", SqlType::Double)
        .column("MA_HQTX", SqlType::Text, 50)
        .column("DGIA_KB", SqlType::Double)
        .column("DA_XL", SqlType::Text, 50)
        .identity("DNPLTXMANID");
    return indexByDossierLink(table);
}

// BK06: raw material of business imports used for production exports.
TableDefinition tableDNPLSDMAN()
{
    TableDefinition table("DNPLSDMAN");
    withDossierLink(table);
    withDeclarationKey(table)
        .column("MA_NPL", SqlType::Text, 50)
        .column("SOTKX", SqlType::Int32)
        .column("MA_HQX", SqlType::Text, 50)
        .column("MA_LHX", SqlType::Text, 50)
        .column("MA_SP", SqlType::Text, 50)
        .column("NAMDKX", SqlType::Int32)
        .column("LUONG_SD", SqlType::Double)
        .identity("DNPLSDMANID");
    return indexByDossierLink(table);
}

// BK07: raw material on which tax is paid.
TableDefinition tableDNPLNTMAN()
{
    TableDefinition table("DNPLNTMAN");
    withDossierLink(table);
    withDeclarationKey(table)
        .column("MA_NPL", SqlType::Text, 50)
        .column("LUONG_NT", SqlType::Double)
        .identity("DNPLNTMANID");
    return indexByDossierLink(table);
}

// BK08: raw material exported for processing.
TableDefinition tableDNPLXGC()
{
    TableDefinition table("DNPLXGC");
    withDossierLink(table);
    withDeclarationLink(table)
        .column("MA_NPL", SqlType::Text, 50)
        .column("LUONG_XGC", SqlType::Double)
        .column("MA_HQX", SqlType::Text, 50)
        .column("MA_LHX", SqlType::Text, 50)
        .column("NAMDKX", SqlType::Int32)
        .column("SOTKX", SqlType::Int32)
        .column("DA_XL", SqlType::Text, 50)
        .identity("DNPLXGCID");
    return indexByDossierLink(table);
}

// BK09: tax paid per declaration and raw material.
TableDefinition tableDCHITIETNT()
{
    TableDefinition table("DCHITIETNT");
    withDossierLink(table);
    withDeclarationKey(table)
        .column("NOP_CLGIA", SqlType::Double)
        .column("NOP_NK", SqlType::Double)
        .column("NOP_TTDB", SqlType::Double)
        .column("NOP_VAT", SqlType::Double)
        .column("MA_NPL", SqlType::Text, 50)
        .column("NGAY_NT", SqlType::Date)
        .identity("DCHITIETNTID");
    return indexByDossierLink(table);
}

} // namespace
// clang-format on

QList<TableDefinition> settlementTables()
{
    return {
        tableDLANTHANHLY(), tableKBTL(),       tableSBK_TL(),    tableDDSTKNFIFO(),
        tableDDSTKXFIFO(),  tableDNPLCHUATL(), tableDNPLXHMAN(), tableDNPLTXMAN(),
        tableDNPLSDMAN(),   tableDNPLNTMAN(),  tableDNPLXGC(),   tableDCHITIETNT(),
    };
}

bool seedScheduleCatalogue(Connection &connection)
{
    // The nine schedules of a dossier, with the names the dossier window shows.
    const std::pair<const char *, QString> schedules[] = {
        {"BK01", QStringLiteral("B¶ng kª Tê khai nhËp khÈu thanh lý")},
        {"BK02", QStringLiteral("B¶ng kª Tê khai xuÊt khÈu thanh lý")},
        {"BK03", QStringLiteral("B¶ng kª NPL ch\u00ADa thanh lý")},
        {"BK04", QStringLiteral("B¶ng kª NPL huû, biÕu tÆng")},
        {"BK05", QStringLiteral("B¶ng kª NPL t¸i xuÊt")},
        {"BK06", QStringLiteral("B¶ng kª NPL xuÊt sö dông tê khai NKD")},
        {"BK07", QStringLiteral("B¶ng kª NPL xin nép thuÕ")},
        {"BK08", QStringLiteral("B¶ng kª NPL xuÊt theo lo¹i h×nh XGC")},
        {"BK09", QStringLiteral("B¶ng kª chi tiÕt tiÒn thuÕ ®· nép")},
    };
    for (const auto &[code, name] : schedules) {
        if (!connection.execute(QStringLiteral("INSERT INTO SBK_TL (MaBK, TenBK) VALUES (?, ?)"),
                                {QString::fromLatin1(code), name})) {
            return false;
        }
    }
    return true;
}
