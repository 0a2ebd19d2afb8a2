#include "frmNPLXuatNoNhap.h"

#include "common/ErrorReport.h"
#include "common/Function.h"
#include "common/Global.h"
#include "common/GridExport.h"
#include "common/TablePro.h"
#include "common/core/GlobalState.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormIcons.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

frmNPLXuatNoNhap::frmNPLXuatNoNhap(QWidget *parent)
    : FormBase(parent)
{
    using namespace Controls;
    setObjectName(QStringLiteral("frmNPLXuatNoNhap"));
    VnText::setWindowTitle(
        this, QStringLiteral("NPL ch\u00ada bao giê nhËp nh\u00adng cã sö dông trong SP xuÊt khÈu"));
    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("grdNPL"));
    m_grid->setColumns({
        GridColumn{.caption = QStringLiteral("M· NPL"),
                   .dataField = QStringLiteral("MA_NPL"),
                   .width = 150,
                   .readOnly = true},
        GridColumn{.caption = QStringLiteral("Tªn NPL"),
                   .dataField = QStringLiteral("TEN_NPL"),
                   .width = 380,
                   .readOnly = true},
    });
    m_grid->setAllowUpdate(false);
    m_grid->setAllowAddNew(false);
    m_grid->setAllowDelete(false);
    m_grid->setRowStyleCallback([](int bookmark, int, RowStyle &style) { SetGridRowColor(bookmark, style); });
    m_export = GridExport::exportButton(this, QStringLiteral("cmdExportExcel2"), m_grid);
    m_close = button(this, QStringLiteral("cmDDong"), QStringLiteral("§ãng"));

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_export);
    bottom->addStretch();
    bottom->addWidget(m_close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(bottom);
    resize(600, 420);

    connect(m_close, &QPushButton::clicked, this, [this] { close(); });
}

frmNPLXuatNoNhap::~frmNPLXuatNoNhap() = default;

RecordsetPtr frmNPLXuatNoNhap::openList()
{
    const QString enterprise = Global::state().Key_MADNCurr.trimmed();
    const QString office = Global::state().MaHQ.trimmed();
    // A null code among the allocated ones would make NOT IN empty the whole list.
    return OpenRs(
        QStringLiteral(
            "SELECT DISTINCT A.MA_NPL AS MA_NPL, B.TEN_NPL AS TEN_NPL FROM DDINHMUC A "
            "INNER JOIN SNPL B ON A.MA_DV = B.MA_DV AND A.MA_HQ = B.MA_HQ AND A.MA_NPL = B.MA_NPL "
            "WHERE A.MA_DV = ? AND A.MA_HQ = ? "
            "AND A.MA_SP IN (SELECT S.MA_SP FROM DTLNPLSD S WHERE S.MA_DV = ? AND S.MA_HQ = ?) "
            "AND A.MA_NPL NOT IN (SELECT S.MA_NPL FROM DTLNPLSD S WHERE S.MA_DV = ? AND S.MA_HQ = ? "
            "AND S.MA_NPL IS NOT NULL)"),
        {enterprise, office, enterprise, office, enterprise, office});
}

void frmNPLXuatNoNhap::loadForm()
{
    guarded(QStringLiteral("Form:frmNPLXuatNoNhap\\Sub:Form_Load()\\"), [&] {
        FormIcons::setProgramIcon(this);
        m_grid->setRecordset(nullptr);
        m_list = openList();
        m_grid->setRecordset(m_list);
    });
}

void frmNPLXuatNoNhap::activateForm()
{
    SetMouseDefault();
}
