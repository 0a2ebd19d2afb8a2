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

// The first engine's steps share the second engine's code, so each table they write also has the
// columns of its second-engine twin (added with this version).
constexpr int kShared = 119;

const TableDefinition &twin(const char *name)
{
    static const QList<TableDefinition> tables = engineTwoTables();
    for (const TableDefinition &t : tables) {
        if (t.name() == QLatin1String(name)) {
            return t;
        }
    }
    qFatal("no second-engine table %s", name);
}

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
        .identity("DTLNPLSDID")
        .columnsOf(twin("ETLNPLSD"), kShared)
        // The tax not collected or refunded on the quantity used, and the tax on what was
        // exported after the term.
        .column("THUE_XNK", SqlType::Double).since(kReportFigures)
        .column("TONG_THUE_HKT", SqlType::Double).since(kReportFigures)
        .column("THUE_PHAI_THU_NK", SqlType::Double).since(kReportFigures)
        .column("THUE_PHAI_THU", SqlType::Double).since(kReportFigures)
        .fillFactor(50); // room for the late rows, whose taxes the run sets again just after writing them
    // In STT order, as the reports read them.
    indexNamedAfterTable(table, "MA_DV_MA_HQ_LAN_TL_SOTKN",
                         {"MA_DV", "MA_HQ", "LAN_TL", "SOTKN", "MA_LHN", "NAMDKN", "MA_NPL", "STT"}, false,
                         kReportFigures);
    // The print plans and parts read each raw material's first and last line of a batch.
    indexNamedAfterTable(table, "MA_DV_MA_HQ_LAN_TL_MA_NPL_STT", {"MA_DV", "MA_HQ", "LAN_TL", "MA_NPL", "STT"},
                         false, kPlanOffices);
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
        .identity("DTLNPLSD_THID")
        .columnsOf(twin("ETLNPLSD_TH"), kShared)
        .fillFactor(50); // room for the partly used rows, which the run numbers again after writing the rest
    // A part of form 19 reads its declarations by their numbers.
    indexNamedAfterTable(table, "MA_DV_MA_HQ_LAN_TL_STT", {"MA_DV", "MA_HQ", "LAN_TL", "STT"}, false,
                         kRowNumberIndexes);
    return indexByDossierKey(table);
}

// Re-export results (the import office is MA_HQN).
TableDefinition tableDTLNPLTX()
{
    TableDefinition table("DTLNPLTX");
    withDossierNumber(table)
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
        .columnsOf(twin("ETLNPLTX_CT"), kShared)
        .index("IX_DTLNPLTX_MA_DV_MA_HQN_LAN_TL", {"MA_DV", "MA_HQN", "LAN_TL"})
        // The tax on the quantity re-exported.
        .column("THUE_XNK", SqlType::Double).since(kReportFigures)
        .column("TONG_THUE", SqlType::Double).since(kReportFigures);
    indexNamedAfterTable(table, "MA_DV_MA_HQ_LAN_TL_SOTKN",
                         {"MA_DV", "MA_HQ", "LAN_TL", "SOTKN", "MA_LHN", "NAMDKN", "MA_NPL"}, false, kReportFigures);
    indexByDossierLink(table);
    return indexByDossierKey(table);
}

// The taxes on a deducted quantity of an import line, at the line's price and rates.
TableDefinition &withDeductedTaxes(TableDefinition &table)
{
    return table
        .column("MA_PHU", SqlType::Text, 50).since(kShared)
        .column("NGAY_DKN", SqlType::Date).since(kShared)
        .column("LUONG", SqlType::Double).since(kShared)
        .column("DGIA_TT", SqlType::Double).since(kShared)
        .column("TYGIA_VND", SqlType::Double).since(kShared)
        .column("TS_XNK", SqlType::Double).since(kShared)
        .column("TS_TTDB", SqlType::Double).since(kShared)
        .column("TS_VAT", SqlType::Double).since(kShared)
        .column("TS_CLGIA", SqlType::Double).since(kShared)
        .column("THUE_XNK", SqlType::Double).since(kShared)
        .column("THUE_TTDB", SqlType::Double).since(kShared)
        .column("THUE_VAT", SqlType::Double).since(kShared)
        .column("THUE_CLGIA", SqlType::Double).since(kShared);
}

