#include "GoodsCatalogueWindow.h"

#include "CatalogueLayout.h"
#include "common/GridExport.h"

#include "GoodsCatalogueController.h"
#include "GoodsHooks.h"
#include "common/Function.h"
#include "common/Global.h"
#include "common/Grid2EXCEL.h"
#include "platform/forms/ComboList.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DateInput.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridDelegate.h"
#include "platform/widgets/VnText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The unit column of the item grid.
constexpr int unitColumn = 3;

using GridExport::exportButton;

DataGrid *makeGrid(QWidget *parent, const QString &name, const QList<GridColumn> &columns)
{
    auto *grid = new DataGrid(parent);
    grid->setObjectName(name);
    grid->setColumns(columns);
    grid->setRowStyleCallback([](int bookmark, int, RowStyle &style) { SetGridRowColor(bookmark, style); });
    return grid;
}

// A state box as wide as its longest choice.
ComboList *makeCombo(QWidget *parent, const QString &name)
{
    auto *combo = new ComboList(parent);
    combo->setObjectName(name);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return combo;
}

GridColumn numberColumn(const QWidget *widget)
{
    return GridColumn{.caption = QStringLiteral("STT"),
                      .width = CatalogueLayout::rowNumberWidth(widget, 40),
                      .readOnly = true};
}

GridColumn textColumn(const QString &caption, const QString &field, int width, bool readOnly = false)
{
    return GridColumn{.caption = caption, .dataField = field, .width = width, .readOnly = readOnly};
}

// The item columns after the code: name, unit, HS code, English name (raw materials) and rates.
QList<GridColumn> itemColumns(const GoodsCatalogue &c, bool readOnly, bool unitBound)
{
    QList<GridColumn> columns{
        textColumn(c.codeCaption, c.codeField, 100, readOnly),
        textColumn(c.nameCaption, c.nameField, 240, readOnly),
    };
    GridColumn unit{.caption = QStringLiteral("§¬n vÞ tÝnh"), .width = 90, .readOnly = readOnly};
    if (unitBound) {
        unit.dataField = QStringLiteral("Ma_DVT");
        unit.editor = GridColumn::Editor::ValueList;
    }
    columns << unit << textColumn(QStringLiteral("M· HS"), QStringLiteral("Ma_HS"), 80, readOnly);
    if (!c.englishField.isEmpty()) {
        columns << textColumn(QStringLiteral("Tªn tiÕng Anh"), c.englishField, 160, readOnly);
    }
    columns << textColumn(QStringLiteral("ThuÕ suÊt"), QStringLiteral("TS"), 70, readOnly)
            << textColumn(QStringLiteral("VAT"), QStringLiteral("vat"), 60, readOnly)
            << textColumn(QStringLiteral("Thu kh¸c"), QStringLiteral("thukhac"), 70, readOnly);
    return columns;
}

// The unit list of the item grid shows each unit's code after its name.
class UnitListDelegate : public GridDelegate
{
public:
    using GridDelegate::GridDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        QWidget *editor = GridDelegate::createEditor(parent, option, index);
        auto *combo = qobject_cast<QComboBox *>(editor);
        auto *units = combo ? qobject_cast<QStandardItemModel *>(combo->model()) : nullptr;
        if (!units) {
            return editor;
        }
        units->setColumnCount(2);
        const QFontMetrics metrics(combo->font());
        int widest = 0;
        for (int row = 0; row < units->rowCount(); ++row) {
            const QString code = VnText::toScreen(units->item(row, 0)->data(Qt::UserRole).toString());
            auto *item = new QStandardItem(code);
            item->setEditable(false);
            units->setItem(row, 1, item);
            widest = std::max(widest, metrics.horizontalAdvance(units->item(row, 0)->text())
                                          + metrics.horizontalAdvance(code));
        }
        auto *list = new QTreeView(combo);
        list->setHeaderHidden(true);
        list->setRootIsDecorated(false);
        list->setAllColumnsShowFocus(true);
        combo->setView(list);
        list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
        list->setMinimumWidth(widest + 4 * metrics.averageCharWidth()
                              + list->verticalScrollBar()->sizeHint().width());
        return editor;
    }
};

