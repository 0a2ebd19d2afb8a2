#include "frmKiemTraNPLTL.h"

#include "common/ErrorReport.h"
#include "common/Function.h"
#include "common/Global.h"
#include "common/Grid2EXCEL.h"
#include "common/GridExport.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormIcons.h"
#include "platform/forms/Forms.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

frmKiemTraNPLTL::frmKiemTraNPLTL(QWidget *parent)
    : FormBase(parent)
    , m_grdMaSP(new DataGrid(this))
    , m_Label1(Controls::label(
          this,
          QStringLiteral("Danh s¸ch c¸c m· NPL cã n»m trong SP xuÊt nh\u00adng kh«ng cã trong tê khai nhËp"),
          QStringLiteral("Label1")))
    , m_cmdExcel(Controls::button(this, QStringLiteral("cmdExcel"), QStringLiteral("=>Excel")))
    , m_cmdExportExcel2(GridExport::exportButton(this, QStringLiteral("cmdExportExcel2")))
    , m_cmDDong(Controls::button(this, QStringLiteral("cmDDong"), QStringLiteral("§ãng")))
{
    VnText::setWindowTitle(
        this, QStringLiteral(
                  "Danh danh s¸ch c¸c m· NPL cã n»m trong SP xuÊt nh\u00adng kh«ng cã trong tê khai nhËp"));
    m_grdMaSP->setObjectName(QStringLiteral("grdMaSP"));
    m_grdMaSP->setColumns({
        GridColumn{.caption = QStringLiteral("STT"), .width = 40, .readOnly = true},
        GridColumn{.caption = QStringLiteral("M· NPL"), .dataField = QStringLiteral("MA_NPL"), .width = 120},
        GridColumn{
            .caption = QStringLiteral("Tªn NPL"), .dataField = QStringLiteral("Ten_NPL"), .width = 360},
    });
    m_grdMaSP->setAllowUpdate(false);
    m_grdMaSP->setFetchCallback([this](int bookmark, int column) { return fetch(bookmark, column); });
    m_grdMaSP->setRowStyleCallback(
        [](int bookmark, int, RowStyle &style) { SetGridRowColor(bookmark, style); });

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_cmdExportExcel2);
    bottom->addWidget(m_cmdExcel);
    bottom->addStretch();
    bottom->addWidget(m_cmDDong);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_Label1);
    layout->addWidget(m_grdMaSP, 1);
    layout->addLayout(bottom);
    resize(620, 420);

    connect(m_cmdExcel, &QPushButton::clicked, this, [this] { Grid2EXCEL(*m_grdMaSP); });
    connect(m_cmdExportExcel2, &QToolButton::clicked, this, [this] { Grid2EXCEL(*m_grdMaSP); });
    connect(m_cmDDong, &QPushButton::clicked, this, [this] { close(); });
}

frmKiemTraNPLTL::~frmKiemTraNPLTL() = default;

void frmKiemTraNPLTL::showList(const CheckQuery &query, RecordsetPtr list)
{
    auto *window = Forms::instance<frmKiemTraNPLTL>();
    window->Key_SQL = query;
    window->oRsNPL = std::move(list);
    window->showModal();
}

void frmKiemTraNPLTL::loadForm()
{
    FormIcons::setProgramIcon(this);
    CenterForm(this);
    m_grdMaSP->setRecordset(oRsNPL);
}

void frmKiemTraNPLTL::unloadForm()
{
    // The list is the opener's: the window lets go of it when it closes.
    m_grdMaSP->setRecordset(nullptr);
    oRsNPL.reset();
}

QVariant frmKiemTraNPLTL::fetch(int bookmark, int column) const
{
    try {
        if (!oRsNPL || !oRsNPL->isOpen() || oRsNPL->recordCount() == 0 || bookmark <= 0 || column != 0) {
            return {};
        }
        // The row's place in the list as it was handed over, counted from 1.
        const int position = oRsNPL->positionOf(bookmark);
        return position > 0 ? QVariant(position) : QVariant();
    } catch (...) {
        ReportCurrentError(QStringLiteral("Class:frmKiemTraNPLTL\\Sub:grdMaSP_UnboundColumnFetch\\"));
        return {};
    }
}
