#include "ExportDeclarationLinks.h"

#include "clsToKhaiXuatForm.h"

namespace ExportDeclarationLinks {

DeclarationLinks &table()
{
    // Controls whose window or member belongs to another subsystem, with the name it registers.
    static DeclarationLinks links({
        {QStringLiteral("cmdKhaiBao"), QStringLiteral("KhaiBao")},
        {QStringLiteral("cmdHuyKB"), QStringLiteral("HuyKB")},
        {QStringLiteral("cmdXNKB"), QStringLiteral("XNKB")},
        {QStringLiteral("cmdReset"), QStringLiteral("VAN_KhaiBao_Copy")},
        {QStringLiteral("cmdExcel"), QStringLiteral("KhaiBaoByExcel")},
        {QStringLiteral("cmdINPL"), QStringLiteral("InAsEXCELPhuLuc")},
        {QStringLiteral("cmdINTK"), QStringLiteral("clsInTKTQDT60_KTX")},
        {QStringLiteral("inTKTT79"), QStringLiteral("clsInTKNHapvaXuat")},
        {QStringLiteral("cmdInPTN"), QStringLiteral("InPTN")},
        {QStringLiteral("cmdInHang"), QStringLiteral("InHangAsEXCEL")},
        {QStringLiteral("cmdTimTK"), QStringLiteral("frmFindTK2002")},
        {QStringLiteral("cmdThanhLy"), QStringLiteral("frmThanhLyListToKhai")},
        {QStringLiteral("cmdKiemHoa"), QStringLiteral("frmKiemHoa")},
        {QStringLiteral("cmdTinhThue"), QStringLiteral("frmTinhThue")},
        {QStringLiteral("cmdKiemTraTonNPL"), QStringLiteral("frmTheoDoiTonNPLKhongCanTL")},
        {QStringLiteral("cmdXuLyKhaiDienTu"), QStringLiteral("frmXulyKhaiDienTu")},
        {QStringLiteral("cmdXuLyDangKy"), QStringLiteral("frmXuLyDangKy")},
        {QStringLiteral("cmdNhapToKhaiTuHeThongKhac"), QStringLiteral("frmNhapToKhaiTuHeThongKhac")},
        {QStringLiteral("cmdAddDT"), QStringLiteral("frmS_NhaNhapKhau")},
    });
    return links;
}

void set(const QString &name, Link link)
{
    table().setFor<clsToKhaiXuatForm>(name, std::move(link));
}

bool has(const QString &name)
{
    return table().has(name);
}

bool run(const QString &name, clsToKhaiXuatForm &form)
{
    return table().run(name, form);
}

} // namespace ExportDeclarationLinks
