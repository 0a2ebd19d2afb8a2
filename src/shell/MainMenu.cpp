#include "MainMenu.h"

#include <QHash>

namespace MainMenu {

namespace {

Entry top(const QString &name, const QString &caption)
{
    return {name, QString(), caption, Kind::TopMenu, {}, Modeless, {}};
}
Entry submenu(const QString &name, const QString &parent, const QString &caption)
{
    return {name, parent, caption, Kind::Submenu, {}, Modeless, {}};
}
Entry sep(const QString &name, const QString &parent)
{
    return {name, parent, QStringLiteral("-"), Kind::Separator, {}, Modeless, {}};
}
Entry own(const QString &name, const QString &parent, const QString &caption, const QStringList &args = {})
{
    return {name, parent, caption, Kind::Own, {}, Modeless, args};
}
Entry open(const QString &name, const QString &parent, const QString &caption, const QString &window,
           int flags = Modeless)
{
    return {name, parent, caption, Kind::Open, window, flags, {}};
}
Entry hook(const QString &name, const QString &parent, const QString &caption, const QString &key,
           const QStringList &args = {})
{
    return {name, parent, caption, Kind::Hook, key, Modeless, args};
}
Entry hook(const QString &name, const QString &parent, const QString &caption, const char *key,
           const QStringList &args = {})
{
    return hook(name, parent, caption, QString::fromLatin1(key), args);
}
Entry hidden(const QString &name, const QString &parent, const QString &caption)
{
    return {name, parent, caption, Kind::Hidden, {}, Modeless, {}};
}

QList<Entry> build()
{
    // clang-format off
    return {
        top(QStringLiteral("mnuHeThong"), QStringLiteral("&H\u00d6 th\u00e8ng")),
        hook(QStringLiteral("mnuHS8So"), QStringLiteral("mnuHeThong"), QStringLiteral("Chuy\u00d3n m\u00b7 HS th\u00b5nh 8 s\u00e8"), QStringLiteral("mnuHS8So")),
        own(QStringLiteral("mnuHS8SoAuto"), QStringLiteral("mnuHeThong"), QStringLiteral("Chuy\u00d3n m\u00b7 HS th\u00b5nh 8 s\u00e8 t\u00f9 \u00ae\u00e9ng")),
        open(QStringLiteral("mnuThietLapThongSoKhaiBao"), QStringLiteral("mnuHeThong"), QStringLiteral("1. Thi\u00d5t l\u00cbp th\u00abng s\u00e8 khai b\u00b8o"), QStringLiteral("frmThietLapThongSoKB"), Modal),
        open(QStringLiteral("mnuChonDonViHaiQuan"), QStringLiteral("mnuHeThong"), QStringLiteral("2. Ch\u00e4n \u00ae\u00acn v\u00de H\u00b6i quan"), QStringLiteral("frmChonDVHQ"), Modal),
        own(QStringLiteral("mnuChonDNKB"), QStringLiteral("mnuHeThong"), QStringLiteral("3. Ch\u00e4n doanh nghi\u00d6p khai b\u00b8o")),
        open(QStringLiteral("mnuThongTinDoanhNghiep"), QStringLiteral("mnuHeThong"), QStringLiteral("4. Th\u00abng tin doanh nghi\u00d6p"), QStringLiteral("frmUserInfo"), Modal),
        open(QStringLiteral("mnuThamSoNgamDinh"), QStringLiteral("mnuHeThong"), QStringLiteral("5. Thi\u00d5t &l\u00cbp tham s\u00e8 ng\u00c7m \u00ae\u00denh"), QStringLiteral("frmProfile"), Modal),
        sep(QStringLiteral("brht1"), QStringLiteral("mnuHeThong")),
        open(QStringLiteral("mnuDanhSachKhachHang"), QStringLiteral("mnuHeThong"), QStringLiteral("6. Danh s\u00b8ch kh\u00b8ch h\u00b5ng"), QStringLiteral("frmKhachHangList"), Hourglass),
        open(QStringLiteral("mnuNguuiSuDung"), QStringLiteral("mnuHeThong"), QStringLiteral("7. Danh s\u00b8ch ng\u00ad\u00eai s\u00f6 d\u00f4ng"), QStringLiteral("frmUserList"), Hourglass),
        sep(QStringLiteral("htbr2"), QStringLiteral("mnuHeThong")),
        own(QStringLiteral("mnuTruyNhapVoiTenKhac"), QStringLiteral("mnuHeThong"), QStringLiteral("8. Truy nh\u00cbp v\u00edi t\u00aan &kh\u00b8c")),
        own(QStringLiteral("mnuThoatTruyNhap"), QStringLiteral("mnuHeThong"), QStringLiteral("9. Tho\u00b8t truy &nh\u00cbp")),
        open(QStringLiteral("mnuAcountHQ"), QStringLiteral("mnuHeThong"), QStringLiteral("10. T\u00b5i kho\u00b6n k\u00d5t n\u00e8i v\u00edi H\u00b6i quan"), QStringLiteral("frmVanAcount"), Modal),
        sep(QStringLiteral("br11"), QStringLiteral("mnuHeThong")),
        open(QStringLiteral("mnuDoiMatKhauTruyNHap"), QStringLiteral("mnuHeThong"), QStringLiteral("11. \u00a7\u00e6i m\u00cbt kh\u00c8u truy nh\u00cbp"), QStringLiteral("frmDoiMatKhau"), Modal),
        own(QStringLiteral("mnuDoiMatKhauKetNoi"), QStringLiteral("mnuHeThong"), QStringLiteral("12. \u00a7\u00e6i m\u00cbt kh\u00c8u k\u00d5t n\u00e8i v\u00edi HQ")),
        sep(QStringLiteral("br1"), QStringLiteral("mnuHeThong")),
        hidden(QStringLiteral("mnuThietLapThongSoNgamDinh"), QStringLiteral("mnuHeThong"), QStringLiteral("13. Thi\u00d5t l\u00cbp th\u00abng s\u00e8 ng\u00c7m \u00ae\u00denh(Nh\u00cbp)")),
        hidden(QStringLiteral("mnuThietLapThongSoNgamDinhX"), QStringLiteral("mnuHeThong"), QStringLiteral("14. Thi\u00d5t l\u00cbp th\u00abng s\u00e8 ng\u00c7m \u00ae\u00denh(Xu\u00cat)")),
        open(QStringLiteral("mnuThietLapThongSoinTK"), QStringLiteral("mnuHeThong"), QStringLiteral("15. Thi\u00d5t l\u00cbp th\u00abng s\u00e8 in t\u00ea khai"), QStringLiteral("frmThongSoInTK"), Modal),
        open(QStringLiteral("mnuThyngSoThanhLy"), QStringLiteral("mnuHeThong"), QStringLiteral("16. Thi\u00d5t l\u00cbp th\u00abng s\u00e8 thanh l\u00fd"), QStringLiteral("frmThongSoThanhLy"), Modal),
        sep(QStringLiteral("br0"), QStringLiteral("mnuHeThong")),
        open(QStringLiteral("mnuQuydoiYM"), QStringLiteral("mnuHeThong"), QStringLiteral("17. Thi\u00d5t l\u00cbp h\u00d6 s\u00e8 quy \u00ae\u00e6i Yard-M2"), QStringLiteral("frmConfigYard"), Modal),
        submenu(QStringLiteral("mnuXLSL"), QStringLiteral("mnuHeThong"), QStringLiteral("18. X\u00f6 l\u00fd s\u00e8 li\u00d6u")),
        hook(QStringLiteral("mnuResetTTTK_TL"), QStringLiteral("mnuXLSL"), QStringLiteral("\u00a7\u00c6t l\u00b9i tr\u00b9ng th\u00b8i thanh l\u00fd c\u00f1a t\u00cat c\u00b6 c\u00b8c t\u00ea khai"), QStringLiteral("mnuResetTTTK_TL")),
        hook(QStringLiteral("mnuCapNhatTyGiaUSDChoTKN"), QStringLiteral("mnuXLSL"), QStringLiteral("C\u00cbp nh\u00cbt t\u00fb gi\u00b8 USD cho t\u00ea khai nh\u00cbp"), QStringLiteral("mnuCapNhatTyGiaUSDChoTKN")),
        hook(QStringLiteral("mnuCapNhatNgayThucXN"), QStringLiteral("mnuXLSL"), QStringLiteral("C\u00cbp nh\u00cbt ng\u00b5y th\u00f9c N/X cho t\u00ea khai xu\u00cat"), QStringLiteral("mnuCapNhatNgayThucXN")),
        sep(QStringLiteral("br001"), QStringLiteral("mnuXLSL")),
        open(QStringLiteral("mnuXuLyTrangThaiCuaHSTL"), QStringLiteral("mnuXLSL"), QStringLiteral("X\u00f6 l\u00fd tr\u00b9ng th\u00b8i c\u00f1a h\u00e5 s\u00ac thanh l\u00fd"), QStringLiteral("frmXulyTrangThaiThanhLy"), Modal),
        own(QStringLiteral("mnuXuLyDuLieuDM"), QStringLiteral("mnuXLSL"), QStringLiteral("X\u00f6 l\u00fd d\u00f7 li\u00d6u \u00ae\u00denh m\u00f8c")),
        own(QStringLiteral("mnuToiUu_CSDL"), QStringLiteral("mnuXLSL"), QStringLiteral("T\u00e8i \u00adu C\u00ac s\u00eb d\u00f7 li\u00d6u")),
        own(QStringLiteral("mnuChuyenSangCheDoSua"), QStringLiteral("mnuHeThong"), QStringLiteral("19. Chuy\u00d3n sang ch\u00d5 \u00ae\u00e9 s\u00f6a")),
        sep(QStringLiteral("br2121"), QStringLiteral("mnuHeThong")),
        own(QStringLiteral("mnuFontVN_vista"), QStringLiteral("mnuHeThong"), QStringLiteral("20. SETUP &FONT VIET NAM (Windows Vista, Windows 7)")),
        own(QStringLiteral("mnuFontVN"), QStringLiteral("mnuHeThong"), QStringLiteral("21. SETUP &FONT VIET NAM (Windows XP, 2000)")),
        sep(QStringLiteral("br2"), QStringLiteral("mnuHeThong")),
        open(QStringLiteral("mnuCapNhatCSDL"), QStringLiteral("mnuHeThong"), QStringLiteral("22. C\u00cbp nh\u00cbt c\u00cau tr\u00f3c c\u00ac s\u00eb d\u00f7 li\u00d6u"), QStringLiteral("frmUpdateDBPro"), Modal | Hourglass),
        open(QStringLiteral("mnuSaoLuuSuLieu"), QStringLiteral("mnuHeThong"), QStringLiteral("23. Sao l\u00adu d\u00f7 li\u00d6u"), QStringLiteral("frmBackUp"), Modal),
        open(QStringLiteral("mnuExportImport"), QStringLiteral("mnuHeThong"), QStringLiteral("24. Export, import d\u00f7 li\u00d6u"), QStringLiteral("frmExportToKhai")),
        open(QStringLiteral("mnuT_SQL"), QStringLiteral("mnuHeThong"), QStringLiteral("25. T-SQL"), QStringLiteral("frmT_SQL")),
        sep(QStringLiteral("br3"), QStringLiteral("mnuHeThong")),
        own(QStringLiteral("mnuKhoaChuongTrinh"), QStringLiteral("mnuHeThong"), QStringLiteral("26. Kh\u00e3a ch\u00ad\u00acng tr\u00d7nh")),
        own(QStringLiteral("mnuThoatKhoiChuongTrinh"), QStringLiteral("mnuHeThong"), QStringLiteral("27. Tho\u00b8&t kh\u00e1i ch\u00ad\u00acng tr\u00d7nh")),
        top(QStringLiteral("mnuKhaiBao"), QStringLiteral("Khai b\u00b8o")),
        open(QStringLiteral("mnuDanhmucNPLNhapKhau"), QStringLiteral("mnuKhaiBao"), QStringLiteral("Danh m\u00f4c nguy\u00aan ph\u00f4 li\u00d6u"), QStringLiteral("frmNPLNhapKhau"), Hourglass | DefaultPointer),
        open(QStringLiteral("mnuDanhMucNPLXuatKhau"), QStringLiteral("mnuKhaiBao"), QStringLiteral("Danh m\u00f4c s\u00b6n ph\u00c8m xu\u00cat kh\u00c8u"), QStringLiteral("frmSPXuatKhau"), Hourglass | DefaultPointer),
        open(QStringLiteral("mnuDinhMucThucTeCuaSanPham"), QStringLiteral("mnuKhaiBao"), QStringLiteral("\u00a7\u00denh m\u00f8c th\u00f9c t\u00d5 c\u00f1a s\u00b6n ph\u00c8m"), QStringLiteral("frmDinhMuc"), Hourglass | DefaultPointer),
        sep(QStringLiteral("mnuBr31"), QStringLiteral("mnuKhaiBao")),
        open(QStringLiteral("mnuQuaTrinhKhaiBaoDM"), QStringLiteral("mnuKhaiBao"), QStringLiteral("Qu\u00b8 tr\u00d7nh khai b\u00b8o \u00ae\u00denh m\u00f8c"), QStringLiteral("frmQuaTrinhKBDM"), Hourglass | DefaultPointer),
        open(QStringLiteral("mnuInDinhMuc"), QStringLiteral("mnuKhaiBao"), QStringLiteral("In \u00ae\u00denh m\u00f8c"), QStringLiteral("frmSPXuatKhauIN")),
        top(QStringLiteral("mnuToKhaiKinhDoanh"), QStringLiteral("T\u00ea khai xu\u00cat nh\u00cbp kh\u00c8u")),
        hook(QStringLiteral("mnuDangKyMoiToKhaiNhapKhai"), QStringLiteral("mnuToKhaiKinhDoanh"), QStringLiteral("\u00a7\u00a8ng k\u00fd m\u00edi t\u00ea khai nh\u00cbp kh\u00c8u"), QStringLiteral("mnuDangKyMoiToKhaiNhapKhai")),
        hook(QStringLiteral("mnuTimToKhaiNhapKhauDaCo"), QStringLiteral("mnuToKhaiKinhDoanh"), QStringLiteral("T\u00d7m t\u00ea khai nh\u00cbp kh\u00c8u \u00ae\u00b7 c\u00e3"), DeclarationFinder, {QStringLiteral("N")}),
        hook(QStringLiteral("mnuKiemHoaToKhaiNhapKhau"), QStringLiteral("mnuToKhaiKinhDoanh"), QStringLiteral("Ki\u00d3m ho\u00b8 t\u00ea khai nh\u00cbp kh\u00c8u"), DeclarationChooser, {QStringLiteral("N"), QStringLiteral("K")}),
        hook(QStringLiteral("mnuTinhThueToKhaiNhapSauKiemHoa"), QStringLiteral("mnuToKhaiKinhDoanh"), QStringLiteral("T\u00ddnh thu\u00d5 t\u00ea khai nh\u00cbp kh\u00c8u sau ki\u00d3m ho\u00b8"), DeclarationChooser, {QStringLiteral("N"), QStringLiteral("S")}),
        hook(QStringLiteral("mnuDieuChinhThueToKhaiNhapKhau"), QStringLiteral("mnuToKhaiKinhDoanh"), QStringLiteral("\u00a7i\u00d2u ch\u00ddnh thu\u00d5 t\u00ea khai nh\u00cbp kh\u00c8u"), DeclarationChooser, {QStringLiteral("N"), QStringLiteral("C")}),
        hook(QStringLiteral("mnuHuyToKhaiNhapKhau"), QStringLiteral("mnuToKhaiKinhDoanh"), QStringLiteral("Hu\u00fb t\u00ea khai nh\u00cbp kh\u00c8u"), DeclarationChooser, {QStringLiteral("N"), QStringLiteral("H")}),
        sep(QStringLiteral("br31"), QStringLiteral("mnuToKhaiKinhDoanh")),
        hook(QStringLiteral("mnuDangKyMoiToKhaiKDXuatKhau"), QStringLiteral("mnuToKhaiKinhDoanh"), QStringLiteral("\u00a7\u00a8ng k\u00fd m\u00edi t\u00ea khai xu\u00cat kh\u00c8u"), QStringLiteral("mnuDangKyMoiToKhaiKDXuatKhau")),
        hook(QStringLiteral("mnuTimToKhaiXuatKhauDaCo"), QStringLiteral("mnuToKhaiKinhDoanh"), QStringLiteral("T\u00d7m t\u00ea khai xu\u00cat kh\u00c8u \u00ae\u00b7 c\u00e3"), DeclarationFinder, {QStringLiteral("X")}),
        hook(QStringLiteral("mnuKiemHoaToKhaiXuatKhau"), QStringLiteral("mnuToKhaiKinhDoanh"), QStringLiteral("Ki\u00d3m ho\u00b8 t\u00ea khai xu\u00cat kh\u00c8u"), DeclarationChooser, {QStringLiteral("X"), QStringLiteral("K")}),
        hook(QStringLiteral("mnuTinhThueToKhaiXuatSauKiemHoa"), QStringLiteral("mnuToKhaiKinhDoanh"), QStringLiteral("T\u00ddnh thu\u00d5 t\u00ea khai  xu\u00cat sau ki\u00d3m ho\u00b8"), DeclarationChooser, {QStringLiteral("X"), QStringLiteral("S")}),
        hook(QStringLiteral("mnuHuyToKhaiXuatKhau"), QStringLiteral("mnuToKhaiKinhDoanh"), QStringLiteral("Hu\u00fb t\u00ea khai xu\u00cat kh\u00c8u"), DeclarationChooser, {QStringLiteral("X"), QStringLiteral("H")}),
        sep(QStringLiteral("mnuBr32"), QStringLiteral("mnuToKhaiKinhDoanh")),
        open(QStringLiteral("mnuThongKeToKhai"), QStringLiteral("mnuToKhaiKinhDoanh"), QStringLiteral("Th\u00e8ng k\u00aa t\u00ea khai"), QStringLiteral("frmBaoCaoNhap")),
        open(QStringLiteral("mnuThongKeHangHoaXuatNhap"), QStringLiteral("mnuToKhaiKinhDoanh"), QStringLiteral("Th\u00e8ng k\u00aa t\u00e6ng h\u00b5ng xu\u00cat nh\u00cbp kh\u00c8u"), QStringLiteral("frmBaoCaoNhapHang")),
        open(QStringLiteral("mnuThongKeHangHoaXuatNhapChiTiet"), QStringLiteral("mnuToKhaiKinhDoanh"), QStringLiteral("Th\u00e8ng k\u00aa chi ti\u00d5t h\u00b5ng xu\u00cat nh\u00cbp kh\u00c8u"), QStringLiteral("frmBaoCaoNhapHangChiTiet")),
        open(QStringLiteral("mnuTraCuuHangHoa"), QStringLiteral("mnuToKhaiKinhDoanh"), QStringLiteral("Tra c\u00f8u h\u00b5ng h\u00e3a xu\u00cat nh\u00cbp kh\u00c8u"), QStringLiteral("frmBaoCaoNhapHangChiTiet_MH")),
        sep(QStringLiteral("mnuBr34"), QStringLiteral("mnuToKhaiKinhDoanh")),
        open(QStringLiteral("mnuQuanLyToKhai"), QStringLiteral("mnuToKhaiKinhDoanh"), QStringLiteral("Qu\u00b6n l\u00fd khai b\u00b8o t\u00ea khai, NPL, SP, \u00a7M"), QStringLiteral("frmQuanLyToKhai")),
        top(QStringLiteral("mnuThanhLy"), QStringLiteral("Thanh l\u00fd")),
        hook(QStringLiteral("mnuTaoHoSoThanhLyMoi"), QStringLiteral("mnuThanhLy"), QStringLiteral("T\u00b9o h\u00e5 s\u00ac thanh l\u00fd m\u00edi"), QStringLiteral("mnuTaoHoSoThanhLyMoi")),
        open(QStringLiteral("mnuQuatrinhthanhly"), QStringLiteral("mnuThanhLy"), QStringLiteral("Qu\u00b8 tr\u00d7nh thanh l\u00fd"), QStringLiteral("frmQTThanhLy"), Hourglass | DefaultPointer),
        open(QStringLiteral("mnuDongHoSoThanhLy"), QStringLiteral("mnuThanhLy"), QStringLiteral("Nh\u00cbp th\u00abng tin \u00ae\u00e3ng h\u00e5 s\u00ac thanh l\u00fd"), QStringLiteral("frmDongHSTL"), Modal),
        sep(QStringLiteral("mnuBRTL01"), QStringLiteral("mnuThanhLy")),
        submenu(QStringLiteral("mnuKiemTraSoLieu"), QStringLiteral("mnuThanhLy"), QStringLiteral("Ki\u00d3m tra s\u00e8 li\u00d6u")),
        open(QStringLiteral("mnuNPLChuaNhapNhungCoXuatQuaSPX"), QStringLiteral("mnuKiemTraSoLieu"), QStringLiteral("NPL ch\u00ada nh\u00cbp bao gi\u00ea m\u00b5 c\u00e3 s\u00f6 d\u00f4ng trong s\u00b6n ph\u00c8m xu\u00cat"), QStringLiteral("frmNPLXuatNoNhap"), Hourglass | DefaultPointer),
        open(QStringLiteral("mnuNPLTonDau"), QStringLiteral("mnuThanhLy"), QStringLiteral("Nh\u00cbp s\u00e8 li\u00d6u t\u00e5n l\u00c7n \u00ae\u00c7u thanh l\u00fd"), QStringLiteral("frmNPLTon")),
        top(QStringLiteral("mnuBaocao"), QStringLiteral("B\u00b8o c\u00b8o")),
        hook(QStringLiteral("mnuBC01"), QStringLiteral("mnuBaocao"), QStringLiteral("1.BC chi ti\u00d5t l\u00ad\u00eeng NPL d\u00efng \u00ae\u00d3 SX h\u00b5ng XK"), ReportChoice, {QStringLiteral("BC01.rpt")}),
        hook(QStringLiteral("mnuBC02"), QStringLiteral("mnuBaocao"), QStringLiteral("2.BC chi ti\u00d5t l\u00ad\u00eeng NPL hu\u00fb, bi\u00d5u t\u00c6ng"), ReportChoice, {QStringLiteral("BC02.rpt")}),
        hook(QStringLiteral("mnuBC03"), QStringLiteral("mnuBaocao"), QStringLiteral("3.BC chi ti\u00d5t l\u00ad\u00eeng NPL t\u00b8i xu\u00cat"), ReportChoice, {QStringLiteral("BC03.rpt")}),
        hook(QStringLiteral("mnuBC04"), QStringLiteral("mnuBaocao"), QStringLiteral("4.BC chi ti\u00d5t l\u00ad\u00eeng NPL n\u00e9p thu\u00d5 v\u00b5o ng\u00a9n s\u00b8ch"), ReportChoice, {QStringLiteral("BC04.rpt")}),
        hook(QStringLiteral("mnuBC05"), QStringLiteral("mnuBaocao"), QStringLiteral("5.BC t\u00e6ng h\u00eep NPL thanh l\u00fd"), ReportChoice, {QStringLiteral("BC05.rpt")}),
        sep(QStringLiteral("brbc1"), QStringLiteral("mnuBaocao")),
        hook(QStringLiteral("mnuBC06"), QStringLiteral("mnuBaocao"), QStringLiteral("6.BC chi ti\u00d5t t\u00ddnh thu\u00d5  NPL d\u00efng \u00ae\u00d3 SX h\u00b5ng XK"), ReportChoice, {QStringLiteral("BC06.rpt")}),
        hook(QStringLiteral("mnuBC07"), QStringLiteral("mnuBaocao"), QStringLiteral("7.BC chi ti\u00d5t t\u00ddnh ph\u00b9t ch\u00cbm n\u00e9p NPL d\u00efng \u00ae\u00d3 SX h\u00b5ng XK"), ReportChoice, {QStringLiteral("BC07.rpt")}),
        hook(QStringLiteral("mnuBC08"), QStringLiteral("mnuBaocao"), QStringLiteral("8.BC chi ti\u00d5t t\u00ddnh thu\u00d5  NPL hu\u00fb, bi\u00d5u t\u00c6ng"), ReportChoice, {QStringLiteral("BC08.rpt")}),
        hook(QStringLiteral("mnuBC09"), QStringLiteral("mnuBaocao"), QStringLiteral("9.BC chi ti\u00d5t t\u00ddnh ph\u00b9t ch\u00cbm n\u00e9p  NPL hu\u00fb, bi\u00d5u t\u00c6ng"), ReportChoice, {QStringLiteral("BC09.rpt")}),
        hook(QStringLiteral("mnuBC10"), QStringLiteral("mnuBaocao"), QStringLiteral("10.BC chi ti\u00d5t t\u00ddnh thu\u00d5  NPL t\u00b8i xu\u00cat trong h\u00b9n 1 n\u00a8m"), ReportChoice, {QStringLiteral("BC10.rpt")}),
        hook(QStringLiteral("mnuBC11"), QStringLiteral("mnuBaocao"), QStringLiteral("11.BC chi ti\u00d5t t\u00ddnh thu\u00d5  NPL t\u00b8i xu\u00cat ngo\u00b5i h\u00b9n 1 n\u00a8m"), ReportChoice, {QStringLiteral("BC11.rpt")}),
        sep(QStringLiteral("brbc2"), QStringLiteral("mnuBaocao")),
        hook(QStringLiteral("mnuBC12"), QStringLiteral("mnuBaocao"), QStringLiteral("12.BC chi ti\u00d5t t\u00ddnh ph\u00b9t ch\u00cbm n\u00e9p  NPL t\u00b8i xu\u00cat"), ReportChoice, {QStringLiteral("BC12.rpt")}),
        hook(QStringLiteral("mnuBC13"), QStringLiteral("mnuBaocao"), QStringLiteral("13.BC chi ti\u00d5t t\u00ddnh thu\u00d5  NPL n\u00e9p thu\u00d5 v\u00b5o ng\u00a9n s\u00b8ch"), ReportChoice, {QStringLiteral("BC13.rpt")}),
        hook(QStringLiteral("mnuBC14"), QStringLiteral("mnuBaocao"), QStringLiteral("14.BC chi ti\u00d5t t\u00ddnh ph\u00b9t ch\u00cbm n\u00e9p  NPL n\u00e9p thu\u00d5 v\u00b5o ng\u00a9n s\u00b8ch"), ReportChoice, {QStringLiteral("BC14.rpt")}),
        hook(QStringLiteral("mnuBC15"), QStringLiteral("mnuBaocao"), QStringLiteral("15.BC t\u00e6ng h\u00eep thu\u00d5 thanh l\u00fd"), ReportChoice, {QStringLiteral("BC15.rpt")}),
        sep(QStringLiteral("brbc3"), QStringLiteral("mnuBaocao")),
        hook(QStringLiteral("mnuBCthanhlymorong"), QStringLiteral("mnuBaocao"), QStringLiteral("16. BC thanh l\u00fd m\u00eb r\u00e9ng"), ReportChoice, {QStringLiteral("BCMR")}),
        sep(QStringLiteral("brbc4"), QStringLiteral("mnuBaocao")),
        hook(QStringLiteral("mnuBCTL929"), QStringLiteral("mnuBaocao"), QStringLiteral("B\u00b8o c\u00b8o thanh l\u00fd theo quy\u00d5t \u00ae\u00denh s\u00e8: 929/Q\u00a7-TCHQ"), ReportChoice, {QStringLiteral("BC929")}),
        top(QStringLiteral("mnuTheoDoi"), QStringLiteral("Theo d\u00e2i")),
        open(QStringLiteral("mnuToKhaiPhainopthue"), QStringLiteral("mnuTheoDoi"), QStringLiteral("T\u00ea khai ph\u00b6i n\u00e9p thu\u00d5"), QStringLiteral("frmToKhaiPhaiNopThue"), Hourglass | DefaultPointer),
        sep(QStringLiteral("brTD1"), QStringLiteral("mnuTheoDoi")),
        open(QStringLiteral("mnuNPLTon"), QStringLiteral("mnuTheoDoi"), QStringLiteral("Nguy\u00aan ph\u00f4 li\u00d6u t\u00e5n"), QStringLiteral("frmNPLTonTL"), Hourglass | DefaultPointer),
        open(QStringLiteral("mnuToKhaiNhapChuaThanhLy"), QStringLiteral("mnuTheoDoi"), QStringLiteral("T\u00ea khai nh\u00cbp thanh l\u00fd"), QStringLiteral("frmTheoDoiTKN"), Hourglass | DefaultPointer),
        open(QStringLiteral("mnuToKhaiXuatChuaThanhLy"), QStringLiteral("mnuTheoDoi"), QStringLiteral("T\u00ea khai xu\u00cat thanh l\u00fd"), QStringLiteral("frmTheoDoiTKX"), Hourglass | DefaultPointer),
        sep(QStringLiteral("brTD2"), QStringLiteral("mnuTheoDoi")),
        open(QStringLiteral("mnuKiemTraDM"), QStringLiteral("mnuTheoDoi"), QStringLiteral("Ki\u00d3m tra \u00ae\u00denh m\u00f8c"), QStringLiteral("frmKiemTraDMSP"), Modal),
        sep(QStringLiteral("brTD212"), QStringLiteral("mnuTheoDoi")),
        open(QStringLiteral("mnuKeHoach_SP"), QStringLiteral("mnuTheoDoi"), QStringLiteral("K\u00d5 ho\u00b9ch s\u00b6n ph\u00c8m"), QStringLiteral("frmKehoachSanpham")),
        open(QStringLiteral("mnuKeHoach_NPL"), QStringLiteral("mnuTheoDoi"), QStringLiteral("K\u00d5 ho\u00b9ch NPL"), QStringLiteral("frmKeHoachNPL")),
        sep(QStringLiteral("brTD21"), QStringLiteral("mnuTheoDoi")),
        open(QStringLiteral("mnuKeHoach_SP_Thang"), QStringLiteral("mnuTheoDoi"), QStringLiteral("K\u00d5 ho\u00b9ch s\u00b6n ph\u00c8m theo th\u00b8ng"), QStringLiteral("frmKehoachSPThang")),
        open(QStringLiteral("mnuKeHoach_NPL_thang"), QStringLiteral("mnuTheoDoi"), QStringLiteral("K\u00d5 ho\u00b9ch NPL theo th\u00b8ng"), QStringLiteral("frmKeHoachNPLThang")),
        sep(QStringLiteral("brTD211"), QStringLiteral("mnuTheoDoi")),
        open(QStringLiteral("mnuTheoDoiXuatNhapTon"), QStringLiteral("mnuTheoDoi"), QStringLiteral("Theo d\u00e2i xu\u00cat nh\u00cbp t\u00e5n NPL (Kh\u00abng c\u00c7n thanh l\u00fd)"), QStringLiteral("frmDanhSachNPLNew")),
        top(QStringLiteral("mnuDanhMuc"), QStringLiteral("Danh m\u00f4c")),
        open(QStringLiteral("mnuDoiTac"), QStringLiteral("mnuDanhMuc"), QStringLiteral("Danh s\u00b8ch \u00ae\u00e8i t\u00b8c"), QStringLiteral("frmS_NhaNhapKhau"), Modal),
        open(QStringLiteral("mnuDonVi"), QStringLiteral("mnuDanhMuc"), QStringLiteral("Doanh Nghi\u00d6p"), QStringLiteral("frmS_DonVi")),
        sep(QStringLiteral("br48"), QStringLiteral("mnuDanhMuc")),
        open(QStringLiteral("mnuDonViHaiQuan"), QStringLiteral("mnuDanhMuc"), QStringLiteral("\u00a7\u00acn v\u00de h\u00b6i quan"), QStringLiteral("frmS_DonViHQ")),
        open(QStringLiteral("mnuCucHQ"), QStringLiteral("mnuDanhMuc"), QStringLiteral("C\u00f4c h\u00b6i quan"), QStringLiteral("frmS_CUCHQ")),
        open(QStringLiteral("mnuHQCK"), QStringLiteral("mnuDanhMuc"), QStringLiteral("Danh m\u00f4c c\u00b6ng, c\u00f6a kh\u00c8u"), QStringLiteral("frmS_CUAKHAU")),
        sep(QStringLiteral("br49"), QStringLiteral("mnuDanhMuc")),
        open(QStringLiteral("mnuNuoc"), QStringLiteral("mnuDanhMuc"), QStringLiteral("C\u00b8c n\u00ad\u00edc "), QStringLiteral("frmS_Nuoc")),
        open(QStringLiteral("mnuDonViTinh"), QStringLiteral("mnuDanhMuc"), QStringLiteral("\u00a7\u00acn v\u00de t\u00ddnh"), QStringLiteral("frmS_DVT")),
        open(QStringLiteral("mnuDanhMucNguyenTe"), QStringLiteral("mnuDanhMuc"), QStringLiteral("Nguy\u00aan t\u00d6"), QStringLiteral("frmS_NGTE")),
        sep(QStringLiteral("br47"), QStringLiteral("mnuDanhMuc")),
        open(QStringLiteral("mnuPhuongTienVT"), QStringLiteral("mnuDanhMuc"), QStringLiteral("Ph\u00ad\u00acng ti\u00d6n v\u00cbn t\u00b6i"), QStringLiteral("frmS_PTVT")),
        open(QStringLiteral("mnuDieukienGH"), QStringLiteral("mnuDanhMuc"), QStringLiteral("\u00a7i\u00d2u ki\u00d6n giao h\u00b5ng"), QStringLiteral("frmS_DKGH"), Hourglass),
        sep(QStringLiteral("br50"), QStringLiteral("mnuDanhMuc")),
        open(QStringLiteral("mnuLoaiHinhNK"), QStringLiteral("mnuDanhMuc"), QStringLiteral("Lo\u00b9i h\u00d7nh nh\u00cbp kh\u00c8u"), QStringLiteral("frmS_LHINHMD")),
        open(QStringLiteral("mnuPTTT"), QStringLiteral("mnuDanhMuc"), QStringLiteral("Ph\u00ad\u00acng th\u00f8c thanh to\u00b8n"), QStringLiteral("frmS_PTTT")),
        sep(QStringLiteral("br501"), QStringLiteral("mnuDanhMuc")),
        open(QStringLiteral("mnuCapNhatDMInternet"), QStringLiteral("mnuDanhMuc"), QStringLiteral("C\u00cbp nh\u00cbt t\u00cat c\u00b6 danh m\u00f4c m\u00edi t\u00f5 Internet"), QStringLiteral("frmAllDanhMucOnline"), Modal),
        top(QStringLiteral("mnuBieuThue"), QStringLiteral("Bi\u00d3u thu\u00d5")),
        open(QStringLiteral("mnuBieuThueNhapKhau2003"), QStringLiteral("mnuBieuThue"), QStringLiteral("Bi\u00d3u thu\u00d5 nh\u00cbp kh\u00c8u"), QStringLiteral("frmHS")),
        hidden(QStringLiteral("mnuBieuThueTNDD"), QStringLiteral("mnuBieuThue"), QStringLiteral("Bi\u00d3u thu\u00d5 thu nh\u00cbp \u00ae\u00c6c bi\u00d6t")),
        submenu(QStringLiteral("mnuThongTinTrucTuyen"), QStringLiteral("mnuBieuThue"), QStringLiteral("Th\u00abng tin tr\u00f9c tuy\u00d5n")),
        own(QStringLiteral("mnuTraCuuBieuThueNhap"), QStringLiteral("mnuThongTinTrucTuyen"), QStringLiteral("Tra c\u00f8u bi\u00d3u thu\u00d5 &xu\u00cat nh\u00cbp kh\u00c8u"), {QStringLiteral("/Lists/BieuThue/TraCuu.aspx")}),
        own(QStringLiteral("mnuTraCuuBieuThueXuat"), QStringLiteral("mnuThongTinTrucTuyen"), QStringLiteral("Tra c\u00f8u th\u00ad vi\u00d6n v\u00a8n b\u00b6n"), {QStringLiteral("/Lists/VanBanPhapLuat/Newest.aspx")}),
        own(QStringLiteral("mnuTraCuuBieuThueTTDB"), QStringLiteral("mnuThongTinTrucTuyen"), QStringLiteral("T\u00ad v\u00can H\u00b6i quan tr\u00f9c tuy\u00d5n"), {QStringLiteral("/Lists/HoTroTrucTuyen/Default.aspx")}),
        sep(QStringLiteral("mnuThongTinTrucTuyenBR"), QStringLiteral("mnuThongTinTrucTuyen")),
        own(QStringLiteral("mnuTraCuuNoThue"), QStringLiteral("mnuThongTinTrucTuyen"), QStringLiteral("Tra c\u00f8u n\u00ee thu\u00d5"), {QStringLiteral("/Lists/TraCuuNoThue/Default.aspx")}),
        top(QStringLiteral("mnuCuaSo"), QStringLiteral("C\u00f6a s\u00e6")),
        top(QStringLiteral("mnuTroGiup"), QStringLiteral("Tr\u00ee gi\u00f3p")),
        open(QStringLiteral("mnuUpdateOnline"), QStringLiteral("mnuTroGiup"), QStringLiteral("C\u00cbp nh\u00cbt phi\u00aan b\u00b6n m\u00edi"), QStringLiteral("frmUpdateOnline"), Modal),
        open(QStringLiteral("mnuUpdateOnlineTQDT4"), QStringLiteral("mnuTroGiup"), QStringLiteral("N\u00a9ng c\u00cap l\u00aan ch\u00ad\u00acng tr\u00d7nh ORIM_EX4 (TT196/2012)"), QStringLiteral("frmUpdateOnlineTQDT4"), Modal),
        open(QStringLiteral("mnuUpdateOnlineTQDT"), QStringLiteral("mnuTroGiup"), QStringLiteral("N\u00a9ng c\u00cap l\u00aan ch\u00ad\u00acng tr\u00d7nh ORIM_EX3 (TT222/2009)"), QStringLiteral("frmUpdateOnlineTQDT"), Modal),
        sep(QStringLiteral("mnuHelpBreak12"), QStringLiteral("mnuTroGiup")),
        open(QStringLiteral("mnuHuongDanThueMT"), QStringLiteral("mnuTroGiup"), QStringLiteral("H\u00ad\u00edng d\u00c9n c\u00b8ch nh\u00cbp thu\u00d5 m\u00abi tr\u00ad\u00eang"), QStringLiteral("frmThongBao5"), Modal),
        hook(QStringLiteral("mnuHuongDanHS8"), QStringLiteral("mnuTroGiup"), QStringLiteral("H\u00ad\u00edng d\u00c9n chuy\u00d3n m\u00b7 HS th\u00b5nh 8 s\u00e8"), QStringLiteral("mnuHuongDanHS8")),
        sep(QStringLiteral("mnuHelpBreak4"), QStringLiteral("mnuTroGiup")),
        own(QStringLiteral("mnuHuongDanSuDung"), QStringLiteral("mnuTroGiup"), QStringLiteral("H\u00ad\u00edng d\u00c9n s\u00f6 d\u00f4ng")),
        open(QStringLiteral("mnuThongTinPhienBanMoi"), QStringLiteral("mnuTroGiup"), QStringLiteral("C\u00b8c t\u00ddnh n\u00a8ng m\u00edi c\u00cbp &nh\u00cbt"), QStringLiteral("frmThongTinPhienBanMoi"), Modal),
        own(QStringLiteral("mnuTroGiuptrucTuyen"), QStringLiteral("mnuTroGiup"), QStringLiteral("Tr\u00ee gi\u00f3p tr\u00f9c tuy\u00d5n")),
        sep(QStringLiteral("brTroGiup2"), QStringLiteral("mnuTroGiup")),
        open(QStringLiteral("mnuGuiThongTinLoiToiNhaCungCap"), QStringLiteral("mnuTroGiup"), QStringLiteral("&G\u00f6i th\u00abng tin l\u00e7i t\u00edi nh\u00b5 cung c\u00cap"), QStringLiteral("frmSendError"), Modal),
        sep(QStringLiteral("brTroGiup1"), QStringLiteral("mnuTroGiup")),
        open(QStringLiteral("mnuThongTinSanPham"), QStringLiteral("mnuTroGiup"), QStringLiteral("Th\u00abng tin s\u00b6n ph\u00c8m"), QStringLiteral("frmThongtinSanpham"), Modal),
        own(QStringLiteral("mnuHuongDanTLv2"), QStringLiteral("mnuTroGiup"), QStringLiteral("H\u00ad\u00edng d\u00c9n s\u00f6 d\u00f4ng phi\u00aan b\u00b6n thanh l\u00fd v2")),
        sep(QStringLiteral("brTroGiup11"), QStringLiteral("mnuTroGiup")),
        own(QStringLiteral("mnuTroGiupTeamviewer"), QStringLiteral("mnuTroGiup"), QStringLiteral("Tr\u00ee gi\u00f3p qua TeamViewer")),
    };
    // clang-format on
}

} // namespace

const QList<Entry> &entries()
{
    static const QList<Entry> all = build();
    return all;
}

const Entry *entry(const QString &name)
{
    static const QHash<QString, qsizetype> index = [] {
        QHash<QString, qsizetype> byName;
        const QList<Entry> &all = entries();
        for (qsizetype i = 0; i < all.size(); ++i) {
            byName.insert(all.at(i).name, i);
        }
        return byName;
    }();
    const auto found = index.constFind(name);
    return found == index.constEnd() ? nullptr : &entries().at(*found);
}

} // namespace MainMenu

namespace MenuCommands {

namespace {

QHash<QString, Command> &commands()
{
    static QHash<QString, Command> all;
    return all;
}

} // namespace

void set(const QString &key, Command command)
{
    if (command) {
        commands().insert(key, std::move(command));
    } else {
        commands().remove(key);
    }
}

Command get(const QString &key)
{
    return commands().value(key);
}

bool has(const QString &key)
{
    return commands().contains(key);
}

} // namespace MenuCommands
