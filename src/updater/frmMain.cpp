#include "frmMain.h"

#include "UpdaterIcon.h"
#include "common/update/MakerSite.h"
#include "frmThongBao.h"
#include "frmThongtinSP.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/settings/AppPaths.h"
#include "platform/settings/RegPrg.h"
#include "platform/widgets/VnText.h"
#include "updater/core/ErrorProg.h"
#include "updater/core/Mouse.h"
#include "updater/core/TickClock.h"
#include "updater/core/UpdateCycle.h"
#include "updater/core/UpdaterState.h"
#include "updater/core/constants.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QHostInfo>
#include <QMenu>

namespace {

const QString product = QStringLiteral("ORIMX");

QString programTitle()
{
    return UpdaterText::programName;
}

} // namespace

frmMain::frmMain(Updater::TickClock &clock, QWidget *parent)
    : QMainWindow(parent)
    , TimShow(clock)
    , m_cycle(std::make_unique<Updater::UpdateCycle>(clock))
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Auto Update ORIMX"));
    setWindowIcon(Updater::programIcon());
    m_cycle->setCaption = [this](const QString &caption) { setWindowTitle(caption); };

    // The menu is the tray's pop-up menu only.
    mnuSystem = new QMenu(this);
    mnuSystem->setObjectName(QStringLiteral("mnuSystem"));
    VnText::setTitle(mnuSystem, QStringLiteral("H\u00d6 th\u00e8ng"));
    mnuTroGiup = VnText::addMenu(mnuSystem, QStringLiteral("&Tr\u00ee gi\u00f3p"));
    mnuTroGiup->setObjectName(QStringLiteral("mnuTroGiup"));
    mnuHelp = VnText::addAction(mnuTroGiup, QStringLiteral("&H\u00ad\u00edng d\u00c9n s\u00f6 d\u00f4ng"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    mnuThongTinSP = VnText::addAction(mnuTroGiup, QStringLiteral("Th\u00abng tin &s\u00b6n ph\u00c8m"));
    mnuThongTinSP->setObjectName(QStringLiteral("mnuThongTinSP"));
    mnuBreak1 = mnuSystem->addSeparator();
    mnuBreak1->setObjectName(QStringLiteral("mnuBreak1"));
    mnuExit = VnText::addAction(mnuSystem, QStringLiteral("Th&o\u00b8t"));
    mnuExit->setObjectName(QStringLiteral("mnuExit"));
    connect(mnuHelp, &QAction::triggered, this, [this] { mnuHelp_Click(); });
    connect(mnuThongTinSP, &QAction::triggered, this, [this] { mnuThongTinSP_Click(); });
    connect(mnuExit, &QAction::triggered, this, [this] { mnuExit_Click(); });
}

frmMain::~frmMain() = default;

bool frmMain::Form_Load(const std::function<bool()> &anotherCopyRuns)
{
    try {
        setWindowTitle(QStringLiteral("Auto Updater  ") + product);
        // The copy that came second ends; the running one is not disturbed.
        if (anotherCopyRuns && anotherCopyRuns()) {
            return false;
        }
        m_cycle->readInstalledDateText();
        setWindowIcon(Updater::programIcon());
        SocketsInitialize();
        SocketsCleanup();
        addTrayIcon();
        hide();
        QString help = MakerSite::address(QStringLiteral("/orim/HelpOnLine.asp")).toString();
        // Appended as they are: the help page reads them so.
        help += QStringLiteral("?MaDN=")
                + GetSettingHKLM(UpdaterText::app, UpdaterText::sectionUserInfo, QStringLiteral("Key_MADN"))
                + QStringLiteral("&LastUpdate=") + m_cycle->installedDateText() + QStringLiteral("&TenDN=");
        m_helpPage = help;
        UpdaterState::state().helpPageAddress = help;
        m_cycle->begin();
    } catch (...) {
        Updater::ReportCurrentError(QStringLiteral("Class:frmMain\\Sub:Form_Load()\\"));
    }
    return true;
}

int frmMain::SocketsInitialize()
{
    if (QHostInfo::localHostName().isEmpty()) {
        Dialogs::messageBox(QStringLiteral("Can 't get HostName"), MsgStyle::OkOnly | MsgStyle::Information,
                            programTitle());
    }
    return 0;
}

int frmMain::SocketsCleanup()
{
    return 0;
}

int frmMain::lobyte(qint16 value)
{
    return value & 255;
}

int frmMain::hibyte(qint16 value)
{
    // Integer division of the signed value truncates toward zero.
    return (value / 256) & 255;
}

void frmMain::TimShow_Timer()
{
    m_cycle->TimShow_Timer();
}

bool frmMain::checkUpdateProduct()
{
    return m_cycle->checkUpdateProduct();
}

void frmMain::CopyURLToFile(const QString &address)
{
    m_cycle->CopyURLToFile(address);
}

frmThongBao *frmMain::showInstalledDateNotice()
{
    m_cycle->readInstalledDateText();
    return frmThongBao::showNotice(frmThongBao::installedDateMessage(installedDateText()), m_helpPage);
}

frmThongBao *frmMain::showCheckNotice()
{
    if (checkUpdateProduct()) {
        return nullptr;
    }
    return frmThongBao::showNotice(frmThongBao::checkMessage(installedDateText(),
                                                             UpdaterState::state().ConnectFailed,
                                                             UpdaterState::state().ServiceAnswered),
                                   m_helpPage);
}

QString frmMain::installedDateText() const
{
    return m_cycle->installedDateText();
}

void frmMain::addTrayIcon()
{
    if (m_tray || !QSystemTrayIcon::isSystemTrayAvailable()) {
        return; // no tray on this desktop: the updater works unseen
    }
    m_tray = new QSystemTrayIcon(windowIcon(), this);
    m_tray->setObjectName(QStringLiteral("trayIcon"));
    m_tray->setToolTip(QStringLiteral("Auto update ORIMX"));
    connect(m_tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        switch (reason) {
        case QSystemTrayIcon::Trigger:
            trayNotification(LeftButtonUp);
            break;
        case QSystemTrayIcon::DoubleClick:
            trayNotification(LeftDoubleClick);
            break;
        case QSystemTrayIcon::Context:
            trayNotification(RightButtonUp);
            break;
        default:
            break;
        }
    });
    m_tray->show();
}

