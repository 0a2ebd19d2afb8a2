#include "frmChonBCTL.h"

#include "common/ErrorReport.h"
#include "common/core/GlobalState.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormIcons.h"
#include "platform/forms/Forms.h"
#include "platform/widgets/VnText.h"
#include "reports/fixed/RunPrints.h"
#include "settlement/dossier/DossierClosing.h"
#include "settlement/dossier/DossierCommands.h"
#include "settlement/dossier/DossierRuns.h"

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

} // namespace

frmChonBCTL::frmChonBCTL(QWidget *parent)
    : FormBase(parent)
{
    using namespace Controls;
    setObjectName(QStringLiteral("frmChonBCTL"));
    VnText::setWindowTitle(this, QStringLiteral("B¸o c¸o thanh lý"));
    m_txtMa_HQ = DossierClosing::officeBox(this, QStringLiteral("txtMa_HQ"));
    m_txtMa_HQ->setMaximumWidth(80);
    m_txtTenHQ = DossierClosing::officeBox(this, QStringLiteral("txtTenHQ"));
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
    FormIcons::setProgramIcon(this);
    VnText::setText(m_txtMa_HQ, Global::state().MaHQ.trimmed());
    VnText::setText(m_txtTenHQ, Global::state().TenHQ.trimmed());
    m_txtLAN_TL->clear();
}

bool frmChonBCTL::isTTDongTLValid()
{
    const std::optional<DossierClosing::NamedDossier> dossier
        = DossierClosing::namedDossier(m_txtLAN_TL, ErrorLocation(kForm, u"Function", u"isTTDongTLValid"));
    if (!dossier) {
        return false;
    }
    // Only the first engine's state counts.
    const int value = dossier->state;
    if (value == kNotRun || value == kNotRunEither) {
        DossierClosing::refuse(QStringLiteral("Ch\u00ada ch¹y thanh lý"), m_txtLAN_TL);
        return false;
    }
    Key_LanThanhLyID = dossier->key;
    Key_LAN_TL = dossier->number;
    Key_TrangThaiTL = qint16(value);
    return true;
}

bool frmChonBCTL::BCTL(const QString &reportFile)
{
    // The reports print the typed number where they print a dossier's number.
    return RunPrints::BCTL(reportFile, DossierCommands::currentDossier(Key_LAN_TL),
                           m_txtLAN_TL->text().trimmed(),
                           ErrorLocation(u"Class:frmChonBCTL", u"Sub", u"BCTL"));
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
