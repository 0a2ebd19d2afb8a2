#include "frmDinhMuc.h"

#include "CatalogueLayout.h"
#include "GoodsFindBox.h"
#include "common/Function.h"
#include "common/Global.h"
#include "common/Grid2EXCEL.h"
#include "common/GridExport.h"
#include "frmNPLFind.h"
#include "platform/forms/ComboList.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DateInput.h"
#include "platform/forms/NumberInput.h"
#include "platform/forms/WindowCatalog.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The norm declaration history, shown by cmdQtKhaiBao.
const QString historyWindow = QStringLiteral("frmQuaTrinhKBDM");

constexpr int codeColumn = 1;
constexpr int unitColumn = 3;

QList<GridColumn> lineColumns(const QWidget *widget)
{
    return {
        GridColumn{.caption = QStringLiteral("STT"), .width = CatalogueLayout::rowNumberWidth(widget, 40),
                   .readOnly = true},
        GridColumn{.caption = QStringLiteral("M· NPL"), .dataField = QStringLiteral("MA_NPL"), .width = 100,
                   .editor = GridColumn::Editor::ValueList, .translate = false},
        GridColumn{.caption = QStringLiteral("Tªn NPL"), .dataField = QStringLiteral("TEN_NPL"), .width = 220},
        GridColumn{.caption = QStringLiteral("§¬n vÞ tÝnh"), .dataField = QStringLiteral("Ma_DVT"), .width = 90,
                   .editor = GridColumn::Editor::ValueList},
        GridColumn{.caption = QStringLiteral("§Þnh møc"), .dataField = QStringLiteral("DM_SD"), .width = 90},
        GridColumn{.caption = QStringLiteral("TØ lÖ HH"), .dataField = QStringLiteral("TL_HH"), .width = 70},
        GridColumn{.caption = QStringLiteral("§M chung"), .dataField = QStringLiteral("DM_Chung"), .width = 90},
        GridColumn{.caption = QStringLiteral("Ghi chó"), .dataField = QStringLiteral("GHI_CHU"), .width = 160},
    };
}

DataGrid *lineGrid(QWidget *parent, const QString &name)
{
    auto *grid = new DataGrid(parent);
    grid->setObjectName(name);
    grid->setColumns(lineColumns(parent));
    grid->setRowStyleCallback([](int bookmark, int, RowStyle &style) { SetGridRowColor(bookmark, style); });
    return grid;
}

using GridExport::exportButton;

const QString keepNormTip = QStringLiteral("Cè ®Þnh cét ®Þnh møc khi nhËp ®Þnh møc chung sÏ tÝnh ra tØ lÖ hao hôt");
const QString keepLossTip = QStringLiteral("Cè ®Þnh cét tØ lÖ hao hôt khi nhËp ®Þnh møc chung sÏ tÝnh ra ®Þnh møc");

QHBoxLayout *optionPair(QWidget *parent, const QString &suffix, QRadioButton *&keepNorm, QRadioButton *&keepLoss)
{
    keepNorm = Controls::option(parent, QStringLiteral("optCoDinh1") + suffix, QStringLiteral("Cè ®Þnh"));
    keepLoss = Controls::option(parent, QStringLiteral("optCoDinh2") + suffix, QStringLiteral("Cè ®Þnh"));
    VnText::setToolTip(keepNorm, keepNormTip);
    VnText::setToolTip(keepLoss, keepLossTip);
    auto *group = new QButtonGroup(parent);
    group->addButton(keepNorm);
    group->addButton(keepLoss);
    keepLoss->setChecked(true);
    auto *row = new QHBoxLayout;
    row->addWidget(keepNorm);
    row->addWidget(keepLoss);
    row->addStretch();
    return row;
}

} // namespace

