#include "StockViewWindow.h"

#include "common/Function.h"
#include "common/GridExport.h"
#include "platform/forms/Controls.h"
#include "platform/forms/MdiHost.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The names each view gives the controls of its three lists (imports, in a settlement, exports).
struct ListNames
{
    const char *checkAll, *find, *findLabel, *result, *allStates, *states[5], *filterFrame, *filter, *detail,
        *excel, *exportPicture, *stock;
};
const ListNames kListNames[2][3] = {
    // The view without settlement, tabs 1 to 3: options read at once.
    {{"chkCheckAllN",
      "txtSOTKNhap",
      "Label1",
      "lblKQNhap",
      "chkAllTT",
      {"optChuaKB", "optDaKB", "optDaDuyet", "optDaKH", "optSauKH"},
      "FrameText1",
      "",
      "cmdChiTietTKN",
      "cmbExPNhap",
      "cmdExportExcel1",
      ""},
     {"chkCheckAllTL",
      "txtSOTKTL",
      "Label3",
      "lblKQTL",
      "chkAllTL",
      {"optChuaKBTL", "optDaKBTL", "optDaduyetTL", "optDaKHTL", "optSauKHTL"},
      "Frame1",
      "",
      "cmdChiTietTKNTL",
      "cmbExPTK",
      "cmdExportExcel0",
      "cmdXemTonTL"},
     {"chkCheckAllX",
      "txtSOTKXuat",
      "Label5",
      "lblKQXuat",
      "chkAllTKX",
      {"optChuaKBTKX", "optDaKBTKX", "optDaDuyetTKX", "optDaKHTKX", "optSauKHTKX"},
      "Frame2",
      "",
      "cmdChiTietTKX",
      "cmbExPXuat",
      "cmdExportExcel01",
      ""}},
    // The older view's panels: boxes read on "Läc".
    {{"chkCheckAllN",
      "txtSOTKNhap",
      "Label1",
      "lblKQNhap",
      "chkAllTT",
      {"chkChuaKB", "chkDaKB", "chkDaDuyet", "chkDaKH", "chkSauKH"},
      "FrameText1",
      "cmdFindTKN",
      "cmdChiTietTKN",
      "cmbExPNhap",
      "cmdExportExcel2",
      ""},
     {"chkCheckAllTL",
      "txtSOTKTL",
      "Label3",
      "lblKQTL",
      "chkAllTTTL",
      {"chkChuaKBTL", "chkDaKBTL", "chkDaDuyetTL", "chkDaKHTL", "chkSauKHTL"},
      "FrameTextThanhLy",
      "cmdFindTKTL",
      "cmdChiTietTKNTL",
      "cmbExPTK",
      "cmdExportExcel1",
      ""},
     {"chkCheckAllX",
      "txtSOTKXuat",
      "Label5",
      "lblKQXuat",
      "chkAllTTX",
      {"chkChuaKBX", "chkDaKBX", "chkDaDuyetX", "chkDaKHX", "chkSauKHX"},
      "FrameTextXuat",
      "cmdFindTKXuat",
      "cmdChiTietTKX",
      "cmbExPXuat",
      "cmdExportExcel0",
      ""}},
};

StockDeclarationList::Names listNames(bool older, int list)
{
    const ListNames &n = kListNames[older ? 1 : 0][list];
    const auto s = [](const char *name) { return QString::fromLatin1(name); };
    StockDeclarationList::Names names{.checkAll = s(n.checkAll),
                                      .find = s(n.find),
                                      .findLabel = s(n.findLabel),
                                      .result = s(n.result),
                                      .allStates = s(n.allStates),
                                      .states = {},
                                      .filterFrame = s(n.filterFrame),
                                      .filter = s(n.filter),
                                      .detail = s(n.detail),
                                      .excel = s(n.excel),
                                      .exportPicture = s(n.exportPicture),
                                      .stock = s(n.stock)};
    for (const char *state : n.states) {
        names.states << s(state);
    }
    return names;
}

} // namespace