// Re-export summary: the taxes on each re-exported quantity; TRONG_HAN 1 when re-exported within
// a year of the import.
TableDefinition tableDTLNPLTX_TH()
{
    TableDefinition table("DTLNPLTX_TH");
    withDossierKey(table)
        .column("MA_LHN", SqlType::Text, 50)
        .column("MA_NPL", SqlType::Text, 50)
        .column("NAMDKN", SqlType::Int32)
        .column("SOTKN", SqlType::Int32)
        .identity("DTLNPLTX_THID");
    withDeductedTaxes(table)
        .column("SOTKX", SqlType::Int32).since(kShared)
        .column("MA_LHX", SqlType::Text, 50).since(kShared)
        .column("MA_HQX", SqlType::Text, 50).since(kShared)
        .column("NAMDKX", SqlType::Int32).since(kShared)
        .column("NGAY_DKX", SqlType::Date).since(kShared)
        .column("TRONG_HAN", SqlType::Int16).since(kShared);
    return indexByDossierKey(table);
}

// Taxes on the destroyed (XH) or tax-paid (NT) quantities of a dossier, one row per deduction.
TableDefinition deductedTaxTable(const char *name, const char *key)
{
    TableDefinition table(name, kShared);
    withDossierKey(table)
        .column("SOTKN", SqlType::Int32)
        .column("MA_LHN", SqlType::Text, 50)
        .column("NAMDKN", SqlType::Int32)
        .column("MA_NPL", SqlType::Text, 50);
    withDeductedTaxes(table).identity(key);
    return indexByDossierKey(table);
}

// Late-payment penalty on the tax of quantities settled after their term: SO_NGAY_QH days late
// from NGAY_HH (the term's last day) to NGAY_TINH, TIEN_PHAT = THUE * SO_NGAY_QH * TY_LE_PHAT / 100.
TableDefinition penaltyTable(const char *name, const char *key)
{
    TableDefinition table(name, kShared);
    withDossierKey(table)
        .column("SOTKN", SqlType::Int32)
        .column("MA_LHN", SqlType::Text, 50)
        .column("NAMDKN", SqlType::Int32)
        .column("NGAY_DKN", SqlType::Date)
        .column("MA_NPL", SqlType::Text, 50)
        .column("MA_PHU", SqlType::Text, 50)
        .column("SOTKX", SqlType::Int32)
        .column("MA_LHX", SqlType::Text, 50)
        .column("NAMDKX", SqlType::Int32)
        .column("LUONG", SqlType::Double)
        .column("THUE", SqlType::Double)
        .column("NGAY_HH", SqlType::Date)
        .column("NGAY_TINH", SqlType::Date)
        .column("SO_NGAY_QH", SqlType::Int32)
        .column("TY_LE_PHAT", SqlType::Double)
        .column("TIEN_PHAT", SqlType::Double)
        .identity(key);
    return indexByDossierKey(table);
}

// Destroyed quantities taken off the stock lines, laid out as the second engine's.
TableDefinition tableDTLNPLXH()
{
    TableDefinition table("DTLNPLXH", kShared);
    table.columnsOf(twin("ETLNPLXH_CT"), kShared).identity("DTLNPLXHID");
    indexByDossierLink(table);
    return indexByDossierKey(table);
}

// Tax-paid quantities taken off the stock lines, laid out as the second engine's.
TableDefinition tableDTLNPLNT()
{
    TableDefinition table("DTLNPLNT", kShared);
    table.columnsOf(twin("ETLNPLNT_CT"), kShared).identity("DTLNPLNTID");
    indexByDossierLink(table);
    return indexByDossierKey(table);
}

