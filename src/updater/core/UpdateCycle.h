#pragma once

#include <QDate>
#include <QString>
#include <functional>

namespace Updater {

class TickClock;

/// The updater's cycle, behind its hidden main window: a check at the start and on every tenth
/// tick of the minute clock; a check asks the update service for the latest package's date and
/// downloads the package into "Update" when that date is later than both the installed
/// program's (LastUpdate) and the last download's (DateDownload). The package is kept only for
/// the main program's next start; DateDownload is written only for a package whose signature
/// checks out.
class UpdateCycle
{
public:
    static constexpr int designIntervalMs = 65000;
    static constexpr int tickIntervalMs = 60000;
    static constexpr int ticksPerCheck = 10;

    /// The clock starts ticking now, at the design interval.
    explicit UpdateCycle(TickClock &clock);

    /// Where the cycle shows what it does (the main window's caption).
    std::function<void(const QString &caption)> setCaption;

    /// The end of the main window's load: the minute interval, the check switched on, one
    /// check, and the tick counter at 1. Raises what the check cannot handle itself (nothing).
    void begin();
    /// One tick of the clock.
    void TimShow_Timer();

    /// The update check; true when a newer package was found and its download raised nothing.
    /// Never raises: an error is logged and answers false.
    bool checkUpdateProduct();
    /// Downloads the package to "Update\ORIMXUpdateAuto.exe" with its signature beside it and,
    /// when the transfer was complete and the signature checks out, writes DateDownload (the
    /// latest package date of this check). A cut transfer raises nothing and writes nothing; a
    /// signature that does not check out raises Error.
    void CopyURLToFile(const QString &address);

    /// LastUpdate as last read.
    QString installedDateText() const { return m_installedText; }
    /// Read at load (the help page names it).
    void readInstalledDateText();
    int tickCounter() const { return m_tickCounter; }
    bool isBusy() const { return m_busy; }
    QDate latestDate() const { return m_latest; }

    /// The package and its place in "Update".
    static QString packagePath();
    static QString temporaryPath();
    /// The package's address on the maker's site.
    static QString packageAddress();

private:
    TickClock &m_clock;
    QString m_installedText;
    int m_tickCounter = 0;
    bool m_busy = false;
    QDate m_installed;
    QDate m_latest;
    QDate m_downloaded;
};

} // namespace Updater