StockViewWindow::StockViewWindow(const StockViewKind &kind, QWidget *parent)
    : FormBase(parent)
    , m_maximised(kind.maximised)
    , m_tabs(new QTabWidget(this))
    , m_grdDSNPL(new DataGrid(this))
    , m_cmdCaculate(Controls::button(this, QStringLiteral("cmdCaculate"),
                                     kind.withoutSettlement ? QStringLiteral("TÝnh tån")
                                                            : QStringLiteral("TÝnh NPL tån")))
    , m_cmdPrint(Controls::button(this, QStringLiteral("cmdPrint"), QStringLiteral("=> Excel")))
    , m_cmdDong(Controls::button(this, QStringLiteral("cmdDong"), QStringLiteral("§ã&ng")))
    , m_lblThongBao(Controls::label(this, QStringLiteral("NhÊn vµo nót tÝnh tån ®Ó xem tån Nguyªn phô liÖu"),
                                    QStringLiteral("lblThongBao")))
{
    setMdiChild(true);
    VnText::setWindowTitle(this, kind.caption);
    m_tabs->setObjectName(QStringLiteral("ssTabTheoDoiTonNPL"));

    QList<GridColumn> columns{
        GridColumn{.caption = QStringLiteral("STT"), .width = 40, .readOnly = true},
        GridColumn{.caption = QStringLiteral("M· NPL"),
                   .dataField = QStringLiteral("MA_NPL"),
                   .width = 90,
                   .readOnly = true},
        GridColumn{.caption = QStringLiteral("Tªn nguyªn phô liÖu"),
                   .dataField = QStringLiteral("TEN_NPL"),
                   .width = 200,
                   .readOnly = true},
    };
    if (!kind.withoutSettlement) {
        columns << GridColumn{.caption = QStringLiteral("M· HS"),
                              .dataField = QStringLiteral("MA_HS"),
                              .width = 80,
                              .readOnly = true};
    }
    columns << GridColumn{.caption = QStringLiteral("§¬n vÞ tÝnh"),
                          .dataField = QStringLiteral("TEN_DVT"),
                          .width = 80,
                          .readOnly = true}
            << kind.quantities;
    m_grdDSNPL->setObjectName(QStringLiteral("grdDSNPL"));
    m_grdDSNPL->setColumns(columns);
    m_grdDSNPL->setRowStyleCallback(
        [](int bookmark, int, RowStyle &style) { SetGridRowColor(bookmark, style); });
    m_grdDSNPL->setFetchCallback(
        [this](int bookmark, int column) { return m_controller->UnFetchNPL(bookmark, column); });
    m_grdDSNPL->setFixedColumns(2);

    auto *materialsPage = new QWidget(m_tabs);
    auto *frame = new QGroupBox(materialsPage);
    frame->setObjectName(QStringLiteral("FrameDSNPL"));
    VnText::setText(frame, QStringLiteral("Danh s¸ch nguyªn phô liÖu "));
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(GridExport::exportButton(
        frame,
        kind.withoutSettlement ? QStringLiteral("cmdExportExcel2") : QStringLiteral("cmdExportExcel01"),
        m_grdDSNPL));
    frameLayout->addWidget(m_grdDSNPL, 1);
    auto *actions = new QHBoxLayout;
    actions->addWidget(m_cmdPrint);
    actions->addWidget(m_cmdCaculate);
    if (!kind.withoutSettlement) {
        m_cmdNew = Controls::button(this, QStringLiteral("cmdNew"), QStringLiteral("T¹o míi"));
        actions->addWidget(m_cmdNew);
        connect(m_cmdNew, &QPushButton::clicked, this, [this] { m_controller->LoadDSNPL(); });
    }
    actions->addWidget(m_lblThongBao, 1);
    auto *pageLayout = new QVBoxLayout(materialsPage);
    pageLayout->addWidget(frame, 1);
    pageLayout->addLayout(actions);
    const bool older = !kind.withoutSettlement;
    if (!older) {
        VnText::addTab(m_tabs, materialsPage, QStringLiteral("Danh s¸ch Nguyªn phô liÖu"));
    }
    const StockDeclarationList::Options lists[3] = {
        {QStringLiteral("grdDSTKNhap"), QStringLiteral("T×m tê khai:"), listNames(older, 0), true, older},
        {QStringLiteral("grdDSTKThanhLy"), QStringLiteral("T×m tê khai: "), listNames(older, 1), older,
         older},
        {QStringLiteral("grdDSTKXuat"), QStringLiteral("T×m tê khai xuÊt: "), listNames(older, 2), true,
         older},
    };
    const QString tabCaptions[3] = {
        older ? QStringLiteral("Danh s¸ch tê khai nhËp ch\u00ada thanh lý")
              : QStringLiteral("Danh s¸ch TK nhËp ch\u00ada TL"),
        older ? QStringLiteral("Danh s¸ch tê khai nhËp ®ang thanh lý")
              : QStringLiteral("Danh s¸ch TK ®ang TL"),
        older ? QStringLiteral("Danh s¸ch tê khai xuÊt") : QStringLiteral("Danh s¸ch TK xuÊt"),
    };
    // The older view shows its four lists at once: the imports on the left (those in a settlement
    // below), the exports on the right, the raw materials under them.
    QGroupBox *panels[3] = {};
    for (int i = 0; i < 3; ++i) {
        m_lists[i] = new StockDeclarationList(lists[i], m_tabs);
        if (older) {
            static const char *const frameNames[3] = {"FrameDSTKNhap", "FrameDSTKThanhLy", "FrameDSTKXuat"};
            panels[i] = new QGroupBox(this);
            panels[i]->setObjectName(QString::fromLatin1(frameNames[i]));
            VnText::setText(panels[i], tabCaptions[i] + QStringLiteral("  "));
            auto *panelLayout = new QVBoxLayout(panels[i]);
            panelLayout->setContentsMargins(2, 2, 2, 2);
            panelLayout->addWidget(m_lists[i]);
        } else {
            static const char *const frameNames[3] = {"FrameDSTKNhap", "FrameDSTKThanhLy", "FrameDSTKXuat"};
            m_lists[i]->setObjectName(QString::fromLatin1(frameNames[i]));
            VnText::addTab(m_tabs, m_lists[i], tabCaptions[i]);
        }
        // A tick of one row changes the figures; the list's own operations go to the controller.
        connect(m_lists[i], &StockDeclarationList::ticksChanged, this,
                [this] { m_controller->isDataTKChanged = true; });
        connect(m_lists[i], &StockDeclarationList::detailRequested, this,
                [this, i] { m_controller->ChosedTK(m_lists[i]); });
    }
    using Controller = StockViewController;
    using Fetch = QVariant (Controller::*)(int, int) const;
    const struct
    {
        Fetch fetch;
        bool (Controller::*find)();
        void (Controller::*filter)();
        void (Controller::*checkAll)();
    } operations[3] = {
        {&Controller::UnFetchNhap, &Controller::TimNhanhToKhaiNhap, &Controller::TTTKN_Close,
         &Controller::CheckAllNClick},
        {&Controller::UnFetchThanhLy, &Controller::TimNhanhToKhaiThanhLy, &Controller::TTTKTL_Close,
         &Controller::CheckAllTLClick},
        {&Controller::UnFetchXuat, &Controller::TimNhanhToKhaiXuat, &Controller::TTTKXuat_Close,
         &Controller::CheckAllXClick},
    };
    for (int i = 0; i < 3; ++i) {
        const auto &o = operations[i];
        m_lists[i]->grid()->setFetchCallback(
            [this, f = o.fetch](int bookmark, int column) { return (*m_controller.*f)(bookmark, column); });
        connect(m_lists[i], &StockDeclarationList::findRequested, this,
                [this, f = o.find] { (*m_controller.*f)(); });
        connect(m_lists[i], &StockDeclarationList::filterChanged, this,
                [this, f = o.filter] { (*m_controller.*f)(); });
        connect(m_lists[i], &StockDeclarationList::checkAllClicked, this,
                [this, f = o.checkAll] { (*m_controller.*f)(); });
    }
    connect(m_lists[1], &StockDeclarationList::stockRequested, this,
            [this] { m_controller->cmdXemTon_Click(); });

    auto *bottom = new QHBoxLayout;
    // The older view has neither the counts nor the notice.
    QLabel *countsCaption
        = Controls::label(this, QStringLiteral("Sè tê khai bao gåm:"), QStringLiteral("Label2"));
    countsCaption->setVisible(!older);
    m_lblThongBao->setVisible(!older);
    bottom->addWidget(countsCaption);
    const char *countNames[4] = {"lblTKNhap", "lblTKTL", "lblTKXuat", "lblTKSeXuat"};
    for (int i = 0; i < 4; ++i) {
        m_counts[i] = Controls::label(this, QString(), QString::fromLatin1(countNames[i]));
        m_counts[i]->setVisible(!older);
        bottom->addWidget(m_counts[i]);
    }
    bottom->addStretch();
    bottom->addWidget(m_cmdDong);
    auto *layout = new QVBoxLayout(this);
    if (older) {
        auto *left = new QSplitter(Qt::Vertical, this);
        left->addWidget(panels[0]);
        left->addWidget(panels[1]);
        auto *top = new QSplitter(Qt::Horizontal, this);
        top->addWidget(left);
        top->addWidget(panels[2]);
        auto *all = new QSplitter(Qt::Vertical, this);
        all->setObjectName(QStringLiteral("splPanels"));
        all->addWidget(top);
        all->addWidget(materialsPage);
        all->setStretchFactor(0, 3);
        all->setStretchFactor(1, 2);
        m_tabs->hide();
        layout->addWidget(all, 1);
        resize(1180, 860);
    } else {
        layout->addWidget(m_tabs, 1);
        resize(1000, 620);
    }
    layout->addLayout(bottom);

    connect(m_cmdCaculate, &QPushButton::clicked, this, [this] { m_controller->TinhToan(); });
    connect(m_cmdPrint, &QPushButton::clicked, this, [this] { m_controller->EportEXCEL(); });
    connect(m_cmdDong, &QPushButton::clicked, this, [this] { m_controller->CloseForm(); });
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int tab) {
        // Back on the list after a change: the figures shown no longer hold.
        if (tab == 0 && m_controller->isDataTKChanged && m_controller->isInitDone()) {
            VnText::setText(
                m_lblThongBao,
                QStringLiteral("§· cã sù thay ®æi d÷ liÖu tê khai, nhÊn TÝnh tån ®Ó xem l¹i tån."));
            m_controller->LoadDSNPL();
        }
    });
}

StockViewWindow::~StockViewWindow() = default;

void StockViewWindow::setController(std::unique_ptr<StockViewController> controller)
{
    m_controller = std::move(controller);
}

void StockViewWindow::loadForm()
{
    m_controller->LoadForm();
    if (m_maximised) {
        if (QMdiSubWindow *frame = MdiHost::frameOf(this)) {
            frame->showMaximized();
        } else {
            showMaximized();
        }
    }
}

void StockViewWindow::activateForm()
{
    m_controller->InitForm();
}

void StockViewWindow::unloadForm()
{
    m_controller->CloseForm();
}
