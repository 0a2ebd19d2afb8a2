#include "SchemaTables.h"

// Work and result tables of the second settlement engine and of its export-processing run. Column
// conventions: SchemaTables.h.

// clang-format off
namespace {

// Running stock of imported goods lines; outlives the dossiers.
TableDefinition tableENPLNHAP()
{
    return TableDefinition("ENPLNHAP")
        .column("MA_DV", SqlType::Text, 50)
        .column("_DToKhaiMDID", SqlType::Int32)
        .column("SOTK", SqlType::Int32)
        .column("MA_LH", SqlType::Text, 50)
        .column("MA_HQ", SqlType::Text, 50)
        .column("NAMDK", SqlType::Int32)
        .column("TON", SqlType::Double)
        .column("MA_NPL", SqlType::Text, 50)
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
        .index("IX_ENPLNHAP_SOTK_MA_LH_MA_HQ_NAMDK", {"SOTK", "MA_LH", "MA_HQ", "NAMDK"});
}

// A dossier's snapshot of the stock lines; _DToKhaiMDID is the allocation mark here (empty or 1).
TableDefinition tableENPLNHAP_TL()
{
    return TableDefinition("ENPLNHAP_TL")
        .column("_DLanThanhLyID", SqlType::Int32)
        .column("MA_DV", SqlType::Text, 50)
        .column("LAN_TL", SqlType::Int32)
        .column("_DToKhaiMDID", SqlType::Int32)
        .column("SOTK", SqlType::Int32)
        .column("MA_LH", SqlType::Text, 50)
        .column("MA_HQ", SqlType::Text, 50)
        .column("NAMDK", SqlType::Int32)
        .column("TON", SqlType::Double)
        .column("MA_NPL", SqlType::Text, 50)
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
        .index("IX_ENPLNHAP_TL_DLanThanhLyID", {"_DLanThanhLyID"})
        .index("IX_ENPLNHAP_TL_MA_DV_MA_HQ_LAN_TL", {"MA_DV", "MA_HQ", "LAN_TL"})
        .index("IX_ENPLNHAP_TL_SOTK_MA_LH_MA_HQ_NAMDK", {"SOTK", "MA_LH", "MA_HQ", "NAMDK"});
}

// Raw-material need per export declaration, product and norm material; outlives the dossiers.
TableDefinition tableENPLXUAT()
{
    return TableDefinition("ENPLXUAT")
        .column("MA_DV", SqlType::Text, 50)
        .column("_DToKhaiMDID", SqlType::Int32)
        .column("SOTK", SqlType::Int32)
        .column("MA_LH", SqlType::Text, 50)
        .column("MA_HQ", SqlType::Text, 50)
        .column("NAMDK", SqlType::Int32)
        .column("TON_NPL", SqlType::Double)
        .column("DM_CHUNG", SqlType::Double)
        .column("LUONG", SqlType::Double)
        .column("LUONG_NPL", SqlType::Double)
        .column("MA_NPL", SqlType::Text, 50)
        .column("MA_SP", SqlType::Text, 50)
        .column("NGAY_DK", SqlType::Date)
        .column("NGAY_THX", SqlType::Date)
        .identity("ENPLXUATID")
        .index("IX_ENPLXUAT_SOTK_MA_LH_MA_HQ_NAMDK", {"SOTK", "MA_LH", "MA_HQ", "NAMDK"});
}

// A dossier's snapshot of the needs.
TableDefinition tableENPLXUAT_TL()
{
    return TableDefinition("ENPLXUAT_TL")
        .column("_DLanThanhLyID", SqlType::Int32)
        .column("MA_DV", SqlType::Text, 50)
        .column("LAN_TL", SqlType::Int32)
        .column("_DToKhaiMDID", SqlType::Int32)
        .column("SOTK", SqlType::Int32)
        .column("MA_LH", SqlType::Text, 50)
        .column("MA_HQ", SqlType::Text, 50)
        .column("NAMDK", SqlType::Int32)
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
        .index("IX_ENPLXUAT_TL_DLanThanhLyID", {"_DLanThanhLyID"})
        .index("IX_ENPLXUAT_TL_MA_DV_MA_HQ_LAN_TL", {"MA_DV", "MA_HQ", "LAN_TL"})
        .index("IX_ENPLXUAT_TL_SOTK_MA_LH_MA_HQ_NAMDK", {"SOTK", "MA_LH", "MA_HQ", "NAMDK"});
}

// Tax per import declaration of a dossier.
TableDefinition tableETHUE_TL()
{
    return TableDefinition("ETHUE_TL")
        .column("MA_DV", SqlType::Text, 50)
        .column("LAN_TL", SqlType::Int32)
        .column("SOTK", SqlType::Int32)
        .column("MA_LH", SqlType::Text, 50)
        .column("MA_HQ", SqlType::Text, 50)
        .column("NAMDK", SqlType::Int32)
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
        .identity("ETHUE_TLID")
        .index("IX_ETHUE_TL_MA_DV_MA_HQ_LAN_TL", {"MA_DV", "MA_HQ", "LAN_TL"});
}

// Allocation rows.
TableDefinition tableETLNPLSD()
{
    return TableDefinition("ETLNPLSD")
        .column("MA_DV", SqlType::Text, 50)
        .column("LAN_TL", SqlType::Int32)
        .column("MA_HQ", SqlType::Text, 50)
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
        .column("SO_NGAY_QH", SqlType::Int32)
        .column("TS_CLGIA", SqlType::Double)
        .column("TS_TTDB", SqlType::Double)
        .column("TS_VAT", SqlType::Double)
        .column("TS_XNK", SqlType::Double)
        .column("TYGIA_VND", SqlType::Double)
        .column("XUAT_NG275", SqlType::Double)
        .column("XUAT_TR275", SqlType::Double)
        .identity("ETLNPLSDID")
        .index("IX_ETLNPLSD_MA_DV_MA_HQ_LAN_TL", {"MA_DV", "MA_HQ", "LAN_TL"});
}

// Usage summary and tax per import declaration and raw material.
TableDefinition tableETLNPLSD_TH()
{
    return TableDefinition("ETLNPLSD_TH")
        .column("MA_DV", SqlType::Text, 50)
        .column("LAN_TL", SqlType::Int32)
        .column("MA_HQ", SqlType::Text, 50)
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
        .identity("ETLNPLSD_THID")
        .index("IX_ETLNPLSD_TH_MA_DV_MA_HQ_LAN_TL", {"MA_DV", "MA_HQ", "LAN_TL"});
}

// Re-export deductions, laid out like the allocation rows they are copied into.
TableDefinition tableETLNPLTX_CT()
{
    return TableDefinition("ETLNPLTX_CT")
        .column("_DLanThanhLyID", SqlType::Int32)
        .column("MA_DV", SqlType::Text, 50)
        .column("LAN_TL", SqlType::Int32)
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
        .column("SOTKX", SqlType::Int32)
        .column("SO_NGAY_QH", SqlType::Int32)
        .column("TON", SqlType::Double)
        .column("TS_CLGIA", SqlType::Double)
        .column("TS_TTDB", SqlType::Double)
        .column("TS_VAT", SqlType::Double)
        .column("TS_XNK", SqlType::Double)
        .column("TYGIA_VND", SqlType::Double)
        .column("XUAT_NG275", SqlType::Double)
        .column("XUAT_TR275", SqlType::Double)
        .column("MA_SP", SqlType::Text, 50)
        .column("LUONG_SP", SqlType::Double)
        .identity("ETLNPLTX_CTID")
        .index("IX_ETLNPLTX_CT_DLanThanhLyID", {"_DLanThanhLyID"})
        .index("IX_ETLNPLTX_CT_MA_DV_MA_HQ_LAN_TL", {"MA_DV", "MA_HQ", "LAN_TL"});
}

// Deductions of destroyed quantities.
TableDefinition tableETLNPLXH_CT()
{
    return TableDefinition("ETLNPLXH_CT")
        .column("_DLanThanhLyID", SqlType::Int32)
        .column("MA_DV", SqlType::Text, 50)
        .column("LAN_TL", SqlType::Int32)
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
        .column("SOTKN", SqlType::Int32)
        .column("SO_NGAY_QH", SqlType::Int32)
        .column("TON", SqlType::Double)
        .column("TS_CLGIA", SqlType::Double)
        .column("TS_TTDB", SqlType::Double)
        .column("TS_VAT", SqlType::Double)
        .column("TS_XNK", SqlType::Double)
        .column("TYGIA_VND", SqlType::Double)
        .column("XUAT_NG275", SqlType::Double)
        .column("XUAT_TR275", SqlType::Double)
        .identity("ETLNPLXH_CTID")
        .index("IX_ETLNPLXH_CT_DLanThanhLyID", {"_DLanThanhLyID"})
        .index("IX_ETLNPLXH_CT_MA_DV_MA_HQ_LAN_TL", {"MA_DV", "MA_HQ", "LAN_TL"});
}

// Deductions of tax-paid quantities.
TableDefinition tableETLNPLNT_CT()
{
    return TableDefinition("ETLNPLNT_CT")
        .column("_DLanThanhLyID", SqlType::Int32)
        .column("MA_DV", SqlType::Text, 50)
        .column("LAN_TL", SqlType::Int32)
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
        .column("SOTKN", SqlType::Int32)
        .column("SO_NGAY_QH", SqlType::Int32)
        .column("TON", SqlType::Double)
        .column("TS_CLGIA", SqlType::Double)
        .column("TS_TTDB", SqlType::Double)
        .column("TS_VAT", SqlType::Double)
        .column("TS_XNK", SqlType::Double)
        .column("TYGIA_VND", SqlType::Double)
        .column("XUAT_NG275", SqlType::Double)
        .column("XUAT_TR275", SqlType::Double)
        .identity("ETLNPLNT_CTID")
        .index("IX_ETLNPLNT_CT_DLanThanhLyID", {"_DLanThanhLyID"})
        .index("IX_ETLNPLNT_CT_MA_DV_MA_HQ_LAN_TL", {"MA_DV", "MA_HQ", "LAN_TL"});
}

// Print plan: one row per part of a paged report.
TableDefinition tableEINBC_TL_NPL()
{
    return TableDefinition("EINBC_TL_NPL")
        .identity("ID")
        .column("MA_DV", SqlType::Text, 50)
        .column("LAN_TL", SqlType::Int32)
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
    return TableDefinition("ECX_NPLNHAP_TL")
        .column("MA_DV", SqlType::Text, 50)
        .column("LAN_TL", SqlType::Int32)
        .column("SOTK", SqlType::Int32)
        .column("MA_LH", SqlType::Text, 50)
        .column("MA_HQ", SqlType::Text, 50)
        .column("NAMDK", SqlType::Int32)
        .column("NGAY_DK", SqlType::Date)
        .column("NGAY_THN_THX", SqlType::Date)
        .column("LUONG", SqlType::Double)
        .column("MA_NPL", SqlType::Text, 50)
        .identity("ECX_NPLNHAP_TLID")
        .index("IX_ECX_NPLNHAP_TL_MA_DV_MA_HQ_LAN_TL", {"MA_DV", "MA_HQ", "LAN_TL"});
}

// Export-processing run: needs per export.
TableDefinition tableECX_NPLXUAT()
{
    return TableDefinition("ECX_NPLXUAT")
        .column("MA_DV", SqlType::Text, 50)
        .column("SOTK", SqlType::Int32)
        .column("MA_LH", SqlType::Text, 50)
        .column("MA_HQ", SqlType::Text, 50)
        .column("NAMDK", SqlType::Int32)
        .column("DM_CHUNG", SqlType::Double)
        .column("LUONG", SqlType::Double)
        .column("LUONG_NPL", SqlType::Double)
        .column("MA_NPL", SqlType::Text, 50)
        .column("MA_SP", SqlType::Text, 50)
        .column("NGAY_DK", SqlType::Date)
        .column("NGAY_THX", SqlType::Date)
        .identity("ECX_NPLXUATID")
        .index("IX_ECX_NPLXUAT_MA_DV_MA_HQ", {"MA_DV", "MA_HQ"});
}

// Export-processing run: needs of a dossier.
TableDefinition tableECX_NPLXUAT_TL()
{
    return TableDefinition("ECX_NPLXUAT_TL")
        .column("MA_DV", SqlType::Text, 50)
        .column("LAN_TL", SqlType::Int32)
        .column("SOTK", SqlType::Int32)
        .column("MA_LH", SqlType::Text, 50)
        .column("MA_HQ", SqlType::Text, 50)
        .column("NAMDK", SqlType::Int32)
        .column("DM_CHUNG", SqlType::Double)
        .column("LUONG", SqlType::Double)
        .column("LUONG_NPL", SqlType::Double)
        .column("MA_SP", SqlType::Text, 50)
        .column("NGAY_DK", SqlType::Date)
        .column("NGAY_THX", SqlType::Date)
        .column("MA_NPL", SqlType::Text, 50)
        .identity("ECX_NPLXUAT_TLID")
        .index("IX_ECX_NPLXUAT_TL_MA_DV_MA_HQ_LAN_TL", {"MA_DV", "MA_HQ", "LAN_TL"});
}

// Export-processing run: re-exports of a dossier.
TableDefinition tableECX_NPLTX_TL()
{
    return TableDefinition("ECX_NPLTX_TL")
        .column("MA_DV", SqlType::Text, 50)
        .column("LAN_TL", SqlType::Int32)
        .column("SOTK", SqlType::Int32)
        .column("MA_LH", SqlType::Text, 50)
        .column("MA_HQ", SqlType::Text, 50)
        .column("NAMDK", SqlType::Int32)
        .column("LUONG_TX", SqlType::Double)
        .column("MA_NPL", SqlType::Text, 50)
        .column("NGAY_DK", SqlType::Date)
        .column("NGAY_THX", SqlType::Date)
        .column("MA_HQTX", SqlType::Text, 50)
        .column("MA_LHTX", SqlType::Text, 50)
        .column("NAMDKTX", SqlType::Int32)
        .column("NGAY_THN_THX", SqlType::Date)
        .column("SOTKTX", SqlType::Int32)
        .identity("ECX_NPLTX_TLID")
        .index("IX_ECX_NPLTX_TL_MA_DV_MA_HQ_LAN_TL", {"MA_DV", "MA_HQ", "LAN_TL"});
}

// Export-processing run: usage per raw material of a dossier (TON may be negative).
TableDefinition tableECX_NPLSD_TL()
{
    return TableDefinition("ECX_NPLSD_TL")
        .column("MA_DV", SqlType::Text, 50)
        .column("LAN_TL", SqlType::Int32)
        .column("MA_HQ", SqlType::Text, 50)
        .column("MA_NPL", SqlType::Text, 50)
        .column("LUONG_SD", SqlType::Double)
        .column("LUONG_SP", SqlType::Double)
        .column("LUONG_TX", SqlType::Double)
        .column("NHAP", SqlType::Double)
        .column("TON", SqlType::Double)
        .column("TON_DAU", SqlType::Double)
        .identity("ECX_NPLSD_TLID")
        .index("IX_ECX_NPLSD_TL_MA_DV_MA_HQ_LAN_TL", {"MA_DV", "MA_HQ", "LAN_TL"});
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
