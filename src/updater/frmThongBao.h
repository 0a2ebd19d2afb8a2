#pragma once

#include "updater/core/TickClock.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QFrame;
class chameleonButton;

/// The updater's slide-in notice: a borderless, partly transparent window that rises from the
/// bottom right corner of the screen, tells the installed and the latest update with a link to
/// the maker's help page, closes itself after 20 seconds and can switch the periodic check off.
/// Positions are kept in twips, as the window's design gives them; its three timers tick on
/// clocks that tests replace.
class frmThongBao : public QWidget
{
    Q_OBJECT

public:
    /// Makes each of the three timers' clocks: Timer1, timActive, TimHide, in that order.
    using ClockFactory = std::function<std::unique_ptr<Updater::TickClock>()>;

    explicit frmThongBao(const ClockFactory &clocks = {}, QWidget *parent = nullptr);
    ~frmThongBao() override;

    /// Closes the notice as its close button does.
    void DongThongBao();
    /// One slide-in step.
    void FormShow();
    /// One slide-out step; unloads the notice after the last one.
    void FormHide();
    void Ontop(bool flag);
    /// A layered window at opacity 188 of 255 (true) or fully opaque (false).
    void Transparent(bool flag);

    /// Timer1's firing: it stops itself and closes the notice.
    void Timer1_Timer();
    /// Never called in this program: stops Timer1; opens the maker's web site.
    void stopClosing();
    void openMakerSite();

    /// The installed-date message of the main window ("dd/mm/yyyy"), TCVN3.
    static QString installedDateMessage(const QString &installedDate);
    /// The message of the main window's check when it found nothing to download, TCVN3.
    /// A failed check whose service answered does not blame the connection.
    static QString checkMessage(const QString &installedDate, bool connectFailed,
                                bool serviceAnswered = false);
    /// A notice with that message and link address, shown without waiting; it deletes itself
    /// once unloaded.
    static frmThongBao *showNotice(const QString &message, const QString &address);

    // the window's controls
    QFrame *picContain = nullptr;
    QLabel *lblThongBao = nullptr;
    QLabel *lblURLDisplay = nullptr;
    QLabel *lblURL = nullptr;
    QCheckBox *chkReShow = nullptr;
    chameleonButton *cmdDong = nullptr;
    /// 20000 ms: closes the notice.
    Updater::TickClock &Timer1() { return *m_timer1; }
    /// 10 ms: the slide-in steps.
    Updater::TickClock &timActive() { return *m_timActive; }
    /// 10 ms, off until the closing: the slide-out steps.
    Updater::TickClock &TimHide() { return *m_timHide; }

    int topTwips() const { return m_top; }
    int leftTwips() const { return m_left; }
    /// The screen's height in twips, read at load.
    int screenHeightTwips() const { return m_screenHeight; }
    int opacity() const { return m_opacity; }
    bool unloaded() const { return m_unloaded; }

    static constexpr int WidthTwips = 5085;
    static constexpr int HeightTwips = 3015;

signals:
    void unloadedNotice();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void Form_Load();
    void startTimer1();
    void startTimHide();
    void placeAt(int leftTwips, int topTwips);
    void chkReShow_Click(bool checked);
    void unload();

    std::unique_ptr<Updater::TickClock> m_timer1;
    std::unique_ptr<Updater::TickClock> m_timActive;
    std::unique_ptr<Updater::TickClock> m_timHide;
    int m_left = 0;
    int m_top = 0;
    int m_screenWidth = 0;
    int m_screenHeight = 0;
    int m_opacity = 255;
    bool m_unloaded = false;
};

namespace Util {
/// Moves the window into the topmost band (true) or out of it (false), keeping its place and
/// size; answers 1 when moved in, and 0 for out (or no window).
int SetTopMost(QWidget *window, bool flag);
} // namespace Util
