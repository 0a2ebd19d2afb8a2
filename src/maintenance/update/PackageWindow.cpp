#include "PackageWindow.h"

#include "UpdateHandOver.h"
#include "constants.h"
#include "platform/forms/FormIcons.h"

#include "common/ErrorReport.h"
#include "common/Global.h"
#include "common/core/constants.h"
#include "common/update/MakerSite.h"
#include "common/update/PackageDownload.h"
#include "platform/core/Error.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/settings/AppPaths.h"
#include "platform/settings/Registry.h"
#include "platform/widgets/VnText.h"
#include "shell/mdShell.h"

#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace PackageWindows {

namespace T = UpdateText;

namespace {
// The three editions' update windows differ in their site and file; each tells the same steps
// and hands over to its package.
PackageWindowSpec updateWindow(const QString &name, const QString &caption, const QString &designText,
                               const QString &siteSetting, const QString &path, const QString &temporary,
                               const QString &final, int maximum, bool ownCentring)
{
    return {name,
            caption,
            designText,
            siteSetting,
            path,
            temporary,
            final,
            maximum,
            T::lineBreak + T::downloading + T::productCode + T::update,
            T::lineBreak + T::runUpdate + T::productCode + T::update,
            PackageWindowSpec::Ending::HandOver,
            ownCentring};
}
} // namespace

const PackageWindowSpec &onlineUpdate()
{
    static const PackageWindowSpec spec = updateWindow(
        QStringLiteral("frmUpdateOnline"), T::onlineCaption, {}, {}, QStringLiteral("/orim/ORIMXUpdate.EXE"),
        QStringLiteral("ORIMXUpdateTempt.exe"), QStringLiteral("ORIMXUpdate.exe"), 6000, true);
    return spec;
}

const PackageWindowSpec &tqdt()
{
    static const PackageWindowSpec spec
        = updateWindow(QStringLiteral("frmUpdateOnlineTQDT"), T::tqdtCaption, T::tqdtNote + T::lineBreak, {},
                       QStringLiteral("/orimTQ/ORIMXUpdateTQ.EXE"), QStringLiteral("ORIMXUpdateTemptTQ.exe"),
                       QStringLiteral("ORIMXUpdateTQ.exe"), 6000, true);
    return spec;
}

const PackageWindowSpec &tqdt4()
{
    // The version-4 edition comes from the maker's second site (MakerHost4; the first one when unset).
    static const PackageWindowSpec spec = updateWindow(
        QStringLiteral("frmUpdateOnlineTQDT4"), T::tqdt4Caption, T::tqdt4Note + T::lineBreak,
        QStringLiteral("MakerHost4"), QStringLiteral("/orimTQ/ORIM_EX4Update_X.EXE"),
        QStringLiteral("ORIM_EX4Update_XTempt.exe"), QStringLiteral("ORIM_EX4Update_X.exe"), 14000, false);
    return spec;
}

const PackageWindowSpec &teamview()
{
    static const PackageWindowSpec spec{QStringLiteral("frmUpdateTeamview"),
                                        T::teamviewCaption,
                                        T::teamviewMissing + T::lineBreak + T::teamviewChoose + T::lineBreak,
                                        {},
                                        QStringLiteral("/TeamViewerQS.exe"),
                                        QStringLiteral("TeamViewerQSTempt.exe"),
                                        QStringLiteral("TeamViewerQS.exe"),
                                        6000,
                                        T::lineBreak + T::runDownload,
                                        {},
                                        PackageWindowSpec::Ending::StartTool,
                                        true};
    return spec;
}

} // namespace PackageWindows

