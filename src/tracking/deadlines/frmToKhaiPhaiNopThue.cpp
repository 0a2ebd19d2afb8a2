#include "frmToKhaiPhaiNopThue.h"

#include "DeadlineGrid.h"
#include "common/Grid2EXCEL.h"
#include "common/GridExport.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormIcons.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

frmToKhaiPhaiNopThue::frmToKhaiPhaiNopThue(QWidget *parent)
    : FormBase(parent)
    , m_controller(std::make_unique<clsToKhaiPhaiNopThueForm>(*this))
    , m_grdToKhai(new DataGrid(this))
    , m_lbTongSo1(Controls::label(this, QStringLiteral("Tæng sè:"), QStringLiteral("lbTongSo1")))
    , m_cmdINTKTT(Controls::button(this, QStringLiteral("cmdINTKTT"), QStringLiteral("In")))
    , m_cmdExportExcel2(GridExport::exportButton(this, QStringLiteral("cmdExportExcel2")))
    , m_cmdDong(Controls::button(this, QStringLiteral("cmdDong"), QStringLiteral("§ãng")))
{
    setMdiChild(true);
    VnText::setWindowTitle(this, QStringLiteral("Danh s¸ch tê khai ph¶i nép thuÕ trong th¸ng tíi"));
    m_grdToKhai->setObjectName(QStringLiteral("grdToKhai"));
    QList<GridColumn> columns = DeadlineGrid::declarationColumns();
    columns.append(GridColumn{.caption = QStringLiteral("Chän"),
                              .dataField = QStringLiteral("IsNhanHS"),
                              .width = 50,
                              .editor = GridColumn::Editor::CheckBox});
    m_grdToKhai->setColumns(columns);
    m_grdToKhai->setAllowUpdate(false);
    m_grdToKhai->setFetchCallback(
        [this](int bookmark, int column) { return m_controller->UbcFetch(bookmark, column); });
    m_grdToKhai->setRowStyleCallback(
        [this](int bookmark, int, RowStyle &style) { m_controller->RSF(bookmark, style); });
    connect(m_grdToKhai, &DataGrid::rowActivated, this, [this](int) { m_controller->TKDetail(); });

    auto *frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    VnText::setText(frame, QStringLiteral("KÝch ®óp chuét ®Ó xem th«ng tin chi tiÕt cña tê khai"));
    auto *inside = new QVBoxLayout(frame);
    inside->addWidget(m_cmdExportExcel2, 0, Qt::AlignLeft);
    inside->addWidget(m_grdToKhai, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_lbTongSo1);
    bottom->addStretch();
    bottom->addWidget(m_cmdINTKTT);
    bottom->addWidget(m_cmdDong);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame, 1);
    layout->addLayout(bottom);
    resize(1080, 500);

    connect(m_cmdINTKTT, &QPushButton::clicked, this, [this] { m_controller->InBC(); });
    connect(m_cmdExportExcel2, &QToolButton::clicked, this, [this] { Grid2EXCEL(*m_grdToKhai); });
    connect(m_cmdDong, &QPushButton::clicked, this, [this] { m_controller->CloseForm(); });
}

frmToKhaiPhaiNopThue::~frmToKhaiPhaiNopThue() = default;

void frmToKhaiPhaiNopThue::loadForm()
{
    FormIcons::setProgramIcon(this);
    m_controller->LoadForm();
}

void frmToKhaiPhaiNopThue::activateForm()
{
    m_controller->InitForm();
}
