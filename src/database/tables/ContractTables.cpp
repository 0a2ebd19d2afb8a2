#include "database/SchemaTables.h"

// Tables of the processing-contract schema: a few prints read them, nothing here fills them. Column
// conventions: SchemaTables.h.

// clang-format off
namespace {

// The tariff code, note, value and taxes that every goods line of a declaration carries.
TableDefinition &withLineTaxes(TableDefinition &table)
{
    return table
        .column("MaHS", SqlType::Text, 50)
        .column("GHI_CHU", SqlType::Text)
        .column("TGKB_VND", SqlType::Double)
        .column("TRIGIA_TT", SqlType::Double)
        .column("TS_XNK", SqlType::Double)
        .column("Thue_XNK", SqlType::Double)
        .column("TS_TTDB", SqlType::Double)
        .column("Thue_TTDB", SqlType::Double)
        .column("TS_VAT", SqlType::Double)
        .column("Thue_VAT", SqlType::Double)
        .column("TyLe_ThuKhac", SqlType::Double)
        .column("TriGia_ThuKhac", SqlType::Double);
}

// Declaration.
TableDefinition tableToKhai()
{
    return TableDefinition("ToKhai")
        .identity("ToKhaiID")
        .column("SOTK", SqlType::Int32)
        .column("NGAYDK", SqlType::Date)
        .column("_CT_HDTM_BC", SqlType::Text, 255)
        .column("HDGCID", SqlType::Int32)
        .column("MaDaiLy", SqlType::Text, 50)
        .column("MaDVUT", SqlType::Text, 50)
        .column("MADVXN", SqlType::Text, 50)
        .column("NgayGP", SqlType::Date)
        .column("NgayHHGP", SqlType::Date)
        .column("SoGP", SqlType::Text, 50)
        .column("SOKIEN", SqlType::Int32)
        .column("SoTiepNhan", SqlType::Text, 50)
        .column("S_CuaKhauID", SqlType::Int32)
        .column("S_DieuKienGHID", SqlType::Int32)
        .column("S_DonViHQID", SqlType::Int32)
        .column("S_LoaiHinhXNID", SqlType::Int32)
        .column("S_NguyenTeID", SqlType::Int32)
        .column("S_NUOCID", SqlType::Int32)
        .column("S_PTTTID", SqlType::Int32)
        .column("TeDVDT", SqlType::Text, 255)
        .column("TRONGLUONG", SqlType::Double)
        .column("TygiaTT", SqlType::Double)
        .column("_CT_BK_BC", SqlType::Text, 255)
        .column("_CT_BK_BS", SqlType::Text, 255)
        .column("_CT_HDTM_BS", SqlType::Text, 255)
        .column("CuaKhauNN", SqlType::Text, 255)
        .column("NGAYDEN", SqlType::Date)
        .column("NGAYHDTM", SqlType::Date)
        .column("NGAYVTD", SqlType::Date)
        .column("SOHoaDonTM", SqlType::Text, 50)
        .column("SoVTD", SqlType::Text, 50)
        .column("TENSoHieuPTVT", SqlType::Text, 255)
        .column("_CT_VD_BS", SqlType::Text, 255)
        .column("_CT_HDonTM_BC", SqlType::Text, 255)
        .column("_CT_HDonTM_BS", SqlType::Text, 255)
        .column("_CT_VD_BC", SqlType::Text, 255);
}

// Processing contract.
TableDefinition tableHDGC()
{
    return TableDefinition("HDGC")
        .identity("HDGCID")
        .column("NgayKetThuc", SqlType::Date)
        .column("NgayKyHD", SqlType::Date)
        .column("SoHD", SqlType::Text, 50);
}

// Goods set of a declaration; TT is its state code ("KB" declared).
TableDefinition tableTK_TT()
{
    return TableDefinition("TK_TT")
        .identity("TK_TTID")
        .column("ToKhaiID", SqlType::Int32)
        .column("TT", SqlType::Text, 50)
        .index("IX_TK_TT_ToKhaiID", {"ToKhaiID"});
}

// Equipment line of a declaration.
TableDefinition tableTBHD_TK()
{
    TableDefinition table("TBHD_TK");
    table
        .identity("TBHD_TKID")
        .column("DGNT", SqlType::Double)
        .column("HS", SqlType::Text, 50)
        .column("LUONG", SqlType::Double)
        .column("STT", SqlType::Int32)
        .column("TGNT", SqlType::Double)
        .column("ThietBi_HDID", SqlType::Int32)
        .column("TK_TTID", SqlType::Int32)
        .column("DGIA_KB_HTS", SqlType::Double)
        .column("DGNTGC", SqlType::Double)
        .column("LUONG_HTS", SqlType::Double)
        .column("MA_DVT_HTS", SqlType::Text, 50)
        .column("MA_HTS", SqlType::Text, 50);
    return withLineTaxes(table).index("IX_TBHD_TK_TK_TTID", {"TK_TTID"});
}

// Raw-material line of a declaration.
TableDefinition tableNPLHD_TK()
{
    TableDefinition table("NPLHD_TK");
    table
        .identity("NPLHD_TKID")
        .column("NPL_HDID", SqlType::Int32)
        .column("TK_TTID", SqlType::Int32)
        .column("DGNT", SqlType::Double)
        .column("HS", SqlType::Text, 50)
        .column("LUONG", SqlType::Double)
        .column("MaNuoc", SqlType::Text, 50)
        .column("STT", SqlType::Int32)
        .column("TGNT", SqlType::Double);
    return withLineTaxes(table).index("IX_NPLHD_TK_TK_TTID", {"TK_TTID"});
}

// Product line of a declaration.
TableDefinition tableSPCTHD_TK()
{
    TableDefinition table("SPCTHD_TK");
    table
        .identity("SPCTHD_TKID")
        .column("SPCT_HDGCID", SqlType::Int32)
        .column("TK_TTID", SqlType::Int32)
        .column("STT", SqlType::Int32)
        .column("HS", SqlType::Text, 50)
        .column("Luong", SqlType::Double)
        .column("DGNT", SqlType::Double)
        .column("TGNT", SqlType::Double);
    return withLineTaxes(table).index("IX_SPCTHD_TK_TK_TTID", {"TK_TTID"});
}

// Equipment of a contract.
TableDefinition tableThietBi_HD()
{
    return TableDefinition("ThietBi_HD")
        .identity("ThietBi_HDID")
        .column("MaTB", SqlType::Text, 50)
        .column("S_DVTID", SqlType::Int32)
        .column("TenTB", SqlType::Text, 255)
        .column("DonGia", SqlType::Double)
        .column("S_NuocID", SqlType::Int32);
}

// Raw material of a contract.
TableDefinition tableNPL_HD()
{
    return TableDefinition("NPL_HD")
        .identity("NPL_HDID")
        .column("MaNPL", SqlType::Text, 50)
        .column("S_DVTID", SqlType::Int32)
        .column("TenNPL", SqlType::Text, 255)
        .column("DonGia", SqlType::Double)
        .column("HDGCID", SqlType::Int32)
        .column("MA_NPL", SqlType::Text, 50)
        .index("IX_NPL_HD_HDGCID", {"HDGCID"});
}

// Product of a contract.
TableDefinition tableSPCT_HDGC()
{
    return TableDefinition("SPCT_HDGC")
        .identity("SPCT_HDGCID")
        .column("MA_SP", SqlType::Text, 50)
        .column("Ten_SP", SqlType::Text, 255)
        .column("DonGia", SqlType::Double)
        .column("LSP_HDGCID", SqlType::Int32)
        .column("MaSP", SqlType::Text, 50)
        .column("SPCTcuID", SqlType::Int32)
        .column("S_DVTID", SqlType::Int32)
        .column("TenSP", SqlType::Text, 255)
        .index("IX_SPCT_HDGC_LSP_HDGCID", {"LSP_HDGCID"});
}

// Product group of a contract.
TableDefinition tableLSP_HDGC()
{
    return TableDefinition("LSP_HDGC")
        .identity("LSP_HDGCID")
        .column("HDGCID", SqlType::Int32)
        .index("IX_LSP_HDGC_HDGCID", {"HDGCID"});
}

// Norm of a contract product.
TableDefinition tableDM_SPCT_NPL()
{
    return TableDefinition("DM_SPCT_NPL")
        .identity("DM_SPCT_NPLID")
        .column("DM", SqlType::Double)
        .column("DMCoHH", SqlType::Double)
        .column("ghiChu", SqlType::Text)
        .column("NPL_HDID", SqlType::Int32)
        .column("SPCT_HDGCID", SqlType::Int32)
        .column("S_DVTID", SqlType::Int32)
        .column("TuCU", SqlType::Int16)
        .index("IX_DM_SPCT_NPL_SPCT_HDGCID", {"SPCT_HDGCID"});
}

// Products of a contract.
TableDefinition tableSP_HD()
{
    return TableDefinition("SP_HD")
        .identity("SP_HDID");
}

// Equipment of a contract.
TableDefinition tableTB_HD()
{
    return TableDefinition("TB_HD")
        .identity("TB_HDID");
}

// Items of a contract.
TableDefinition tableHM_HD()
{
    return TableDefinition("HM_HD")
        .identity("HM_HDID");
}

// Customs office.
TableDefinition tableS_DonViHQ()
{
    return TableDefinition("S_DonViHQ")
        .identity("S_DonViHQID")
        .column("MaDVHQ", SqlType::Text, 50)
        .column("TenDVHQ", SqlType::Text, 255);
}

// Customs department.
TableDefinition tableS_CucHQ()
{
    return TableDefinition("S_CucHQ")
        .column("TenCHQ", SqlType::Text, 255)
        .column("MaCHQ", SqlType::Text, 50)
        .identity("S_CucHQID");
}

// Enterprise.
TableDefinition tableS_DonVi()
{
    return TableDefinition("S_DonVi")
        .column("MaDonVi", SqlType::Text, 50)
        .column("TenDonVi", SqlType::Text, 255)
        .identity("S_DonViID");
}

// Declaration type.
TableDefinition tableS_LoaiHinhXN()
{
    return TableDefinition("S_LoaiHinhXN")
        .identity("S_LoaiHinhXNID")
        .column("MaLHNK", SqlType::Text, 50)
        .column("TenLHNK", SqlType::Text, 255);
}

// Country.
TableDefinition tableS_NUOC()
{
    return TableDefinition("S_NUOC")
        .identity("S_NUOCID")
        .column("TENNUOC", SqlType::Text, 255)
        .column("MaNuoc", SqlType::Text, 50);
}

// Border gate.
TableDefinition tableS_CuaKhau()
{
    return TableDefinition("S_CuaKhau")
        .identity("S_CuaKhauID")
        .column("TenHQCK", SqlType::Text, 255)
        .column("MaHQCK", SqlType::Text, 50);
}

// Delivery term.
TableDefinition tableS_DieuKienGH()
{
    return TableDefinition("S_DieuKienGH")
        .identity("S_DieuKienGHID")
        .column("MaDKGH", SqlType::Text, 50);
}

// Currency.
TableDefinition tableS_NguyenTe()
{
    return TableDefinition("S_NguyenTe")
        .identity("S_NguyenTeID")
        .column("MaNT", SqlType::Text, 50)
        .column("TenNT", SqlType::Text, 255);
}

// Payment method.
TableDefinition tableS_PTTT()
{
    return TableDefinition("S_PTTT")
        .identity("S_PTTTID")
        .column("MaPTTT", SqlType::Text, 50);
}

// Unit of measure.
TableDefinition tableS_DVT()
{
    return TableDefinition("S_DVT")
        .identity("S_DVTID")
        .column("TenDVT", SqlType::Text, 255);
}

// Transport mode.
TableDefinition tableS_PhuongTienVT()
{
    return TableDefinition("S_PhuongTienVT")
        .identity("S_PhuongTienVTID")
        .column("TenPT", SqlType::Text, 255);
}

// Shape of the goods-appendix rows: opened empty, rows live in memory only.
TableDefinition tableS_HangToKhaiTemplate()
{
    return TableDefinition("S_HangToKhaiTemplate")
        .column("STT", SqlType::Int32)
        .column("TenHang", SqlType::Text, 1000)
        .column("Ma_HS", SqlType::Text, 50)
        .column("XuatXu", SqlType::Text, 255)
        .column("LUONG", SqlType::Double)
        .column("DonViTinh", SqlType::Text, 255)
        .column("DonGiaNguenTe", SqlType::Text, 50)
        .column("TriGiaNguyenTe", SqlType::Double)
        .column("SumLuong", SqlType::Double)
        .column("SumTriGia", SqlType::Double);
}

} // namespace
// clang-format on

