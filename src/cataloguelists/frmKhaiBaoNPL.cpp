#include "frmKhaiBaoNPL.h"

clsKhaiBaoNPLForm::clsKhaiBaoNPLForm()
    : CatalogueListController(CatalogueList::RawMaterials)
{}

CatalogueListWindow *clsKhaiBaoNPLForm::listWindow() const
{
    return Forms::instance<frmKhaiBaoNPL>();
}

frmKhaiBaoNPL::frmKhaiBaoNPL(QWidget *parent)
    : CatalogueListWindow({.caption = QStringLiteral("Khai b¸o nguyªn phô liÖu"),
                           .gridFrame = QStringLiteral("Danh s¸ch NPL khai b¸o --- (F8:Xo¸ NPL)"),
                           .gridName = QStringLiteral("grdNplKhaiBaoList"),
                           .columns = {
             GridColumn{.caption = QStringLiteral("STT"), .width = 50, .alignment = Qt::AlignRight | Qt::AlignVCenter, .readOnly = true},
             GridColumn{.caption = QStringLiteral("M· NPL"), .dataField = QStringLiteral("Ma_NPL"), .width = 140, .readOnly = true},
             GridColumn{.caption = QStringLiteral("Tªn NPL"), .dataField = QStringLiteral("Ten_NPL"), .width = 360, .readOnly = true},
             GridColumn{.caption = QStringLiteral("§¬n vÞ tÝnh"), .width = 110, .readOnly = true},
                           },
                           .chooseName = QStringLiteral("cmdChonNPL"),
                           .chooseCaption = QStringLiteral("&Chän NPL"),
                           .helpTopic = QStringLiteral("1NhapNPL.htm#LanKhaiBao"),
                           .norms = false},
                          parent)
{
    setObjectName(QStringLiteral("frmKhaiBaoNPL"));
}

frmKhaiBaoNPL::~frmKhaiBaoNPL() = default;
