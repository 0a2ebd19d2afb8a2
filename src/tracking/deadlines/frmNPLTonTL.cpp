#include "frmNPLTonTL.h"

#include "common/Function.h"
#include "common/Global.h"
#include "common/Grid2EXCEL.h"
#include "common/GridExport.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormIcons.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

frmNPLTonTL::frmNPLTonTL(QWidget *parent)
    : FormBase(parent)
    , m_txtLanTL(Controls::lineEdit(this, QStringLiteral("txtLanTL")))
    , m_grdNPLTon(new DataGrid(this))
    , m_cmdIn(Controls::button(this, QStringLiteral("cmdIn"), QStringLiteral("In")))
    , m_cmdExportExcel2(GridExport::exportButton(this, QStringLiteral("cmdExportExcel2")))
    , m_cmdDong(Controls::button(this, QStringLiteral("cmdDong"), QStringLiteral("§ãng")))
{
    // The controller reaches the grid: it comes once the controls are there.
    m_controller = std::make_unique<clsNPLTonTLForm>(*this);
    setMdiChild(true);
    setKeyPreview(true);
    VnText::setWindowTitle(this, QStringLiteral("Nguyªn phô liÖu tån sau thanh lý"));
    m_txtLanTL->setReadOnly(true);
    m_txtLanTL->setMaximumWidth(80);
    m_grdNPLTon->setObjectName(QStringLiteral("grdNPLTon"));
    m_grdNPLTon->setColumns({
        GridColumn{.caption = QStringLiteral("STT"), .width = 40, .readOnly = true},
        GridColumn{.caption = QStringLiteral("M· NPL"), .dataField = QStringLiteral("MA_NPL"), .width = 120},
        GridColumn{
            .caption = QStringLiteral("Tªn NPL"), .dataField = QStringLiteral("Ten_NPL"), .width = 280},
        GridColumn{.caption = QStringLiteral("Sè l\u00adîng tån"),
                   .dataField = QStringLiteral("TON"),
                   .width = 110,
                   .format = QStringLiteral("#,##0.###")},
        GridColumn{
            .caption = QStringLiteral("§¬n vÞ tÝnh"), .dataField = QStringLiteral("Ten_DVT"), .width = 100},
    });
    m_grdNPLTon->setAllowUpdate(false);
    m_grdNPLTon->setFetchCallback(
        [this](int bookmark, int column) { return m_controller->UbcFetch(bookmark, column); });
    m_grdNPLTon->setRowStyleCallback(
        [](int bookmark, int, RowStyle &style) { SetGridRowColor(bookmark, style); });

    auto *batch = new QGroupBox(this);
    batch->setObjectName(QStringLiteral("Frame1"));
    VnText::setText(batch, QStringLiteral("LÇn thanh lý"));
    auto *batchRow = new QHBoxLayout(batch);
    batchRow->addWidget(Controls::label(batch, QStringLiteral("LÇn thanh lý:"), QStringLiteral("Label1")));
    batchRow->addWidget(m_txtLanTL);
    batchRow->addStretch();
    auto *list = new QGroupBox(this);
    list->setObjectName(QStringLiteral("Frame2"));
    VnText::setText(list, QStringLiteral("Danh s¸ch nguyªn phô liÖu tån"));
    auto *inside = new QVBoxLayout(list);
    inside->addWidget(m_cmdExportExcel2, 0, Qt::AlignLeft);
    inside->addWidget(m_grdNPLTon, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(m_cmdIn);
    bottom->addWidget(m_cmdDong);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(batch);
    layout->addWidget(list, 1);
    layout->addLayout(bottom);
    resize(780, 520);

    connect(m_cmdIn, &QPushButton::clicked, this, [this] { m_controller->InBC(); });
    connect(m_cmdExportExcel2, &QToolButton::clicked, this, [this] { Grid2EXCEL(*m_grdNPLTon); });
    connect(m_cmdDong, &QPushButton::clicked, this, [this] { m_controller->CloseForm(); });
}

frmNPLTonTL::~frmNPLTonTL() = default;

void frmNPLTonTL::loadForm()
{
    FormIcons::setProgramIcon(this);
    m_controller->LoadForm();
}

void frmNPLTonTL::activateForm()
{
    m_controller->InitForm();
}

void frmNPLTonTL::keyDown(QKeyEvent *event)
{
    ShowHelpTopic(this, event->key() == Qt::Key_F1 ? 112 : 0,
                  QStringLiteral("6TheoDoiHanThanhLy.htm#NPLTon"));
}
