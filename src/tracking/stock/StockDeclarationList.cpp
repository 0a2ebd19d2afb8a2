#include "StockDeclarationList.h"

#include "StockLists.h"

#include "common/Function.h"
#include "common/Grid2EXCEL.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"
#include "shell/ShellForms.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

struct State
{
    const char *letter;
    QString caption;
    QString shortCaption;
};

const QList<State> &stateChoices()
{
    static const QList<State> list{
        {"N", QStringLiteral("Ch\u00ada KB ®iÖn tö"), QStringLiteral("Ch\u00ada KB")},
        {"E", QStringLiteral("§· KB ®iÖn tö"), QStringLiteral("§· KB")},
        {"D", QStringLiteral("§· duyÖt ®¨ng ký"), QStringLiteral("§· duyÖt")},
        {"K", QStringLiteral("§· thùc hiÖn kiÓm hãa"), QStringLiteral("§· KH")},
        {"S", QStringLiteral("§· tÝnh thuÕ sau kiÓm hãa"), QStringLiteral("TÝnh thuÕ sau KH")},
    };
    return list;
}

} // namespace

StockDeclarationList::StockDeclarationList(const Options &options, QWidget *parent)
    : QWidget(parent)
    , m_grid(new DataGrid(this))
    , m_chkCheckAll(ShellForms::checkBox(this, QStringLiteral("chkCheckAll") + options.name,
                                         QStringLiteral("Chän tÊt c¶")))
    , m_txtSOTK(ShellForms::lineEdit(this, QStringLiteral("txtSOTK") + options.name))
    , m_lblKQ(
          ShellForms::label(this, QStringLiteral("Kh«ng t×m thÊy"), QStringLiteral("lblKQ") + options.name))
    , m_chkAllStates(
          ShellForms::checkBox(this, QStringLiteral("chkAllTT") + options.name,
                               options.shortStates ? QStringLiteral("TÊt c¶ TT") : QStringLiteral("TÊt c¶")))
    , m_cmdChiTiet(ShellForms::button(this, QStringLiteral("cmdChiTietTK") + options.name,
                                      QStringLiteral("Chi tiÕt TK")))
    , m_cmbExcel(
          ShellForms::button(this, QStringLiteral("cmbExP") + options.name, QStringLiteral("=> Excel")))
{
    m_grid->setObjectName(QStringLiteral("grdDSTK") + options.name);
    m_grid->setColumns({
        GridColumn{.caption = QStringLiteral("Lùa chän"),
                   .dataField = QStringLiteral("isNhanHS"),
                   .width = 64,
                   .visible = options.tickColumn,
                   .editor = GridColumn::Editor::CheckBox},
        GridColumn{.caption = QStringLiteral("Sè TN"),
                   .dataField = QStringLiteral("_SoTN"),
                   .width = 70,
                   .readOnly = true},
        GridColumn{.caption = QStringLiteral("Sè tê khai"),
                   .dataField = QStringLiteral("SOTK"),
                   .width = 80,
                   .readOnly = true},
        GridColumn{.caption = QStringLiteral("Ngµy ®¨ng ký"),
                   .dataField = QStringLiteral("NGAY_DK"),
                   .width = 96,
                   .format = QStringLiteral("dd/mm/yyyy"),
                   .readOnly = true},
        GridColumn{.caption = QStringLiteral("Lo¹i h×nh"),
                   .dataField = QStringLiteral("MA_LH"),
                   .width = 72,
                   .readOnly = true},
        GridColumn{.caption = QStringLiteral("Sè H§"),
                   .dataField = QStringLiteral("SO_HD"),
                   .width = 130,
                   .readOnly = true},
        GridColumn{.caption = QStringLiteral("Sè Hå s¬"),
                   .dataField = QStringLiteral("SoHSTK"),
                   .width = 90,
                   .readOnly = true},
        GridColumn{.caption = QStringLiteral("Tr¹ng th¸i"), .width = 170, .readOnly = true},
    });
    m_grid->setAllowUpdate(true);
    m_grid->setFetchCallback([this](int bookmark, int column) -> QVariant {
        if (column != 7 || !m_rows || !m_rows->hasBookmark(bookmark)) {
            return {};
        }
        const QString text = StockLists::stateText(
            m_rows->valueAt(bookmark, m_rows->fieldIndex(QStringLiteral("TTTK"))).toString());
        return text.isEmpty() ? QVariant() : QVariant(text);
    });
    m_grid->setRowStyleCallback([](int bookmark, int, RowStyle &style) { SetGridRowColor(bookmark, style); });
    connect(m_grid, &DataGrid::cellEdited, this, [this] { emit ticksChanged(); });

    // The state filter: one state, or several, or all.
    auto *filter = new QGroupBox(this);
    filter->setObjectName(QStringLiteral("FrameTT") + options.name);
    VnText::setText(filter, QStringLiteral("Lùa chän tr¹ng th¸i TK muèn läc "));
    auto *filterLayout = new QHBoxLayout(filter);
    filterLayout->addWidget(m_chkAllStates);
    auto *group = new QButtonGroup(this);
    group->setExclusive(options.exclusiveStates);
    for (const State &s : stateChoices()) {
        QAbstractButton *b = options.exclusiveStates
                                 ? static_cast<QAbstractButton *>(ShellForms::option(
                                     filter, QStringLiteral("opt") + QLatin1String(s.letter) + options.name,
                                     options.shortStates ? s.shortCaption : s.caption))
                                 : ShellForms::checkBox(
                                     filter, QStringLiteral("chk") + QLatin1String(s.letter) + options.name,
                                     options.shortStates ? s.shortCaption : s.caption);
        b->setProperty("state", QLatin1String(s.letter));
        group->addButton(b);
        filterLayout->addWidget(b);
        m_states << b;
        b->setEnabled(false);
        connect(b, &QAbstractButton::clicked, this, [this] { emit filterChanged(); });
    }
    filterLayout->addStretch();
    m_chkAllStates->setChecked(true);
    connect(m_chkAllStates, &QCheckBox::clicked, this, [this] {
        for (QAbstractButton *b : std::as_const(m_states)) {
            b->setEnabled(!m_chkAllStates->isChecked());
        }
        emit filterChanged();
    });

    connect(m_chkCheckAll, &QCheckBox::clicked, this, [this] {
        tickAll(m_chkCheckAll->isChecked());
        emit ticksChanged();
    });
    // Only a number is looked for; anything else leaves the result as it was.
    connect(m_txtSOTK, &QLineEdit::textChanged, this, [this](const QString &text) {
        bool number = false;
        text.trimmed().toLongLong(&number);
        if (number) {
            find(text.trimmed());
        }
    });
    connect(m_cmdChiTiet, &QPushButton::clicked, this, &StockDeclarationList::detailRequested);
    connect(m_cmbExcel, &QPushButton::clicked, this, [this] { Grid2EXCEL(*m_grid); });

    auto *find = new QHBoxLayout;
    find->addWidget(ShellForms::label(this, options.findCaption));
    find->addWidget(m_txtSOTK);
    find->addWidget(m_lblKQ);
    find->addStretch();
    m_lblKQ->setVisible(false);
    auto *top = new QHBoxLayout;
    top->addWidget(ShellForms::exportButton(this, QStringLiteral("cmdExportExcel") + options.name, m_grid));
    top->addWidget(m_chkCheckAll);
    top->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    if (options.stockButton) {
        m_cmdXemTon = ShellForms::button(this, QStringLiteral("cmdXemTon") + options.name,
                                         QStringLiteral("Xem tån TK"));
        connect(m_cmdXemTon, &QPushButton::clicked, this, &StockDeclarationList::stockRequested);
        buttons->addWidget(m_cmdXemTon);
    }
    buttons->addWidget(m_cmdChiTiet);
    buttons->addWidget(m_cmbExcel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(find);
    layout->addWidget(filter);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
}

void StockDeclarationList::setRows(RecordsetPtr rows)
{
    m_rows = std::move(rows);
    m_grid->setRecordset(m_rows);
    m_chkCheckAll->setChecked(true);
    m_lblKQ->setVisible(false);
}

QString StockDeclarationList::states() const
{
    if (m_chkAllStates->isChecked()) {
        return {};
    }
    QString letters;
    for (const QAbstractButton *b : m_states) {
        if (b->isChecked()) {
            letters += b->property("state").toString() + QLatin1Char(',');
        }
    }
    return letters;
}

QList<qint32> StockDeclarationList::tickedKeys() const
{
    return m_rows
               ? StockLists::tickedKeys(*m_rows, QStringLiteral("_DToKhaiMDID"), QStringLiteral("isNhanHS"))
               : QList<qint32>();
}

void StockDeclarationList::tickAll(bool on)
{
    if (!m_rows) {
        return;
    }
    RecordsetPtr walk = m_rows->clone();
    for (walk->moveFirst(); !walk->eof(); walk->moveNext()) {
        walk->setValue(QStringLiteral("isNhanHS"), on ? -1 : 0);
    }
    m_grid->refresh();
}

bool StockDeclarationList::find(const QString &number)
{
    if (!m_rows || m_rows->recordCount() == 0) {
        return false;
    }
    RecordsetPtr walk = m_rows->clone();
    for (walk->moveFirst(); !walk->eof(); walk->moveNext()) {
        if (walk->value(QStringLiteral("SOTK")).toString() == number) {
            m_rows->setBookmark(walk->bookmark());
            m_grid->setCol(0);
            VnText::setText(m_lblKQ, QStringLiteral("§· t×m thÊy"));
            m_lblKQ->setVisible(true);
            return true;
        }
    }
    VnText::setText(m_lblKQ, QStringLiteral("Kh«ng t×m thÊy"));
    m_lblKQ->setVisible(true);
    return false;
}
