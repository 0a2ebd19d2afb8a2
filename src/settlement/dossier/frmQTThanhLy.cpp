#include "frmQTThanhLy.h"

#include "common/Function.h"
#include "common/Global.h"
#include "common/GridExport.h"
#include "platform/forms/ComboList.h"
#include "platform/forms/Controls.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

frmQTThanhLy::frmQTThanhLy(QWidget *parent)
    : FormBase(parent)
{
    using namespace Controls;
    setObjectName(QStringLiteral("frmQTThanhLy"));
    VnText::setWindowTitle(this, QStringLiteral("Qu¸ tr×nh thanh lý"));
    m_txtMa_HQ = lineEdit(this, QStringLiteral("txtMa_HQ"));
    m_txtTenDVHQ = lineEdit(this, QStringLiteral("txtTenDVHQ"));
    for (QLineEdit *box : {m_txtMa_HQ, m_txtTenDVHQ}) {
        box->setReadOnly(true);
        box->setStyleSheet(QStringLiteral("background-color: #d4d0c8;"));
    }
    m_cboTrangThaiTL = new ComboList(this);
    m_cboTrangThaiTL->setObjectName(QStringLiteral("cboTrangThaiTL"));

    auto *frame = new QGroupBox(this);
    VnText::setText(frame, QStringLiteral("C¸c lÇn thanh lý"));
    m_grdQTTL = new DataGrid(frame);
    m_grdQTTL->setObjectName(QStringLiteral("grdQTTL"));
    const auto date = QStringLiteral("dd/mm/yyyy");
    m_grdQTTL->setColumns({
        GridColumn{.caption = QStringLiteral("STT"),
                   .width = 40,
                   .alignment = Qt::AlignRight | Qt::AlignVCenter,
                   .readOnly = true},
        GridColumn{
            .caption = QStringLiteral("LÇn thanh lý"), .dataField = QStringLiteral("LAN_TL"), .width = 80},
        GridColumn{.caption = QStringLiteral("Sè hå s¬ thanh lý"),
                   .dataField = QStringLiteral("SO_HS_TL"),
                   .width = 150},
        GridColumn{
            .caption = QStringLiteral("N¨m thanh lý"), .dataField = QStringLiteral("NAM_TL"), .width = 80},
        GridColumn{.caption = QStringLiteral("Ngµy b¾t ®Çu TL"),
                   .dataField = QStringLiteral("NGAY_BD_TL"),
                   .width = 100,
                   .format = date},
        GridColumn{.caption = QStringLiteral("Ngµy kÕt thóc TL"),
                   .dataField = QStringLiteral("NGAY_KT_TL"),
                   .width = 100,
                   .format = date},
        GridColumn{.caption = QStringLiteral("Sè quyÕt ®Þnh TL"),
                   .dataField = QStringLiteral("SO_QDTL"),
                   .width = 140},
        GridColumn{.caption = QStringLiteral("Ngµy quyÕt ®Þnh TL"),
                   .dataField = QStringLiteral("NGAY_QDTL"),
                   .width = 110,
                   .format = date},
        GridColumn{.caption = QStringLiteral("Tr¹ng th¸i thanh lý"),
                   .dataField = QStringLiteral("TRANG_THAI"),
                   .width = 110},
    });
    m_grdQTTL->setAllowUpdate(false);
    m_grdQTTL->setAllowAddNew(false);
    m_grdQTTL->setAllowDelete(false);
    m_grdQTTL->setFetchCallback([this](int bookmark, int column) {
        QVariant value;
        objForm->UbcFetch_QTTL(bookmark, column, value);
        return value;
    });
    m_grdQTTL->setRowStyleCallback(
        [](int bookmark, int, RowStyle &style) { SetGridRowColor(bookmark, style); });
    // A click anywhere in the grid, rows or not, makes the detail button usable.
    m_grdQTTL->viewport()->installEventFilter(this);
    m_cmdExportExcel2 = GridExport::exportButton(frame, QStringLiteral("cmdExportExcel2"), m_grdQTTL);
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(m_grdQTTL, 1);
    frameLayout->addWidget(m_cmdExportExcel2, 0, Qt::AlignLeft);

    m_cmdChiTiet = button(this, QStringLiteral("cmdChiTiet"), QStringLiteral("Xem chi tiÕt"));
    m_cmDDong = button(this, QStringLiteral("cmDDong"), QStringLiteral("§ãng"));

    auto *top = new QHBoxLayout;
    top->addWidget(label(this, QStringLiteral("§¬n vÞ H¶i quan:")));
    top->addWidget(m_txtMa_HQ);
    top->addWidget(m_txtTenDVHQ, 1);
    top->addWidget(m_cboTrangThaiTL);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_cmdChiTiet);
    bottom->addStretch();
    bottom->addWidget(m_cmDDong);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(frame, 1);
    layout->addLayout(bottom);
    // Every column in view beside the row marks and the scroll bar, as far as the screen allows.
    const int columns = m_grdQTTL->horizontalHeader()->length() + 100;
    resize(std::min(std::max(860, columns), screen()->availableGeometry().width()), 460);
    setKeyPreview(true);

    connect(m_cboTrangThaiTL, &ComboList::clicked, this, [this] { objForm->LoadLTL(); });
    connect(m_grdQTTL, &DataGrid::rowActivated, this, [this] { objForm->ChonLanThanhLy(); });
    connect(m_cmdChiTiet, &QPushButton::clicked, this, [this] { objForm->ChonLanThanhLy(); });
    connect(m_cmDDong, &QPushButton::clicked, this, [this] { close(); });
}

frmQTThanhLy::~frmQTThanhLy() = default;

void frmQTThanhLy::loadForm()
{
    objForm->LoadForm();
}

void frmQTThanhLy::activateForm()
{
    objForm->InitForm();
}

void frmQTThanhLy::keyDown(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        ShowHelpTopic(this, 112, QStringLiteral("7ThanhLy.htm#QuaTrinhThanhLy"));
        event->accept();
    }
}

bool frmQTThanhLy::eventFilter(QObject *watched, QEvent *event)
{
    if (m_grdQTTL && watched == m_grdQTTL->viewport() && event->type() == QEvent::MouseButtonPress) {
        m_cmdChiTiet->setEnabled(true);
    }
    return FormBase::eventFilter(watched, event);
}
