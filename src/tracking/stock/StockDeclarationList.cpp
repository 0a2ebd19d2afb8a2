#include "StockDeclarationList.h"

#include "StockLists.h"
#include "common/GridExport.h"

#include "common/Function.h"
#include "common/Grid2EXCEL.h"
#include "platform/forms/Controls.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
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
    , m_chkCheckAll(Controls::checkBox(this, options.names.checkAll, QStringLiteral("Chän tÊt c¶")))
    , m_txtSOTK(Controls::lineEdit(this, options.names.find))
    , m_lblKQ(Controls::label(this, QStringLiteral("Kh«ng t×m thÊy"), options.names.result))
    , m_chkAllStates(
          Controls::checkBox(this, options.names.allStates,
                             options.older ? QStringLiteral("TÊt c¶ TT") : QStringLiteral("TÊt c¶")))
    , m_cmdChiTiet(Controls::button(this, options.names.detail, QStringLiteral("Chi tiÕt TK")))
    , m_cmbExcel(Controls::button(this, options.names.excel, QStringLiteral("=> Excel")))
{
    const Names &names = options.names;
    m_grid->setObjectName(options.grid);
    const auto shown = [](const QString &caption, const char *field, int width) {
        return GridColumn{
            .caption = caption, .dataField = QString::fromLatin1(field), .width = width, .readOnly = true};
    };
    GridColumn date = shown(QStringLiteral("Ngµy ®¨ng ký"), "NGAY_DK", 96);
    date.format = QStringLiteral("dd/mm/yyyy");
    QList<GridColumn> columns{
        GridColumn{.caption = QStringLiteral("STT"), .width = 40, .readOnly = true},
        GridColumn{.caption = QStringLiteral("Lùa chän"),
                   .dataField = QStringLiteral("isNhanHS"),
                   .width = 64,
                   .visible = options.tickColumn,
                   .editor = GridColumn::Editor::CheckBox},
    };
    if (options.older) {
        // The older view shows the state letter as stored.
        columns << shown(QStringLiteral("Sè tê khai"), "SOTK", 80) << date
                << shown(QStringLiteral("Lo¹i h×nh"), "MA_LH", 72)
                << shown(QStringLiteral("Tr¹ng th¸i"), "TTTK", 80);
    } else {
        columns << shown(QStringLiteral("Sè TN"), "_SoTN", 70)
                << shown(QStringLiteral("Sè tê khai"), "SOTK", 80) << date
                << shown(QStringLiteral("Lo¹i h×nh"), "MA_LH", 72)
                << shown(QStringLiteral("Sè H§"), "SO_HD", 130)
                << shown(QStringLiteral("Sè Hå s¬"), "SoHSTK", 90)
                << GridColumn{.caption = QStringLiteral("Tr¹ng th¸i"), .width = 170, .readOnly = true};
    }
    m_grid->setColumns(columns);
    m_grid->setAllowUpdate(true);
    m_stateColumn = options.older ? -1 : 8;
    m_grid->setFetchCallback([this](int bookmark, int column) { return fetch(bookmark, column); });
    m_grid->setRowStyleCallback([](int bookmark, int, RowStyle &style) { SetGridRowColor(bookmark, style); });
    connect(m_grid, &DataGrid::cellEdited, this, [this] { emit ticksChanged(); });

    // The state filter: one state or all of them, read at once; the older view's boxes, several
    // at a time, are read when "Läc" is pressed.
    auto *filter = new QGroupBox(this);
    filter->setObjectName(names.filterFrame);
    if (!options.older) {
        VnText::setText(filter, QStringLiteral("Lùa chän tr¹ng th¸i TK muèn läc "));
    }
    auto *filterLayout = new QHBoxLayout(filter);
    auto *group = new QButtonGroup(this);
    group->setExclusive(!options.older);
    for (int k = 0; k < stateChoices().size(); ++k) {
        const State &s = stateChoices().at(k);
        const QString name = names.states.value(k);
        QAbstractButton *b
            = options.older ? static_cast<QAbstractButton *>(Controls::checkBox(filter, name, s.shortCaption))
                            : Controls::option(filter, name, s.caption);
        b->setProperty("state", QLatin1String(s.letter));
        group->addButton(b);
        filterLayout->addWidget(b);
        m_states << b;
        b->setEnabled(false);
        if (!options.older) {
            connect(b, &QAbstractButton::clicked, this, [this] { emit filterChanged(); });
        }
    }
    filterLayout->addWidget(m_chkAllStates);
    filterLayout->addStretch();
    m_chkAllStates->setChecked(true);
    connect(m_chkAllStates, &QCheckBox::clicked, this, [this, older = options.older] {
        // The boxes keep their ticks while greyed.
        for (QAbstractButton *b : std::as_const(m_states)) {
            b->setEnabled(!m_chkAllStates->isChecked());
        }
        if (!older) {
            emit filterChanged();
        }
    });
    if (options.older) {
        m_cmdFind = Controls::button(this, names.filter, QStringLiteral("Läc"));
        connect(m_cmdFind, &QPushButton::clicked, this, &StockDeclarationList::filterChanged);
    }

    connect(m_chkCheckAll, &QCheckBox::clicked, this, &StockDeclarationList::checkAllClicked);
    // Only a number is looked for; anything else leaves the result as it was.
    connect(m_txtSOTK, &QLineEdit::textChanged, this, [this](const QString &text) {
        bool number = false;
        text.trimmed().toLongLong(&number);
        if (number) {
            emit findRequested();
        }
    });
    connect(m_cmdChiTiet, &QPushButton::clicked, this, &StockDeclarationList::detailRequested);
    connect(m_cmbExcel, &QPushButton::clicked, this, [this] { Grid2EXCEL(*m_grid); });

    auto *find = new QHBoxLayout;
    find->addWidget(Controls::label(this, options.findCaption, names.findLabel));
    find->addWidget(m_txtSOTK);
    find->addWidget(m_lblKQ);
    find->addStretch();
    m_lblKQ->setVisible(false);
    auto *top = new QHBoxLayout;
    top->addWidget(GridExport::exportButton(this, names.exportPicture, m_grid));
    top->addWidget(m_chkCheckAll);
    top->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    if (m_cmdFind) {
        buttons->addWidget(m_cmdFind);
    }
    if (!names.stock.isEmpty()) {
        m_cmdXemTon = Controls::button(this, names.stock, QStringLiteral("Xem tån TK"));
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

QVariant StockDeclarationList::fetch(int bookmark, int column) const
{
    if (!m_rows || !m_rows->hasBookmark(bookmark)) {
        return {};
    }
    if (column == 0) {
        return bookmark;
    }
    if (column != m_stateColumn) {
        return {};
    }
    const QString text = StockLists::stateText(
        m_rows->valueAt(bookmark, m_rows->fieldIndex(QStringLiteral("TTTK"))).toString());
    return text.isEmpty() ? QVariant() : QVariant(text);
}

void StockDeclarationList::setRows(RecordsetPtr rows)
{
    m_ticks.clear();
    m_order.clear();
    m_rows = std::move(rows);
    rememberTicks();
    m_grid->setRecordset(m_rows);
    m_chkCheckAll->setChecked(true);
    m_lblKQ->setVisible(false);
}

void StockDeclarationList::showRows(RecordsetPtr rows, const std::function<bool(qint32)> &decides)
{
    rememberTicks();
    m_rows = std::move(rows);
    QSet<qint32> shown;
    bool all = true;
    if (m_rows) {
        RecordsetPtr walk = m_rows->clone();
        for (walk->moveFirst(); !walk->eof(); walk->moveNext()) {
            const qint32 key = walk->value(QStringLiteral("_DToKhaiMDID")).toInt();
            shown.insert(key);
            const auto it = m_ticks.constFind(key);
            if (decides(key)) {
                walk->setValue(QStringLiteral("isNhanHS"), -1);
            } else if (it != m_ticks.constEnd()) {
                walk->setValue(QStringLiteral("isNhanHS"), *it ? -1 : 0);
            }
            all = all && walk->value(QStringLiteral("isNhanHS")).toInt() == -1;
        }
    }
    for (auto it = m_ticks.begin(); it != m_ticks.end(); ++it) {
        if (!shown.contains(it.key()) && decides(it.key())) {
            it.value() = false;
        }
    }
    rememberTicks();
    m_grid->setRecordset(m_rows);
    m_chkCheckAll->setChecked(all);
    m_lblKQ->setVisible(false);
}

QHash<qint32, bool> StockDeclarationList::ticksOf() const
{
    QHash<qint32, bool> ticks = m_ticks;
    if (m_rows) {
        RecordsetPtr walk = m_rows->clone();
        for (walk->moveFirst(); !walk->eof(); walk->moveNext()) {
            ticks.insert(walk->value(QStringLiteral("_DToKhaiMDID")).toInt(),
                         walk->value(QStringLiteral("isNhanHS")).toInt() == -1);
        }
    }
    return ticks;
}

void StockDeclarationList::rememberTicks()
{
    if (!m_rows) {
        return;
    }
    RecordsetPtr walk = m_rows->clone();
    for (walk->moveFirst(); !walk->eof(); walk->moveNext()) {
        const qint32 key = walk->value(QStringLiteral("_DToKhaiMDID")).toInt();
        if (!m_ticks.contains(key)) {
            m_order.append(key);
        }
        m_ticks.insert(key, walk->value(QStringLiteral("isNhanHS")).toInt() == -1);
    }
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

void StockDeclarationList::resetFilter()
{
    m_chkAllStates->setChecked(true);
    for (QAbstractButton *b : std::as_const(m_states)) {
        // An exclusive group keeps one option on: let go of it for the moment.
        QButtonGroup *group = b->group();
        const bool exclusive = group && group->exclusive();
        if (exclusive) {
            group->setExclusive(false);
        }
        b->setChecked(false);
        b->setEnabled(false);
        if (exclusive) {
            group->setExclusive(true);
        }
    }
}

QList<qint32> StockDeclarationList::tickedKeys() const
{
    const QHash<qint32, bool> ticks = ticksOf();
    QList<qint32> keys;
    for (const qint32 key : m_order) {
        if (ticks.value(key)) {
            keys.append(key);
        }
    }
    return keys;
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
    // Compared as numbers: "0123" finds 123.
    const qlonglong wanted = number.toLongLong();
    RecordsetPtr walk = m_rows->clone();
    for (walk->moveFirst(); !walk->eof(); walk->moveNext()) {
        const QVariant sotk = walk->value(QStringLiteral("SOTK"));
        if (!sotk.isNull() && sotk.toLongLong() == wanted) {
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
