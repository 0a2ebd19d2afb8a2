#include "frmKiemTraNgayTL.h"

#include "platform/grid/GridColumn.h"

frmKiemTraNgayTL::frmKiemTraNgayTL(QWidget *parent)
    : CheckListWindow(
        QStringLiteral("Danh danh s¸ch tê khai cã ngµy lín h¬n ngµy thanh lý"),
        QStringLiteral("grdToKhaiList"),
        {
            GridColumn{
                .caption = QStringLiteral("Sè tê khai"), .dataField = QStringLiteral("SoTK"), .width = 90},
            GridColumn{
                .caption = QStringLiteral("Lo¹i h×nh"), .dataField = QStringLiteral("Ma_LH"), .width = 80},
            GridColumn{
                .caption = QStringLiteral("N¨m §K"), .dataField = QStringLiteral("NamDK"), .width = 70},
            GridColumn{.caption = QStringLiteral("M· HQ"), .dataField = QStringLiteral("Ma_HQ"), .width = 70},
            GridColumn{.caption = QStringLiteral("Ngµy hiÖu lùc thuÕ"),
                       .dataField = QStringLiteral("NGAY_HL"),
                       .width = 130,
                       .format = QStringLiteral("dd/mm/yyyy"),
                       .editor = GridColumn::Editor::Date},
        },
        parent)
{}

frmKiemTraNgayTL::~frmKiemTraNgayTL() = default;
