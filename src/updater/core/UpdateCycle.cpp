#include "UpdateCycle.h"

#include "AutoUpdatePro.h"
#include "ErrorProg.h"
#include "Mouse.h"
#include "TickClock.h"
#include "UpdateCheck.h"
#include "UpdaterState.h"
#include "common/update/MakerSite.h"
#include "common/update/PackageDownload.h"
#include "common/update/PackageSignature.h"
#include "constants.h"
#include "platform/core/Error.h"
#include "platform/settings/AppPaths.h"
#include "platform/settings/RegPrg.h"

#include <QDir>
#include <QFile>
#include <QUrl>

namespace Updater {

namespace {

const QString product = QStringLiteral("ORIMX");
const QString temporaryFile = QStringLiteral("ORIMXUpdateAutoTempt.exe");
const QString packageSitePath = QStringLiteral("/orim/ORIMXUpdateAuto.EXE");

QString machine(const QString &name)
{
    return GetSettingHKLM(UpdaterText::app, UpdaterText::sectionOrimVar, name);
}

} // namespace

UpdateCycle::UpdateCycle(TickClock &clock)
    : m_clock(clock)
{
    m_clock.start(designIntervalMs, [this] { TimShow_Timer(); });
}

QString UpdateCycle::packagePath()
{
    return PackageDownload::pendingPackagePath();
}

QString UpdateCycle::temporaryPath()
{
    return QDir(AppPaths::folder(AppPaths::Folder::Update)).filePath(temporaryFile);
}

QString UpdateCycle::packageAddress()
{
    return MakerSite::address(packageSitePath).toString();
}

void UpdateCycle::readInstalledDateText()
{
    m_installedText = machine(QStringLiteral("LastUpdate"));
    UpdaterState::state().installedDateText = m_installedText;
}

void UpdateCycle::begin()
{
    m_clock.setInterval(tickIntervalMs);
    UpdaterState::state().AutoCheckEnabled = true;
    UpdaterState::state().ConnectFailed = false;
    checkUpdateProduct();
    m_tickCounter = 1;
}

void UpdateCycle::TimShow_Timer()
{
    try {
        if (m_tickCounter % ticksPerCheck != 0) {
            ++m_tickCounter;
            return;
        }
        m_tickCounter = 1;
        if (m_busy) {
            return;
        }
        if (UpdaterState::state().AutoCheckEnabled) {
            checkUpdateProduct();
        }
        SetMouseDefault();
    } catch (...) {
        ReportCurrentError(QStringLiteral("Class:frmMain\\Sub:TimShow_Timer()\\"));
    }
}

bool UpdateCycle::checkUpdateProduct()
{
    try {
        readInstalledDateText();
        m_installed = UpdateCheck::readDate(m_installedText);
        const QString downloadedText = machine(QStringLiteral("DateDownload"));
        m_downloaded = downloadedText.isEmpty() ? m_installed : UpdateCheck::readDate(downloadedText);
        bool answered = false;
        const QString latestText = AutoUpdatePro::GetLastUpdate(&answered);
        UpdaterState::state().ServiceAnswered = answered;
        bool due = false;
        if (latestText.isEmpty()) {
            UpdaterState::state().ConnectFailed = true;
        } else {
            m_latest = UpdateCheck::readDate(latestText);
            UpdaterState::state().ConnectFailed = false;
            due = UpdateCheck::isDownloadDue(m_latest, m_installed, m_downloaded);
        }
        m_busy = true;
        if (due) {
            if (setCaption) {
                setCaption(QStringLiteral("Auto Updater ") + product + QStringLiteral(" (Downloading...)"));
            }
            CopyURLToFile(packageAddress());
            if (setCaption) {
                setCaption(QStringLiteral("Auto Updater ") + product);
            }
        }
        m_busy = false;
        SetMouseDefault();
        return due;
    } catch (...) {
        m_busy = false;
        UpdaterState::state().ConnectFailed = true;
        if (setCaption) {
            setCaption(QStringLiteral("Auto Updater ") + product);
        }
        ReportCurrentError(QStringLiteral("Class:frmMain\\Function:checkUpdateProduct()\\"));
        return false;
    }
}

void UpdateCycle::CopyURLToFile(const QString &address)
{
    const QString package = packagePath();
    const int timeout = MakerSite::timeoutMs();
    // No progress and no yield: the updater has nothing to show, and a tick meanwhile must wait.
    const PackageDownload::Download download
        = PackageDownload::downloadSigned(QUrl(address), {temporaryPath(), package}, {}, false, timeout);
    if (download.outcome == PackageDownload::Download::Outcome::NotComplete) {
        return; // cut off: the next check downloads again
    }
    const PackageSignature::Result checked = download.signature;
    if (download.outcome != PackageDownload::Download::Outcome::Replaced) {
        // DateDownload stays, so the main program never takes the older file for the announced package.
        throw Error(0, QStringLiteral("CopyURLToFile"),
                    QStringLiteral("The package downloaded from %1 is not used: its signature %2.")
                        .arg(address, checked == PackageSignature::Result::Missing
                                          ? QStringLiteral("is missing")
                                      : checked == PackageSignature::Result::NoKey
                                          ? QStringLiteral("cannot be checked (no maker's key)")
                                          : QStringLiteral("does not check out")));
    }
    SaveSettingHKLM(UpdaterText::app, UpdaterText::sectionOrimVar, QStringLiteral("DateDownload"),
                    UpdateCheck::dateText(m_latest));
}

} // namespace Updater
