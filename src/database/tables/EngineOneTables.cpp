#include "database/SchemaTables.h"

// Results of the first settlement engine (written by its stored procedures). Column conventions:
// SchemaTables.h.

// clang-format off
TableDefinition &withStockLine(TableDefinition &table)
{
    return withDeclarationKey(table)
        .column("TON", SqlType::Double)
        .column("MA_NPL", SqlType::Text, 50);
}

namespace {

// Allocation of imported raw material to exports; STT numbers the rows per raw material.
TableDefinition tableDTLNPLSD()
{
    TableDefinition table("DTLNPLSD");
    withDossierKey(table)
        .column("MA_NPL", SqlType::Text, 50)
        .column("MA_SP", SqlType::Text, 50)
        .column("SOTKX", SqlType::Int32)
        .column("STT", SqlType::Int32)
        .column("MA_LHN", SqlType::Text, 50)
        .column("MA_LHX", SqlType::Text, 50)
        .column("NAMDKN", SqlType::Int32)
        .column("NAMDKX", SqlType::Int32)
        .column("NGAY_DKX", SqlType::Date)
        .column("SOTKN", SqlType::Int32)
        .column("MA_HQX", SqlType::Text, 50)
        .column("TON", SqlType::Double)
        .column("LUONG_SP", SqlType::Double)
        .column("MA_HQN", SqlType::Text, 50)
        .identity("DTLNPLSDID");
    return indexByDossierKey(table);
}

// Usage summary per import declaration and raw material.
TableDefinition tableDTLNPLSD_TH()
{
    TableDefinition table("DTLNPLSD_TH");
    withDossierKey(table)
        .column("MA_NPL", SqlType::Text, 50)
        .column("MA_LHN", SqlType::Text, 50)
        .column("NAMDKN", SqlType::Int32)
        .column("SOTKN", SqlType::Int32)
        .column("DGIA_TT", SqlType::Double)
        .column("STT", SqlType::Int32)
        .column("TS_XNK", SqlType::Double)
        .column("TYGIA_VND", SqlType::Double)
        .identity("DTLNPLSD_THID");
    return indexByDossierKey(table);
}

// Re-export results (the import office is MA_HQN).
TableDefinition tableDTLNPLTX()
{
    TableDefinition table("DTLNPLTX");
    return withDossierNumber(table)
        .column("MA_HQN", SqlType::Text, 50)
        .column("MA_LHN", SqlType::Text, 50)
        .column("MA_LHX", SqlType::Text, 50)
        .column("MA_NPL", SqlType::Text, 50)
        .column("NAMDKN", SqlType::Int32)
        .column("NGAY_DKN", SqlType::Date)
        .column("NGAY_DKX", SqlType::Date)
        .column("NGAY_THN", SqlType::Date)
        .column("NHAP", SqlType::Double)
        .column("SOTKN", SqlType::Int32)
        .column("SOTKX", SqlType::Int32)
        .column("XUAT", SqlType::Double)
        .column("STT", SqlType::Int32)
        .identity("DTLNPLTXID")
        .index("IX_DTLNPLTX_MA_DV_MA_HQN_LAN_TL", {"MA_DV", "MA_HQN", "LAN_TL"});
}

// Re-export summary.
TableDefinition tableDTLNPLTX_TH()
{
    TableDefinition table("DTLNPLTX_TH");
    withDossierKey(table)
        .column("MA_LHN", SqlType::Text, 50)
        .column("MA_NPL", SqlType::Text, 50)
        .column("NAMDKN", SqlType::Int32)
        .column("SOTKN", SqlType::Int32)
        .identity("DTLNPLTX_THID");
    return indexByDossierKey(table);
}

// Stock left per dossier, declaration and raw material.
TableDefinition tableDTLNPLTH()
{
    TableDefinition table("DTLNPLTH");
    withDossierNumber(table);
    withStockLine(table)
        .column("NGAY_THN", SqlType::Date)
        .identity("DTLNPLTHID");
    return indexByDossierKey(table);
}

// Tax summary: one row per import declaration of a dossier.
TableDefinition tableDTLNPLTH_TH()
{
    TableDefinition table("DTLNPLTH_TH");
    withDossierNumber(table);
    return withDeclarationKey(table)
        .column("NGAY_DK", SqlType::Date)
        .column("TON_CLGIA", SqlType::Double)
        .column("TON_TTDB", SqlType::Double)
        .column("TON_VAT", SqlType::Double)
        .column("TON_XNK", SqlType::Double)
        .column("THUE_CLGIA_HOAN", SqlType::Double)
        .column("THUE_CLGIA_KHONGTHU", SqlType::Double)
        .column("THUE_TTDB_HOAN", SqlType::Double)
        .column("THUE_TTDB_KHONGTHU", SqlType::Double)
        .column("THUE_VAT_HOAN", SqlType::Double)
        .column("THUE_VAT_KHONGTHU", SqlType::Double)
        .column("THUE_XNK_HOAN", SqlType::Double)
        .column("THUE_XNK_KHONGTHU", SqlType::Double)
        .identity("DTLNPLTH_THID")
        .index("UX_DTLNPLTH_TH_MA_DV_MA_HQ_LAN_TL_SOTK_MA_LH_NAMDK", {"MA_DV", "MA_HQ", "LAN_TL", "SOTK", "MA_LH", "NAMDK"}, true);
}

// Current stock per declaration and raw material.
TableDefinition tableDNPLNHAP()
{
    TableDefinition table("DNPLNHAP");
    table.column("MA_DV", SqlType::Text, 50);
    return withDeclarationKey(table)
        .column("MA_NPL", SqlType::Text, 50)
        .column("TON", SqlType::Double)
        .column("LUONG", SqlType::Double)
        .identity("DNPLNHAPID")
        .index("IX_DNPLNHAP_MA_DV_MA_HQ", {"MA_DV", "MA_HQ"});
}

// Stock per dossier.
TableDefinition tableDNPLNHAP_TL()
{
    TableDefinition table("DNPLNHAP_TL");
    withDossierNumber(table);
    withStockLine(table)
        .column("TON_DAU", SqlType::Double)
        .identity("DNPLNHAP_TLID");
    return indexByDossierKey(table);
}

// Stock per goods line of a dossier.
TableDefinition tableDNPLNHAP_TL_CT()
{
    TableDefinition table("DNPLNHAP_TL_CT");
    withDossierNumber(table);
    withStockLine(table)
        .column("LUONG", SqlType::Double)
        .column("MA_PHU", SqlType::Text, 50)
        .column("TON_DAU", SqlType::Double)
        .identity("DNPLNHAP_TL_CTID");
    return indexByDossierKey(table);
}

} // namespace
// clang-format on

QList<TableDefinition> engineOneTables()
{
    return {
        tableDTLNPLSD(),    tableDTLNPLSD_TH(), tableDTLNPLTX(),    tableDTLNPLTX_TH(),    tableDTLNPLTH(),
        tableDTLNPLTH_TH(), tableDNPLNHAP(),    tableDNPLNHAP_TL(), tableDNPLNHAP_TL_CT(),
    };
}
