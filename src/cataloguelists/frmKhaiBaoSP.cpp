#include "frmKhaiBaoSP.h"

clsKhaiBaoSPForm::clsKhaiBaoSPForm()
    : CatalogueListController(CatalogueList::Products)
{}

CatalogueListWindow *clsKhaiBaoSPForm::listWindow() const
{
    return Forms::instance<frmKhaiBaoSP>();
}

frmKhaiBaoSP::frmKhaiBaoSP(QWidget *parent)
    : CatalogueListWindow({.caption = QStringLiteral("Khai b¸o danh môc s¶n phÈm xuÊt khÈu"),
                           .gridFrame = QStringLiteral("Danh s¸ch SP khai b¸o --- (F8:Xo¸ SP)"),
                           .gridName = QStringLiteral("grdSPKhaiBaoList"),
                           .columns = {
             GridColumn{.caption = QStringLiteral("STT"), .width = 50, .alignment = Qt::AlignRight | Qt::AlignVCenter, .readOnly = true},
             GridColumn{.caption = QStringLiteral("M· SP"), .dataField = QStringLiteral("Ma_SP"), .width = 140, .readOnly = true},
             GridColumn{.caption = QStringLiteral("Tªn SP"), .dataField = QStringLiteral("Ten_SP"), .width = 360, .readOnly = true},
             GridColumn{.caption = QStringLiteral("§¬n vÞ tÝnh"), .width = 110, .readOnly = true},
                           },
                           .chooseName = QStringLiteral("cmdChonSP"),
                           .chooseCaption = QStringLiteral("&Chän SP"),
                           .helpTopic = QStringLiteral("2NhapSP.htm#LanKhaiBao"),
                           .norms = false},
                          parent)
{
    setObjectName(QStringLiteral("frmKhaiBaoSP"));
}

frmKhaiBaoSP::~frmKhaiBaoSP() = default;
