#include "PhanQuyenMenu.h"

#include "MDIFrmPLOV.h"
#include "common/core/GlobalState.h"
#include "constants.h"
#include "platform/forms/Forms.h"

#include <QDate>
#include <array>

namespace PhanQuyenMenu {

namespace {

// 1 enabled, 0 disabled, -1 left as it was; columns: no user, C0, C1, C2.
struct Right
{
    const char *entry;
    std::array<int, 4> state;
};

// clang-format off
constexpr Right Rights[] = {
    {"mnuHeThong", {1, 1, 1, 1}},
    {"mnuThietLapThongSoKhaiBao", {0, 1, 1, 1}},
    {"mnuChonDonViHaiQuan", {0, 1, 1, 1}},
    {"mnuChonDNKB", {0, 1, 1, 1}},
    {"mnuThongTinDoanhNghiep", {0, 1, 1, 1}},
    {"mnuDanhSachKhachHang", {0, 1, 0, 0}},
    {"mnuNguuiSuDung", {0, 1, 0, 0}},
    {"mnuTruyNhapVoiTenKhac", {1, 1, 1, 1}},
    {"mnuThoatTruyNhap", {0, 1, 1, 1}},
    {"mnuDoiMatKhauTruyNHap", {0, 1, 1, 1}},
    {"mnuDoiMatKhauKetNoi", {0, 1, 0, 0}},
    {"mnuThietLapThongSoNgamDinh", {0, 1, 1, 1}},
    {"mnuThietLapThongSoNgamDinhX", {0, 1, 1, 1}},
    {"mnuThietLapThongSoinTK", {0, 1, 1, 1}},
    // Settlement parameters are settlement work, which C2 may not do: disabled rather than left
    // to whatever the previous user had.
    {"mnuThyngSoThanhLy", {0, 1, 1, 0}},
    {"mnuQuydoiYM", {0, 1, 1, 1}},
    {"mnuXLSL", {0, 1, 0, 0}},
    {"mnuCapNhatCSDL", {0, 1, 0, 0}},
    {"mnuSaoLuuSuLieu", {0, 1, 0, 0}},
    {"mnuThoatKhoiChuongTrinh", {1, 1, 1, 1}},
    {"mnuKhaiBao", {0, 1, 1, 1}},
    {"mnuToKhaiKinhDoanh", {0, 1, 1, 1}},
    {"mnuThanhLy", {0, 1, 1, 0}},
    {"mnuBaocao", {0, 1, 1, 0}},
    {"mnuTheoDoi", {0, 1, 1, 0}},
    {"mnuDanhMuc", {0, 1, 1, 0}},
    {"mnuBieuThue", {0, 1, 1, 1}},
    {"mnuCuaSo", {0, 1, 1, 1}},
    {"mnuTroGiup", {1, 1, 1, 1}},
};
// clang-format on

int columnOf(const QString &level)
{
    if (level == QLatin1String("C0")) {
        return 1;
    }
    if (level == QLatin1String("C1")) {
        return 2;
    }
    if (level == QLatin1String("C2")) {
        return 3;
    }
    return 0;
}

void apply(int column)
{
    MDIFrmPLOV *main = Forms::existing<MDIFrmPLOV>();
    if (!main) {
        return;
    }
    for (const Right &right : Rights) {
        if (right.state[column] >= 0) {
            main->setEntryAllowed(QString::fromLatin1(right.entry), right.state[column] == 1);
        }
    }
    main->refreshEntries(); // entries that wait for a user follow the log-on state
}

} // namespace

void SetMenuRights(const QString &level)
{
    apply(columnOf(level));
}

void LockMenus()
{
    apply(0);
}

void ShowStatusInfo()
{
    MDIFrmPLOV *main = Forms::existing<MDIFrmPLOV>();
    if (!main) {
        return;
    }
    const GlobalState &g = Global::state();
    main->setPanelText(MDIFrmPLOV::PanelEnterprise,
                       Shell::Text::statusEnterprise + g.Key_MADN + QLatin1Char('-') + g.Key_TenDN);
    main->setPanelText(MDIFrmPLOV::PanelUser, Shell::Text::statusUser + g.gsUserName);
    main->setPanelText(MDIFrmPLOV::PanelLogonDate,
                       QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
}

QStringList rightsEntries()
{
    QStringList names;
    for (const Right &right : Rights) {
        names.append(QString::fromLatin1(right.entry));
    }
    return names;
}

std::optional<bool> rightFor(const QString &entry, const QString &level)
{
    const int column = columnOf(level);
    for (const Right &right : Rights) {
        if (entry == QLatin1String(right.entry)) {
            if (right.state[column] < 0) {
                return std::nullopt;
            }
            return right.state[column] == 1;
        }
    }
    return std::nullopt;
}

} // namespace PhanQuyenMenu
