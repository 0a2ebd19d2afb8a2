#include "ImportDeclarationLinks.h"

#include <QHash>
#include <QList>

namespace ImportDeclarationLinks {

namespace {

QHash<QString, Link> &links()
{
    static QHash<QString, Link> table;
    return table;
}

struct Placeholder
{
    const char *control;
    const char *link;
};

// Controls whose window or member belongs to another subsystem, with the name it registers.
constexpr Placeholder kPlaceholders[] = {
    {"cmdKhaiBao", "KhaiBao"},
    {"cmdHuyKB", "HuyKB"},
    {"cmdXNKB", "XNKB"},
    {"cmdReset", "VAN_KhaiBao_Copy"},
    {"cmdExcel", "KhaiBaoByExcel"},
    {"cmdINPL", "InAsEXCELPhuLuc"},
    {"cmdINTK", "clsInTKTQDT60_KTX"},
    {"inTKTT79", "clsInTKNHapvaXuat"},
    {"cmdInPTN", "InPTN"},
    {"cmdInCV", "InCV"},
    {"cmdInHang", "InHangAsEXCEL"},
    {"cmdTimTK", "frmFindTK2002"},
    {"cmdThanhLy", "frmThanhLyListToKhai"},
    {"cmdKiemHoa", "frmKiemHoa"},
    {"cmdTinhThue", "frmTinhThue"},
    {"cmdXemTon", "frmXemTon"},
    {"cmDDieuChinhThue", "frmQuaTrinhDC"},
    {"cmdXuLyKhaiDienTu", "frmXulyKhaiDienTu"},
    {"cmdXuLyDangKy", "frmXuLyDangKy"},
    {"cmdNhapToKhaiTuHeThongKhac", "frmNhapToKhaiTuHeThongKhac"},
    {"cmdAddDT", "frmS_NhaNhapKhau"},
};

} // namespace

void set(const QString &name, Link link)
{
    if (link) {
        links().insert(name, std::move(link));
    } else {
        links().remove(name);
    }
}

bool has(const QString &name)
{
    return links().contains(name);
}

bool run(const QString &name, clsToKhaiNhapForm &form)
{
    const auto it = links().constFind(name);
    if (it == links().constEnd()) {
        return false;
    }
    // A copy: the link may replace itself while it runs.
    const Link link = it.value();
    link(form);
    return true;
}

QString linkOf(const QString &control)
{
    for (const Placeholder &p : kPlaceholders) {
        if (control == QLatin1String(p.control)) {
            return QString::fromLatin1(p.link);
        }
    }
    return {};
}

const QList<QString> &linkedControls()
{
    static const QList<QString> controls = [] {
        QList<QString> names;
        for (const Placeholder &p : kPlaceholders) {
            names.append(QString::fromLatin1(p.control));
        }
        return names;
    }();
    return controls;
}

} // namespace ImportDeclarationLinks
