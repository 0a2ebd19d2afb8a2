#include "ReferenceCatalogueWindow.h"

#include "CatalogueHelp.h"
#include "CatalogueLayout.h"
#include "ReferenceCatalogueController.h"
#include "common/Function.h"
#include "common/Global.h"
#include "common/Grid2EXCEL.h"
#include "platform/forms/Controls.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The windows were laid out in twips: 15 to a pixel on a standard screen.
int pixels(int twips)
{
    return twips / 15;
}

QList<GridColumn> gridColumns(const ReferenceCatalogue &catalogue, const QWidget *grid)
{
    QList<GridColumn> columns{
        GridColumn{.caption = QStringLiteral("STT"),
                   .width = CatalogueLayout::rowNumberWidth(grid, pixels(catalogue.numberTwips)),
                   .readOnly = true},
    };
    for (const ReferenceColumn &column : catalogue.columns) {
        GridColumn grid{.caption = column.caption, .dataField = column.field, .width = pixels(column.twips)};
        if (column.shownFlag) {
            // Ticked writes -1, the value the pickers of other windows look for.
            grid.editor = GridColumn::Editor::CheckBox;
            grid.trueValue = -1;
            grid.falseValue = 0;
        }
        columns.append(grid);
    }
    return columns;
}

} // namespace

ReferenceCatalogueWindow::ReferenceCatalogueWindow(const ReferenceCatalogue &catalogue, QWidget *parent)
    : FormBase(parent)
    , m_catalogue(catalogue)
    , m_grid(new DataGrid(this))
{
    setObjectName(catalogue.windowName);
    setMdiChild(catalogue.mdiChild);
    setKeyPreview(true);
    VnText::setWindowTitle(this, catalogue.caption);

    auto *layout = new QVBoxLayout(this);
    if (catalogue.finder != ReferenceFinder::None) {
        auto *finder = new QHBoxLayout;
        m_txtMa = Controls::lineEdit(this, QStringLiteral("txtMa"));
        m_txtTen = Controls::lineEdit(this, catalogue.nameBoxName);
        m_cmdFind = Controls::button(this, QStringLiteral("cmdFind"), QStringLiteral("T\u00d7m &ki\u00d5m"));
        finder->addWidget(Controls::label(this, catalogue.codeLabel));
        finder->addWidget(m_txtMa);
        finder->addWidget(Controls::label(this, catalogue.nameLabel));
        finder->addWidget(m_txtTen, 1);
        finder->addWidget(m_cmdFind);
        layout->addLayout(finder);
    }

    auto *frame = new QGroupBox(this);
    VnText::setText(frame, catalogue.frameCaption);
    auto *frameLayout = new QVBoxLayout(frame);
    auto *overGrid = new QHBoxLayout;
    m_cmdExportExcel2 = new QToolButton(frame);
    m_cmdExportExcel2->setObjectName(QStringLiteral("cmdExportExcel2"));
    m_cmdExportExcel2->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    VnText::setToolTip(m_cmdExportExcel2, QStringLiteral("XuÊt Excel"));
    overGrid->addWidget(m_cmdExportExcel2);
    overGrid->addStretch();
    if (catalogue.showAllBox) {
        m_chkHienThiAll = Controls::checkBox(frame, QStringLiteral("chkHienThiAll"),
                                             QStringLiteral("\u00a7\u00c6t cho t\u00cat c\u00b6"));
        overGrid->addWidget(m_chkHienThiAll);
    }
    frameLayout->addLayout(overGrid);
    m_grid->setParent(frame);
    m_grid->setObjectName(catalogue.gridName);
    m_grid->setColumns(gridColumns(catalogue, m_grid));
    // Rows are added and deleted only through the buttons.
    m_grid->setAllowUpdate(true);
    m_grid->setAllowAddNew(false);
    m_grid->setAllowDelete(false);
    frameLayout->addWidget(m_grid, 1);
    layout->addWidget(frame, 1);

    auto *buttons = new QHBoxLayout;
    if (!catalogue.choiceKeys.isEmpty()) {
        m_cmdSelect = Controls::button(this, QStringLiteral("cmdSelect"), QStringLiteral("&Ch\u00e4n"));
        buttons->addWidget(m_cmdSelect);
    }
    if (!catalogue.templateFile.isEmpty()) {
        m_cmdIn = Controls::button(this, QStringLiteral("cmdIn"), QStringLiteral("&In"));
        buttons->addWidget(m_cmdIn);
    }
    if (!catalogue.onlineTable.isEmpty()) {
        m_cmdImport = Controls::button(this, QStringLiteral("cmdImport"), catalogue.onlineCaption);
        VnText::setToolTip(
            m_cmdImport, QStringLiteral("C\u00cbp nh\u00cbt danh m\u00f4c m\u00edi t\u00f5 INTERNET(l\u00adu "
                                        "\u00fd b\u00b9n ph\u00b6i k\u00d5t n\u00e8i internet \u00ae\u00d3 "
                                        "th\u00f9c hi\u00d6n ch\u00f8c n\u00a8ng n\u00b5y)"));
        // The update from the maker's catalogue service comes with its own work.
        m_cmdImport->setEnabled(ReferenceCatalogueController::hasOnlineUpdate());
        buttons->addWidget(m_cmdImport, 1);
    }
    m_cmdAddnew = Controls::button(this, QStringLiteral("cmdAddnew"), QStringLiteral("&Th\u00aam m\u00edi"));
    m_cmdXoa = Controls::button(this, QStringLiteral("cm\u00dcoa"), QStringLiteral("&Xo\u00b8"));
    m_cmdGhi = Controls::button(this, QStringLiteral("cmdGhi"), QStringLiteral("&Ghi"));
    m_cmDDong = Controls::button(this, QStringLiteral("cmDDong"), QStringLiteral("\u00a7\u00e3&ng"));
    for (QPushButton *button : {m_cmdAddnew, m_cmdXoa, m_cmdGhi, m_cmDDong}) {
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);

    int width = 0;
    for (const GridColumn &column : m_grid->columns()) {
        width += column.width;
    }
    CatalogueLayout::fit(this, QSize(qMax(width + 110, 560), 460));
    // The save button has the focus when the window opens; the search box where there is one.
    setTabOrder(m_cmdGhi, m_cmdAddnew);
    setTabOrder(m_cmdAddnew, m_cmdXoa);
    setTabOrder(m_cmdXoa, m_cmDDong);
    setTabOrder(m_cmDDong, m_grid);
    setFocusProxy(m_txtMa ? static_cast<QWidget *>(m_txtMa) : m_cmdGhi);

    m_grid->setFetchCallback([this](int bookmark, int column) {
        QVariant value;
        controller().UbcFetch(bookmark, column, value);
        return value;
    });
    m_grid->setRowStyleCallback([](int bookmark, int, RowStyle &style) { SetGridRowColor(bookmark, style); });
    connect(m_grid, &DataGrid::changed, this, [this] { controller().DataChange(); });
    connect(m_grid, &DataGrid::rowAdded, this, [this] { controller().DataAddNew(); });
    connect(m_cmdExportExcel2, &QToolButton::clicked, this, [this] { Grid2EXCEL(*m_grid); });
    connect(m_cmdAddnew, &QPushButton::clicked, this, [this] { controller().AddNew(); });
    connect(m_cmdXoa, &QPushButton::clicked, this, [this] { controller().Delete(); });
    connect(m_cmdGhi, &QPushButton::clicked, this, [this] { controller().Save(); });
    connect(m_cmDDong, &QPushButton::clicked, this, [this] { closeButton(); });
    if (m_cmdIn) {
        connect(m_cmdIn, &QPushButton::clicked, this, [this] { controller().InAsEXCEL(); });
    }
    if (m_cmdImport) {
        connect(m_cmdImport, &QPushButton::clicked, this, [this] { controller().importOnline(); });
    }
    if (m_cmdSelect) {
        connect(m_cmdSelect, &QPushButton::clicked, this, [this] { controller().SelectDanhMuc(); });
    }
    if (m_chkHienThiAll) {
        connect(m_chkHienThiAll, &QCheckBox::clicked, this, [this] { controller().chkCheckAllClick(); });
    }
    if (catalogue.finder == ReferenceFinder::CodeAndName) {
        connect(m_txtMa, &QLineEdit::textChanged, this, [this] { controller().Find(); });
        connect(m_txtTen, &QLineEdit::textChanged, this, [this] { controller().Find(); });
        connect(m_cmdFind, &QPushButton::clicked, this, [this] { controller().FindAll(); });
    } else if (catalogue.finder == ReferenceFinder::EnterpriseCode) {
        // Typing a name searches nothing until the find button is pressed.
        connect(m_txtMa, &QLineEdit::textChanged, this, [this] { controller().Find(); });
        connect(m_cmdFind, &QPushButton::clicked, this, [this] { controller().FindTen(); });
    }
}

