#include "frmKiemTraDMTL.h"

#include "platform/grid/GridColumn.h"

frmKiemTraDMTL::frmKiemTraDMTL(QWidget *parent)
    : CheckListWindow(
        QStringLiteral("Danh danh s¸ch c¸c m· s¶n phÈm ch\u00ada cã §M"), QStringLiteral("grdMaSP"),
        {
            GridColumn{
                .caption = QStringLiteral("M· SP"), .dataField = QStringLiteral("MA_SP"), .width = 110},
            GridColumn{.caption = QStringLiteral("Tªn s¶n phÈm"),
                       .dataField = QStringLiteral("Ten_hang"),
                       .width = 260},
            GridColumn{.caption = QStringLiteral("Sè tê khai xuÊt"),
                       .dataField = QStringLiteral("SOTK"),
                       .width = 100},
            GridColumn{
                .caption = QStringLiteral("M· lo¹i h×nh"), .dataField = QStringLiteral("Ma_LH"), .width = 90},
        },
        parent)
{}

frmKiemTraDMTL::~frmKiemTraDMTL() = default;
