#include "QuanLyToKhaiAuto.h"

#include "common/ErrorReport.h"
#include "common/core/GlobalState.h"
#include "common/core/constants.h"
#include "exchange/Transport.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/settings/RegPrg.h"

#include <QTimer>
#include <optional>

namespace {

const QString Section = QStringLiteral("Auto");
constexpr int LongestText = 40;

std::optional<AutoPollingSettings> &loaded()
{
    static std::optional<AutoPollingSettings> settings;
    return settings;
}

QString read(const char *name)
{
    return GetSettingHKCU(CommonSettings::appKey(), Section, QString::fromLatin1(name));
}

qint16 flag(const char *name)
{
    return read(name).trimmed() == QLatin1String("1") ? 1 : 0;
}

AutoPollingSettings readBack()
{
    AutoPollingSettings s;
    bool ok = false;
    const int minutes = read("glbTimeIntervalAuto").trimmed().toInt(&ok);
    s.glbTimeIntervalAuto = AutoPolling::validInterval(ok ? minutes : 0);
    s.glbEmailAuto = read("glbEmailAuto").left(LongestText);
    s.glbIsEmailAuto = flag("glbIsEmailAuto");
    s.glbMobileAuto = read("glbMobileAuto").left(LongestText);
    s.glbIsMobileAuto = flag("glbIsMobileAuto");
    return s;
}

} // namespace

namespace AutoPolling {

const QList<int> &intervals()
{
    static const QList<int> list{5, 10, 20, 30, 60, 120};
    return list;
}

int validInterval(int minutes)
{
    return intervals().contains(minutes) ? minutes : 5;
}

AutoPollingSettings &settings()
{
    if (!loaded()) {
        loaded() = readBack();
    }
    return *loaded();
}

bool save()
{
    const AutoPollingSettings &s = settings();
    const QString app = CommonSettings::appKey();
    const auto write = [&app](const char *name, const QString &value) {
        return Registry::write(Registry::Hive::CurrentUser, app, Section, QString::fromLatin1(name), value);
    };
    // In the order the settings window has always written them.
    bool ok = write("glbEmailAuto", s.glbEmailAuto);
    ok = write("glbIsEmailAuto", QString::number(s.glbIsEmailAuto)) && ok;
    ok = write("glbMobileAuto", s.glbMobileAuto) && ok;
    ok = write("glbIsMobileAuto", QString::number(s.glbIsMobileAuto)) && ok;
    ok = write("glbTimeIntervalAuto", QString::number(s.glbTimeIntervalAuto)) && ok;
    return ok;
}

void reset()
{
    loaded().reset();
}

} // namespace AutoPolling

QuanLyToKhaiAuto::QuanLyToKhaiAuto(std::function<bool()> directPass, std::function<bool()> queuePass,
                                   QObject *parent)
    : QObject(parent)
    , m_directPass(std::move(directPass))
    , m_queuePass(std::move(queuePass))
    , m_timer(new QTimer(this))
{
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &QuanLyToKhaiAuto::tick);
}

void QuanLyToKhaiAuto::loadWindow()
{
    AutoPollingSettings &s = AutoPolling::settings();
    if (s.glbTimeIntervalAuto < 5) {
        s.glbTimeIntervalAuto = 5;
    }
    m_interval = s.glbTimeIntervalAuto;
}

bool QuanLyToKhaiAuto::isTimerOn() const
{
    return m_timer->isActive();
}

QString QuanLyToKhaiAuto::question(int interval)
{
    return QStringLiteral("B¹n cã muèn ch\u00ad¬ng tr×nh tù ®éng lÊy ph¶n håi tõ H¶i quan cho danh s¸ch tê khai ")
        + QStringLiteral("\r\n") + QStringLiteral("Sau kho¶ng thêi gian ") + QString::number(interval)
        + QStringLiteral(" phót mét lÇn?");
}

QString QuanLyToKhaiAuto::listQuestion(int interval)
{
    return QStringLiteral(
               "B¹n cã muèn ch\u00ad¬ng tr×nh tù ®éng lÊy ph¶n håi tõ H¶i quan cho danh s¸ch khai b¸o")
           + QStringLiteral("\r\n") + QStringLiteral("Sau kho¶ng thêi gian ") + QString::number(interval)
           + QStringLiteral(" phót mét lÇn?");
}

bool QuanLyToKhaiAuto::chkAutoClicked(bool ticked)
{
    if (!ticked) {
        switchOff();
        return false;
    }
    if (Dialogs::messageBox(questionText ? questionText(m_interval) : question(m_interval),
                            MsgStyle::YesNo + MsgStyle::Question, QStringLiteral("Th«ng b¸o"))
        != MsgResult::Yes) {
        switchOff();
        return false;
    }
    if (Transport::accountPassword().isEmpty() && Transport::hooks().showAccountWindow) {
        Transport::hooks().showAccountWindow();
    }
    if (Transport::accountPassword().isEmpty()) {
        switchOff();
        return false;
    }
    m_timer->start();
    if (setAutoLock) {
        setAutoLock(true);
    }
    return true;
}

void QuanLyToKhaiAuto::switchOff()
{
    m_timer->stop();
    if (setAutoLock) {
        setAutoLock(false);
    }
}

void QuanLyToKhaiAuto::tick()
{
    if (m_ticks < m_interval * 60) {
        ++m_ticks;
        return;
    }
    // Off while the pass runs, so two timed passes never overlap.
    m_timer->stop();
    const bool direct = Global::state().gsKDTMode == u"Mode1";
    const std::function<bool()> &pass = direct ? m_directPass : m_queuePass;
    bool goOn = false;
    try {
        goOn = pass && pass();
    } catch (...) {
        // A pass reports its own errors; one that escapes still ends automatic mode, not the program.
        ReportCurrentError(QStringLiteral("Class:ClsQuanLyToKhaiForm\\Sub:Timer1_Timer()\\"));
    }
    m_ticks = 0;
    if (goOn) {
        m_timer->start();
        return;
    }
    if (clearBox) {
        clearBox();
    }
    switchOff();
}

void QuanLyToKhaiAuto::settingsClosed()
{
    m_interval = AutoPolling::settings().glbTimeIntervalAuto;
}