QHBoxLayout *row(std::initializer_list<QWidget *> widgets, bool stretch = true)
{
    auto *layout = new QHBoxLayout;
    for (QWidget *w : widgets) {
        layout->addWidget(w);
    }
    if (stretch) {
        layout->addStretch();
    }
    return layout;
}

} // namespace

GoodsCatalogueWindow::GoodsCatalogueWindow(const GoodsCatalogue &catalogue, ControllerAccess access,
                                           QWidget *parent)
    : FormBase(parent)
    , m_catalogue(catalogue)
    , m_controller(std::move(access))
{
    setMdiChild(true);
    setKeyPreview(true);
    VnText::setWindowTitle(this, catalogue.windowCaption);

    m_officeCode = Controls::lineEdit(this, QStringLiteral("txtMa_HQ"));
    m_officeName = Controls::lineEdit(this, QStringLiteral("txtTenDVHQ"));
    m_officeCode->setReadOnly(true);
    m_officeName->setReadOnly(true);
    m_close = Controls::button(this, QStringLiteral("cmDDong"), QStringLiteral("§ã&ng"));

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(catalogue.tabControl);
    m_tabs->addTab(buildItemTab(), VnText::toScreen(catalogue.firstTabCaption));
    m_tabs->addTab(buildDeclarationTab(), VnText::toScreen(QStringLiteral("Qu¸ tr×nh khai b¸o")));
    if (catalogue.rawMaterials) {
        m_tabs->addTab(buildMaterialTab(), VnText::toScreen(QStringLiteral("NPL->S¶n phÈm")));
    }
    m_tabs->addTab(buildLookupTab(), VnText::toScreen(catalogue.lookupTabCaption));
    m_tabs->addTab(buildShownTab(), VnText::toScreen(catalogue.shownTabCaption));

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(
        row({Controls::label(this, QStringLiteral("§¬n vÞ H¶i quan:")), m_officeCode, m_officeName}));
    layout->addWidget(m_tabs, 1);
    auto *note
        = Controls::label(this, catalogue.noteCaption + QStringLiteral(" &  '  ,  \"  #  %  $  @  ?  <  >"));
    auto *bottom = row({note, Controls::label(this, QStringLiteral("..."))});
    bottom->addWidget(m_close);
    layout->addLayout(bottom);
    CatalogueLayout::fit(this, QSize(900, 600));

    connect(m_close, &QPushButton::clicked, this, [this] { controller().CloseForm(); });
}

GoodsCatalogueWindow::~GoodsCatalogueWindow() = default;

