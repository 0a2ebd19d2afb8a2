#include "frmChonKHUser.h"


namespace {

TwoListPickerLayout pickerLayout()
{
    const QList<GridColumn> columns{
        GridColumn{.caption = QStringLiteral("M· DN"), .dataField = QStringLiteral("MA_DN"), .width = 110},
        GridColumn{.caption = QStringLiteral("Tªn DN"), .width = 200},
    };
    return TwoListPickerLayout{
        .caption = QStringLiteral("Chän danh kh¸ch hµng truy cËp"),
        .notChosenFrame = QStringLiteral("kh¸ch hµng ch­a chän "),
        .chosenFrame = QStringLiteral("Kh¸ch hµng ®· chän"),
        .notChosenGrid = QStringLiteral("grdKHChuaChon"),
        .chosenGrid = QStringLiteral("grdKHDaChon"),
        .columns = columns,
        .keyMoves = false,
        .findKey = false,
        .hint = {},
    };
}

} // namespace

frmChonKHUser::frmChonKHUser(QWidget *parent)
    : TwoListPickerWindow(pickerLayout(), parent)
{}

frmChonKHUser::~frmChonKHUser() = default;
