#include "database/SchemaTables.h"

// Declarations, their goods lines at each stage, tax adjustments and the documents around them. Column
// conventions: SchemaTables.h.

// clang-format off
TableDefinition &withDeclarationKey(TableDefinition &table)
{
    return table
        .column("SOTK", SqlType::Int32)
        .column("MA_LH", SqlType::Text, 50)
        .column("MA_HQ", SqlType::Text, 50)
        .column("NAMDK", SqlType::Int32);
}

TableDefinition &withDeclarationLink(TableDefinition &table)
{
    table.column("_DToKhaiMDID", SqlType::Int32);
    return withDeclarationKey(table);
}

TableDefinition &indexNamedAfterTable(TableDefinition &table, const char *suffix,
                                      std::initializer_list<const char *> columns, bool unique, int since)
{
    const QByteArray name = (unique ? "UX_" : "IX_") + table.name().toLatin1() + '_' + suffix;
    return table.index(name.constData(), columns, unique, since);
}

TableDefinition &indexByDeclarationLink(TableDefinition &table)
{
    return indexNamedAfterTable(table, "DToKhaiMDID", {"_DToKhaiMDID"}, false, kRunLookupIndexes);
}

TableDefinition &indexByDeclarationKey(TableDefinition &table)
{
    return indexNamedAfterTable(table, "SOTK_MA_LH_MA_HQ_NAMDK", {"SOTK", "MA_LH", "MA_HQ", "NAMDK"});
}