QList<TableDefinition> contractTables()
{
    return {
        tableToKhai(),         tableHDGC(),
        tableTK_TT(),          tableTBHD_TK(),
        tableNPLHD_TK(),       tableSPCTHD_TK(),
        tableThietBi_HD(),     tableNPL_HD(),
        tableSPCT_HDGC(),      tableLSP_HDGC(),
        tableDM_SPCT_NPL(),    tableSP_HD(),
        tableTB_HD(),          tableHM_HD(),
        tableS_DonViHQ(),      tableS_CucHQ(),
        tableS_DonVi(),        tableS_LoaiHinhXN(),
        tableS_NUOC(),         tableS_CuaKhau(),
        tableS_DieuKienGH(),   tableS_NguyenTe(),
        tableS_PTTT(),         tableS_DVT(),
        tableS_PhuongTienVT(), tableS_HangToKhaiTemplate(),
    };
}

// The goods of a contract declaration, one view per kind of goods, as the goods appendices read
// them: by ToKhaiID and the goods set's state code TT.
QList<ViewDefinition> contractViews()
{
    return {
        ViewDefinition(
            "V_ToKhaiNPL",
            "SELECT s.ToKhaiID, s.TT, l.STT, m.MaNPL AS MA_NPL, m.TenNPL AS Ten_NPL, l.HS AS Ma_HS,"
            " l.MaNuoc AS MaNuoc1, l.Luong, u.TenDVT, l.DGNT, l.TGNT"
            " FROM TK_TT s JOIN NPLHD_TK l ON l.TK_TTID = s.TK_TTID"
            " LEFT JOIN NPL_HD m ON m.NPL_HDID = l.NPL_HDID"
            " LEFT JOIN S_DVT u ON u.S_DVTID = m.S_DVTID"),
        ViewDefinition("V_ToKhaiSPCT",
                       "SELECT s.ToKhaiID, s.TT, l.STT, p.Ma_SP, p.Ten_SP, l.HS AS Ma_HS, l.Luong, u.TenDVT,"
                       " l.DGNT, l.TGNT"
                       " FROM TK_TT s JOIN SPCTHD_TK l ON l.TK_TTID = s.TK_TTID"
                       " LEFT JOIN SPCT_HDGC p ON p.SPCT_HDGCID = l.SPCT_HDGCID"
                       " LEFT JOIN S_DVT u ON u.S_DVTID = p.S_DVTID"),
        ViewDefinition(
            "V_ToKhaiTB",
            "SELECT s.ToKhaiID, s.TT, l.STT, e.TenTB, l.HS AS Ma_HS, l.Luong, u.TenDVT, l.DGNT, l.TGNT"
            " FROM TK_TT s JOIN TBHD_TK l ON l.TK_TTID = s.TK_TTID"
            " LEFT JOIN ThietBi_HD e ON e.ThietBi_HDID = l.ThietBi_HDID"
            " LEFT JOIN S_DVT u ON u.S_DVTID = e.S_DVTID"),
    };
}
