#include "TwoListPickerWindow.h"

#include "common/Function.h"
#include "common/Grid2EXCEL.h"
#include "common/GridExport.h"
#include "platform/forms/Controls.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using GridExport::exportButton;

QGroupBox *frame(QWidget *parent, const QString &title, DataGrid *grid, QToolButton *exportButton)
{
    auto *box = new QGroupBox(parent);
    VnText::setText(box, title);
    auto *layout = new QVBoxLayout(box);
    layout->addWidget(exportButton, 0, Qt::AlignLeft);
    layout->addWidget(grid);
    return box;
}

} // namespace

TwoListPickerWindow::TwoListPickerWindow(const TwoListPickerLayout &layout, QWidget *parent)
    : FormBase(parent)
    , m_layout(layout)
    , m_notChosenGrid(new DataGrid(this))
    , m_chosenGrid(new DataGrid(this))
{
    VnText::setWindowTitle(this, layout.caption);
    m_notChosenGrid->setObjectName(layout.notChosenGrid);
    m_chosenGrid->setObjectName(layout.chosenGrid);
    for (DataGrid *grid : {m_notChosenGrid, m_chosenGrid}) {
        grid->setColumns(layout.columns);
        grid->setAllowUpdate(false);
        grid->setRowStyleCallback(
            [](int bookmark, int, RowStyle &style) { SetGridRowColor(bookmark, style); });
    }
    m_notChosenGrid->setFetchCallback([this](int bookmark, int column) {
        return controller()->fetch(TwoListPicker::Side::NotChosen, bookmark, column);
    });
    m_chosenGrid->setFetchCallback([this](int bookmark, int column) {
        return controller()->fetch(TwoListPicker::Side::Chosen, bookmark, column);
    });

    m_exportNotChosen = exportButton(this, QStringLiteral("cmdExportExcel2"));
    m_exportChosen = exportButton(this, QStringLiteral("cmdExportExcel1"));
    m_addOne = Controls::button(this, QStringLiteral("cmdAddone"), QStringLiteral(">"));
    m_addAll = Controls::button(this, QStringLiteral("cmdAddAll"), QStringLiteral(">>"));
    m_removeOne = Controls::button(this, QStringLiteral("cmdRemoveOne"), QStringLiteral("<"));
    m_removeAll = Controls::button(this, QStringLiteral("cmdRemoveAll"), QStringLiteral("<<"));
    m_ok = Controls::button(this, QStringLiteral("cmddongy"), QStringLiteral("§å&ng ý"));
    m_cancel = Controls::button(this, QStringLiteral("cmdBoQua"), QStringLiteral("&Bá qua"));

    auto *moves = new QVBoxLayout;
    moves->addStretch();
    for (QPushButton *button : {m_addOne, m_addAll, m_removeOne, m_removeAll}) {
        button->setFixedWidth(48);
        moves->addWidget(button);
    }
    moves->addStretch();

    auto *lists = new QHBoxLayout;
    lists->addWidget(frame(this, layout.notChosenFrame, m_notChosenGrid, m_exportNotChosen), 1);
    lists->addLayout(moves);
    lists->addWidget(frame(this, layout.chosenFrame, m_chosenGrid, m_exportChosen), 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);

    auto *main = new QVBoxLayout(this);
    main->addLayout(lists, 1);
    if (!layout.hint.isEmpty()) {
        auto *hint = Controls::label(this, layout.hint, QStringLiteral("Label1"));
        hint->setAlignment(Qt::AlignCenter);
        main->addWidget(hint);
    }
    main->addLayout(buttons);
    resize(720, 420);

    connect(m_addOne, &QPushButton::clicked, this, &TwoListPickerWindow::addOne);
    connect(m_addAll, &QPushButton::clicked, this, &TwoListPickerWindow::addAll);
    connect(m_removeOne, &QPushButton::clicked, this, &TwoListPickerWindow::removeOne);
    connect(m_removeAll, &QPushButton::clicked, this, &TwoListPickerWindow::removeAll);
    connect(m_ok, &QPushButton::clicked, this, &TwoListPickerWindow::agree);
    connect(m_cancel, &QPushButton::clicked, this, &QWidget::close);
    connect(m_exportNotChosen, &QToolButton::clicked, this, [this] { exportGrid(m_notChosenGrid); });
    connect(m_exportChosen, &QToolButton::clicked, this, [this] { exportGrid(m_chosenGrid); });
    connect(m_notChosenGrid, &DataGrid::keyPressed, this,
            [this](QKeyEvent *event) { onGridKey(TwoListPicker::Side::NotChosen, event); });
    connect(m_chosenGrid, &DataGrid::keyPressed, this,
            [this](QKeyEvent *event) { onGridKey(TwoListPicker::Side::Chosen, event); });
}

void TwoListPickerWindow::loadForm()
{
    // Every showing starts without a choice made.
    m_ok->setEnabled(false);
    controller()->LoadData();
}

void TwoListPickerWindow::activateForm()
{
    controller()->InitForm();
}

void TwoListPickerWindow::findRequested(TwoListPicker::Side) {}

void TwoListPickerWindow::exportGrid(DataGrid *grid)
{
    Grid2EXCEL(*grid);
}

void TwoListPickerWindow::addOne()
{
    controller()->AddOneTK();
    m_ok->setEnabled(true);
}

void TwoListPickerWindow::addAll()
{
    controller()->AddTKAll();
    m_ok->setEnabled(true);
}

void TwoListPickerWindow::removeOne()
{
    controller()->RemoveOneTK();
    m_ok->setEnabled(true);
}

void TwoListPickerWindow::removeAll()
{
    controller()->RemoveTKAll();
    m_ok->setEnabled(true);
}

void TwoListPickerWindow::agree()
{
    // The owner reads the chosen list while the window is still loaded; a failed hand-back has
    // been reported and the window closes all the same.
    controller()->SaveChon();
    close();
}

void TwoListPickerWindow::onGridKey(TwoListPicker::Side side, QKeyEvent *event)
{
    if (event->key() == Qt::Key_F5 && m_layout.findKey) {
        event->accept();
        findRequested(side);
        return;
    }
    if (!m_layout.keyMoves) {
        return;
    }
    const QString typed = event->text();
    if (side == TwoListPicker::Side::NotChosen && typed == QStringLiteral("c")) {
        event->accept();
        addOne();
    } else if (side == TwoListPicker::Side::Chosen && typed == QStringLiteral("x")) {
        event->accept();
        removeOne();
    }
}
