#include "frmKBDM.h"

clsKBDM::clsKBDM()
    : CatalogueListController(CatalogueList::Norms)
{}

CatalogueListWindow *clsKBDM::listWindow() const
{
    return Forms::instance<frmKBDM>();
}

frmKBDM::frmKBDM(QWidget *parent)
    : CatalogueListWindow({.caption = QStringLiteral("Khai b¸o ®Þnh møc"),
                           .gridFrame = QStringLiteral("Danh s¸ch c¸c b¶ng ®Þnh møc theo m· s¶n phÈm"),
                           .gridName = QStringLiteral("grdSPDMList"),
                           .columns = {
             GridColumn{.caption = QStringLiteral("STT"), .width = 50, .alignment = Qt::AlignRight | Qt::AlignVCenter, .readOnly = true},
             GridColumn{.caption = QStringLiteral("M· SP"), .dataField = QStringLiteral("Ma_SP"), .width = 160, .readOnly = true},
             GridColumn{.caption = QStringLiteral("Tªn SP"), .dataField = QStringLiteral("Ten_SP"), .width = 420, .readOnly = true},
                           },
                           .chooseName = QStringLiteral("cmdChonSP"),
                           .chooseCaption = QStringLiteral("&Chän SP"),
                           .helpTopic = QStringLiteral("3DinhMuc.htm#LanKhaiBao"),
                           .norms = true},
                          parent)
{
    setObjectName(QStringLiteral("frmKBDM"));
}

frmKBDM::~frmKBDM() = default;