namespace {

// What a goods line holds at every stage, from the material or product code to the other charges.
TableDefinition &withGoodsLineColumns(TableDefinition &table)
{
    return table
        .column("MA_NPL_SP", SqlType::Text, 50)
        .column("STTHANG", SqlType::Int32)
        .column("MA_HANGKB", SqlType::Text, 50)
        .column("MA_HANG", SqlType::Text, 50)
        .column("MA_PHU", SqlType::Text, 50)
        .column("TEN_HANG", SqlType::Text, 1000)
        .column("DINHMUC", SqlType::Double)
        .column("NUOC_XX", SqlType::Text, 50)
        .column("MA_DVT", SqlType::Text, 50)
        .column("LUONG", SqlType::Double)
        .column("DGIA_KB", SqlType::Double)
        .column("DGIA_TT", SqlType::Double)
        .column("MA_DG", SqlType::Text, 50)
        .column("TRIGIA_KB", SqlType::Double)
        .column("TRIGIA_TT", SqlType::Double)
        .column("TGKB_VND", SqlType::Double)
        .column("LOAITSXNK", SqlType::Int32)
        .column("TS_XNK", SqlType::Double)
        .column("TS_TTDB", SqlType::Double)
        .column("TS_VAT", SqlType::Double)
        .column("THUE_XNK", SqlType::Double)
        .column("THUE_TTDB", SqlType::Double)
        .column("THUE_VAT", SqlType::Double)
        .column("PHU_THU", SqlType::Double)
        .column("MIENTHUE", SqlType::Double)
        .column("TL_QUYDOI", SqlType::Double)
        .column("MA_THKE", SqlType::Text, 50)
        .column("CHOXULY", SqlType::Int32)
        .column("TYLE_THUKHAC", SqlType::Double)
        .column("TRIGIA_THUKHAC", SqlType::Double);
}

// A goods line at a stage before adjustment, found by its declaration and its code MA_PHU.
TableDefinition goodsLineTable(const char *name, const char *key)
{
    TableDefinition table(name);
    table.identity(key);
    withDeclarationLink(table);
    withGoodsLineColumns(table);
    indexNamedAfterTable(table, "DToKhaiMDID_MA_PHU", {"_DToKhaiMDID", "MA_PHU"}, true);
    return indexByDeclarationKey(table);
}

// An adjustment set of a declaration: its customs key and the set number LAN_DC.
TableDefinition &withAdjustmentKey(TableDefinition &table)
{
    return withDeclarationKey(table).column("LAN_DC", SqlType::Int32);
}

// One import ("N") or export ("X") declaration header.
TableDefinition tableDTOKHAIMD()
{
    TableDefinition table("DTOKHAIMD");
    table.identity("_DToKhaiMDID").column("MA_DV", SqlType::Text, 50);
    return withDeclarationKey(table)
        .column("NGAY_DK", SqlType::Date)
        .column("TTTK", SqlType::Text, 50).defaultValue("'N'")
        .column("NGAY_THN_THX", SqlType::Date)
        .column("SO_HD", SqlType::Text, 50)
        .column("_XorN", SqlType::Text, 50)
        .column("SoHSTK", SqlType::Text, 50)
        .column("_SoTN", SqlType::Int32)
        .column("MA_NT", SqlType::Text, 50)
        .column("TYGIA_VND", SqlType::Double)
        .column("_DToKhaiMDIDTempt", SqlType::Int32)
        .column("SO_GP", SqlType::Text, 50)
        .column("THANH_LY", SqlType::Text, 50).defaultValue("''")
        .column("XUAT_NPL_SP", SqlType::Text, 50)
        .column("DV_DT", SqlType::Text, 500)
        .column("IsNhanHS", SqlType::Int16)
        .column("VAN_DON", SqlType::Text, 50)
        .column("MA_CK", SqlType::Text, 50)
        .column("NGAY_HD", SqlType::Date)
        .column("SO_HDTM", SqlType::Text, 50)
        .column("MA_GH", SqlType::Text, 50)
        .column("MA_PTTT", SqlType::Text, 50)
        .column("NGAY_THUC_XN", SqlType::Date)
        .column("NUOC_NK", SqlType::Text, 50)
        .column("TongTienThue", SqlType::Double)
        .column("NUOC_XK", SqlType::Text, 50)
        .column("NGAY_HDTM", SqlType::Date)
        .column("SO_KIEN", SqlType::Int32)
        .column("MA_DVUT", SqlType::Text, 50)
        .column("Ngay_GP", SqlType::Date)
        .column("Ngay_HHGP", SqlType::Date)
        .column("NGAY_HHHD", SqlType::Date)
        .column("SO_CONTAINER", SqlType::Int32)
        .column("SO_CONTAINER40", SqlType::Int32)
        .column("TONGTGKB", SqlType::Double)
        .column("TR_LUONG", SqlType::Double)
        .column("_TEN_DV_L1", SqlType::Text, 255)
        .column("Phi_BH", SqlType::Double)
        .column("Phi_VC", SqlType::Double)
        .column("TongTGTT", SqlType::Double)
        .column("_NgayTN", SqlType::Date)
        .column("_TR_LUONG_Net", SqlType::Double)
        .column("HeSoCIFDN", SqlType::Double)
        .column("CANGNN", SqlType::Text, 255)
        .column("isUseHeSoCIFDN", SqlType::Int16)
        .column("MA_DVKT", SqlType::Text, 50)
        .column("MA_PTVT", SqlType::Text, 50)
        .column("NGAY_VANDON", SqlType::Date)
        .column("TEN_PTVT", SqlType::Text, 255)
        .column("TyGia_USD", SqlType::Double)
        .column("GIAYTO", SqlType::Text)
        .column("NGAYDEN", SqlType::Date)
        .column("PhienBan_TK", SqlType::Text, 50)
        .column("_CT_HDTM_BC", SqlType::Text, 255)
        .column("KDT_WAITING", SqlType::Text, 50)
        .column("TENCH", SqlType::Text, 255)
        .column("_CT_Them3_BS", SqlType::Text, 255)
        .column("TongTienThueKH", SqlType::Double)
        .column("_NamTN", SqlType::Int32)
        .column("KDT_LASTINFO", SqlType::Text)
        .column("KDT_REFERENCES", SqlType::Text, 50)
        .column("_THANH_LY_BackUp", SqlType::Text, 50)
        .column("_TEN_DVUT", SqlType::Text, 255)
        .column("ThongTinPhanHoi", SqlType::Text)
        .column("_CT_BK_BC", SqlType::Text, 255)
        .column("_CT_BK_BS", SqlType::Text, 255)
        .column("_CT_HDTM_BS", SqlType::Text, 255)
        .column("DVan_DonID", SqlType::Int32)
        .column("MA_MID", SqlType::Text, 50)
        .column("TenDKGH", SqlType::Text, 255)
        .column("_CT_HDonTM_BC", SqlType::Text, 255)
        .column("_CT_HDonTM_BS", SqlType::Text, 255)
        .column("_CT_Them1_BC", SqlType::Text, 255)
        .column("_CT_Them1_BS", SqlType::Text, 255)
        .column("_CT_Them1_Ten", SqlType::Text, 255)
        .column("_CT_Them2_BC", SqlType::Text, 255)
        .column("_CT_Them2_BS", SqlType::Text, 255)
        .column("_CT_Them3_BC", SqlType::Text, 255)
        .column("_CT_Them3_Ten", SqlType::Text, 255)
        .column("_CT_VD_BC", SqlType::Text, 255)
        .column("_CT_VD_BS", SqlType::Text, 255)
        .column("_TEN_DVKT", SqlType::Text, 255)
        .column("isUseHeSoI", SqlType::Int16)
        .column("SO_PLTK", SqlType::Int32)
        .column("TTTK_HQ", SqlType::Text, 50)
        .column("_CT_Them2_Ten", SqlType::Text, 255)
        .column("_DV_DT_L2", SqlType::Text, 500)
        .column("_MA_PHU_Max", SqlType::Int32)
        .column("DeXuatKhac", SqlType::Text)
        .column("IsTQDT", SqlType::Int16)
        .column("LEPHI_HQ", SqlType::Double)
        .column("NGAY_TH", SqlType::DateTime)
        .column("PHI_KHAC", SqlType::Double)
        .column("SoHang", SqlType::Int32)
        .column("_MaHQTN", SqlType::Text, 50)
        .column("IsNewInfomation", SqlType::Int16)
        .column("PreTOKhaiID", SqlType::Int32)
        .column("SO_CONTAINER45", SqlType::Int32)
        .column("TongTienThueTH", SqlType::Double)
        .column("USER_TH", SqlType::Text, 255)
        .column("Chon", SqlType::Int16)
        .column("CTKT", SqlType::Text, 255)
        .column("DIA_DIEM_GIAO_HANG", SqlType::Text, 255)
        .column("HuongDanPL", SqlType::Text)
        .column("Ma_HQ_CK", SqlType::Text, 50)
        .column("MA_NGUOI_CHI_DINH_CT", SqlType::Text, 50)
        .column("NgayDKNhapHang", SqlType::Date)
        .column("NGAY_GIAO_HANG", SqlType::Date)
        .column("NGAY_HD_CT", SqlType::Date)
        .column("NGAY_HHHD_CT", SqlType::Date)
        .column("PLUONG", SqlType::Text, 50)
        .column("SoHDXK", SqlType::Text, 50)
        .column("SO_CONTAINER_KHAC", SqlType::Text, 255)
        .column("SO_HD_CT", SqlType::Text, 50)
        .column("TEN_NGUOI_CHI_DINH_CT", SqlType::Text, 255)
        .column("TEN_PHI_KHAC", SqlType::Text, 255)
        .column("THONG_TU", SqlType::Int32)
        .column("TrongLuong", SqlType::Text, 255)
        .column("BL_LPHQ", SqlType::Text, 50)
        .column("KIEMHOANK", SqlType::Int16)
        .column("NGAYKH", SqlType::Date)
        .column("NGAYNHAP", SqlType::Date)
        .column("NGAY_KB", SqlType::Date)
        .column("NGUOINHAP", SqlType::Text, 255)
        .column("NVPSINH", SqlType::Text, 255)
        .column("THUE", SqlType::Int16)
        .column("_DV_DT_L3", SqlType::Text, 500)
        .column("_Ten_DV_L2", SqlType::Text, 255)
        .column("_Ten_DV_L3", SqlType::Text, 255)
        .column("_TrangThai", SqlType::Int32)
        .index("IX_DTOKHAIMD_MA_DV_MA_HQ", {"MA_DV", "MA_HQ"})
        .index("UX_DTOKHAIMD_SOTK_MA_LH_MA_HQ_NAMDK", {"SOTK", "MA_LH", "MA_HQ", "NAMDK"}, true).where("SOTK IS NOT NULL AND SOTK <> 0 AND (PhienBan_TK IS NULL OR PhienBan_TK = 'CT')")
        .index("IX_DTOKHAIMD_DVan_DonID", {"DVan_DonID"})
        // The look-up by customs key: the unique index above holds only registered declarations,
        // so a query that does not repeat its condition cannot use it.
        .index("IX_DTOKHAIMD_SOTK_MA_LH_MA_HQ_NAMDK", {"SOTK", "MA_LH", "MA_HQ", "NAMDK"}, false, 118)
        // The statistics list a period of imports or exports: SQLite starts from the period's
        // declarations and reads their lines by the line index instead of every line of the year.
        .index("IX_DTOKHAIMD_XorN_NGAY_DK", {"_XorN", "NGAY_DK"}, false, 121);
}

// Goods line of a declaration as declared.
TableDefinition tableDHANGMDDK()
{
    TableDefinition table = goodsLineTable("DHANGMDDK", "DHangMDDKID");
    return table
        .column("TEN_HANG_E", SqlType::Text, 1000)
        .column("GHI_CHU", SqlType::Text)
        .column("LUONG_HTS", SqlType::Double)
        .column("DGIA_KB_HTS", SqlType::Double)
        .column("KHO_Y", SqlType::Double)
        .column("LUONG_Y", SqlType::Double)
        .column("MA_HTS", SqlType::Text, 50)
        .column("THUE_MT", SqlType::Double)
        .column("TRI_GIA_Y", SqlType::Double)
        .column("MA_DVT_HTS", SqlType::Text, 50)
        .column("CHE_DO_UU_DAI", SqlType::Text, 50)
        .column("TS_MT", SqlType::Double)
        .column("DVT", SqlType::Text, 50)
        .column("IS_HANG_DONG_BO", SqlType::Int16)
        .column("MA_TINH_TRANG", SqlType::Text, 50)
        .column("MIENTHUE_SOVB", SqlType::Text, 255)
        .column("MIENTHUE_TS", SqlType::Double)
        .column("MIENTHUE_TS_GIAM", SqlType::Double)
        .column("TS_MT_MA_BT", SqlType::Text, 50)
        .column("TS_MT_TD", SqlType::Double)
        .column("TS_TTDB_MA_BT", SqlType::Text, 50)
        .column("TS_TTDB_TD", SqlType::Double)
        .column("TS_VAT_MA_BT", SqlType::Text, 50)
        .column("TS_XNK_MA_BT", SqlType::Text, 50)
        .column("TS_XNK_TD", SqlType::Double)
        // A yearly plan sums the quantities of every declared line per goods code: read from this
        // index alone, the walk no longer brings the wide lines into the cache. It begins as the
        // unique index does, lines of one number in the order they were written, so a declaration's
        // lines read through either come in the same order.
        .index("IX_DHANGMDDK_DToKhaiMDID_MA_PHU_MA_NPL_SP_LUONG", {"_DToKhaiMDID", "MA_PHU", "DHangMDDKID", "MA_NPL_SP", "LUONG", "MA_HQ"}, false, kDeclaredQuantityIndex);
}

// Goods line after inspection.
TableDefinition tableDHANGMDKH()
{
    return goodsLineTable("DHANGMDKH", "DHangMDKHID");
}

// Goods line after the tax computation that follows inspection.
TableDefinition tableDHANGMDTH()
{
    return goodsLineTable("DHANGMDTH", "DHangMDTHID");
}

// Header of one adjustment set of a declaration (set 0 is the first assessment).
TableDefinition tableDDIEUCHINH()
{
    TableDefinition table("DDIEUCHINH");
    table.identity("DDieuChinhID");
    return withAdjustmentKey(table)
        .column("NGAY_HL", SqlType::Date)
        .column("SNAHAN", SqlType::Int32)
        .column("SO_CT", SqlType::Text, 50)
        .index("UX_DDIEUCHINH_SOTK_MA_LH_MA_HQ_NAMDK_LAN_DC", {"SOTK", "MA_LH", "MA_HQ", "NAMDK", "LAN_DC"}, true);
}

// Goods line of one adjustment set, found by the declaration's customs key.
TableDefinition tableDHANGMDDC()
{
    TableDefinition table("DHANGMDDC");
    table.identity("DHangMDDCID");
    withAdjustmentKey(table);
    return withGoodsLineColumns(table)
        .index("UX_DHANGMDDC_SOTK_MA_LH_MA_HQ_NAMDK_LAN_DC_MA_PHU", {"SOTK", "MA_LH", "MA_HQ", "NAMDK", "LAN_DC", "MA_PHU"}, true);
}

// Tax detail of an adjusted goods line.
TableDefinition tableDHANGMDDC_CT()
{
    TableDefinition table("DHANGMDDC_CT");
    table.identity("DHangMDDC_CTID");
    return withAdjustmentKey(table)
        .column("LAN_DC_CT", SqlType::Int32)
        .column("MA_PHU", SqlType::Text, 50)
        .column("MIENTHUE", SqlType::Double)
        .column("PHU_THU", SqlType::Double)
        .column("THUE_TTDB", SqlType::Double)
        .column("THUE_VAT", SqlType::Double)
        .column("THUE_XNK", SqlType::Double)
        .column("TRIGIA_THUKHAC", SqlType::Double)
        .index("UX_DHANGMDDC_CT_SOTK_MA_LH_MA_HQ_NAMDK_MA_PHU_LAN_DC_LAN_DC_CT", {"SOTK", "MA_LH", "MA_HQ", "NAMDK", "MA_PHU", "LAN_DC", "LAN_DC_CT"}, true);
}

// CIF conversion factors per delivery term and transport mode.
TableDefinition tableDHESODOICIF()
{
    return TableDefinition("DHESODOICIF")
        .column("MA_GH", SqlType::Text, 50).notNull()
        .column("MA_PTVT", SqlType::Text, 50).notNull()
        .column("He_So_F", SqlType::Double)
        .column("He_So_I", SqlType::Double)
        .primaryKey({"MA_GH", "MA_PTVT"});
}

// Message log: one row per customs result shown to the user.
TableDefinition tableDLogInfo()
{
    return TableDefinition("DLogInfo")
        .column("Loai", SqlType::Text, 50)
        .column("LogDate", SqlType::Date)
        .column("Logtime", SqlType::DateTime)
        .column("MsgDes", SqlType::Text)
        .column("MsgType", SqlType::Text, 255)
        .column("ToKhaiID", SqlType::Int32)
        .identity("DLogInfoID")
        .index("IX_DLogInfo_ToKhaiID", {"ToKhaiID"});
}

// Scanned image of a document attached to a record.
TableDefinition tableCTImages()
{
    return TableDefinition("CTImages")
        .column("LCT", SqlType::Text, 50)
        .column("CTID", SqlType::Int32)
        .column("CTName", SqlType::Text, 255)
        .column("fileName", SqlType::Text)
        .column("Image", SqlType::Binary)
        .identity("CTImagesID")
        .index("IX_CTImages_LCT_CTID", {"LCT", "CTID"});
}

// Bill of lading of a declaration.
TableDefinition tableDVAN_DON()
{
    return TableDefinition("DVAN_DON")
        .identity("DVAN_DONID")
        .column("SO_HIEU_PTVT", SqlType::Text, 255)
        .column("Container", SqlType::Text, 255)
        .column("Cua_Khau_Xuat", SqlType::Text, 255)
        .column("DIA_DIEM_CHUYEN_TAI", SqlType::Text, 255)
        .column("Kieu_Dong_Goi", SqlType::Text, 255)
        .column("LOAI_VAN_DON", SqlType::Text, 50)
        .column("Ma_Hang_Van_Tai", SqlType::Text, 50)
        .column("Ma_Nguoi_Giao_Hang", SqlType::Text, 50)
        .column("Ma_Nguoi_Nhan_Hang", SqlType::Text, 50)
        .column("Ma_Nguoi_Nhan_Hang_TG", SqlType::Text, 50)
        .column("Ngay_Chung_Tu", SqlType::Date)
        .column("Ngay_Den_PTVT", SqlType::Date)
        .column("Nuoc_XN", SqlType::Text, 50)
        .column("Quoc_Tich_PTVT", SqlType::Text, 50)
        .column("So_Chung_Tu", SqlType::Text, 50)
        .column("Ten_Hang_Van_Tai", SqlType::Text, 255)
        .column("Ten_Nguoi_Giao_Hang", SqlType::Text, 255)
        .column("Ten_Nguoi_Nhan_Hang", SqlType::Text, 255)
        .column("Ten_Nguoi_Nhan_Hang_TG", SqlType::Text, 255)
        .column("TEN_PTVT", SqlType::Text, 255);
}

// Container line of a bill of lading.
TableDefinition tableDVAN_DON_CHI_TIET()
{
    return TableDefinition("DVAN_DON_CHI_TIET")
        .identity("DVan_Don_Chi_TietID")
        .column("DVan_DonID", SqlType::Int32)
        .column("Container_No", SqlType::Text, 50)
        .column("Seal_No", SqlType::Text, 50)
        .column("DIA_DIEM_DONG_HANG", SqlType::Text, 255)
        .column("LUONG", SqlType::Double)
        .column("TR_LUONG", SqlType::Double)
        .column("TR_LUONG_NET", SqlType::Double)
        .column("Container_Type", SqlType::Int32)
        .column("TINH_CHAT", SqlType::Int32)
        .column("Trang_thai", SqlType::Text, 50)
        .index("IX_DVAN_DON_CHI_TIET_DVan_DonID", {"DVan_DonID"});
}

// Goods of a bill of lading.
TableDefinition tableDVAN_DON_HANG()
{
    return TableDefinition("DVAN_DON_HANG")
        .column("DVan_DonID", SqlType::Int32)
        .identity("DVAN_DON_HANGID")
        .index("IX_DVAN_DON_HANG_DVan_DonID", {"DVan_DonID"});
}

// Business declaration kept by the manual state form.
TableDefinition tableToKhaiKD()
{
    return TableDefinition("ToKhaiKD")
        .identity("ToKhaiKDID")
        .column("SOTK", SqlType::Int32)
        .column("NgayDK", SqlType::Date)
        .column("TrangThai", SqlType::Int32);
}

// Shape of the XML import choice list: opened empty, rows live in memory only.
TableDefinition tableImportTK()
{
    TableDefinition table("ImportTK");
    return withDeclarationKey(table)
        .column("Chon", SqlType::Int16)
        .column("ToKhaiID", SqlType::Int32)
        .column("TrangThai", SqlType::Int32)
        .column("KetQua", SqlType::Text)
        .column("NGAY_DK", SqlType::Date)
        .column("TenFile", SqlType::Text)
        .column("ThuMuc", SqlType::Text);
}

// Attached-document row of a document of the XML file format.
TableDefinition tableDChungTu()
{
    return TableDefinition("DChungTu")
        .identity("DChungTuID")
        .column("Code", SqlType::Text, 50)
        .column("ForeignID", SqlType::Int32)
        .index("IX_DChungTu_Code_ForeignID", {"Code", "ForeignID"});
}

// Border-gate transfer document.
TableDefinition tableDChuyenCK()
{
    return TableDefinition("DChuyenCK")
        .identity("DChuyenCKID");
}

// Certificate of origin.
TableDefinition tableDCO()
{
    return TableDefinition("DCO")
        .identity("DCOID");
}

// Detail of a certificate of origin.
TableDefinition tableDCO_CHI_TIET()
{
    return TableDefinition("DCO_CHI_TIET")
        .column("DCOID", SqlType::Int32)
        .identity("DCO_CHI_TIETID")
        .index("IX_DCO_CHI_TIET_DCOID", {"DCOID"});
}

// Goods of a certificate of origin.
TableDefinition tableDCO_HANG()
{
    return TableDefinition("DCO_HANG")
        .column("DCOID", SqlType::Int32)
        .identity("DCO_HANGID")
        .index("IX_DCO_HANG_DCOID", {"DCOID"});
}

// Licence.
TableDefinition tableDGiayPhep()
{
    return TableDefinition("DGiayPhep")
        .identity("DGiayPhepID");
}

// Goods of a licence.
TableDefinition tableDHANGMD_GP()
{
    return TableDefinition("DHANGMD_GP")
        .column("DGiayPhepID", SqlType::Int32)
        .identity("DHANGMD_GPID")
        .index("IX_DHANGMD_GP_DGiayPhepID", {"DGiayPhepID"});
}

// Notice document of the XML file format.
TableDefinition tableDTBT()
{
    return TableDefinition("DTBT")
        .identity("DTBTID");
}

// Detail of a notice document.
TableDefinition tableDTBT_CT()
{
    return TableDefinition("DTBT_CT")
        .column("DTBTID", SqlType::Int32)
        .identity("DTBT_CTID")
        .index("IX_DTBT_CT_DTBTID", {"DTBTID"});
}

// Valuation declaration, method 1.
TableDefinition tableTTKTG_PP1()
{
    return TableDefinition("TTKTG_PP1")
        .identity("TTKTG_PP1ID");
}

// Detail of a valuation declaration, method 1.
TableDefinition tableTCT_TKTG_PP1()
{
    return TableDefinition("TCT_TKTG_PP1")
        .column("TTKTG_PP1ID", SqlType::Int32)
        .identity("TCT_TKTG_PP1ID")
        .index("IX_TCT_TKTG_PP1_TTKTG_PP1ID", {"TTKTG_PP1ID"});
}

} // namespace
// clang-format on

QList<TableDefinition> declarationTables()
{
    return {
        tableDTOKHAIMD(),     tableDHANGMDDK(),    tableDHANGMDKH(),    tableDHANGMDTH(),
        tableDDIEUCHINH(),    tableDHANGMDDC(),    tableDHANGMDDC_CT(), tableDHESODOICIF(),
        tableDLogInfo(),      tableCTImages(),     tableDVAN_DON(),     tableDVAN_DON_CHI_TIET(),
        tableDVAN_DON_HANG(), tableToKhaiKD(),     tableImportTK(),     tableDChungTu(),
        tableDChuyenCK(),     tableDCO(),          tableDCO_CHI_TIET(), tableDCO_HANG(),
        tableDGiayPhep(),     tableDHANGMD_GP(),   tableDTBT(),         tableDTBT_CT(),
        tableTTKTG_PP1(),     tableTCT_TKTG_PP1(),
    };
}
