#include "CorrectionWindow.h"

#include "CorrectionController.h"
#include "common/GridExport.h"
#include "frmSuaThanhLy.h"
#include "frmSuaThanhLyV2.h"

#include "common/Function.h"
#include "platform/forms/Controls.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QList<GridValueItem> stateItems()
{
    return {{0, QStringLiteral("Ch\u00ada ch¹y thanh lý")},
            {1, QStringLiteral("§· ch¹y thanh lý")},
            {401, QStringLiteral("§· ®ãng hå s¬ thanh lý")}};
}

} // namespace

CorrectionWindow::CorrectionWindow(const char *name, bool rowColours, QWidget *parent)
    : FormBase(parent)
{
    using namespace Controls;
    setObjectName(QLatin1String(name));
    const bool second = !rowColours;
    auto *frame = new QGroupBox(this);
    VnText::setText(frame,
                    QStringLiteral("Danh s¸ch c¸c lÇn thanh lý liªn quan ®Õn lÇn thanh lý söa (F8: Xo¸ l¹i "
                                   "d÷ liÖu)"));
    m_grdQTTL = new DataGrid(frame);
    m_grdQTTL->setObjectName(QStringLiteral("grdQTTL"));
    m_grdQTTL->setColumns({
        GridColumn{
            .caption = QStringLiteral("LÇn thanh lý"), .dataField = QStringLiteral("LAN_TL"), .width = 90},
        GridColumn{.caption = QStringLiteral("Sè HS thanh lý"),
                   .dataField = QStringLiteral("SO_HS_TL"),
                   .width = 120},
        GridColumn{.caption = QStringLiteral("N¨m TL"), .dataField = QStringLiteral("NAM_TL"), .width = 70},
        GridColumn{.caption = QStringLiteral("Ngµy b¾t ®Çu TL"),
                   .dataField = QStringLiteral("NGAY_BD_TL"),
                   .width = 110,
                   .format = QStringLiteral("dd/mm/yyyy"),
                   .editor = GridColumn::Editor::Date},
        GridColumn{.caption = QStringLiteral("Tr¹ng th¸i thanh lý"),
                   .dataField = QLatin1String(second ? "TRANG_THAI_V2" : "TRANG_THAI"),
                   .width = 170,
                   .editor = GridColumn::Editor::ValueList,
                   .valueItems = stateItems()},
        GridColumn{.caption = QStringLiteral("Tr¹ng th¸i cò"),
                   .dataField = QLatin1String(second ? "TRANG_THAI_BAK_V2" : "_TRANG_THAI_BAK"),
                   .width = 170,
                   .editor = GridColumn::Editor::ValueList,
                   .valueItems = stateItems()},
    });
    m_grdQTTL->setAllowUpdate(false);
    m_grdQTTL->setAllowAddNew(false);
    m_grdQTTL->setAllowDelete(false);
    if (rowColours) {
        m_grdQTTL->setRowStyleCallback(
            [](int bookmark, int, RowStyle &style) { SetGridRowColor(bookmark, style); });
    }
    m_cmdExportExcel2 = GridExport::exportButton(frame, QStringLiteral("cmdExportExcel2"), m_grdQTTL);
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(m_grdQTTL, 1);

    m_txtMsg = new QPlainTextEdit(this);
    m_txtMsg->setObjectName(QStringLiteral("txtMsg"));
    m_txtMsg->setReadOnly(true);
    m_cmdThucHien = button(this, QStringLiteral("cmdThucHien"), QStringLiteral("Thùc hiÖn"));
    m_cmdDong = button(this, QStringLiteral("cmdDong"), QStringLiteral("§ãng"));

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_cmdExportExcel2);
    bottom->addStretch();
    bottom->addWidget(m_cmdThucHien);
    bottom->addWidget(m_cmdDong);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame, 3);
    layout->addWidget(m_txtMsg, 2);
    layout->addLayout(bottom);
    resize(std::max(760, m_grdQTTL->horizontalHeader()->length() + 80), 480);
    setKeyPreview(true);
    connect(m_cmdDong, &QPushButton::clicked, this, [this] { close(); });
}

CorrectionWindow::~CorrectionWindow() = default;

CorrectionWindow *CorrectionWindow::of(int engine)
{
    if (engine == 2) {
        return Forms::existing<frmSuaThanhLyV2>();
    }
    return Forms::existing<frmSuaThanhLy>();
}

void CorrectionWindow::connectController()
{
    connect(m_cmdThucHien, &QPushButton::clicked, this, [this] { controller().ThucHien(); });
    m_grdQTTL->setFetchCallback([this](int bookmark, int column) {
        QVariant value;
        controller().UbcFetch_QTTL(bookmark, column, value);
        return value;
    });
}

void CorrectionWindow::takeKeys()
{
    CorrectionController &c = controller();
    for (const char *key : {"Key_LanThanhLyIDSUA", "LAN_TLSua", "Key_CorX"}) {
        const QVariant value = property(key);
        if (!value.isValid()) {
            continue;
        }
        if (qstrcmp(key, "Key_CorX") == 0) {
            c.Key_CorX = value.toString();
        } else if (qstrcmp(key, "LAN_TLSua") == 0) {
            c.LAN_TLSua = value.toInt();
        } else {
            c.Key_LanThanhLyIDSUA = value.toInt();
        }
        setProperty(key, QVariant()); // taken; the next opening sets its own
    }
}

void CorrectionWindow::loadForm()
{
    controller().LoadForm();
}

void CorrectionWindow::activateForm()
{
    if (!controller().isWalking()) {
        takeKeys();
    }
    controller().InitForm();
}

bool CorrectionWindow::queryUnload()
{
    // The walk's dossiers each stand committed or rolled back; leaving mid-walk would lose track.
    return !controller().isWalking();
}

void CorrectionWindow::keyDown(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F8 && m_grdQTTL->isAncestorOf(focusWidget())) {
        event->accept();
        controller().keyF8();
    }
}

frmSuaThanhLy::frmSuaThanhLy(QWidget *parent)
    : CorrectionWindow("frmSuaThanhLy", true, parent)
{
    VnText::setWindowTitle(this, CorrectionKind::first().caption);
    connectController();
}

frmSuaThanhLy::~frmSuaThanhLy() = default;

frmSuaThanhLyV2::frmSuaThanhLyV2(QWidget *parent)
    : CorrectionWindow("frmSuaThanhLyV2", false, parent)
{
    VnText::setWindowTitle(this, CorrectionKind::second().caption);
    connectController();
}

frmSuaThanhLyV2::~frmSuaThanhLyV2() = default;
