#include "database/SchemaTables.h"

// Work and result tables of the second settlement engine and of its export-processing run. Column
// conventions: SchemaTables.h.

// clang-format off
namespace {

// The tax rates and exchange rate of the import, then what was exported beyond and within the
// 275-day term.
TableDefinition &withRatesAndExportSplit(TableDefinition &table)
{
    return table
        .column("TS_CLGIA", SqlType::Double)
        .column("TS_TTDB", SqlType::Double)
        .column("TS_VAT", SqlType::Double)
        .column("TS_XNK", SqlType::Double)
        .column("TYGIA_VND", SqlType::Double)
        .column("XUAT_NG275", SqlType::Double)
        .column("XUAT_TR275", SqlType::Double);
}

// How a deduction leaves its import line: days past the term, the quantity left, the rates.
TableDefinition &withDeductionBalance(TableDefinition &table)
{
    table
        .column("SO_NGAY_QH", SqlType::Int32)
        .column("TON", SqlType::Double);
    return withRatesAndExportSplit(table);
}

// Raw material an export needs: the norm, the quantities, the product and the export's dates.
TableDefinition &withExportNeed(TableDefinition &table)
{
    return table
        .column("DM_CHUNG", SqlType::Double)
        .column("LUONG", SqlType::Double)
        .column("LUONG_NPL", SqlType::Double)
        .column("MA_NPL", SqlType::Text, 50)
        .column("MA_SP", SqlType::Text, 50)
        .column("NGAY_DK", SqlType::Date)
        .column("NGAY_THX", SqlType::Date);
}

// Running stock of imported goods lines; outlives the dossiers.
TableDefinition tableENPLNHAP()
{
    TableDefinition table("ENPLNHAP");
    table
        .column("MA_DV", SqlType::Text, 50)
        .column("_DToKhaiMDID", SqlType::Int32);
    withStockLine(table)
        .column("MA_PHU", SqlType::Text, 50)
        .column("IS_CHUYEN_TON", SqlType::Int16)
        .column("LUONG", SqlType::Double)
        .column("DGIA_TT", SqlType::Double)
        .column("NGAY_DK", SqlType::Date)
        .column("NGAY_THN_THX", SqlType::Date)
        .column("PHU_THU", SqlType::Double)
        .column("THUE_TTDB", SqlType::Double)
        .column("THUE_VAT", SqlType::Double)
        .column("THUE_XNK", SqlType::Double)
        .column("TRIGIA_THUKHAC", SqlType::Double)
        .column("TS_TTDB", SqlType::Double)
        .column("TS_VAT", SqlType::Double)
        .column("TS_XNK", SqlType::Double)
        .column("TYGIA_VND", SqlType::Double)
        .column("TYLE_THUKHAC", SqlType::Double)
        .identity("ENPLNHAPID")
        .fillFactor(50); // a run writes the stock left into lines it has just added
    return indexByDeclarationKey(table);
}

// A dossier's snapshot of the stock lines; _DToKhaiMDID is the allocation mark here (empty or 1).
TableDefinition tableENPLNHAP_TL()
{
    TableDefinition table("ENPLNHAP_TL");
    withDossierLink(table).column("_DToKhaiMDID", SqlType::Int32);
    withStockLine(table)
        .column("TON_DAU", SqlType::Double)
        .column("MA_PHU", SqlType::Text, 50)
        .column("NGAY_THN_THX", SqlType::Date)
        .column("NGAY_DK", SqlType::Date)
        .column("DGIA_TT", SqlType::Double)
        .column("LUONG", SqlType::Double)
        .column("LUONG_CTL", SqlType::Double)
        .column("THUE_XNK_TDAU", SqlType::Double)
        .column("TYGIA_VND", SqlType::Double)
        .column("THUE_XNK", SqlType::Double)
        .column("TS_TTDB", SqlType::Double)
        .column("TS_VAT", SqlType::Double)
        .column("TS_XNK", SqlType::Double)
        .column("TYLE_THUKHAC", SqlType::Double)
        .column("IS_TX", SqlType::Text, 50)
        .column("PHU_THU", SqlType::Double)
        .column("THUE_TTDB", SqlType::Double)
        .column("THUE_TTDB_TDAU", SqlType::Double)
        .column("THUE_VAT", SqlType::Double)
        .column("THUE_VAT_TDAU", SqlType::Double)
        .column("TRIGIA_THUKHAC", SqlType::Double)
        .column("TRIGIA_THUKHAC_TDAU", SqlType::Double)
        .identity("ENPLNHAP_TLID")
        .fillFactor(34); // the run updates its lines twice: room for both new versions
    indexByDossierLink(table);
    // A part of a stock form sums the stock of its own raw materials; the look-ups by dossier read
    // it too (kCoveredDossierIndexes).
    indexNamedAfterTable(table, "MA_DV_MA_HQ_LAN_TL_MA_NPL", {"MA_DV", "MA_HQ", "LAN_TL", "MA_NPL"}, false,
                         kPartIndexes);
    return indexByDeclarationKey(table);
}

// Raw-material need per export declaration, product and norm material; outlives the dossiers.
TableDefinition tableENPLXUAT()
{
    TableDefinition table("ENPLXUAT");
    table.column("MA_DV", SqlType::Text, 50);
    withDeclarationLink(table).column("TON_NPL", SqlType::Double);
    withExportNeed(table).identity("ENPLXUATID").fillFactor(50); // the write-back updates each need
    indexByDeclarationLink(table);
    return indexByDeclarationKey(table);
}

// A dossier's snapshot of the needs.
TableDefinition tableENPLXUAT_TL()
{
    TableDefinition table("ENPLXUAT_TL");
    withDossierLink(table);
    withDeclarationLink(table)
        .column("NGAY_DK", SqlType::Date)
        .column("NGAY_THX", SqlType::Date)
        .column("TON_NPL", SqlType::Double)
        .column("DM_CHUNG", SqlType::Double)
        .column("LUONG", SqlType::Double)
        .column("MA_NPL", SqlType::Text, 50)
        .column("MA_SP", SqlType::Text, 50)
        .column("LUONG_NPL", SqlType::Double)
        .column("TON_DAU_NPL", SqlType::Double)
        .identity("ENPLXUAT_TLID")
        .fillFactor(50); // the allocation clears every need it has covered
    indexByDossierLink(table);
    indexByDossierKey(table);
    return indexByDeclarationKey(table);
}

// Tax per import declaration of a dossier.
TableDefinition tableETHUE_TL()
{
    TableDefinition table("ETHUE_TL");
    withDossierNumber(table);
    withDeclarationKey(table)
        .column("THUE_TONG_TON", SqlType::Double)
        .column("THUE_TONG_TON_DAU", SqlType::Double)
        .column("THUE_CLGIA_TON", SqlType::Double)
        .column("THUE_CLGIA_TON_DAU", SqlType::Double)
        .column("THUE_TTDB_TON", SqlType::Double)
        .column("THUE_TTDB_TON_DAU", SqlType::Double)
        .column("THUE_VAT_TON", SqlType::Double)
        .column("THUE_VAT_TON_DAU", SqlType::Double)
        .column("THUE_XNK_TON", SqlType::Double)
        .column("THUE_XNK_TON_DAU", SqlType::Double)
        .identity("ETHUE_TLID");
    return indexByDossierKey(table);
}

// Allocation rows.
TableDefinition tableETLNPLSD()
{
    TableDefinition table("ETLNPLSD");
    withDossierKey(table)
        .column("MA_NPL", SqlType::Text, 50)
        .column("STT", SqlType::Int32)
        .column("TON", SqlType::Double)
        .column("SOTKN", SqlType::Int32)
        .column("GHI_CHU", SqlType::Text)
        .column("MA_SP", SqlType::Text, 50)
        .column("NGAY_DKX", SqlType::Date)
        .column("NHAP", SqlType::Double)
        .column("SOTKX", SqlType::Int32)
        .column("DM_CHUNG", SqlType::Double)
        .column("LUONG_SD", SqlType::Double)
        .column("LUONG_SP", SqlType::Double)
        .column("MA_LHN", SqlType::Text, 50)
        .column("MA_LHX", SqlType::Text, 50)
        .column("MA_PHU", SqlType::Text, 50)
        .column("NAMDKN", SqlType::Int32)
        .column("NGAY_DKN", SqlType::Date)
        .column("NGAY_THN", SqlType::Date)
        .column("NGAY_THX", SqlType::Date)
        .column("GHI_CHU_AM", SqlType::Text, 50)
        .column("LOAI", SqlType::Text, 50)
        .column("LUONG_SD_AM", SqlType::Double)
        .column("MA_HQX", SqlType::Text, 50)
        .column("NAMDKX", SqlType::Int32)
        .column("STT_NPL", SqlType::Int32)
        .column("DGIA_TT", SqlType::Double)
        .column("SO_NGAY_QH", SqlType::Int32);
    // Room for each row's kind, which the first report by raw material after a run writes into
    // every row: in place instead of a new version in every index.
    withRatesAndExportSplit(table).identity("ETLNPLSDID").fillFactor(50);
    // A batch's raw materials and the import declarations each came from, read from the index
    // alone: a batch of one dossier is every row of the year.
    indexNamedAfterTable(table, "MA_DV_MA_HQ_LAN_TL_MA_NPL",
                         {"MA_DV", "MA_HQ", "LAN_TL", "MA_NPL", "SOTKN", "MA_LHN", "NAMDKN"}, false,
                         kSettledUseIndex);
    // A part of a paged report reads the raw materials of its range of row numbers. Both serve
    // the look-ups by dossier too (kCoveredDossierIndexes).
    return indexNamedAfterTable(table, "MA_DV_MA_HQ_LAN_TL_STT", {"MA_DV", "MA_HQ", "LAN_TL", "STT"}, false,
                                kRowNumberIndexes);
}

// Usage summary and tax per import declaration and raw material.
TableDefinition tableETLNPLSD_TH()
{
    TableDefinition table("ETLNPLSD_TH");
    withDossierKey(table)
        .column("STT_TK", SqlType::Int32)
        .column("SOTKN", SqlType::Int32)
        .column("MA_LHN", SqlType::Text, 50)
        .column("NAMDKN", SqlType::Int32)
        .column("NGAY_DKN", SqlType::Date)
        .column("THUE_XNK", SqlType::Double)
        .column("THUE_XNK_TON", SqlType::Double)
        .column("LUONG_SD", SqlType::Double)
        .column("MA_NPL", SqlType::Text, 50)
        .column("NGAY_THN", SqlType::Date)
        .column("DGIA_TT", SqlType::Double)
        .column("NGAY_THX", SqlType::Date)
        .column("SOTKX", SqlType::Int32)
        .column("TS_XNK", SqlType::Double)
        .column("TYGIA_VND", SqlType::Double)
        .column("GHI_CHU", SqlType::Text)
        .column("MA_HQX", SqlType::Text, 50)
        .column("MA_LHX", SqlType::Text, 50)
        .column("NAMDKX", SqlType::Int32)
        .column("NGAY_DKX", SqlType::Date)
        .column("NHAP", SqlType::Double)
        .column("NPL_TON", SqlType::Double)
        .column("THUE_CLGIA_TON", SqlType::Double)
        .column("THUE_TTDB_TON", SqlType::Double)
        .column("THUE_VAT_TON", SqlType::Double)
        .column("MA_PHU", SqlType::Text, 50)
        .column("THUE_CLGIA", SqlType::Double)
        .column("THUE_TTDB", SqlType::Double)
        .column("THUE_VAT", SqlType::Double)
        .column("THUE_XNK_TKT", SqlType::Double)
        .column("STT", SqlType::Int32)
        .column("THUE_CLGIA_TKT", SqlType::Double)
        .column("THUE_TTDB_TKT", SqlType::Double)
        .column("THUE_VAT_TKT", SqlType::Double)
        .column("TS_CLGIA", SqlType::Double)
        .column("TS_TTDB", SqlType::Double)
        .column("TS_VAT", SqlType::Double)
        .identity("ETLNPLSD_THID");
    // A part of BC19 reads its declarations by their numbers; the look-ups by dossier read it too
    // (kCoveredDossierIndexes).
    return indexNamedAfterTable(table, "MA_DV_MA_HQ_LAN_TL_STT_TK", {"MA_DV", "MA_HQ", "LAN_TL", "STT_TK"},
                                false, kPartIndexes);
}

// Re-export deductions, laid out like the allocation rows they are copied into.
TableDefinition tableETLNPLTX_CT()
{
    TableDefinition table("ETLNPLTX_CT");
    withDossierLink(table)
        .column("MA_HQ", SqlType::Text, 50)
        .column("MA_NPL", SqlType::Text, 50)
        .column("DGIA_TT", SqlType::Double)
        .column("GHI_CHU", SqlType::Text)
        .column("LUONG_SD", SqlType::Double)
        .column("MA_HQX", SqlType::Text, 50)
        .column("MA_LHN", SqlType::Text, 50)
        .column("MA_LHX", SqlType::Text, 50)
        .column("MA_PHU", SqlType::Text, 50)
        .column("NAMDKN", SqlType::Int32)
        .column("NAMDKX", SqlType::Int32)
        .column("NGAY_DKN", SqlType::Date)
        .column("NGAY_DKX", SqlType::Date)
        .column("NGAY_THN", SqlType::Date)
        .column("NGAY_THX", SqlType::Date)
        .column("NHAP", SqlType::Double)
        .column("SOTKN", SqlType::Int32)
        .column("SOTKX", SqlType::Int32);
    withDeductionBalance(table)
        .column("MA_SP", SqlType::Text, 50)
        .column("LUONG_SP", SqlType::Double)
        .identity("ETLNPLTX_CTID");
    indexByDossierLink(table);
    return indexByDossierKey(table);
}

// Deductions of destroyed or tax-paid quantities: one shape for both.
TableDefinition deductionTable(const char *name, const char *key)
{
    TableDefinition table(name);
    withDossierLink(table)
        .column("MA_HQ", SqlType::Text, 50)
        .column("DGIA_TT", SqlType::Double)
        .column("GHI_CHU", SqlType::Text)
        .column("LUONG_SD", SqlType::Double)
        .column("MA_LHN", SqlType::Text, 50)
        .column("MA_NPL", SqlType::Text, 50)
        .column("MA_PHU", SqlType::Text, 50)
        .column("NAMDKN", SqlType::Int32)
        .column("NGAY_DKN", SqlType::Date)
        .column("NGAY_THN", SqlType::Date)
        .column("NHAP", SqlType::Double)
        .column("SOTKN", SqlType::Int32);
    withDeductionBalance(table).identity(key);
    indexByDossierLink(table);
    return indexByDossierKey(table);
}

// Deductions of destroyed quantities.
TableDefinition tableETLNPLXH_CT()
{
    return deductionTable("ETLNPLXH_CT", "ETLNPLXH_CTID");
}

// Deductions of tax-paid quantities.
TableDefinition tableETLNPLNT_CT()
{
    return deductionTable("ETLNPLNT_CT", "ETLNPLNT_CTID");
}

// Print plan: one row per part of a paged report.
TableDefinition tableEINBC_TL_NPL()
{
    TableDefinition table("EINBC_TL_NPL");
    table.identity("ID");
    return withDossierNumber(table)
        .column("FROM_STT", SqlType::Int32)
        .column("TO_STT", SqlType::Int32)
        .column("STT", SqlType::Int32)
        .column("FROM_MA_NPL_TEN", SqlType::Text, 255)
        .column("MA_BC", SqlType::Text, 50)
        .column("TO_MA_NPL_TEN", SqlType::Text, 255)
        .column("SO_TRANG", SqlType::Int32)
        .column("TRANG_THAI", SqlType::Int16).defaultValue("0")
        .column("SO_DONG", SqlType::Int32)
        .column("TT_TRANG", SqlType::Int16)
        // Two offices of an enterprise may each have a batch of one number.
        .column("MA_HQ", SqlType::Text, 50).since(kPlanOffices)
        .index("IX_EINBC_TL_NPL_MA_DV_LAN_TL_MA_BC", {"MA_DV", "LAN_TL", "MA_BC"});
}

// Export-processing run: stock per raw material.
TableDefinition tableECX_NPLNHAP()
{
    return TableDefinition("ECX_NPLNHAP")
        .column("MA_DV", SqlType::Text, 50)
        .column("MA_HQ", SqlType::Text, 50)
        .column("TON", SqlType::Double)
        .column("MA_NPL", SqlType::Text, 50)
        .identity("ECX_NPLNHAPID")
        .index("IX_ECX_NPLNHAP_MA_DV_MA_HQ", {"MA_DV", "MA_HQ"});
}

// Export-processing run: import lines of a dossier.
TableDefinition tableECX_NPLNHAP_TL()
{
    TableDefinition table("ECX_NPLNHAP_TL");
    withDossierNumber(table);
    withDeclarationKey(table)
        .column("NGAY_DK", SqlType::Date)
        .column("NGAY_THN_THX", SqlType::Date)
        .column("LUONG", SqlType::Double)
        .column("MA_NPL", SqlType::Text, 50)
        .identity("ECX_NPLNHAP_TLID");
    return indexByDossierKey(table);
}

// Export-processing run: needs per export.
TableDefinition tableECX_NPLXUAT()
{
    TableDefinition table("ECX_NPLXUAT");
    table.column("MA_DV", SqlType::Text, 50);
    withDeclarationKey(table);
    withExportNeed(table)
        .identity("ECX_NPLXUATID")
        .index("IX_ECX_NPLXUAT_MA_DV_MA_HQ", {"MA_DV", "MA_HQ"});
    // A run again finds the needs already taken in by their declaration.
    return indexByDeclarationKey(table);
}

// Export-processing run: needs of a dossier.
TableDefinition tableECX_NPLXUAT_TL()
{
    TableDefinition table("ECX_NPLXUAT_TL");
    withDossierNumber(table);
    withDeclarationKey(table)
        .column("DM_CHUNG", SqlType::Double)
        .column("LUONG", SqlType::Double)
        .column("LUONG_NPL", SqlType::Double)
        .column("MA_SP", SqlType::Text, 50)
        .column("NGAY_DK", SqlType::Date)
        .column("NGAY_THX", SqlType::Date)
        .column("MA_NPL", SqlType::Text, 50)
        .identity("ECX_NPLXUAT_TLID");
    return indexByDossierKey(table);
}

// Export-processing run: re-exports of a dossier.
TableDefinition tableECX_NPLTX_TL()
{
    TableDefinition table("ECX_NPLTX_TL");
    withDossierNumber(table);
    withDeclarationKey(table)
        .column("LUONG_TX", SqlType::Double)
        .column("MA_NPL", SqlType::Text, 50)
        .column("NGAY_DK", SqlType::Date)
        .column("NGAY_THX", SqlType::Date)
        .column("MA_HQTX", SqlType::Text, 50)
        .column("MA_LHTX", SqlType::Text, 50)
        .column("NAMDKTX", SqlType::Int32)
        .column("NGAY_THN_THX", SqlType::Date)
        .column("SOTKTX", SqlType::Int32)
        .identity("ECX_NPLTX_TLID");
    return indexByDossierKey(table);
}

// Export-processing run: usage per raw material of a dossier (TON may be negative).
TableDefinition tableECX_NPLSD_TL()
{
    TableDefinition table("ECX_NPLSD_TL");
    withDossierKey(table)
        .column("MA_NPL", SqlType::Text, 50)
        .column("LUONG_SD", SqlType::Double)
        .column("LUONG_SP", SqlType::Double)
        .column("LUONG_TX", SqlType::Double)
        .column("NHAP", SqlType::Double)
        .column("TON", SqlType::Double)
        .column("TON_DAU", SqlType::Double)
        .identity("ECX_NPLSD_TLID");
    return indexByDossierKey(table);
}

} // namespace
// clang-format on

QList<TableDefinition> engineTwoTables()
{
    return {
        tableENPLNHAP(),       tableENPLNHAP_TL(), tableENPLXUAT(),       tableENPLXUAT_TL(),
        tableETHUE_TL(),       tableETLNPLSD(),    tableETLNPLSD_TH(),    tableETLNPLTX_CT(),
        tableETLNPLXH_CT(),    tableETLNPLNT_CT(), tableEINBC_TL_NPL(),   tableECX_NPLNHAP(),
        tableECX_NPLNHAP_TL(), tableECX_NPLXUAT(), tableECX_NPLXUAT_TL(), tableECX_NPLTX_TL(),
        tableECX_NPLSD_TL(),
    };
}
