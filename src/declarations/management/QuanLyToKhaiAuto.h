#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <functional>

class QTimer;

/// The settings of automatic reply polling: held program-wide while the program runs and kept
/// per user in the settings section "Auto", read back at the next start. The notices are only
/// stored: nothing sends an e-mail or a mobile message.
struct AutoPollingSettings
{
    qint32 glbTimeIntervalAuto = 0; // minutes, one of intervals() once read back or chosen
    qint16 glbIsEmailAuto = 0;
    QString glbEmailAuto;
    qint16 glbIsMobileAuto = 0;
    QString glbMobileAuto;
};

namespace AutoPolling {
/// The intervals a user may choose, in minutes, in the order the list shows them.
const QList<int> &intervals();
/// An interval read back: itself when it is one of intervals(), else 5.
int validInterval(int minutes);
/// The program-wide settings, read from the user's settings on first use.
AutoPollingSettings &settings();
/// Writes the five values to the user's settings. False when the store refused one.
bool save();
/// Forgets the program-wide settings, so the next use reads them again (tests).
void reset();
} // namespace AutoPolling

/// Automatic polling of the declaration management window: the tick box chkAuto, the one-second
/// Timer1 that counts up to the interval and runs the timed pass, and the lock of the controls
/// the box holds still. The window wires its box and controls to this; the timed pass is the
/// direct one when gsKDTMode is "Mode1", the queue one otherwise.
class QuanLyToKhaiAuto : public QObject
{
    Q_OBJECT

public:
    QuanLyToKhaiAuto(std::function<bool()> directPass, std::function<bool()> queuePass,
                     QObject *parent = nullptr);

    /// Locks (true) or releases the controls automatic mode holds still: the tree,
    /// cmdLayPhanHoi, cmdKhaiBaoDanhSachToKhai, cmdThietLapTuDong and cmdInSoTN.
    std::function<void(bool locked)> setAutoLock;
    /// Clears chkAuto without a click of the user.
    std::function<void()> clearBox;
    /// The question before automatic mode starts; empty: question().
    std::function<QString(int interval)> questionText;

    /// The window's load: the interval becomes the setting, raised to at least 5 minutes.
    void loadWindow();
    int interval() const { return m_interval; }
    int tickCounter() const { return m_ticks; }
    bool isTimerOn() const;
    QTimer *Timer1() const { return m_timer; }

    /// A click on chkAuto that left it ticked or clear; answers whether it stays ticked.
    bool chkAutoClicked(bool ticked);
    /// One second of Timer1.
    void tick();
    /// After the settings window has closed: its interval applies from the next tick.
    void settingsClosed();
    /// The question asked before automatic mode starts.
    static QString question(int interval);
    /// The same question of the catalogue-list panel (chkAutoNSD).
    static QString listQuestion(int interval);

private:
    void switchOff();

    std::function<bool()> m_directPass;
    std::function<bool()> m_queuePass;
    QTimer *m_timer = nullptr;
    qint32 m_interval = 5;
    qint32 m_ticks = 0;
};
