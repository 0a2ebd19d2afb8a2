#include "DeclarationPickerWindow.h"

#include "common/ErrorReport.h"
#include "common/PickerFind.h"
#include "frmTinTheoSTK.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DateInput.h"
#include "platform/forms/Forms.h"
#include "platform/forms/StandardMessages.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

TwoListPickerLayout layoutOf(const DeclarationPickerKind &kind)
{
    return TwoListPickerLayout{
        .caption = kind.caption,
        .notChosenFrame = QStringLiteral("Tê khai ch\u00ada chän (F5 ®Ó t×m trong danh s¸ch)"),
        .chosenFrame = QStringLiteral("Tê khai ®· chän (F5 ®Ó t×m trong danh s¸ch)"),
        .notChosenGrid = QStringLiteral("grdTKChuaChon"),
        .chosenGrid = QStringLiteral("grdTKDaChon"),
        .columns = {
            GridColumn{.caption = QStringLiteral("Sè tê khai"), .dataField = kind.numberField, .width = 90},
            GridColumn{.caption = QStringLiteral("Lo¹i h×nh"), .dataField = QStringLiteral("Ten_VT"), .width = 120},
            GridColumn{.caption = kind.yearCaption, .dataField = kind.yearField, .width = 100,
                       .format = kind.yearFormat},
        },
        .keyMoves = true,
        .findKey = true,
        .hint = QStringLiteral("(NhÊn phÝm C ®Ó chän ,phÝm X ®Ó xo¸)"),
    };
}

QLabel *stateLabel(QWidget *parent, const QString &name)
{
    QLabel *label = Controls::label(parent, {}, name);
    label->setStyleSheet(QStringLiteral("color: red"));
    return label;
}

} // namespace

DeclarationPickerWindow::DeclarationPickerWindow(const DeclarationPickerKind &kind, QWidget *parent)
    : TwoListPickerWindow(layoutOf(kind), parent)
    , m_kind(kind)
{
    setObjectName(kind.windowName);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    m_quickNotChosen = Controls::lineEdit(this, QStringLiteral("txtSoTK"));
    m_quickChosen = Controls::lineEdit(this, QStringLiteral("txtSOTKC"));
    for (QLineEdit *box : {m_quickNotChosen, m_quickChosen}) {
        VnText::setToolTip(box, QStringLiteral("T×m kiÕm nhanh theo sè TK"));
    }
    m_stateNotChosen = stateLabel(this, QStringLiteral("lblTrangThaiTimKiem"));
    m_stateChosen = stateLabel(this, QStringLiteral("lblTrangThaiTimKiemC"));

    auto *quick = new QHBoxLayout;
    quick->addWidget(Controls::label(this, QStringLiteral("T×m nhanh sè TK:"), QStringLiteral("Label2")));
    quick->addWidget(m_quickNotChosen);
    quick->addWidget(m_stateNotChosen, 1);
    quick->addWidget(Controls::label(this, QStringLiteral("T×m nhanh sè TK:"), QStringLiteral("Label3")));
    quick->addWidget(m_quickChosen);
    quick->addWidget(m_stateChosen, 1);
    if (auto *main = qobject_cast<QBoxLayout *>(layout())) {
        main->insertLayout(1, quick);
    }

    if (kind.hasDateFilter()) {
        m_from = new DateInput(this);
        m_from->setObjectName(kind.fromDateBox);
        m_to = new DateInput(this);
        m_to->setObjectName(kind.toDateBox);
        m_filter = Controls::button(this, QStringLiteral("cmdLoc"), QStringLiteral("Läc tê khai"));
        VnText::setToolTip(m_filter, QStringLiteral("Läc danh s¸ch tê khai tõ ngµy ®Õn ngµy, nÕu tõ ngµy bá "
                                                    "trèng hoÆc ®Õn ngµy bá trèng ®iÒu kiÖn läc sÏ bá qua"));
        auto *dates = new QHBoxLayout;
        dates->addWidget(Controls::label(this, QStringLiteral("Läc tõ ngµy:"), QStringLiteral("Label4")));
        dates->addWidget(m_from);
        dates->addWidget(Controls::label(this, QStringLiteral("®Õn ngµy:"), QStringLiteral("Label5")));
        dates->addWidget(m_to);
        dates->addWidget(m_filter);
        dates->addStretch();
        // Inside the left frame, above its export button and grid.
        if (auto *frame = qobject_cast<QGroupBox *>(notChosenGrid()->parentWidget())) {
            if (auto *inner = qobject_cast<QBoxLayout *>(frame->layout())) {
                inner->insertLayout(0, dates);
            }
        }
        // The filter does not count as a choice: OK stays as it was.
        connect(m_filter, &QPushButton::clicked, this, [this] { picker()->loadByDate(); });
    }
    // Wide enough that the date filter row leaves the two lists the same width.
    resize(kind.hasDateFilter() ? 1010 : 780, 500);
    arrangeTabs();

    connect(m_quickNotChosen, &QLineEdit::textChanged, this,
            [this] { quickFind(TwoListPicker::Side::NotChosen); });
    connect(m_quickChosen, &QLineEdit::textChanged, this, [this] { quickFind(TwoListPicker::Side::Chosen); });
}