QWidget *GoodsCatalogueWindow::buildItemTab()
{
    const GoodsCatalogue &c = m_catalogue;
    auto *tab = new QWidget(this);
    m_stateCombo = makeCombo(tab, c.stateCombo);
    auto *keep = Controls::checkBox(
        tab, c.rawMaterials ? QStringLiteral("chkSaveTrangThaiNPL") : QStringLiteral("chkSaveTrangThai"),
        QStringLiteral("L­u l¹i tr¹ng th¸i"));
    QList<GridColumn> columns{numberColumn(tab)};
    columns << itemColumns(c, false, true);
    m_itemGrid = makeGrid(tab, c.firstTabName, columns);
    m_itemGrid->setAllowDelete(false);
    m_itemGrid->setItemDelegateForColumn(unitColumn, new UnitListDelegate(m_itemGrid));
    m_save = Controls::button(tab, c.saveButton, c.saveCaption);
    m_delete = Controls::button(tab, c.deleteButton, c.deleteCaption);
    m_import = Controls::button(tab, QStringLiteral("cmdImportExcel"), QStringLiteral("&NhËp tõ Excel"));
    m_print = Controls::button(tab, QStringLiteral("cmdIn"), c.printCaption);
    m_history = Controls::button(tab, c.historyButton, c.historyCaption);
    m_excel = Controls::button(tab, c.excelButton, QStringLiteral("=>&Excel"));
    m_extended
        = Controls::checkBox(tab, QStringLiteral("chkIsNhapMoRong"), QStringLiteral("NhËp phÇn më réng"));
    m_save->setEnabled(false);
    m_delete->setEnabled(false);
    m_import->setEnabled(false);
    m_print->setEnabled(false);

    auto *frame = new QGroupBox(tab);
    VnText::setText(frame, c.gridFrameCaption);
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(exportButton(frame, QStringLiteral("cmdExportExcel2"), m_itemGrid), 0,
                           Qt::AlignLeft);
    frameLayout->addWidget(m_itemGrid, 1);

    auto *layout = new QVBoxLayout(tab);
    layout->addLayout(row({Controls::label(tab, QStringLiteral("Tr¹ng th¸i ")), m_stateCombo, keep}));
    layout->addWidget(frame, 1);
    auto *buttons = row({m_save, m_delete, m_import, m_print, m_history, m_excel});
    if (c.rawMaterials) {
        m_rewrite
            = Controls::button(tab, QStringLiteral("cmdSuaNPL"), QStringLiteral("Söa NPL tõ file Excel"));
        buttons->insertWidget(buttons->count() - 1, m_rewrite);
    }
    buttons->addWidget(m_extended);
    layout->addLayout(buttons);

    m_itemGrid->setFetchCallback([this](int bookmark, int column) {
        QVariant value;
        controller().UbcFetch(bookmark, column, value);
        return value;
    });
    m_itemGrid->setBeforeRowChange([this](int, int) { return controller().beforeRowColChange(); });
    m_itemGrid->setBeforeColumnChange([this](int, int) { return controller().beforeRowColChange(); });
    m_itemGrid->setDataErrorCallback(
        [this](int column, const Error &error) { return controller().gridError(column, error.number()); });
    connect(m_itemGrid, &DataGrid::rowAdded, this, [this] { controller().AddNew(); });
    connect(m_itemGrid, &DataGrid::cellEdited, this,
            [this](int, int column) { controller().cellChanged(column); });
    connect(m_itemGrid, &DataGrid::afterRowColumnChange, this, [this] { controller().rememberHs(); });
    connect(m_itemGrid, &DataGrid::keyPressed, this, [this](QKeyEvent *event) { itemGridKey(event); });
    m_itemGrid->installEventFilter(this);
    connect(m_stateCombo, &ComboList::clicked, this, [this] { controller().TrangThaiChanged(); });
    connect(m_save, &QPushButton::clicked, this, [this] { controller().save(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { controller().deleteOne(); });
    connect(m_excel, &QPushButton::clicked, this, [this] { controller().listToWorkbook(); });
    connect(m_history, &QPushButton::clicked, this, [this] { controller().history(); });
    const bool raw = c.rawMaterials;
    connect(m_import, &QPushButton::clicked, this, [raw] {
        if (const auto &open = GoodsHooks::of(raw).openWorkbookImport) {
            SetMouseWait();
            open();
        }
    });
    connect(m_print, &QPushButton::clicked, this, [raw] {
        if (const auto &print = GoodsHooks::of(raw).printApproved) {
            print();
        }
    });
    if (m_rewrite) {
        connect(m_rewrite, &QPushButton::clicked, this, [] {
            if (const auto &open = GoodsHooks::of(true).openRewriteFromWorkbook) {
                open();
            }
        });
    }
    return tab;
}

QWidget *GoodsCatalogueWindow::buildDeclarationTab()
{
    auto *tab = new QWidget(this);
    m_declStateCombo = makeCombo(tab, QStringLiteral("cboTrangThaiKB"));
    auto *keep
        = Controls::checkBox(tab, QStringLiteral("chkSaveTrangThaiKB"), QStringLiteral("L­u l¹i tr¹ng th¸i"));
    m_declGrid = makeGrid(tab, QStringLiteral("grdKhaiBaoList"),
                          {GridColumn{.caption = QStringLiteral("Ngµy khai b¸o"),
                                      .dataField = QStringLiteral("NgayKB"),
                                      .width = 100,
                                      .format = QStringLiteral("dd/mm/yyyy")},
                           textColumn(QStringLiteral("Sè tiÕp nhËn"), QStringLiteral("SoTN"), 100),
                           GridColumn{.caption = QStringLiteral("Ngµy tiÕp nhËn"),
                                      .dataField = QStringLiteral("NgayTN"),
                                      .width = 100,
                                      .format = QStringLiteral("dd/mm/yyyy")},
                           GridColumn{.caption = QStringLiteral("Tr¹ng th¸i"),
                                      .dataField = QStringLiteral("TrangThai"),
                                      .width = 160,
                                      .editor = GridColumn::Editor::ValueList,
                                      .valueItems = {{0, QStringLiteral("Ch­a khai b¸o")},
                                                     {1, QStringLiteral("§· khai b¸o,ch­a duyÖt")},
                                                     {2, QStringLiteral("§· duyÖt")}}},
                           textColumn(QStringLiteral("Ghi chó"), QStringLiteral("GhiChu"), 240)});
    m_declGrid->setAllowUpdate(false);
    m_listDetail = Controls::button(tab, QStringLiteral("cmdXemChiTiet"), QStringLiteral("Xem chi &tiÕt"));
    m_newList = Controls::button(tab, QStringLiteral("cmdKhaiBaoMoi"), QStringLiteral("&Khai b¸o míi"));
    m_replies = Controls::button(tab, QStringLiteral("cmdLayPhanHoiChoDS"),
                                 QStringLiteral("LÊy ph¶n håi cho danh s¸ch lÇn khai b¸o"));
    auto *frame = new QGroupBox(tab);
    VnText::setText(frame, QStringLiteral("Danh s¸ch c¸c lÇn khai b¸o"));
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(exportButton(frame, QStringLiteral("cmdExportExcel1"), m_declGrid), 0,
                           Qt::AlignLeft);
    frameLayout->addWidget(m_declGrid, 1);
    auto *layout = new QVBoxLayout(tab);
    layout->addLayout(row({Controls::label(tab, QStringLiteral("Tr¹ng th¸i ")), m_declStateCombo, keep}));
    layout->addWidget(frame, 1);
    layout->addLayout(row({m_listDetail, m_newList, m_replies}));

    const bool raw = m_catalogue.rawMaterials;
    connect(m_declStateCombo, &ComboList::clicked, this, [this] { controller().TrangThaiKBChanged(); });
    connect(m_declGrid, &DataGrid::rowActivated, this, [this] { controller().declarationListSelected(); });
    connect(m_listDetail, &QPushButton::clicked, this, [this] { controller().declarationListSelected(); });
    connect(m_newList, &QPushButton::clicked, this, [raw] {
        if (const auto &open = GoodsHooks::of(raw).openDeclarationList) {
            SetMouseWait();
            open(0);
        }
    });
    connect(m_replies, &QPushButton::clicked, this, [raw] {
        if (const auto &open = GoodsHooks::of(raw).openDeclarationManagement) {
            open();
        }
    });
    return tab;
}

QWidget *GoodsCatalogueWindow::buildMaterialTab()
{
    auto *tab = new QWidget(this);
    m_materialCombo = makeCombo(tab, QStringLiteral("cmbNPL"));
    m_materialCombo->setEditable(true);
    m_productGrid
        = makeGrid(tab, QStringLiteral("grdSP"),
                   {numberColumn(tab), textColumn(QStringLiteral("M· SP"), QStringLiteral("Ma_SP"), 100),
                    textColumn(QStringLiteral("Tªn SP"), QStringLiteral("Ten_SP"), 220),
                    textColumn(QStringLiteral("§¬n vÞ tÝnh SP"), QStringLiteral("Ten_DVT"), 90),
                    textColumn(QStringLiteral("§Þnh møc"), QStringLiteral("DM_SD"), 80),
                    textColumn(QStringLiteral("TØ lÖ HH"), QStringLiteral("TL_HH"), 80),
                    textColumn(QStringLiteral("§Þnh møc chung"), QStringLiteral("DM_Chung"), 100)});
    m_productGrid->setAllowUpdate(false);
    m_productGrid->setFetchCallback([](int bookmark, int column) {
        return column == 0 && bookmark > 0 ? QVariant(bookmark) : QVariant();
    });
    auto *print = Controls::button(tab, QStringLiteral("cmdInSP"), QStringLiteral("In"));
    auto *frame = new QGroupBox(tab);
    VnText::setText(frame, QStringLiteral("Danh s¸ch s¶n phÈm"));
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(exportButton(frame, QStringLiteral("cmdExportExcel0"), m_productGrid), 0,
                           Qt::AlignLeft);
    frameLayout->addWidget(m_productGrid, 1);
    auto *layout = new QVBoxLayout(tab);
    // The box shows the chosen code; its name stands beside it.
    m_materialName = Controls::label(tab, QString(), QStringLiteral("lblTenNPL"));
    m_materialName->setMinimumWidth(240);
    layout->addLayout(
        row({Controls::label(tab, QStringLiteral("Nguyªn phô liÖu")), m_materialCombo, m_materialName,
             Controls::label(tab, QStringLiteral("Theo dâi NPL thuéc nh÷ng SP nµo"))}));
    layout->addWidget(frame, 1);
    layout->addLayout(row({print}));
    connect(m_materialCombo, &ComboList::clicked, this, [this] { controller().loadProductsByMaterial(); });
    connect(m_materialCombo, &ComboList::changed, this,
            [this] { VnText::setText(m_materialName, m_materialCombo->columnText(1)); });
    connect(print, &QPushButton::clicked, this, [this] { controller().productsOfMaterialToWorkbook(); });
    return tab;
}

QWidget *GoodsCatalogueWindow::buildLookupTab()
{
    const GoodsCatalogue &c = m_catalogue;
    auto *tab = new QWidget(this);
    m_lookupCode = Controls::lineEdit(tab, c.lookupCodeBox);
    m_lookupName = Controls::lineEdit(tab, c.lookupNameBox);
    m_lookupReceipt = Controls::lineEdit(tab, QStringLiteral("txtSOTN"));
    m_lookupDate = new DateInput(tab);
    m_lookupDate->setObjectName(QStringLiteral("txtNgayTN"));
    m_lookupStateCombo = makeCombo(tab, QStringLiteral("cboTrangThaiKBTraCuu"));
    m_findLookup = Controls::button(tab, QStringLiteral("cmdTim"), QStringLiteral("&T×m kiÕm"));
    m_lookupList = Controls::button(tab, QStringLiteral("cmdLanKhaiBaoTraCuu"),
                                    c.rawMaterials ? QStringLiteral("&Xem chi &tiÕt lÇn khai b¸o")
                                                   : QStringLiteral("Xem chi tiÕt lÇn khai b¸o &s¶n phÈm"));
    m_lookupExcel = Controls::button(tab, QStringLiteral("cmdTraCuuExcel"), QStringLiteral("=>&Excel"));
    QList<GridColumn> columns{numberColumn(tab), textColumn(c.codeCaption, c.codeField, 100),
                              textColumn(c.nameCaption, c.nameField, 220),
                              GridColumn{.caption = QStringLiteral("§¬n vÞ tÝnh"), .width = 90}};
    const QString suffix = c.rawMaterials ? QString() : QStringLiteral(" SP");
    columns << textColumn(QStringLiteral("Sè TN") + suffix, QStringLiteral("SoTN"), 80)
            << GridColumn{.caption = QStringLiteral("Ngµy TN") + suffix,
                          .dataField = QStringLiteral("NgayTN"),
                          .width = 90,
                          .format = QStringLiteral("dd/mm/yyyy")}
            << GridColumn{.caption = QStringLiteral("TrangThai") + suffix, .width = 120};
    if (c.rawMaterials) {
        columns << textColumn(QStringLiteral("M· HS"), QStringLiteral("Ma_HS"), 80)
                << textColumn(QStringLiteral("Tªn tiÕng Anh"), QStringLiteral("TEN_NPL_E"), 160);
    } else {
        columns << textColumn(QStringLiteral("Sè TN §M"), QStringLiteral("SOTNDM"), 80)
                << GridColumn{.caption = QStringLiteral("Ngµy TN §M"),
                              .dataField = QStringLiteral("NgayTNDM"),
                              .width = 90,
                              .format = QStringLiteral("dd/mm/yyyy")}
                << GridColumn{.caption = QStringLiteral("Tr¹ng th¸i §M"), .width = 120}
                << textColumn(QStringLiteral("M· HS"), QStringLiteral("Ma_HS"), 80);
    }
    columns << textColumn(QStringLiteral("ThuÕ suÊt"), QStringLiteral("TS"), 70)
            << textColumn(QStringLiteral("VAT"), QStringLiteral("vat"), 60)
            << textColumn(QStringLiteral("Thu kh¸c"), QStringLiteral("thukhac"), 70);
    m_lookupGrid = makeGrid(tab, QStringLiteral("grdData"), columns);
    m_lookupGrid->setAllowUpdate(false);
    m_lookupGrid->setFetchCallback([this](int bookmark, int column) {
        QVariant value;
        controller().UbcFetchTraCuu(bookmark, column, value);
        return value;
    });
    auto *frame = new QGroupBox(tab);
    VnText::setText(frame, c.rawMaterials ? QStringLiteral("Danh s¸ch nguyªn phô liÖu")
                                          : QStringLiteral("Danh s¸ch s¶n phÈm"));
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(
        exportButton(frame,
                     c.rawMaterials ? QStringLiteral("cmdExportExcel01") : QStringLiteral("cmdExportExcel0"),
                     m_lookupGrid),
        0, Qt::AlignLeft);
    frameLayout->addWidget(m_lookupGrid, 1);
    auto *layout = new QVBoxLayout(tab);
    layout->addLayout(
        row({Controls::label(tab, c.rawMaterials ? QStringLiteral("M· NPL:") : QStringLiteral("M· SP:")),
             m_lookupCode,
             Controls::label(tab, c.rawMaterials ? QStringLiteral("Tªn NPL:") : QStringLiteral("Tªn SP:")),
             m_lookupName}));
    layout->addLayout(
        row({Controls::label(tab, QStringLiteral("Sè TN:")), m_lookupReceipt,
             Controls::label(tab, QStringLiteral("Ngµy TN:")), m_lookupDate, m_lookupStateCombo}));
    auto *buttons = row({m_findLookup, m_lookupList});
    if (c.isProduct()) {
        m_lookupNormList = Controls::button(tab, QStringLiteral("cmdLanKhaiBaoTraCuuDM"),
                                            QStringLiteral("Xem chi &tiÕt lÇn khai b¸o ®Þnh &møc"));
        buttons->insertWidget(2, m_lookupNormList);
        connect(m_lookupNormList, &QPushButton::clicked, this,
                [this] { controller().lookupNormListSelected(); });
    }
    buttons->addWidget(m_lookupExcel);
    layout->addLayout(buttons);
    layout->addWidget(frame, 1);

    for (QLineEdit *box : {m_lookupCode, m_lookupName, m_lookupReceipt}) {
        connect(box, &QLineEdit::textChanged, this, [this] { controller().lookup(); });
    }
    connect(m_lookupDate, &DateInput::changed, this, [this] { controller().lookup(); });
    connect(m_lookupStateCombo, &ComboList::clicked, this, [this] { controller().lookup(); });
    connect(m_findLookup, &QPushButton::clicked, this, [this] { controller().lookup(); });
    connect(m_lookupGrid, &DataGrid::rowActivated, this, [this] { controller().lookupListSelected(); });
    connect(m_lookupList, &QPushButton::clicked, this, [this] { controller().lookupListSelected(); });
    connect(m_lookupExcel, &QPushButton::clicked, this, [this] { controller().lookupToWorkbook(); });
    return tab;
}

QWidget *GoodsCatalogueWindow::buildShownTab()
{
    const GoodsCatalogue &c = m_catalogue;
    auto *tab = new QWidget(this);
    m_shownCode = Controls::lineEdit(tab, c.shownCodeBox);
    m_shownName = Controls::lineEdit(tab, c.shownNameBox);
    m_shownStateCombo = makeCombo(tab, c.shownCombo);
    auto *search = Controls::button(tab, QStringLiteral("cmdTim1"), QStringLiteral("&T×m kiÕm"));
    m_updateShown
        = Controls::button(tab, QStringLiteral("cmdUpdateHienthi"), QStringLiteral("&CËp nhËt hiÓn thÞ"));
    m_updateShown->setEnabled(false);
    m_checkAll = Controls::checkBox(tab, QStringLiteral("chkALL"), QStringLiteral("Chän tÊt c¶"));
    // Only the shown flag is edited here: codes, names and units go through the item tab's checks.
    QList<GridColumn> columns{numberColumn(tab), GridColumn{.caption = QStringLiteral("HiÓn thÞ"),
                                                            .dataField = QStringLiteral("IS_HIENTHI"),
                                                            .width = 60,
                                                            .editor = GridColumn::Editor::CheckBox}};
    columns << itemColumns(c, true, false);
    m_shownGrid = makeGrid(tab, c.shownGrid, columns);
    m_shownGrid->setFetchCallback([this](int bookmark, int column) {
        QVariant value;
        controller().UbcFetchSD(bookmark, column, value);
        return value;
    });
    auto *frame = new QGroupBox(tab);
    VnText::setText(frame, c.rawMaterials ? QStringLiteral("Danh s¸ch nguyªn phô liÖu   ")
                                          : QStringLiteral("Danh s¸ch s¶n phÈm  "));
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->addLayout(row({m_checkAll, exportButton(frame, QStringLiteral("Command1"), m_shownGrid)}));
    frameLayout->addWidget(m_shownGrid, 1);
    auto *layout = new QVBoxLayout(tab);
    layout->addWidget(Controls::label(tab, c.rawMaterials ? QStringLiteral("Nguyªn phô liÖu")
                                                          : QStringLiteral("S¶n phÈm")));
    layout->addWidget(Controls::label(tab, c.shownTabNote));
    layout->addLayout(
        row({Controls::label(tab, c.rawMaterials ? QStringLiteral("M· NPL:") : QStringLiteral("M· SP:")),
             m_shownCode,
             Controls::label(tab, c.rawMaterials ? QStringLiteral("Tªn NPL:") : QStringLiteral("Tªn SP:")),
             m_shownName, m_shownStateCombo, search, m_updateShown}));
    layout->addWidget(frame, 1);

    connect(m_shownCode, &QLineEdit::textChanged, this, [this] { controller().shownFilterChanged(); });
    connect(m_shownName, &QLineEdit::textChanged, this, [this] { controller().shownFilterChanged(); });
    connect(m_shownStateCombo, &ComboList::clicked, this, [this] { controller().shownFilterChanged(); });
    connect(search, &QPushButton::clicked, this, [this] { controller().shownFilterChanged(); });
    connect(m_shownGrid, &DataGrid::changed, this, [this] { controller().shownChanged(); });
    connect(m_checkAll, &QCheckBox::clicked, this,
            [this](bool ticked) { controller().CheckAll(ticked ? -1 : 0); });
    connect(m_updateShown, &QPushButton::clicked, this, [this] { controller().saveShown(); });
    return tab;
}

void GoodsCatalogueWindow::applyHooks()
{
    const GoodsHooks &hooks = GoodsHooks::of(m_catalogue.rawMaterials);
    m_newList->setEnabled(bool(hooks.openDeclarationList));
    m_listDetail->setEnabled(bool(hooks.openDeclarationList));
    m_lookupList->setEnabled(bool(hooks.openDeclarationList));
    if (m_lookupNormList) {
        m_lookupNormList->setEnabled(bool(hooks.openNormList));
    }
    m_replies->setEnabled(bool(hooks.openDeclarationManagement));
    m_history->setEnabled(bool(hooks.openHistory));
    if (m_rewrite) {
        m_rewrite->setEnabled(bool(hooks.openRewriteFromWorkbook));
    }
}

void GoodsCatalogueWindow::loadForm()
{
    applyHooks();
    controller().LoadForm();
}

void GoodsCatalogueWindow::activateForm()
{
    controller().InitForm();
}

bool GoodsCatalogueWindow::queryUnload()
{
    m_itemGrid->commitPendingEdit();
    return controller().queryClose();
}

void GoodsCatalogueWindow::unloadForm()
{
    controller().unloaded();
}

void GoodsCatalogueWindow::keyDown(QKeyEvent *event)
{
    if (event->key() != Qt::Key_F1) {
        return;
    }
    if (m_tabs->currentIndex() == 0) {
        ShowHelpTopic(this, 112, m_catalogue.helpTopic);
    } else if (m_tabs->currentIndex() == 1) {
        ShowHelpTopic(
            this, 112,
            m_catalogue.helpTopic
                + (m_catalogue.rawMaterials ? QStringLiteral("#KhaiBaoNPL") : QStringLiteral("#KhaiBaoSP")));
    }
}

bool GoodsCatalogueWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_itemGrid && event->type() == QEvent::FocusIn) {
        controller().gridGotFocus();
    }
    return FormBase::eventFilter(watched, event);
}

