#include "DeclarationSearchBoxes.h"

#include "DeclarationFinder.h"
#include "common/Function.h"
#include "platform/forms/ComboList.h"
#include "platform/forms/Controls.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace DeclarationSearchBoxes {

const QList<StateOption> &stateOptions()
{
    static const QList<StateOption> options{
        {"Option1", QStringLiteral("Ch\u00ada KB ®iÖn tö"), "N"},
        {"Option2", QStringLiteral("§· KB ®iÖn tö"), "E"},
        {"Option3", QStringLiteral("§· duyÖt ®¨ng ký"), "D"},
        {"Option4", QStringLiteral("§· ph©n luång"), "P"},
        {"Option5", QStringLiteral("§· chËp nhËn TQ"), "T"},
        {"Option6", QStringLiteral("§· thùc xuÊt/ nhËp "), "K"},
        {"Option7", QStringLiteral("§· huû do nghiÖp vô"), "H"},
    };
    return options;
}

QList<GridValueItem> stateItems()
{
    QList<GridValueItem> states;
    for (const char *letter : {"N", "E", "D", "K", "S", "C", "H", "P", "T"}) {
        states.append(
            {QString::fromLatin1(letter), DeclarationFinder::stateText(QString::fromLatin1(letter))});
    }
    return states;
}

void showDateAndState(QList<GridColumn> &columns, int date, int state)
{
    columns[date].format = QStringLiteral("dd/mm/yyyy");
    columns[state].editor = GridColumn::Editor::ValueList;
    columns[state].valueItems = stateItems();
}

QGroupBox *criteriaFrame(QWidget *window, QGridLayout **grid)
{
    auto *frame = new QGroupBox(window);
    frame->setObjectName(QStringLiteral("fraCommon"));
    VnText::setText(frame, QStringLiteral("§iÒu kiÖn t×m kiÕm"));
    *grid = new QGridLayout(frame);
    return frame;
}

QLineEdit *addText(QWidget *frame, const QString &name, int maxLength)
{
    QLineEdit *edit = Controls::lineEdit(frame, name);
    if (maxLength > 0) {
        edit->setMaxLength(maxLength);
    }
    return edit;
}

QLineEdit *labelled(QGridLayout *grid, int row, int column, const QString &caption, const QString &name,
                    int maxLength)
{
    QWidget *frame = grid->parentWidget();
    grid->addWidget(Controls::label(frame, caption), row, column);
    QLineEdit *edit = addText(frame, name, maxLength);
    grid->addWidget(edit, row, column + 1);
    return edit;
}

TypeRow addTypeRow(QGridLayout *grid, int row)
{
    QWidget *frame = grid->parentWidget();
    grid->addWidget(Controls::label(frame, QStringLiteral("LH:")), row, 0);
    // code, list and "all" share the row, so the list's width does not widen the number columns
    auto *typeRow = new QHBoxLayout;
    TypeRow r;
    r.code = addText(frame, QStringLiteral("txtMA_LH"));
    r.code->setMaximumWidth(r.code->fontMetrics().averageCharWidth() * 12);
    typeRow->addWidget(r.code);
    r.types = new ComboList(frame);
    r.types->setObjectName(QStringLiteral("cmbLHINHMD"));
    typeRow->addWidget(r.types, 1);
    r.allTypes = Controls::checkBox(frame, QStringLiteral("chkTatCaLH"), QStringLiteral("TÊt c¶ LH"));
    r.allTypes->setChecked(true);
    typeRow->addWidget(r.allTypes);
    grid->addLayout(typeRow, row, 1, 1, 3);
    return r;
}

QGridLayout *addStates(QWidget *frame, StateButtons &options, std::initializer_list<const char *> names,
                       const std::function<std::pair<int, int>(int position)> &place)
{
    auto *states = new QGridLayout;
    int position = 0;
    for (const char *name : names) {
        for (const StateOption &s : stateOptions()) {
            if (qstrcmp(s.name, name) != 0) {
                continue;
            }
            QRadioButton *o = Controls::option(frame, QString::fromLatin1(s.name), s.caption);
            o->setAutoExclusive(false);
            o->setEnabled(false);
            options.append(o);
            const auto [row, column] = place(position);
            states->addWidget(o, row, column);
            ++position;
        }
    }
    return states;
}

QCheckBox *allStatesBox(QWidget *frame)
{
    QCheckBox *all = Controls::checkBox(frame, QStringLiteral("Check1"), QStringLiteral("TÊt c¶ TT"));
    all->setChecked(true);
    return all;
}

void connectStates(QObject *context, const StateButtons &options,
                   const std::function<void(const QString &letter)> &clicked)
{
    for (QRadioButton *o : options) {
        QString letter;
        for (const StateOption &s : stateOptions()) {
            if (o->objectName() == QLatin1String(s.name)) {
                letter = QString::fromLatin1(s.letter);
            }
        }
        QObject::connect(o, &QRadioButton::clicked, context, [options, o, letter, clicked] {
            for (QRadioButton *other : options) {
                other->setChecked(false);
            }
            o->setChecked(true);
            clicked(letter);
        });
    }
}

bool followAllStates(const QCheckBox *allStates, const StateButtons &options)
{
    const bool all = allStates->isChecked();
    for (QRadioButton *o : options) {
        o->setEnabled(!all);
    }
    return all;
}

ResultFrame resultFrame(QWidget *window, const QList<GridColumn> &columns, bool editable)
{
    ResultFrame r;
    r.frame = new QGroupBox(window);
    r.frame->setObjectName(QStringLiteral("fraGrid"));
    VnText::setText(r.frame, QStringLiteral("KÕt qu¶ t×m kiÕm"));
    r.layout = new QVBoxLayout(r.frame);
    r.grid = new DataGrid(r.frame);
    r.grid->setObjectName(QStringLiteral("TDBGridListTK"));
    r.grid->setColumns(columns);
    r.grid->setAllowUpdate(editable);
    r.grid->setAllowAddNew(false);
    r.grid->setAllowDelete(false);
    r.grid->setRowStyleCallback([](int bookmark, int, RowStyle &style) { SetGridRowColor(bookmark, style); });
    return r;
}

QPushButton *addButton(QWidget *window, QHBoxLayout *row, const QString &name, const QString &caption)
{
    QPushButton *b = Controls::button(window, name, caption);
    row->addWidget(b);
    return b;
}

QLabel *addCount(QWidget *window, QHBoxLayout *row)
{
    row->addWidget(Controls::label(window, QStringLiteral("Tæng sè tê khai:")));
    QLabel *count = Controls::label(window, QStringLiteral("0"), QStringLiteral("lblTongSoTK"));
    row->addWidget(count);
    row->addStretch();
    return count;
}

void stack(QWidget *window, QWidget *criteria, QWidget *result, QHBoxLayout *commands)
{
    auto *layout = new QVBoxLayout(window);
    layout->addWidget(criteria);
    layout->addWidget(result, 1);
    layout->addLayout(commands);
}

} // namespace DeclarationSearchBoxes
