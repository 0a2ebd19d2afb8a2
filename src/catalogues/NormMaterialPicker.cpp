#include "NormMaterialPicker.h"

#include "common/ErrorReport.h"
#include "common/Global.h"
#include "common/PickerFind.h"
#include "common/TablePro.h"
#include "common/core/GlobalState.h"
#include "common/core/constants.h"
#include "frmChonNPLChoSP.h"
#include "frmChonNPLVNChoSP.h"
#include "frmDinhMuc.h"
#include "frmNPLFind.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Controls.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

// --- Controller -----------------------------------------------------------------------------

NormMaterialPicker::NormMaterialPicker(QString className, bool domestic)
    : TwoListPicker(std::move(className))
    , m_domestic(domestic)
{}

QWidget *NormMaterialPicker::window() const
{
    if (m_domestic) {
        return Forms::instance<frmChonNPLVNChoSP>();
    }
    return Forms::instance<frmChonNPLChoSP>();
}

void NormMaterialPicker::LoadData()
{
    guarded(location("Sub", "LoadData()"), [&] {
        m_initialised = false;
        auto *w = static_cast<NormMaterialPickerWindow *>(window());
        w->grdNPLChuaChon()->setRecordset(nullptr);
        w->grdNPLDaChon()->setRecordset(nullptr);
        const QString shown = m_domestic
                                  ? QString()
                                  : QStringLiteral("(SNPL.IS_HIENTHI = -1 OR SNPL.IS_HIENTHI IS NULL) AND ");
        m_sql = QStringLiteral(
                    "SELECT SNPL.NPLID, SNPL.MA_NPL, SNPL.Ten_NPL, SNPL.MA_DVT FROM SNPL, SDVT WHERE ")
                + shown
                + QStringLiteral("SDVT.Ma_DVT = SNPL.MA_DVT AND SNPL.MA_DV = ? AND SNPL.MA_HQ = ? "
                                 "ORDER BY SNPL.NPLID ASC");
        oRsNPL = OpenRs(m_sql, {Global::state().Key_MADNCurr.trimmed(), Global::state().MaHQ});
        m_sql = QStringLiteral("SELECT SNPL.MA_NPL, SNPL.Ten_NPL, SNPL.MA_DVT FROM SNPL, SDVT WHERE 1=0");
        oRsNPLChon = OpenRs(m_sql);
        if (!oRsNPL || !oRsNPLChon) {
            return;
        }
        clsDinhMucForm &owner = Forms::instance<frmDinhMuc>()->objForm.get();
        preloadFromOwner(m_domestic ? owner.GetoRsNPLDMListClone_VN() : owner.GetoRsNPLDMListClone(),
                         QStringLiteral("MA_NPL"));
        oRsNPL->moveFirst();
        oRsNPLChon->moveFirst();
        w->grdNPLChuaChon()->setRecordset(oRsNPL);
        w->grdNPLDaChon()->setRecordset(oRsNPLChon);
    });
}

void NormMaterialPicker::handBack()
{
    clsDinhMucForm &owner = Forms::instance<frmDinhMuc>()->objForm.get();
    if (m_domestic) {
        owner.NPLSelectedPro_VN();
    } else {
        owner.NPLSelectedPro();
    }
}

QVariant NormMaterialPicker::fetch(Side, int, int)
{
    return {};
}

void NormMaterialPicker::find(Side side, const QString &code, const QString &name, const char *member)
{
    guarded(location("Sub", member), [&] {
        const int column = findInList(side, code, name,
                                      {QStringLiteral("MA_NPL"), QStringLiteral("Ten_NPL"),
                                       QStringLiteral("Kh«ng t×m thÊy NPL cã m· :"),
                                       QStringLiteral("Kh«ng t×m thÊy NPL:")});
        if (column < 0) {
            return;
        }
        if (frmNPLFind *box = Forms::existing<frmNPLFind>()) {
            box->close();
        }
        auto *w = static_cast<NormMaterialPickerWindow *>(window());
        DataGrid *grid = side == Side::NotChosen ? w->grdNPLChuaChon() : w->grdNPLDaChon();
        grid->setCurrentColumn(column);
        grid->setFocus();
    });
}