ReferenceCatalogueWindow::~ReferenceCatalogueWindow() = default;

void ReferenceCatalogueWindow::openForChoice(const QString &key)
{
    controller().Key_SelectDM = key;
    if (isLoaded() && isVisible()) {
        // Already open (from the menu, say): it cannot become modal now, so it comes forward
        // ready for this choice; the choice still arrives through the key's receiver.
        if (m_cmdSelect) {
            m_cmdSelect->setEnabled(m_catalogue.choiceKey(key) != nullptr);
        }
        showForm();
        return;
    }
    showModal();
}

void ReferenceCatalogueWindow::resetControls(bool choiceAllowed)
{
    // A window loads as it was designed; nothing typed at an earlier opening starts a search.
    for (QLineEdit *box : {m_txtMa, m_txtTen}) {
        if (box) {
            const QSignalBlocker blocker(box);
            box->clear();
        }
    }
    if (m_chkHienThiAll) {
        m_chkHienThiAll->setChecked(false);
    }
    if (m_cmdSelect) {
        m_cmdSelect->setEnabled(choiceAllowed);
    }
}

void ReferenceCatalogueWindow::loadForm()
{
    controller().LoadForm();
}

void ReferenceCatalogueWindow::activateForm()
{
    controller().InitForm();
}

bool ReferenceCatalogueWindow::queryUnload()
{
    return controller().CloseForm();
}

void ReferenceCatalogueWindow::keyDown(QKeyEvent *event)
{
    const int key = event->key();
    ShowHelpTopic(this, key == Qt::Key_F1 ? 112 : 0, CatalogueHelp::referenceTopic());
    if (m_catalogue.chooseIsDefault && m_cmdSelect && m_cmdSelect->isEnabled() && !m_grid->isEditing()
        && (key == Qt::Key_Return || key == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
        event->accept();
        m_cmdSelect->click();
    }
}

void ReferenceCatalogueWindow::closeButton()
{
    if (controller().CloseForm()) {
        close();
    }
}
