#include "frmKiemTraDMSP.h"

#include "NormCheck.h"
#include "StockPrints.h"
#include "common/GridExport.h"
#include "platform/forms/FormIcons.h"

#include "common/ConnectionPro.h"
#include "common/ErrorReport.h"
#include "common/Function.h"
#include "common/GetDetailByKeyPro.h"
#include "common/Global.h"
#include "common/core/GlobalState.h"
#include "platform/dialogs/WaitCursor.h"
#include "platform/forms/Controls.h"
#include "platform/forms/StandardMessages.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"

#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

frmKiemTraDMSP::frmKiemTraDMSP(QWidget *parent)
    : FormBase(parent)
    , m_grdSP(new DataGrid(this))
    , m_cmdIn(Controls::button(this, QStringLiteral("cmdIn"), QStringLiteral("In")))
    , m_cmdExportExcel2(GridExport::exportButton(this, QStringLiteral("cmdExportExcel2"), m_grdSP))
    , m_cmDDong(Controls::button(this, QStringLiteral("cmDDong"), QStringLiteral("§ãng")))
{
    VnText::setWindowTitle(this, QStringLiteral("KiÓm tra ®Þnh møc s¶n phÈm"));
    m_grdSP->setObjectName(QStringLiteral("grdSP"));
    m_grdSP->setColumns({
        GridColumn{.caption = QStringLiteral("STT"), .width = 40, .readOnly = true},
        GridColumn{.caption = QStringLiteral("M· SP"),
                   .dataField = QStringLiteral("MA_SP"),
                   .width = 140,
                   .readOnly = true},
        GridColumn{.caption = QStringLiteral("Tªn SP"),
                   .dataField = QStringLiteral("TEN_SP"),
                   .width = 360,
                   .readOnly = true},
    });
    m_grdSP->setFetchCallback(
        [](int bookmark, int column) { return column == 0 ? QVariant(bookmark) : QVariant(); });
    m_grdSP->setRowStyleCallback(
        [](int bookmark, int, RowStyle &style) { SetGridRowColor(bookmark, style); });

    auto *frame = new QGroupBox(this);
    VnText::setText(
        frame,
        QStringLiteral("Danh s¸ch c¸c s¶n phÈm  cã trong tê khai xuÊt nh\u00adng ch\u00ada cã ®Þnh møc"));
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(m_cmdExportExcel2);
    frameLayout->addWidget(m_grdSP, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(m_cmdIn);
    bottom->addWidget(m_cmDDong);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame, 1);
    layout->addLayout(bottom);
    resize(620, 440);

    connect(m_cmdIn, &QPushButton::clicked, this, [this] { InBC(); });
    connect(m_cmDDong, &QPushButton::clicked, this, [this] { close(); });
}

void frmKiemTraDMSP::loadForm()
{
    FormIcons::setProgramIcon(this);
    CenterForm(this);
    LoadSP();
}

void frmKiemTraDMSP::LoadSP()
{
    const WaitCursor wait;
    try {
        m_list = NormCheck::productsWithoutNorms(gConn(), StockComputation::Scope::current());
    } catch (...) {
        m_list.reset();
        ReportCurrentError(QStringLiteral("Class:frmKiemTraDMSP\\Sub:LoadSP()\\"));
    }
    m_grdSP->setRecordset(m_list);
}

void frmKiemTraDMSP::unloadForm()
{
    m_grdSP->setRecordset(nullptr);
    m_list.reset();
}

bool frmKiemTraDMSP::InBC()
{
    if (!m_list || m_list->recordCount() == 0) {
        StandardMessages::notice(QStringLiteral("Kh«ng cã SP nµo"));
        return false;
    }
    const GlobalState &g = Global::state();
    const NormCheck::Sheet sheet = NormCheck::sheet(*m_list, g.Key_TenDNCurr, g.Key_MADNCurr,
                                                    GetTenTinhHQ(g.MaHQ), QDate::currentDate());
    return StockPrints::writeNormCheck(sheet, *m_list);
}