void frmMain::trayNotification(int message)
{
    switch (message) {
    case LeftButtonUp:
    case LeftDoubleClick:
        setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
        activateWindow(); // it stays hidden
        break;
    case RightButtonUp:
        activateWindow();
        mnuSystem->popup(QCursor::pos());
        break;
    default:
        break;
    }
}

QString frmMain::helpDocumentPath()
{
    return QDir(AppPaths::dataFolder()).filePath(QStringLiteral("Help_AutoUpdateORIMX.doc"));
}

void frmMain::mnuHelp_Click()
{
    bool opened = false;
    try {
        const QString document = helpDocumentPath();
        opened = QFileInfo(document).isFile() && Dialogs::openDocument(document);
    } catch (...) {
        opened = false;
    }
    if (!opened) {
        Dialogs::messageBox(QStringLiteral("Kh\u00abng th\u00d3 m\u00eb \u00ae\u00ad\u00eec File Help"),
                            MsgStyle::Information, UpdaterText::notice);
    }
}

void frmMain::mnuThongTinSP_Click()
{
    frmThongtinSP window(this);
    window.showModal();
}

void frmMain::mnuExit_Click()
{
    const int answer
        = Dialogs::messageBox(QStringLiteral("B\u00b9n c\u00e3 ch\u00bec ch\u00ben tho\u00b8t kh\u00e1i "
                                             "ch\u00ad\u00acng tr\u00d7nh kh\u00abng?"),
                              MsgStyle::YesNo | MsgStyle::Question, UpdaterText::notice);
    if (answer != MsgResult::Yes) {
        return;
    }
    TimShow.stop();
    close();
    emit exitRequested();
}
