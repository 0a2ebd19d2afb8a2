#pragma once

#include "platform/xml/XmlDocument.h"

#include <QDate>
#include <QString>
#include <functional>

/// Whether the customs office has moved to the version-4 system, asked of the maker's catalogue
/// service (table "SHAIQUANV4") and kept in the machine's ORIMVAR values. The office is the
/// working office (GlobalState::gsMaHQCurr). Nothing is kept in memory.
namespace OfficeVersionCheck {

/// What the check asks of the rest of the program. Tests and the main window replace them.
struct Hooks
{
    /// Whether the machine is on line (IsInternetConnected).
    std::function<bool()> isOnline;
    /// The version-4 notice for the office, shown modally. Empty: nothing is shown.
    std::function<void(const QString &office)> showNotice;
    /// Makes the main window's upgrade item visible. Empty: nothing.
    std::function<void()> showUpgradeItem;
    /// Today (replaceable so that tests can move the day).
    std::function<QDate()> today;
};

struct Settings
{
    /// The maker's web host ("host:port" or an address); empty: nothing is asked.
    QString serviceHost;
    /// Longest wait for the catalogue service: short, the check runs while the user waits.
    int timeoutMs = 5000;
    /// The edition word after "ORIM_X_" in SanPham.
    QString edition = QStringLiteral("SXXK");
    /// Where "send1.xml" is written; empty: the data folder.
    QString programFolder;
};

Hooks &hooks();
Settings &settings();
/// Reads the host and time-out from the machine's ORIMVAR values (MakerHost, MakerTimeoutMs).
void loadSettings();
/// Puts hooks and settings back (tests).
void reset();

/// Last step of the main window's load.
void CheckHQV4OnStart();
/// Before a declaration is registered in the queue model: asks once a day.
void RefreshHQV4();
/// True: the caller must not send (the user was told, or declined).
bool IsStopKhaiBaoHQV4();
/// RefreshHQV4 then IsStopKhaiBaoHQV4: the transport's hook before a queue registration.
bool stopsDeclaring();

bool GetKeyHQV4(QString &office);
XmlDocument CreateKeyNodeHQ(const QString &office);
/// The reply's body text; "" on any failure.
QString SendRequestHQ(const XmlDocument &request);
bool KQKeyProHQ(const QString &reply, const QString &office);

/// The registry value names for an office.
QString stampName(const QString &office);
QString noticeDateName(const QString &office);
QString effectiveDateName(const QString &office);
QString noDeclaringName(const QString &office);

} // namespace OfficeVersionCheck