void DeclarationPickerWindow::arrangeTabs()
{
    QList<QWidget *> order;
    if (m_kind.tabOrder == DeclarationPickerKind::TabOrder::A) {
        order = {m_quickChosen,     m_quickNotChosen, okButton(),     cancelButton(), removeAllButton(),
                 removeOneButton(), addAllButton(),   addOneButton(), chosenGrid(),   notChosenGrid()};
        if (m_filter) {
            order << m_filter << m_from << m_to;
        }
    } else {
        order = {notChosenGrid(),   chosenGrid(),   addOneButton(), addAllButton(),   removeOneButton(),
                 removeAllButton(), cancelButton(), okButton(),     m_quickNotChosen, m_quickChosen};
    }
    order << exportNotChosenButton() << exportChosenButton();
    for (qsizetype i = 1; i < order.size(); ++i) {
        setTabOrder(order.at(i - 1), order.at(i));
    }
}

void DeclarationPickerWindow::loadForm()
{
    TwoListPickerWindow::loadForm();
    if (m_kind.tabOrder == DeclarationPickerKind::TabOrder::A) {
        m_quickChosen->setFocus();
    } else {
        notChosenGrid()->setFocus();
    }
}

void DeclarationPickerWindow::quickFind(TwoListPicker::Side side)
{
    const bool notChosen = side == TwoListPicker::Side::NotChosen;
    qint32 number = 0;
    if (!declarationNumber(VnText::text(notChosen ? m_quickNotChosen : m_quickChosen), &number)) {
        return;
    }
    const RecordsetPtr rows = notChosen ? picker()->notChosen() : picker()->chosen();
    if (!rows) {
        return;
    }
    if (notChosen) {
        TimToKhaiChuaChon_ALL(this, *rows, number, m_kind.numberSuffix());
    } else {
        TimToKhaiDaChon_ALL(this, *rows, number, m_kind.numberSuffix());
    }
}

void DeclarationPickerWindow::findRequested(TwoListPicker::Side side)
{
    frmTinTheoSTK *box = Forms::instance<frmTinTheoSTK>();
    box->Key_From = side == TwoListPicker::Side::NotChosen ? m_kind.notChosenKey : m_kind.chosenKey;
    box->showModal();
}

void DeclarationPickerWindow::findNumber(TwoListPicker::Side side, qint32 number)
{
    const bool notChosen = side == TwoListPicker::Side::NotChosen;
    const RecordsetPtr rows = notChosen ? picker()->notChosen() : picker()->chosen();
    if (!rows) {
        return;
    }
    if (m_kind.numberSuffix().isEmpty()) {
        if (notChosen) {
            TimToKhaiChuaChonBySoTK(this, *rows, number);
        } else {
            TimToKhaiDaChonBySoTK(this, *rows, number);
        }
        return;
    }
    // The export lists' number column is SoTKX, which the common search does not take.
    const QStringView member = notChosen ? u"TimToKhaiChuaChonBySoTK" : u"TimToKhaiDaChonBySoTK";
    guarded(ErrorLocation(u"Module:Function", u"Sub", member), [&] {
        if (rows->recordCount() == 0) {
            return;
        }
        const int remembered = rows->eof() || rows->bof() ? 0 : rows->bookmark();
        rows->moveFirst();
        if (rows->find(m_kind.numberField + QStringLiteral(" = ") + QString::number(number))) {
            (notChosen ? notChosenGrid() : chosenGrid())->setCurrentColumn(0);
            return;
        }
        StandardMessages::notice(QStringLiteral("Kh«ng t×m thÊy tê khai sè:") + QString::number(number));
        if (remembered != 0 && rows->hasBookmark(remembered)) {
            rows->setBookmark(remembered);
        } else {
            rows->moveFirst();
        }
    });
}
