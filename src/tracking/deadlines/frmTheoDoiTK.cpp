#include "frmTheoDoiTK.h"

#include "DeadlineGrid.h"
#include "common/Function.h"
#include "common/Global.h"
#include "common/Grid2EXCEL.h"
#include "common/GridExport.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormIcons.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

frmTheoDoiTK::frmTheoDoiTK(DeadlineDirection direction, QWidget *parent)
    : FormBase(parent)
    , m_SSTab(new QTabWidget(this))
    , m_txtSoNgay(Controls::lineEdit(this, QStringLiteral("txtSoNgay")))
    , m_cmdLoc(Controls::button(this, QStringLiteral("cmdLoc"), QStringLiteral("Läc")))
    , m_In(Controls::button(this, QStringLiteral("In"), QStringLiteral("In")))
    , m_lbTongSo1(Controls::label(this, QStringLiteral("Tæng sè:"), QStringLiteral("lbTongSo1")))
    , m_grdToKhai(new DataGrid(this))
    , m_cboTrangThai(new QComboBox(this))
    , m_cmdINTKTT(Controls::button(this, QStringLiteral("cmdINTKTT"), QStringLiteral("In")))
    , m_lbTongSo2(Controls::label(this, QStringLiteral("Tæng sè:"), QStringLiteral("lbTongSo2")))
    , m_grdToKhaiTT(new DataGrid(this))
    , m_cmdDong(Controls::button(this, QStringLiteral("cmdDong"), QStringLiteral("§ãng")))
    , m_cmdExportExcel1(GridExport::exportButton(this, QStringLiteral("cmdExportExcel1")))
    , m_cmdExportExcel2(GridExport::exportButton(this, QStringLiteral("cmdExportExcel2")))
{
    const DeadlineKind &kind = Deadlines::kind(direction);
    m_controller = std::make_unique<clsTheoDoiTKForm>(kind, *this);
    setObjectName(kind.formName);
    setMdiChild(true);
    setKeyPreview(true);
    VnText::setWindowTitle(this, kind.caption);
    m_SSTab->setObjectName(QStringLiteral("SSTab"));
    m_cboTrangThai->setObjectName(QStringLiteral("cboTrangThai"));
    m_txtSoNgay->setMaximumWidth(80);

    const QList<GridColumn> money{GridColumn{.caption = QStringLiteral("Tæng tiÒn thuÕ"),
                                             .dataField = QStringLiteral("TongTienThue"),
                                             .width = 130,
                                             .format = QStringLiteral("#,##0;-#,##0;\"\"")}};
    m_grdToKhai->setObjectName(QStringLiteral("grdToKhai"));
    m_grdToKhai->setColumns(DeadlineGrid::declarationColumns() + money);
    m_grdToKhaiTT->setObjectName(QStringLiteral("grdToKhaiTT"));
    m_grdToKhaiTT->setColumns(DeadlineGrid::declarationColumns(kind.beingSettledShownSettled) + money);
    for (DataGrid *grid : {m_grdToKhai, m_grdToKhaiTT}) {
        grid->setAllowUpdate(false);
        grid->setRowStyleCallback(
            [](int bookmark, int, RowStyle &style) { SetGridRowColor(bookmark, style); });
    }
    m_grdToKhai->setFetchCallback(
        [this](int bookmark, int column) { return m_controller->UbcFetch(bookmark, column); });
    m_grdToKhaiTT->setFetchCallback(
        [this](int bookmark, int column) { return m_controller->UbcFetchTT(bookmark, column); });

    auto *near = new QWidget;
    auto *bar1 = new QHBoxLayout;
    bar1->addWidget(Controls::label(near,
                                    QStringLiteral("Sè ngµy kho¶ng c¸ch ®Õn ngµy ©n h¹n nhá h¬n hoÆc b»ng:"),
                                    QStringLiteral("Label1")));
    bar1->addWidget(m_txtSoNgay);
    bar1->addWidget(m_cmdLoc);
    bar1->addWidget(m_In);
    bar1->addStretch();
    bar1->addWidget(m_lbTongSo1);
    auto *page1 = new QVBoxLayout(near);
    page1->addLayout(bar1);
    page1->addWidget(m_cmdExportExcel2, 0, Qt::AlignLeft);
    page1->addWidget(m_grdToKhai, 1);

    auto *byState = new QWidget;
    auto *bar2 = new QHBoxLayout;
    bar2->addWidget(Controls::label(byState, QStringLiteral("Tr¹ng th¸i "), QStringLiteral("Label2")));
    bar2->addWidget(m_cboTrangThai, 1);
    bar2->addWidget(m_cmdINTKTT);
    bar2->addStretch();
    bar2->addWidget(m_lbTongSo2);
    auto *page2 = new QVBoxLayout(byState);
    page2->addLayout(bar2);
    page2->addWidget(m_cmdExportExcel1, 0, Qt::AlignLeft);
    page2->addWidget(m_grdToKhaiTT, 1);
    VnText::addTab(m_SSTab, near, QStringLiteral("Tê khai s¾p tíi h¹n thanh lý"));
    VnText::addTab(m_SSTab, byState, QStringLiteral("Tê khai theo tr¹ng th¸i thanh lý"));

    auto *bottom = new QHBoxLayout;
    if (kind.owingTaxButton) {
        m_cmdTKNT = Controls::button(this, QStringLiteral("cmdTKNT"),
                                     QStringLiteral("Danh s¸ch tê khai ph¶i nép thuÕ"));
        bottom->addWidget(m_cmdTKNT);
        connect(m_cmdTKNT, &QPushButton::clicked, this, [this] { m_controller->DanhSachTKPNT(); });
    }
    bottom->addStretch();
    bottom->addWidget(m_cmdDong);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_SSTab, 1);
    layout->addLayout(bottom);
    resize(1120, 560);

    connect(m_cmdLoc, &QPushButton::clicked, this, [this] { m_controller->Loc(); });
    connect(m_In, &QPushButton::clicked, this, [this] { m_controller->InTKSapTHTL(); });
    connect(m_cmdINTKTT, &QPushButton::clicked, this, [this] { m_controller->InTKTheoTTTL(); });
    connect(m_cboTrangThai, &QComboBox::activated, this, [this] { m_controller->TrangThaiTLChanged(); });
    connect(m_cmdExportExcel1, &QToolButton::clicked, this, [this] { Grid2EXCEL(*m_grdToKhaiTT); });
    connect(m_cmdExportExcel2, &QToolButton::clicked, this, [this] { Grid2EXCEL(*m_grdToKhai); });
    connect(m_cmdDong, &QPushButton::clicked, this, [this] { m_controller->CloseForm(); });
}

frmTheoDoiTK::~frmTheoDoiTK() = default;

void frmTheoDoiTK::loadForm()
{
    FormIcons::setProgramIcon(this);
    m_controller->LoadForm();
}

void frmTheoDoiTK::activateForm()
{
    m_controller->InitForm();
}

void frmTheoDoiTK::keyDown(QKeyEvent *event)
{
    ShowHelpTopic(this, event->key() == Qt::Key_F1 ? 112 : 0, m_controller->kind().helpTopic);
}