// Raw-material needs of the exported products, and their snapshot per dossier.
TableDefinition tableDNPLXUAT()
{
    TableDefinition table("DNPLXUAT", kShared);
    table.columnsOf(twin("ENPLXUAT"), kShared).identity("DNPLXUATID").fillFactor(50); // as its twin
    indexByDeclarationLink(table);
    return indexByDeclarationKey(table);
}

TableDefinition tableDNPLXUAT_TL()
{
    TableDefinition table("DNPLXUAT_TL", kShared);
    table.columnsOf(twin("ENPLXUAT_TL"), kShared).identity("DNPLXUAT_TLID").fillFactor(50); // as its twin
    indexByDossierLink(table);
    indexByDeclarationKey(table);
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
    // The reports find the stock left of each declaration and raw material of the batch's stock.
    indexNamedAfterTable(table, "MA_DV_MA_HQ_LAN_TL_SOTK",
                         {"MA_DV", "MA_HQ", "LAN_TL", "SOTK", "MA_LH", "NAMDK", "MA_NPL"}, false, kReportFigures);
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
        .columnsOf(twin("ETHUE_TL"), kShared)
        .index("UX_DTLNPLTH_TH_MA_DV_MA_HQ_LAN_TL_SOTK_MA_LH_NAMDK", {"MA_DV", "MA_HQ", "LAN_TL", "SOTK", "MA_LH", "NAMDK"}, true);
}

// Current stock per declaration and raw material.
TableDefinition tableDNPLNHAP()
{
    TableDefinition table("DNPLNHAP");
    table.column("MA_DV", SqlType::Text, 50);
    withDeclarationKey(table)
        .column("MA_NPL", SqlType::Text, 50)
        .column("TON", SqlType::Double)
        .column("LUONG", SqlType::Double)
        .identity("DNPLNHAPID")
        .columnsOf(twin("ENPLNHAP"), kShared)
        .index("IX_DNPLNHAP_MA_DV_MA_HQ", {"MA_DV", "MA_HQ"})
        .fillFactor(50); // updated in place as its twin
    // The shared steps find the stock of a declaration by its key, as in the second engine.
    return indexByDeclarationKey(table);
}

// Stock per dossier.
TableDefinition tableDNPLNHAP_TL()
{
    TableDefinition table("DNPLNHAP_TL");
    withDossierNumber(table);
    // The run's checks look up a declaration's stock in the dossier.
    return withStockLine(table)
        .column("TON_DAU", SqlType::Double)
        .identity("DNPLNHAP_TLID")
        .index("IX_DNPLNHAP_TL_MA_DV_MA_HQ_LAN_TL_SOTK", {"MA_DV", "MA_HQ", "LAN_TL", "SOTK", "MA_LH", "NAMDK"});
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
        .identity("DNPLNHAP_TL_CTID")
        .columnsOf(twin("ENPLNHAP_TL"), kShared)
        .fillFactor(34); // updated in place as its twin
    indexByDossierLink(table);
    indexByDeclarationKey(table);
    return indexByDossierKey(table);
}

} // namespace
// clang-format on

QList<TableDefinition> engineOneTables()
{
    return {
        tableDTLNPLSD(),    tableDTLNPLSD_TH(), tableDTLNPLTX(),    tableDTLNPLTX_TH(),    tableDTLNPLTH(),
        tableDTLNPLTH_TH(), tableDNPLNHAP(),    tableDNPLNHAP_TL(), tableDNPLNHAP_TL_CT(),
        tableDTLNPLXH(),    tableDTLNPLNT(),    tableDNPLXUAT(),    tableDNPLXUAT_TL(),
        deductedTaxTable("DTLNPLXH_TH", "DTLNPLXH_THID"), deductedTaxTable("DTLNPLNT_TH", "DTLNPLNT_THID"),
        penaltyTable("DTLNPLSD_PH", "DTLNPLSD_PHID"), penaltyTable("DTLNPLXH_PH", "DTLNPLXH_PHID"),
        penaltyTable("DTLNPLTX_PH", "DTLNPLTX_PHID"), penaltyTable("DTLNPLNT_PH", "DTLNPLNT_PHID"),
    };
}
