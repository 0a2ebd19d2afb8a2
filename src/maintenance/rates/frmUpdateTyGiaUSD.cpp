#include "frmUpdateTyGiaUSD.h"

#include "common/Global.h"
#include "platform/forms/FormIcons.h"
#include "platform/forms/StandardMessages.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"

#include <QPushButton>
#include <QRadioButton>

namespace {

DeclarationColumnLayout rateLayout()
{
    return {
        .objectName = QStringLiteral("frmUpdateTyGiaUSD"),
        .caption = QStringLiteral("C\u00cbp nh\u00cbt t\u00fb gi\u00b8 USD cho t\u00ea khai"),
        .withoutText = QStringLiteral("TK ch\u00ada c\u00e3 t\u00fb gi\u00b8 USD"),
        .withText = QStringLiteral("TK \u00ae\u00b7 c\u00e3 t\u00fb gi\u00b8 USD"),
        .columns = {
            GridColumn{.caption = QStringLiteral("STT"), .width = 45, .readOnly = true},
            GridColumn{.caption = QStringLiteral("S\u00e8 t\u00ea khai"),
                       .dataField = QStringLiteral("SOTK"),
                       .width = 90,
                       .readOnly = true},
            GridColumn{.caption = QStringLiteral("M\u00b7 lo\u00b9i h\u00d7nh"),
                       .dataField = QStringLiteral("MA_LH"),
                       .width = 95,
                       .readOnly = true},
            // Shown with its date box, but only the rate is typed in this window.
            GridColumn{.caption = QStringLiteral("Ng\u00b5y \u00ae\u00a8ng k\u00fd"),
                       .dataField = QStringLiteral("Ngay_DK"),
                       .width = 100,
                       .format = QStringLiteral("dd/mm/yyyy"),
                       .readOnly = true,
                       .editor = GridColumn::Editor::Date},
            GridColumn{.caption = QStringLiteral("Nguy\u00aan t\u00d6"),
                       .dataField = QStringLiteral("MA_NT"),
                       .width = 75,
                       .readOnly = true},
            GridColumn{.caption = QStringLiteral("T\u00fb gi\u00b8 NT"),
                       .dataField = QStringLiteral("TyGia_VND"),
                       .width = 100,
                       .readOnly = true},
            // The one value typed here.
            GridColumn{.caption = QStringLiteral("T\u00fb gi\u00b8 USD"),
                       .dataField = QStringLiteral("TyGia_USD"),
                       .width = 100},
        },
        // every column in sight beside the record selectors and the scroll bar
        .size = QSize(720, 440),
    };
}

} // namespace

frmUpdateTyGiaUSD::frmUpdateTyGiaUSD(QWidget *parent)
    : DeclarationColumnWindow(rateLayout(), parent)
{
    m_grdToKhaiList->setFetchCallback([this](int bookmark, int column) {
        QVariant value;
        objForm->UbcFetch(bookmark, column, value);
        return value;
    });
    // A rate that is no number is refused in the clerk's words, as the save refuses one.
    m_grdToKhaiList->setDataErrorCallback([](int column, const Error &) {
        if (column != TyGiaUSD) {
            return false;
        }
        StandardMessages::notice(QStringLiteral("Ph\u00b6i nh\u00cbp ty gi\u00b8 USD l\u00b5 s\u00e8 > 0"));
        return true;
    });

    connect(m_optChuaCo, &QRadioButton::clicked, this, [this] { objForm->ReloadWithOpt(false); });
    connect(m_optDaCo, &QRadioButton::clicked, this, [this] { objForm->ReloadWithOpt(true); });
    connect(m_grdToKhaiList, &DataGrid::changed, this, [this] { objForm->DataChange(); });
    connect(m_cmdGhi, &QPushButton::clicked, this, [this] { objForm->Save(); });
    connect(m_cmdDong, &QPushButton::clicked, this, [this] { objForm->CloseForm(); });
}

frmUpdateTyGiaUSD::~frmUpdateTyGiaUSD() = default;

void frmUpdateTyGiaUSD::openFromMenu()
{
    SetMouseWait();
    frmUpdateTyGiaUSD *w = Forms::instance<frmUpdateTyGiaUSD>();
    w->objForm->Key_XorN = QStringLiteral("N");
    w->objForm->Key_LAN_TL = 0;
    w->showModal();
}

void frmUpdateTyGiaUSD::loadForm()
{
    FormIcons::setProgramIcon(this);
    objForm->LoadForm();
}

void frmUpdateTyGiaUSD::activateForm()
{
    objForm->InitForm();
}

bool frmUpdateTyGiaUSD::queryUnload()
{
    return objForm->IsPassDataChanged();
}

void frmUpdateTyGiaUSD::unloadForm()
{
    // The controller and its list go with the window; the next opener sets the keys afresh.
    m_grdToKhaiList->setRecordset(nullptr);
    objForm.reset();
}