frmDinhMuc::frmDinhMuc(QWidget *parent)
    : FormBase(parent)
{
    setMdiChild(true);
    setKeyPreview(true);
    VnText::setWindowTitle(this, QStringLiteral("§¨ng ký ®Þnh møc thùc tÕ cña s¶n phÈm"));

    // Product choice and header
    auto *frame1 = new QGroupBox(this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    VnText::setText(frame1, QStringLiteral("Chän m· s¶n phÈm ®¨ng ký ®Þnh møc"));
    m_products = new ComboList(frame1);
    m_products->setObjectName(QStringLiteral("cboSPList"));
    m_products->setMinimumWidth(180);
    m_code = Controls::lineEdit(frame1, QStringLiteral("txtMaSP"));
    m_code->setReadOnly(true);
    m_number = new NumberInput(frame1);
    m_number->setObjectName(QStringLiteral("txtSO_DM"));
    m_number->setRange(0, 2147483647.0);
    m_registered = new DateInput(frame1);
    m_registered->setObjectName(QStringLiteral("txtNgay_DK"));
    m_contract = Controls::lineEdit(frame1, QStringLiteral("txt_SO_HD_BAN"));
    m_contract->setMaxLength(50);
    m_contractDate = new DateInput(frame1);
    m_contractDate->setObjectName(QStringLiteral("txt_NGAY_HD_BAN"));
    m_quantity = new NumberInput(frame1);
    m_quantity->setObjectName(QStringLiteral("txt_SOLUONG"));
    m_quantity->setDecimals(4);
    m_size = Controls::lineEdit(frame1, QStringLiteral("txt_CO"));
    m_size->setMaxLength(50);
    m_stateLabel
        = Controls::label(frame1, QStringLiteral("NhËp míi ®Þnh møc"), QStringLiteral("labTrangThai"));
    auto *header = new QGridLayout(frame1);
    header->addWidget(m_products, 0, 0, 1, 2);
    header->addWidget(m_code, 0, 2);
    header->addWidget(Controls::label(frame1, QStringLiteral("Tr¹ng th¸i:"), QStringLiteral("Label2")), 0, 3);
    header->addWidget(m_stateLabel, 0, 4, 1, 3);
    header->addWidget(Controls::label(frame1, QStringLiteral("Sè:"), QStringLiteral("Label1")), 1, 0);
    header->addWidget(m_number, 1, 1);
    header->addWidget(Controls::label(frame1, QStringLiteral("Ngµy §K:"), QStringLiteral("Label3")), 1, 2);
    header->addWidget(m_registered, 1, 3);
    header->addWidget(Controls::label(frame1, QStringLiteral("Sè H§:"), QStringLiteral("Label4")), 1, 4);
    header->addWidget(m_contract, 1, 5);
    header->addWidget(Controls::label(frame1, QStringLiteral("Ngµy ký:"), QStringLiteral("Label5")), 2, 0);
    header->addWidget(m_contractDate, 2, 1);
    header->addWidget(Controls::label(frame1, QStringLiteral("Sè l­îng:"), QStringLiteral("Label6")), 2, 2);
    header->addWidget(m_quantity, 2, 3);
    header->addWidget(Controls::label(frame1, QStringLiteral("Cì:"), QStringLiteral("Label7")), 2, 4);
    header->addWidget(m_size, 2, 5);

    // The two line lists
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    auto *tab0 = new QWidget(m_tabs);
    m_grid = lineGrid(tab0, QStringLiteral("grdNPLDMList"));
    auto *frame2 = new QGroupBox(tab0);
    frame2->setObjectName(QStringLiteral("Frame2"));
    VnText::setText(frame2, QStringLiteral("Danh s¸ch NPL thùc tÕ sö dông cho SP; F5: T×m kiÕm; F6: NhËp nhiÒu m· "
                                           "§M tõ Excel; F8: Xo¸ 1 NPL; F9: chän NPL; F12: NhËp tõ Excel"));
    auto *frame2Layout = new QVBoxLayout(frame2);
    auto *tools0 = optionPair(frame2, {}, m_keepNorm, m_keepLoss);
    tools0->insertWidget(0, exportButton(frame2, QStringLiteral("cmdExportExcel2"), m_grid));
    frame2Layout->addLayout(tools0);
    frame2Layout->addWidget(m_grid, 1);
    (new QVBoxLayout(tab0))->addWidget(frame2);
    VnText::addTab(m_tabs, tab0, QStringLiteral("Danh s¸ch NPL"));

    auto *tab1 = new QWidget(m_tabs);
    m_gridVN = lineGrid(tab1, QStringLiteral("grdNPLDMList_VN"));
    auto *frame3 = new QGroupBox(tab1);
    frame3->setObjectName(QStringLiteral("Frame3"));
    VnText::setText(frame3, QStringLiteral("Danh s¸ch NPL cung øng trong n­íc  (F8:Xo¸ 1 npl trªn danh s¸ch)--- "
                                           "(F9: chän NPL)"));
    auto *frame3Layout = new QVBoxLayout(frame3);
    auto *tools1 = optionPair(frame3, QStringLiteral("_VN"), m_keepNormVN, m_keepLossVN);
    tools1->insertWidget(0, exportButton(frame3, QStringLiteral("cmdExportExcel1"), m_gridVN));
    frame3Layout->addLayout(tools1);
    frame3Layout->addWidget(m_gridVN, 1);
    m_chooseVN
        = Controls::button(frame3, QStringLiteral("cmdChonNPL_VN"), QStringLiteral("Chän NPL cung øng"));
    auto *hint = new QHBoxLayout;
    hint->addWidget(Controls::label(
        frame3, QStringLiteral("ChØ nhËp vµo ®©y danh s¸ch NPL trong n­íc tham gia ®Þnh møc ®Ó in ra"),
        QStringLiteral("Label8")));
    hint->addStretch();
    hint->addWidget(m_chooseVN);
    frame3Layout->addLayout(hint);
    (new QVBoxLayout(tab1))->addWidget(frame3);
    VnText::addTab(m_tabs, tab1, QStringLiteral("Danh s¸ch NPL cung øng trong n­íc"));

    // Commands
    m_domestic = Controls::checkBox(this, QStringLiteral("chkNPL_VN"),
                                    QStringLiteral("NhËp NPL cung øng trong n­íc ®Ó in ra"));
    m_choose = Controls::button(this, QStringLiteral("cmdChonNPL"), QStringLiteral("&Chän NPL"));
    m_save = Controls::button(this, QStringLiteral("cmdGhi"), QStringLiteral("&Ghi"));
    m_delete = Controls::button(this, QStringLiteral("cmdXoa"), QStringLiteral("&Xo¸"));
    m_print = Controls::button(this, QStringLiteral("cmdIn"), QStringLiteral("&In"));
    m_printEnterprise = Controls::button(this, QStringLiteral("cmdInDN"), QStringLiteral("In theo mÉu &DN"));
    m_copy = Controls::button(this, QStringLiteral("cmdCopyDM"), QStringLiteral("ChÐp §&M cña m· kh¸c"));
    m_history
        = Controls::button(this, QStringLiteral("cmdQtKhaiBao"), QStringLiteral("&Qu¸ tr×nh khai b¸o "));
    m_close = Controls::button(this, QStringLiteral("cmDDong"), QStringLiteral("§ã&ng"));
    // Enabled at load when the norm declaration history is in the program.
    m_history->setEnabled(false);
    // The check box has its own row so that every button keeps its whole caption.
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *button : {m_choose, m_save, m_delete, m_print, m_printEnterprise, m_copy, m_history, m_close}) {
        buttons->addWidget(button);
    }

    auto *main = new QVBoxLayout(this);
    main->addWidget(frame1);
    main->addWidget(m_tabs, 1);
    main->addWidget(m_domestic);
    main->addLayout(buttons);
    resize(900, 560);

    // Events go to the controller.
    connect(m_products, QOverload<int>::of(&QComboBox::activated), this, [this] { objForm->SPSelected(); });
    connect(m_products, &ComboList::changed, this, [this] { objForm->ComboSPItemChanged(); });
    connect(m_domestic, &QCheckBox::clicked, this, [this](bool checked) { objForm->domesticSwitched(checked); });
    connect(m_choose, &QPushButton::clicked, this, [this] { objForm->ChonNPL(); });
    connect(m_chooseVN, &QPushButton::clicked, this, [this] { objForm->ChonNPL_VN(); });
    connect(m_save, &QPushButton::clicked, this, [this] { objForm->SaveForm(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { objForm->DeleteForm(); });
    connect(m_print, &QPushButton::clicked, this, [this] { objForm->InDM79(); });
    connect(m_printEnterprise, &QPushButton::clicked, this, [this] { objForm->InDMDN(); });
    connect(m_copy, &QPushButton::clicked, this, [this] { objForm->CopyDM(); });
    connect(m_close, &QPushButton::clicked, this, [this] { objForm->CloseForm(); });
    connect(m_history, &QPushButton::clicked, this, [] {
        if (auto *history = qobject_cast<FormBase *>(WindowCatalog::create(historyWindow))) {
            history->showForm();
        }
    });
    for (QWidget *input : headerInputs()) {
        if (auto *number = qobject_cast<NumberInput *>(input)) {
            connect(number, &NumberInput::changed, this, [this] { objForm->DataChanged(); });
        } else if (auto *date = qobject_cast<DateInput *>(input)) {
            connect(date, &DateInput::changed, this, [this] { objForm->DataChanged(); });
        } else if (auto *text = qobject_cast<QLineEdit *>(input)) {
            connect(text, &QLineEdit::textEdited, this, [this] { objForm->DataChanged(); });
        }
    }
    for (const bool domestic : {false, true}) {
        DataGrid *grid = domestic ? m_gridVN : m_grid;
        grid->setFetchCallback([this, domestic](int bookmark, int column) {
            QVariant value;
            if (domestic) {
                objForm->UbcFetch_VN(bookmark, column, value);
            } else {
                objForm->UbcFetch(bookmark, column, value);
            }
            return value;
        });
        connect(grid, &DataGrid::rowAdded, this, [this, domestic] { objForm->rowAdded(domestic); });
        connect(grid, &DataGrid::cellEdited, this, [this, domestic, grid](int, int column) {
            clsDinhMucForm &c = objForm.get();
            if (column == codeColumn) {
                const QVariant code = grid->columnValue(codeColumn);
                if (domestic) {
                    c.AddNPLByMa_VN(code.toString());
                } else {
                    c.DrdNPL_Close(code);
                }
            }
            if (domestic) {
                c.GrdChanged_VN(column);
            } else {
                c.GrdChanged(column);
            }
        });
        connect(grid, &DataGrid::keyPressed, this, [this, domestic](QKeyEvent *event) { gridKey(domestic, event); });
    }
    m_grid->setDataErrorCallback(
        [this](int column, const Error &error) { return objForm->grDNPLDMError(error.number(), column); });
}

frmDinhMuc::~frmDinhMuc() = default;

NormRecompute::Keep frmDinhMuc::keepOption(bool domestic) const
{
    const QRadioButton *keepNorm = domestic ? m_keepNormVN : m_keepNorm;
    const QRadioButton *keepLoss = domestic ? m_keepLossVN : m_keepLoss;
    if (keepLoss->isChecked()) {
        return NormRecompute::Keep::LossRate;
    }
    return keepNorm->isChecked() ? NormRecompute::Keep::Norm : NormRecompute::Keep::None;
}

QList<QWidget *> frmDinhMuc::headerInputs() const
{
    return {m_size, m_contract, m_contractDate, m_quantity, m_number, m_registered};
}

void frmDinhMuc::setHeaderLocked(bool locked)
{
    for (QWidget *input : headerInputs()) {
        if (auto *edit = qobject_cast<QLineEdit *>(input)) {
            edit->setReadOnly(locked);
        }
    }
}

void frmDinhMuc::setMaterialCodes(const QList<std::pair<QString, QString>> &codes)
{
    QList<GridValueItem> items;
    for (const auto &[code, name] : codes) {
        items.append({code, code + QStringLiteral("  ") + name});
    }
    GridColumn column = m_grid->column(codeColumn);
    column.valueItems = items;
    m_grid->setColumn(codeColumn, column);
    GridColumn columnVN = m_gridVN->column(codeColumn);
    columnVN.valueItems = items;
    m_gridVN->setColumn(codeColumn, columnVN);
}

void frmDinhMuc::setUnits(const QList<std::pair<QVariant, QString>> &units)
{
    QList<GridValueItem> items;
    for (const auto &[code, name] : units) {
        items.append({code, name});
    }
    for (DataGrid *grid : {m_grid, m_gridVN}) {
        GridColumn column = grid->column(unitColumn);
        column.valueItems = items;
        grid->setColumn(unitColumn, column);
    }
}

void frmDinhMuc::loadForm()
{
    m_history->setEnabled(WindowCatalog::contains(historyWindow));
    objForm->LoadForm();
}

void frmDinhMuc::activateForm()
{
    objForm->InitForm();
}

bool frmDinhMuc::queryUnload()
{
    return objForm->queryClose();
}

void frmDinhMuc::unloadForm()
{
    objForm->unloaded();
}

void frmDinhMuc::keyDown(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        ShowHelpTopic(this, 112, QStringLiteral("3DinhMuc.htm"));
        return;
    }
    if (m_products->hasFocus() && !m_products->view()->isVisible()
        && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        event->accept();
        objForm->SPSelected();
    }
}

void frmDinhMuc::gridKey(bool domestic, QKeyEvent *event)
{
    clsDinhMucForm &c = objForm.get();
    switch (event->key()) {
    case Qt::Key_F8:
        event->accept();
        domestic ? c.DeleteOneNPL_VN() : c.DeleteOneNPL();
        return;
    case Qt::Key_F9:
        event->accept();
        domestic ? c.ChonNPL_VN() : c.ChonNPL();
        return;
    default:
        break;
    }
    if (domestic) {
        return;
    }
    switch (event->key()) {
    case Qt::Key_F5: {
        event->accept();
        frmNPLFind *box = Forms::instance<frmNPLFind>();
        box->Key_RequestType = QStringLiteral("NPLDM");
        box->showModal();
        return;
    }
    case Qt::Key_F6:
        event->accept();
        c.ImportNPLFromExcelALL();
        return;
    case Qt::Key_F12:
        event->accept();
        c.ImportDMFromExcel();
        return;
    default:
        return;
    }
}

