#include "ImportDeclarationLinks.h"

#include "clsToKhaiNhapForm.h"

namespace ImportDeclarationLinks {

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
        {QStringLiteral("cmdInCV"), QStringLiteral("InCV")},
        {QStringLiteral("cmdInHang"), QStringLiteral("InHangAsEXCEL")},
        {QStringLiteral("cmdTimTK"), QStringLiteral("frmFindTK2002")},
        {QStringLiteral("cmdThanhLy"), QStringLiteral("frmThanhLyListToKhai")},
        {QStringLiteral("cmdKiemHoa"), QStringLiteral("frmKiemHoa")},
        {QStringLiteral("cmdTinhThue"), QStringLiteral("frmTinhThue")},
        {QStringLiteral("cmdXemTon"), QStringLiteral("frmXemTon")},
        {QStringLiteral("cmDDieuChinhThue"), QStringLiteral("frmQuaTrinhDC")},
        {QStringLiteral("cmdXuLyKhaiDienTu"), QStringLiteral("frmXulyKhaiDienTu")},
        {QStringLiteral("cmdXuLyDangKy"), QStringLiteral("frmXuLyDangKy")},
        {QStringLiteral("cmdNhapToKhaiTuHeThongKhac"), QStringLiteral("frmNhapToKhaiTuHeThongKhac")},
        {QStringLiteral("cmdAddDT"), QStringLiteral("frmS_NhaNhapKhau")},
    });
    return links;
}

void set(const QString &name, Link link)
{
    table().setFor<clsToKhaiNhapForm>(name, std::move(link));
}

bool has(const QString &name)
{
    return table().has(name);
}

bool run(const QString &name, clsToKhaiNhapForm &form)
{
    return table().run(name, form);
}

QString linkOf(const QString &control)
{
    return table().linkOf(control);
}

const QList<QString> &linkedControls()
{
    return table().linkedControls();
}

} // namespace ImportDeclarationLinks