void GoodsCatalogueWindow::itemGridKey(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_F5:
        event->accept();
        controller().openFindBox();
        return;
    case Qt::Key_F6:
        event->accept();
        controller().copyItem();
        return;
    case Qt::Key_F8:
        event->accept();
        // Only where the delete button allows it.
        if (m_delete->isEnabled()) {
            controller().deleteOne();
        }
        return;
    case Qt::Key_F11:
        event->accept();
        controller().deleteAll();
        return;
    case Qt::Key_Tab: {
        // The value typed into a new row's cell adds the row under the editor, which loses the
        // grid's own step to the next cell: the step is taken here, after the value is in.
        const int column = m_itemGrid->currentColumn();
        if (!m_itemGrid->isEditing() || event->modifiers() != Qt::NoModifier
            || column + 1 >= m_itemGrid->columnCount()) {
            return;
        }
        event->accept();
        if (m_itemGrid->commitPendingEdit()) {
            m_itemGrid->setCurrentColumn(column + 1);
        }
        return;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        const int last = m_extended->isChecked() ? m_catalogue.lastEntryColumnExtended : 4;
        if (m_itemGrid->currentColumn() != last) {
            return;
        }
        event->accept();
        if (!m_itemGrid->commitPendingEdit()) {
            return;
        }
        m_itemGrid->setCurrentColumn(0);
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QCoreApplication::sendEvent(m_itemGrid, &down);
        return;
    }
    default:
        return;
    }
}
