#include "CataloguePicker.h"

#include "common/ErrorReport.h"
#include "common/PickerFind.h"
#include "common/core/constants.h"
#include "frmNPLFind.h"
#include "frmSPFind.h"
#include "platform/core/Error.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Forms.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

// --- Controller -----------------------------------------------------------------------------

CataloguePicker::CataloguePicker(QString className, bool rawMaterials,
                                 std::function<TwoListPickerWindow *()> window)
    : TwoListPicker(std::move(className))
    , m_rawMaterials(rawMaterials)
    , m_window(std::move(window))
{}

QWidget *CataloguePicker::window() const
{
    return m_window();
}

QString CataloguePicker::codeField() const
{
    return m_rawMaterials ? QStringLiteral("MA_NPL") : QStringLiteral("Ma_SP");
}

QString CataloguePicker::nameField() const
{
    return m_rawMaterials ? QStringLiteral("Ten_NPL") : QStringLiteral("Ten_SP");
}

void CataloguePicker::checkChosenOpen() const
{
    if (!chosenList() || !chosenList()->isOpen()) {
        throw Error(ErrorNumber::ObjectClosed, QStringLiteral("CataloguePicker"),
                    QStringLiteral("The chosen list is not open"));
    }
}

void CataloguePicker::findIn(Side side, const QString &code, const QString &name, const char *member)
{
    guarded(location("Sub", member), [&] {
        const bool raw = m_rawMaterials;
        const int column = findInList(
            side, code, name,
            {codeField(), nameField(),
             raw ? QStringLiteral("Kh«ng t×m thÊy NPL cã m· :") : QStringLiteral("Kh«ng t×m thÊy SP cã m· :"),
             raw ? QStringLiteral("Kh«ng t×m thÊy NPL:") : QStringLiteral("Kh«ng t×m thÊy SP:")});
        if (column < 0) {
            return;
        }
        if (raw) {
            if (frmNPLFind *box = Forms::existing<frmNPLFind>()) {
                box->close();
            }
        } else if (frmSPFind *box = Forms::existing<frmSPFind>()) {
            box->close();
        }
        TwoListPickerWindow *w = pickerWindow();
        DataGrid *grid = side == Side::NotChosen ? w->notChosenGrid() : w->chosenGrid();
        grid->setCurrentColumn(column);
        grid->setFocus();
    });
}

// --- Window ---------------------------------------------------------------------------------

namespace {

TwoListPickerLayout pickerLayout(const CataloguePickerLook &look)
{
    const bool raw = look.rawMaterials;
    const QString word = raw ? QStringLiteral("NPL") : QStringLiteral("SP");
    const QList<GridColumn> columns{
        GridColumn{.caption = QStringLiteral("M· ") + word,
                   .dataField = raw ? QStringLiteral("Ma_NPL") : QStringLiteral("Ma_SP"),
                   .width = 110},
        GridColumn{.caption = QStringLiteral("Tªn ") + word,
                   .dataField = raw ? QStringLiteral("Ten_NPL") : QStringLiteral("Ten_SP"),
                   .width = 280},
    };
    return TwoListPickerLayout{
        .caption = look.caption,
        .notChosenFrame = word + QStringLiteral(" Ch\u00ada chän (F5 ®Ó t×m trong danh s¸ch)"),
        .chosenFrame = word + QStringLiteral(" §· chän (F5 ®Ó t×m trong danh s¸ch)"),
        .notChosenGrid = QStringLiteral("grd") + word + QStringLiteral("ChuaChon"),
        .chosenGrid = QStringLiteral("grd") + word + QStringLiteral("DaChon"),
        .columns = columns,
        .keyMoves = true,
        .findKey = true,
        .hint = QStringLiteral("(NhÊn phÝm C ®Ó chän ,phÝm X ®Ó xo¸)"),
    };
}

} // namespace

CataloguePickerWindow::CataloguePickerWindow(const CataloguePickerLook &look, QWidget *parent)
    : TwoListPickerWindow(pickerLayout(look), parent)
    , m_look(look)
{
    setObjectName(look.windowName);
    const bool raw = look.rawMaterials;
    if (!look.notChosenNameCaption.isEmpty()) {
        GridColumn name = notChosenGrid()->column(1);
        name.caption = look.notChosenNameCaption;
        notChosenGrid()->setColumn(1, name);
    }
    m_quickCode = Controls::lineEdit(this, raw ? QStringLiteral("txtMa_NPL") : QStringLiteral("txtMA_SP"));
    m_quickName = Controls::lineEdit(this, raw ? QStringLiteral("txtTEN_NPL") : QStringLiteral("txtTEN_SP"));
    VnText::setToolTip(m_quickCode, QStringLiteral("T×m kiÕm nhanh theo m·"));
    VnText::setToolTip(m_quickName, QStringLiteral("T×m kiÕm nhanh theo tªn"));
    m_quickState = Controls::label(this, {}, QStringLiteral("lblTrangThaiTimKiem"));
    m_quickState->setStyleSheet(QStringLiteral("color: red"));
    auto *row = new QHBoxLayout;
    row->addWidget(Controls::label(this, raw ? QStringLiteral("M· NPL:") : QStringLiteral("M· SP:")));
    row->addWidget(m_quickCode);
    row->addWidget(Controls::label(this, raw ? QStringLiteral("Tªn NPL:") : QStringLiteral("Tªn SP:")));
    row->addWidget(m_quickName);
    row->addWidget(m_quickState);
    row->addStretch();
    if (auto *main = qobject_cast<QBoxLayout *>(layout())) {
        main->insertLayout(1, row);
    }
    // Wide enough for whole names in both lists.
    resize(960, 480);
    const QString codeField = raw ? QStringLiteral("MA_NPL") : QStringLiteral("MA_SP");
    const QString nameField = raw ? QStringLiteral("TEN_NPL") : QStringLiteral("TEN_SP");
    connect(m_quickCode, &QLineEdit::textChanged, this, [this, codeField] { quickFind(codeField); });
    connect(m_quickName, &QLineEdit::textChanged, this, [this, nameField] { quickFind(nameField); });
}

void CataloguePickerWindow::quickFind(const QString &field)
{
    const RecordsetPtr rows = picker()->notChosen();
    if (!rows) {
        return;
    }
    if (m_look.rawMaterials) {
        FinSNPLChuaChonLIKE(this, *rows, VnText::text(m_quickCode), VnText::text(m_quickName), field);
    } else {
        FinSSPChuaChonLIKE(this, *rows, VnText::text(m_quickCode), VnText::text(m_quickName), field);
    }
}

void CataloguePickerWindow::findRequested(TwoListPicker::Side side)
{
    const QString key = side == TwoListPicker::Side::NotChosen ? m_look.notChosenKey : m_look.chosenKey;
    if (m_look.rawMaterials) {
        frmNPLFind *box = Forms::instance<frmNPLFind>();
        box->Key_RequestType = key;
        box->showModal();
    } else {
        frmSPFind *box = Forms::instance<frmSPFind>();
        box->Key_RequestType = key;
        box->showModal();
    }
}
