#include "frmChonBCTL.h"

#include "DossierRuns.h"
#include "RunPrints.h"
#include "common/ConnectionPro.h"
#include "common/ErrorReport.h"
#include "common/GlobalState.h"
#include "common/TablePro.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Forms.h"
#include "platform/widgets/VnText.h"
#include "shell/ShellForms.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The states a report refuses: schedules still being entered, and 400, which only the
// database's own procedures could leave behind.
constexpr int kNotRun = 0;
constexpr int kNotRunEither = 400;

const QString kForm = QStringLiteral("Form:frmChonBCTL");

void refuse(const QString &text, QWidget *field)
{
    Dialogs::messageBox(text, MsgStyle::OkOnly | MsgStyle::Information, QStringLiteral("Thèng b¸o"));
    field->setFocus();
}

QLineEdit *officeBox(QWidget *parent, const QString &name)
{
    QLineEdit *box = ShellForms::lineEdit(parent, name);
    box->setReadOnly(true);
    box->setStyleSheet(QStringLiteral("background-color: #d4d0c8;"));
    return box;
}

} // namespace

frmChonBCTL::frmChonBCTL(QWidget *parent)
    : FormBase(parent)
{
    using namespace ShellForms;
    setObjectName(QStringLiteral("frmChonBCTL"));
    VnText::setWindowTitle(this, QStringLiteral("B¸o c¸o thanh lý"));
    m_txtMa_HQ = officeBox(this, QStringLiteral("txtMa_HQ"));
    m_txtMa_HQ->setMaximumWidth(80);
    m_txtTenHQ = officeBox(this, QStringLiteral("txtTenHQ"));
    m_txtTenHQ->setMinimumWidth(260);
    m_txtLAN_TL = lineEdit(this, QStringLiteral("txtLAN_TL"));
    m_txtLAN_TL->setMaximumWidth(120);
    m_cmdXemBC = button(this, QStringLiteral("cmdXemBC"), QStringLiteral("Xem b¸o c¸o"));
    m_cmDDong = button(this, QStringLiteral("cmDDong"), QStringLiteral("§ãng"));

    auto *frame = new QGroupBox(this);
    VnText::setText(frame, QStringLiteral("NhËp lÇn thanh lý ®Ó in b¸o c¸o"));
    auto *grid = new QGridLayout(frame);
    grid->addWidget(label(frame, QStringLiteral("§V H¶i quan:"), QStringLiteral("Label5")), 0, 0);
    auto *office = new QHBoxLayout;
    office->addWidget(m_txtMa_HQ);
    office->addWidget(m_txtTenHQ, 1);
    grid->addLayout(office, 0, 1);
    grid->addWidget(label(frame, QStringLiteral("LÇn thanh lý:"), QStringLiteral("Label2")), 1, 0);
    grid->addWidget(m_txtLAN_TL, 1, 1, Qt::AlignLeft);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_cmdXemBC);
    buttons->addWidget(m_cmDDong);
    grid->addLayout(buttons, 2, 0, 1, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);

    connect(m_cmdXemBC, &QPushButton::clicked, this, [this] { XemBC(); });
    connect(m_cmDDong, &QPushButton::clicked, this, [this] { close(); });
}

frmChonBCTL::~frmChonBCTL() = default;

void frmChonBCTL::open(const QString &caption, const QString &reportFile)
{
    frmChonBCTL *w = Forms::instance<frmChonBCTL>();
    // The caption only labels the window; what it shows is the report key.
    VnText::setWindowTitle(w, caption);
    w->Key_ReportFile = reportFile;
    w->showModal();
}

void frmChonBCTL::loadForm()
{
    ShellForms::setProgramIcon(this);
    VnText::setText(m_txtMa_HQ, Global::state().MaHQ.trimmed());
    VnText::setText(m_txtTenHQ, Global::state().TenHQ.trimmed());
    m_txtLAN_TL->clear();
}

bool frmChonBCTL::isTTDongTLValid()
{
    bool ok = false;
    const double batch = m_txtLAN_TL->text().trimmed().toDouble(&ok);
    if (!ok || batch <= 0) {
        refuse(QStringLiteral("B¹n ph¶i nhËp lÇn  thanh lý lµ sè lín h¬n 0"), m_txtLAN_TL);
        return false;
    }
    RecordsetPtr rs;
    bool opened = false;
    const bool read = guarded(ErrorLocation(kForm, u"Function", u"isTTDongTLValid"), [&] {
        rs = OpenRs(
            QStringLiteral("SELECT _DLanThanhLyID, LAN_TL, TRANG_THAI FROM DLANTHANHLY WHERE MA_DV = ? "
                           "AND MA_HQ = ? AND LAN_TL = ?"),
            {Global::state().Key_MADNCurr.trimmed(), Global::state().MaHQ.trimmed(), batch});
        // A query that could not be opened has been reported already.
        opened = rs != nullptr;
    });
    if (!read || !opened) {
        return false;
    }
    if (rs->eof()) {
        refuse(QStringLiteral("LÇn thanh lý nµy kh«ng cã"), m_txtLAN_TL);
        return false;
    }
    // Only the first engine's state counts; a state never written is a dossier never run.
    const QVariant state = rs->value(QStringLiteral("TRANG_THAI"));
    const int value = state.isNull() ? kNotRun : state.toInt();
    if (value == kNotRun || value == kNotRunEither) {
        refuse(QStringLiteral("Ch\u00ada ch¹y thanh lý"), m_txtLAN_TL);
        return false;
    }
    Key_LanThanhLyID = rs->value(QStringLiteral("_DLanThanhLyID")).toInt();
    Key_LAN_TL = rs->value(QStringLiteral("LAN_TL")).toInt();
    Key_TrangThaiTL = qint16(value);
    return true;
}

bool frmChonBCTL::BCTL(const QString &reportFile)
{
    // The reports print the typed number where they print a dossier's number.
    return RunPrints::BCTL(reportFile, Key_LAN_TL, m_txtLAN_TL->text().trimmed());
}

void frmChonBCTL::XemBC()
{
    if (!isTTDongTLValid()) {
        return;
    }
    if (Key_ReportFile == QLatin1String("BCMR")) {
        DossierRuns::openByName("frmThanhLyBCMoRong", {{"Key_LanThanhLyID", Key_LanThanhLyID},
                                                       {"Key_LAN_TL", Key_LAN_TL},
                                                       {"Key_TrangThaiTL", Key_TrangThaiTL}});
    } else if (Key_ReportFile == QLatin1String("BC929")) {
        DossierRuns::openByName("frmBaoCaoTL_929", {{"Key_LAN_TL", Key_LAN_TL}});
    } else {
        BCTL(Key_ReportFile);
    }
    // Kept loaded: the next report entry finds the number typed here.
    hideForm();
}