void NormMaterialPicker::FinSNPLChuaChon(const QString &code, const QString &name)
{
    find(Side::NotChosen, code, name, "FinSNPLChuaChon()");
}

void NormMaterialPicker::FinSNPLCHon(const QString &code, const QString &name)
{
    find(Side::Chosen, code, name, "FinSNPLCHon()");
}

// --- Window ---------------------------------------------------------------------------------

namespace {

TwoListPickerLayout pickerLayout()
{
    const QList<GridColumn> columns{
        GridColumn{.caption = QStringLiteral("M· NPL"), .dataField = QStringLiteral("Ma_NPL"), .width = 110},
        GridColumn{
            .caption = QStringLiteral("Tªn NPL"), .dataField = QStringLiteral("Ten_NPL"), .width = 280},
    };
    return TwoListPickerLayout{
        .caption = QStringLiteral("Chän danh s¸ch NPL "),
        .notChosenFrame = QStringLiteral("NPL Ch­a chän (F5 ®Ó t×m trong danh s¸ch)"),
        .chosenFrame = QStringLiteral("NPL §· chän (F5 ®Ó t×m trong danh s¸ch)"),
        .notChosenGrid = QStringLiteral("grdNPLChuaChon"),
        .chosenGrid = QStringLiteral("grdNPLDaChon"),
        .columns = columns,
        .keyMoves = true,
        .findKey = true,
        .hint = QStringLiteral("(NhÊn phÝm C ®Ó chän ,phÝm X ®Ó xo¸)"),
    };
}

} // namespace

NormMaterialPickerWindow::NormMaterialPickerWindow(QString notChosenKey, QString chosenKey, QWidget *parent)
    : TwoListPickerWindow(pickerLayout(), parent)
    , m_notChosenKey(std::move(notChosenKey))
    , m_chosenKey(std::move(chosenKey))
{
    // The not-chosen grid's caption keeps the trailing blank the chosen one has not.
    GridColumn name = notChosenGrid()->column(1);
    name.caption = QStringLiteral("Tªn NPL ");
    notChosenGrid()->setColumn(1, name);

    m_quickCode = Controls::lineEdit(this, QStringLiteral("txtMa_NPL"));
    m_quickName = Controls::lineEdit(this, QStringLiteral("txtTEN_NPL"));
    VnText::setToolTip(m_quickCode, QStringLiteral("T×m kiÕm nhanh theo m·"));
    VnText::setToolTip(m_quickName, QStringLiteral("T×m kiÕm nhanh theo tªn"));
    m_quickState = Controls::label(this, {}, QStringLiteral("lblTrangThaiTimKiem"));
    m_quickState->setStyleSheet(QStringLiteral("color: red"));
    auto *row = new QHBoxLayout;
    row->addWidget(Controls::label(this, QStringLiteral("M· NPL:")));
    row->addWidget(m_quickCode);
    row->addWidget(Controls::label(this, QStringLiteral("Tªn NPL:")));
    row->addWidget(m_quickName);
    row->addWidget(m_quickState);
    row->addStretch();
    if (auto *main = qobject_cast<QBoxLayout *>(layout())) {
        main->insertLayout(1, row);
    }
    // Wide enough for a whole raw-material name in both lists.
    resize(960, 480);
    connect(m_quickCode, &QLineEdit::textChanged, this, [this] { quickFind(QStringLiteral("MA_NPL")); });
    connect(m_quickName, &QLineEdit::textChanged, this, [this] { quickFind(QStringLiteral("TEN_NPL")); });
}

void NormMaterialPickerWindow::quickFind(const QString &field)
{
    NormMaterialPicker *p = picker();
    if (!p->oRsNPL) {
        return;
    }
    FinSNPLChuaChonLIKE(this, *p->oRsNPL, VnText::text(m_quickCode), VnText::text(m_quickName), field);
}

void NormMaterialPickerWindow::findRequested(TwoListPicker::Side side)
{
    frmNPLFind *box = Forms::instance<frmNPLFind>();
    box->Key_RequestType = side == TwoListPicker::Side::NotChosen ? m_notChosenKey : m_chosenKey;
    box->showModal();
}
