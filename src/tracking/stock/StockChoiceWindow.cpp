#include "StockChoiceWindow.h"

#include "common/Function.h"
#include "common/Grid2EXCEL.h"
#include "common/GridExport.h"
#include "platform/forms/Controls.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

StockChoiceWindow::StockChoiceWindow(const QString &caption, const QString &frameCaption, bool stateTexts,
                                     QWidget *parent)
    : FormBase(parent)
    , m_grdData(new DataGrid(this))
    , m_chkAll(Controls::checkBox(this, QStringLiteral("chkAll"), QStringLiteral("Chän tÊt c¶")))
    , m_txtMa_NPL(Controls::lineEdit(this, QStringLiteral("txtMa_NPL")))
    , m_cmbXemTon(Controls::button(this, QStringLiteral("cmbXemTon"), QStringLiteral("&Xem Tån")))
    , m_cmdDong(Controls::button(this, QStringLiteral("cmdDong"), QStringLiteral("§ã&ng")))
{
    setMdiChild(true);
    VnText::setWindowTitle(this, caption);
    m_grdData->setObjectName(QStringLiteral("grdData"));
    GridColumn state{.caption = QStringLiteral("Tr¹ng th¸i"), .width = 100, .readOnly = true};
    if (!stateTexts) {
        state.dataField = QStringLiteral("TrangThai"); // the stored number
    }
    m_grdData->setColumns({
        GridColumn{.caption = QStringLiteral("STT"), .width = 40, .readOnly = true},
        GridColumn{.caption = QStringLiteral("Lùa chän"),
                   .dataField = QStringLiteral("Chon"),
                   .width = 64,
                   .editor = GridColumn::Editor::CheckBox},
        GridColumn{.caption = QStringLiteral("M· NPL"),
                   .dataField = QStringLiteral("Ma_NPL"),
                   .width = 100,
                   .readOnly = true},
        GridColumn{.caption = QStringLiteral("Tªn nguyªn phô liÖu"),
                   .dataField = QStringLiteral("Ten_NPL"),
                   .width = 230,
                   .readOnly = true},
        GridColumn{.caption = QStringLiteral("§¬n vÞ tÝnh"),
                   .dataField = QStringLiteral("TEN_DVT"),
                   .width = 90,
                   .readOnly = true},
        state,
    });
    m_grdData->setFetchCallback(
        [this](int bookmark, int column) { return m_controller->UbcFetch(bookmark, column); });
    m_grdData->setAllowUpdate(true);
    m_grdData->setRowStyleCallback(
        [](int bookmark, int, RowStyle &style) { SetGridRowColor(bookmark, style); });

    auto *frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    VnText::setText(frame, frameCaption);
    auto *find = new QHBoxLayout;
    find->addWidget(GridExport::exportButton(frame, QStringLiteral("cmdExportExcel2"), m_grdData));
    find->addWidget(m_chkAll);
    find->addStretch();
    find->addWidget(Controls::label(frame, QStringLiteral("T×m nguyªn liÖu:"), QStringLiteral("Label1")));
    find->addWidget(m_txtMa_NPL);
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->addLayout(find);
    frameLayout->addWidget(m_grdData, 1);
    auto *excel = Controls::button(this, QStringLiteral("cmbExPNhap"), QStringLiteral("=> &Excel"));
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(excel);
    bottom->addStretch();
    bottom->addWidget(m_cmbXemTon);
    bottom->addWidget(m_cmdDong);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame, 1);
    layout->addLayout(bottom);
    resize(700, 460);

    connect(excel, &QPushButton::clicked, this, [this] { Grid2EXCEL(*m_grdData); });
    connect(m_cmbXemTon, &QPushButton::clicked, this, [this] { m_controller->XemTonNPL(); });
    connect(m_cmdDong, &QPushButton::clicked, this, [this] { m_controller->CloseForm(); });
    connect(m_chkAll, &QCheckBox::clicked, this, [this] { m_controller->chkCheckAllClick(); });
    connect(m_txtMa_NPL, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (!text.isEmpty()) {
            m_controller->TimNhanhNPL(VnText::fromScreen(text));
        }
    });
}

StockChoiceWindow::~StockChoiceWindow() = default;

void StockChoiceWindow::setController(std::unique_ptr<StockChoiceController> controller)
{
    m_controller = std::move(controller);
}

void StockChoiceWindow::loadForm()
{
    m_controller->LoadForm();
}

void StockChoiceWindow::activateForm()
{
    m_controller->InitForm();
}

frmDanhSachNPLNew::frmDanhSachNPLNew(QWidget *parent)
    : StockChoiceWindow(QStringLiteral("Chän danh s¸ch nguyªn phô liÖu xem tån"), QString(), true, parent)
{
    setController(std::make_unique<clsDanhSachNPLNew>(*this));
}

frmDanhSachNPL::frmDanhSachNPL(QWidget *parent)
    : StockChoiceWindow(QStringLiteral("Danh s¸ch nguyªn phô liÖu"),
                        QStringLiteral("Danh s¸ch nguyªn phô liÖu cÇn xem tån"), false, parent)
{
    setController(std::make_unique<clsDanhSachNPLForm>(*this));
    setFixedSize(size());
}