namespace {

QString screenText(const QString &tcvn3)
{
    QString text = VnText::toScreen(tcvn3);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

} // namespace

PackageWindow::PackageWindow(const PackageWindowSpec &spec, QWidget *parent)
    : FormBase(parent)
    , m_spec(spec)
{
    setObjectName(spec.name);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    VnText::setWindowTitle(this, spec.caption);
    setWindowIcon(FormIcons::programIcon());

    auto *layout = new QVBoxLayout(this);
    m_frame1 = new QGroupBox(this);
    m_frame1->setObjectName(QStringLiteral("Frame1"));
    auto *frameLayout = new QVBoxLayout(m_frame1);
    m_txtMsg = new QPlainTextEdit(m_frame1);
    m_txtMsg->setObjectName(QStringLiteral("txtMsg"));
    m_txtMsg->setReadOnly(true);
    frameLayout->addWidget(m_txtMsg);
    layout->addWidget(m_frame1);

    m_label1 = new QLabel(this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    VnText::setText(m_label1, UpdateText::note);
    layout->addWidget(m_label1);

    m_picture1 = new QFrame(this);
    m_picture1->setObjectName(QStringLiteral("Picture1"));
    m_picture1->setFrameShape(QFrame::StyledPanel);
    auto *strip = new QHBoxLayout(m_picture1);
    strip->setContentsMargins(1, 1, 1, 1); // the bar fits the strip with a small margin
    m_progressBar1 = new QProgressBar(m_picture1);
    m_progressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    m_progressBar1->setTextVisible(false);
    strip->addWidget(m_progressBar1, 1);
    m_lblTotalByte = new QLabel(m_picture1);
    m_lblTotalByte->setObjectName(QStringLiteral("lblTotalByte"));
    m_lblTotalByte->setMinimumWidth(90);
    m_lblTotalByte->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    strip->addWidget(m_lblTotalByte);
    layout->addWidget(m_picture1);

    auto *buttons = new QHBoxLayout;
    m_buttons = buttons;
    buttons->addStretch();
    m_cmdCapNhat = new QPushButton(this);
    m_cmdCapNhat->setObjectName(QStringLiteral("cmdCapNhat"));
    VnText::setText(m_cmdCapNhat, UpdateText::execute);
    m_cmDDong = new QPushButton(this);
    m_cmDDong->setObjectName(QStringLiteral("cmDDong"));
    VnText::setText(m_cmDDong, UpdateText::close);
    buttons->addWidget(m_cmdCapNhat);
    buttons->addWidget(m_cmDDong);
    layout->addLayout(buttons);

    connect(m_cmdCapNhat, &QPushButton::clicked, this, &PackageWindow::cmdCapNhat_Click);
    connect(m_cmDDong, &QPushButton::clicked, this, [this] { close(); });
    resize(520, 300);
}

PackageWindow::~PackageWindow() = default;

QString PackageWindow::location(const char *member) const
{
    return QStringLiteral("form:") + m_spec.name + QStringLiteral("\\Sub:") + QString::fromLatin1(member)
           + QStringLiteral("()\\");
}

QUrl PackageWindow::downloadAddress() const
{
    const QString host = m_spec.siteSetting.isEmpty()
                             ? QString()
                             : Registry::read(Registry::Hive::LocalMachine, QStringLiteral("PARV_SX"),
                                              QStringLiteral("ORIMVAR"), m_spec.siteSetting)
                                   .trimmed();
    if (host.isEmpty()) {
        return MakerSite::address(m_spec.path);
    }
    QUrl url = QUrl::fromUserInput(host);
    url.setPath(m_spec.path);
    return url;
}

QString PackageWindow::temporaryPath() const
{
    return AppPaths::folder(AppPaths::Folder::Update) + QLatin1Char('/') + m_spec.temporary;
}

QString PackageWindow::finalPath() const
{
    return AppPaths::folder(AppPaths::Folder::Update) + QLatin1Char('/') + m_spec.final;
}

void PackageWindow::setMessage(const QString &text)
{
    m_message = text;
    m_txtMsg->setPlainText(screenText(m_message));
}

void PackageWindow::appendMessage(const QString &text)
{
    setMessage(m_message + text);
}

void PackageWindow::loadForm()
{
    try {
        m_progress = 0;
        m_downloading = false;
        m_stopRequested = false;
        setMessage(m_spec.designText);
        m_picture1->hide();
        m_progressBar1->hide();
        m_lblTotalByte->hide();
        VnText::setText(m_lblTotalByte, UpdateText::totalByte);
        m_progressBar1->setRange(0, m_spec.maximum);
        m_progressBar1->setValue(0);
        setCommandsEnabled(true);
        if (m_spec.ownCentring) {
            mdShell::centreInMainWindow(this);
        }
    } catch (...) {
        ReportCurrentError(location("Form_Load"));
    }
}

bool PackageWindow::queryUnload()
{
    // Closing stops a transfer under way: the command then goes no further.
    if (m_downloading) {
        m_stopRequested = true;
    }
    return true;
}

void PackageWindow::setCommandsEnabled(bool enabled)
{
    m_cmdCapNhat->setEnabled(enabled);
}

void PackageWindow::countRead(qint64 totalBytes)
{
    VnText::setText(m_lblTotalByte, PackageDownload::kilobytesText(totalBytes));
    m_progress = PackageDownload::advanceProgress(m_progress, m_spec.maximum);
    m_progressBar1->setValue(int(m_progress));
}

PackageDownload::Download PackageWindow::CopyURLToFile(const QString &address)
{
    const QUrl url(address);
    const PackageDownload::Files files{temporaryPath(), finalPath()};
    m_downloading = true;
    m_stopRequested = false;
    PackageDownload::Download download;
    try {
        download = PackageDownload::downloadSigned(url, files, [this](qint64 total, int) {
            countRead(total);
            return !m_stopRequested;
        });
        if (download.outcome == PackageDownload::Download::Outcome::Replaced && !m_stopRequested) {
            transferCompleted();
        }
    } catch (...) {
        m_downloading = false;
        throw;
    }
    m_downloading = false;
    return download;
}

void PackageWindow::cmdCapNhat_Click()
{
    try {
        SetMouseWait();
        m_picture1->show();
        m_progressBar1->show();
        setCommandsEnabled(false);
        appendMessage(m_spec.startText);
        m_lblTotalByte->show();
        const PackageDownload::Download download = CopyURLToFile(downloadAddress().toString());
        if (m_stopRequested) {
            SetMouseDefault();
            return; // the window was closed meanwhile: nothing starts
        }
        if (download.outcome == PackageDownload::Download::Outcome::Refused) {
            // The older package is still there, but it is not the one the user asked for.
            SetMouseDefault();
            Dialogs::messageBox(PackageSignature::refusalText(download.signature), MsgStyle::Exclamation,
                                CommonText::notice);
            return;
        }
        m_progressBar1->setValue(m_spec.maximum);
        SetMouseDefault();
        appendMessage(m_spec.endText);
        const QString file = finalPath();
        if (!QFileInfo::exists(file) || !UpdateHandOver::verifyOrTell(file)) {
            return; // only closing is left
        }
        if (m_spec.ending == PackageWindowSpec::Ending::HandOver) {
            if (UpdateHandOver::handOver(file, this) == UpdateHandOver::HandOver::WindowKept) {
                // The package is kept; the clerk may save or close that window and start again.
                appendMessage(UpdateText::lineBreak + UpdateText::notStartedWindowKept);
                m_picture1->hide();
                Dialogs::messageBox(UpdateText::notStartedWindowKept, MsgStyle::Exclamation,
                                    CommonText::notice);
                setCommandsEnabled(true);
            }
        } else {
            close();
            UpdateHandOver::startDownloaded(file);
        }
    } catch (...) {
        SetMouseDefault();
        ReportCurrentError(location("cmdCapNhat_Click"));
    }
}
