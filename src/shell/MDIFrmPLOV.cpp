#include "MDIFrmPLOV.h"

#include "MainMenu.h"
#include "PhanQuyenMenu.h"
#include "ShellHooks.h"
#include "common/ConnectionPro.h"
#include "common/ErrorReport.h"
#include "common/ExchangeGuards.h"
#include "common/Global.h"
#include "common/NameLookups.h"
#include "common/core/CommonHooks.h"
#include "constants.h"
#include "frmChonDNKB.h"
#include "frmLock.h"
#include "frmLogon.h"
#include "frmOPBkGround.h"
#include "mdMain.h"
#include "mdShell.h"
#include "platform/core/Error.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/FormBase.h"
#include "platform/forms/FormIcons.h"
#include "platform/forms/Forms.h"
#include "platform/forms/MdiHost.h"
#include "platform/forms/StandardMessages.h"
#include "platform/forms/WindowCatalog.h"
#include "platform/settings/AppPaths.h"
#include "platform/settings/RegPrg.h"
#include "platform/widgets/VnText.h"

#include "common/core/constants.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPrinter>
#include <QStatusBar>
#include <QToolBar>

#include <algorithm>

namespace {

// Panels 2 to 4 keep their designed widths (3040, 1940 and 1000 twips at 15 twips a pixel);
// panel 1 takes the rest.
constexpr int FixedPanelWidths[] = {203, 129, 67};

const QLatin1String EditModeEntry("mnuChuyenSangCheDoSua");

// System entries outside the rights table that read or change the data: they wait for a user to
// log on, whatever the level.
bool needsUser(const QString &name)
{
    static const QStringList entries = {QStringLiteral("mnuHS8So"),          QStringLiteral("mnuHS8SoAuto"),
                                        QStringLiteral("mnuThamSoNgamDinh"), QStringLiteral("mnuAcountHQ"),
                                        QStringLiteral("mnuExportImport"),   QStringLiteral("mnuT_SQL")};
    return entries.contains(name);
}

struct ToolbarButton
{
    const char *key;
    int picture;      // 0: a separator
    const char *runs; // the entry whose command it runs, or a command key of its own
};

// clang-format off
constexpr ToolbarButton ToolbarButtons[] = {
    {"tbrToKhaiNhapMoi", 11, "tbrToKhaiNhapMoi"},
    {"tbrToKhaiNhapTim", 10, "mnuTimToKhaiNhapKhauDaCo"},
    {"tbrSaparator1", 0, ""},
    {"tbrToKhaiXuatMoi", 12, "tbrToKhaiXuatMoi"},
    {"tbrToKhaiXuatTim", 13, "mnuTimToKhaiXuatKhauDaCo"},
    {"tbrSaparator2", 0, ""},
    {"tbrQuanLyToKhai", 8, "mnuQuanLyToKhai"},
    {"tbrSaparator3", 0, ""},
    {"tbrCuongChe", 3, ""},
    {"tbrLePhi", 6, ""},
    {"tbrSaparator4", 0, ""},
    {"tbrBaoCaoToKhai", 1, "mnuThongKeToKhai"},
    {"tbrBaoCaoHang", 2, "mnuThongKeHangHoaXuatNhapChiTiet"},
    {"tbrSaparator5", 0, ""},
    {"tbrLock", 7, "mnuKhoaChuongTrinh"},
    {"tbrHelp", 5, "mnuHuongDanSuDung"},
};
// clang-format on

QString toolTipOf(const QString &key)
{
    static const QHash<QString, QString> tips = {
        {QStringLiteral("tbrToKhaiNhapMoi"),
         QStringLiteral("Nh\u00cbp t\u00ea khai nh\u00cbp kh\u00c8u m\u00edi")},
        {QStringLiteral("tbrToKhaiNhapTim"), QStringLiteral("T\u00d7m ki\u00d5m t\u00ea khai nh\u00cbp")},
        {QStringLiteral("tbrToKhaiXuatMoi"),
         QStringLiteral("Nh\u00cbp t\u00ea khai xu\u00cat kh\u00c8u m\u00edi")},
        {QStringLiteral("tbrToKhaiXuatTim"),
         QStringLiteral("T\u00d7m ki\u00d5m t\u00ea khai xu\u00cat kh\u00c8u")},
        {QStringLiteral("tbrQuanLyToKhai"), QStringLiteral("Qu\u00b6n l\u00fd danh s\u00b8ch t\u00ea khai")},
        {QStringLiteral("tbrCuongChe"), QStringLiteral("Th\u00abng tin c\u00ad\u00ecng ch\u00d5")},
        {QStringLiteral("tbrLePhi"), QStringLiteral("Th\u00abng tin  l\u00d6 ph\u00dd")},
        {QStringLiteral("tbrBaoCaoToKhai"), QStringLiteral("B\u00b8o c\u00b8o danh s\u00b8ch t\u00ea khai")},
        {QStringLiteral("tbrBaoCaoHang"),
         QStringLiteral("B\u00b8o c\u00b8o h\u00b5ng h\u00e3a xu\u00cat nh\u00cbp kh\u00c8u")},
        {QStringLiteral("tbrLock"), QStringLiteral("Kh\u00e3a ch\u00ad\u00acng tr\u00d7nh")},
        {QStringLiteral("tbrHelp"),
         QStringLiteral("Nh\u00can F1 \u00ae\u00d3 c\u00e3 h\u00ad\u00edng d\u00c9n t\u00b9i ch\u00e7")},
    };
    return tips.value(key);
}

const ToolbarButton *toolbarButtonOf(const QString &key)
{
    for (const ToolbarButton &button : ToolbarButtons) {
        if (key == QLatin1String(button.key)) {
            return &button;
        }
    }
    return nullptr;
}

// The web site of the customs authority, whose pages the tariff menu shows.
QString customsWebSite()
{
    return GetSettingHKLM(QString(Shell::AppKey), QStringLiteral("UserInfo"), QStringLiteral("WebSiteHQ"),
                          QStringLiteral("https://www.customs.gov.vn"));
}

} // namespace

MDIFrmPLOV::MDIFrmPLOV(QWidget *parent)
    : QMainWindow(parent)
    , m_mdiArea(new QMdiArea(this))
    , m_toolbar(new QToolBar(this))
{
    setObjectName(QStringLiteral("MDIFrmPLOV"));
    VnText::setWindowTitle(this, QString(Shell::MainCaption));

    m_mdiArea->setObjectName(QStringLiteral("mdiArea"));
    m_mdiArea->setBackground(palette().brush(QPalette::Dark));
    setCentralWidget(m_mdiArea);
    MdiHost::setArea(m_mdiArea);

    menuBar()->setObjectName(QStringLiteral("menuBar"));
    buildMenus();

    m_toolbar->setObjectName(QStringLiteral("ToolbarMain"));
    m_toolbar->setIconSize(QSize(24, 24));
    m_toolbar->setMovable(false);
    addToolBar(Qt::TopToolBarArea, m_toolbar);
    buildToolbar();

    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    for (int number = 1; number <= PanelCount; ++number) {
        auto *label = new QLabel(bar);
        label->setObjectName(QStringLiteral("panel%1").arg(number));
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        if (number == 1) {
            label->setMinimumWidth(1);
            bar->addWidget(label, 1);
        } else {
            label->setFixedWidth(FixedPanelWidths[number - 2]);
            bar->addPermanentWidget(label);
        }
        m_panels.append(label);
    }
    CommonHooks::statusPanel() = [](int panel, const QString &text) {
        if (MDIFrmPLOV *main = Forms::existing<MDIFrmPLOV>()) {
            main->setPanelText(panel, text);
        }
    };
    resize(1024, 720);
}

MDIFrmPLOV::~MDIFrmPLOV()
{
    if (MdiHost::area() == m_mdiArea) {
        MdiHost::setArea(nullptr);
    }
}

void MDIFrmPLOV::buildMenus()
{
    using MainMenu::Kind;
    for (const MainMenu::Entry &entry : MainMenu::entries()) {
        QAction *action = nullptr;
        switch (entry.kind) {
        case Kind::TopMenu: {
            QMenu *menu = VnText::addMenu(menuBar(), entry.caption);
            m_menus.insert(entry.name, menu);
            action = menu->menuAction();
            break;
        }
        case Kind::Submenu: {
            QMenu *menu = VnText::addMenu(m_menus.value(entry.parent), entry.caption);
            m_menus.insert(entry.name, menu);
            action = menu->menuAction();
            break;
        }
        case Kind::Separator:
            action = m_menus.value(entry.parent)->addSeparator();
            break;
        default: {
            action = VnText::addAction(m_menus.value(entry.parent), entry.caption);
            const QString name = entry.name;
            connect(action, &QAction::triggered, this, [this, name] { runEntry(name); });
            break;
        }
        }
        action->setObjectName(entry.name);
        m_entries.insert(entry.name, action);
    }
    m_menus.value(QStringLiteral("mnuCuaSo"))->menuAction()->setProperty("windowList", true);
    connect(m_menus.value(QStringLiteral("mnuCuaSo")), &QMenu::aboutToShow, this,
            &MDIFrmPLOV::fillWindowList);

    m_entries.value(QStringLiteral("mnuKhoaChuongTrinh"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    m_entries.value(QStringLiteral("mnuThoatKhoiChuongTrinh"))
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    // Hidden as designed; the upgrade entry is shown by the check of the customs office's system.
    for (const char *hidden : {"mnuThietLapThongSoNgamDinh", "mnuThietLapThongSoNgamDinhX", "mnuBieuThueTNDD",
                               "mnuUpdateOnlineTQDT4"}) {
        m_entries.value(QString::fromLatin1(hidden))->setVisible(false);
    }
    m_allowed.insert(QStringLiteral("mnuBieuThueTNDD"), false);
    refreshEntries();
}

void MDIFrmPLOV::buildToolbar()
{
    for (const ToolbarButton &button : ToolbarButtons) {
        const QString key = QString::fromLatin1(button.key);
        QAction *action = nullptr;
        if (button.picture == 0) {
            action = m_toolbar->addSeparator();
        } else {
            action = m_toolbar->addAction(mdShell::toolbarPicture(button.picture), QString());
            VnText::setToolTip(action, toolTipOf(key));
            connect(action, &QAction::triggered, this, [this, key] { runToolbarButton(key); });
        }
        action->setObjectName(key);
        m_buttons.insert(key, action);
    }
    m_buttons.value(QStringLiteral("tbrHelp"))
        ->setStatusTip(VnText::toScreen(Shell::Text::helpButtonDescription));
    refreshToolbar();
}

QAction *MDIFrmPLOV::menuEntry(const QString &name) const
{
    return m_entries.value(name);
}

QMenu *MDIFrmPLOV::menu(const QString &name) const
{
    return m_menus.value(name);
}

QAction *MDIFrmPLOV::toolbarButton(const QString &key) const
{
    return m_buttons.value(key);
}

void MDIFrmPLOV::setEntryAllowed(const QString &name, bool allowed)
{
    if (!m_entries.contains(name)) {
        qWarning("MDIFrmPLOV: no menu entry %s", qPrintable(name));
        return;
    }
    m_allowed.insert(name, allowed);
    applyEntryState(name);
    refreshToolbar();
}

bool MDIFrmPLOV::entryAllowed(const QString &name) const
{
    return m_allowed.value(name, true);
}

bool MDIFrmPLOV::entryAvailable(const QString &name) const
{
    const MainMenu::Entry *entry = MainMenu::entry(name);
    if (!entry) {
        return false;
    }
    switch (entry->kind) {
    case MainMenu::Kind::Open:
        return MenuCommands::has(entry->name) || WindowCatalog::contains(entry->target);
    case MainMenu::Kind::Hook:
        return MenuCommands::has(entry->target);
    case MainMenu::Kind::Own:
        if (name == QLatin1String("mnuDoiMatKhauKetNoi")) {
            return WindowCatalog::contains(QStringLiteral("frmChangeVanPW"))
                   || WindowCatalog::contains(QStringLiteral("frmChangeVanPW_Qe"));
        }
        if (name == QLatin1String("mnuTroGiupTeamviewer")) {
            return mdShell::remoteHelpAvailable();
        }
        return true;
    case MainMenu::Kind::Hidden:
        return false;
    default:
        return true; // menus and separators
    }
}

bool MDIFrmPLOV::entryReachable(const QString &name) const
{
    for (const MainMenu::Entry *entry = MainMenu::entry(name); entry;
         entry = MainMenu::entry(entry->parent)) {
        const QAction *action = m_entries.value(entry->name);
        if (!action || !action->isEnabled()) {
            return false;
        }
    }
    return true;
}

void MDIFrmPLOV::applyEntryState(const QString &name)
{
    if (QAction *action = m_entries.value(name)) {
        action->setEnabled(entryAllowed(name) && entryAvailable(name)
                           && (!needsUser(name) || Global::state().LoggedOn));
    }
}

void MDIFrmPLOV::refreshEntries()
{
    for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it) {
        applyEntryState(it.key());
    }
    refreshToolbar();
}

void MDIFrmPLOV::refreshToolbar()
{
    for (const ToolbarButton &button : ToolbarButtons) {
        QAction *action = m_buttons.value(QString::fromLatin1(button.key));
        if (!action || button.picture == 0) {
            continue;
        }
        const QString runs = QString::fromLatin1(button.runs);
        bool enabled = true;
        if (runs.isEmpty()) {
            enabled = true; // designed without a command
        } else if (m_entries.contains(runs)) {
            // A button runs its entry's command only while the user may reach the entry.
            enabled = entryReachable(runs);
        } else {
            enabled = MenuCommands::has(runs) && entryReachable(QStringLiteral("mnuToKhaiKinhDoanh"));
        }
        action->setEnabled(enabled);
    }
}

void MDIFrmPLOV::runEntry(const QString &name)
{
    const MainMenu::Entry *entry = MainMenu::entry(name);
    if (!entry || !entryReachable(name)) {
        return;
    }
    switch (entry->kind) {
    case MainMenu::Kind::Own:
        runOwnCommand(*entry);
        break;
    case MainMenu::Kind::Open:
        if (const MenuCommands::Command command = MenuCommands::get(entry->name)) {
            command({entry->name, VnText::text(m_entries.value(name)), entry->args});
        } else {
            openWindow(entry->target, entry->flags);
        }
        break;
    case MainMenu::Kind::Hook:
        if (const MenuCommands::Command command = MenuCommands::get(entry->target)) {
            command({entry->name, VnText::text(m_entries.value(name)), entry->args});
        }
        break;
    default:
        break;
    }
}

void MDIFrmPLOV::runToolbarButton(const QString &key)
{
    const ToolbarButton *button = toolbarButtonOf(key);
    QAction *action = m_buttons.value(key);
    if (!button || !action || !action->isEnabled()) {
        return;
    }
    const QString runs = QString::fromLatin1(button->runs);
    if (runs.isEmpty()) {
        return;
    }
    if (m_entries.contains(runs)) {
        runEntry(runs);
    } else if (const MenuCommands::Command command = MenuCommands::get(runs)) {
        command({key, QString(), {}});
    }
}

void MDIFrmPLOV::openWindow(const QString &name, int flags)
{
    QWidget *window = WindowCatalog::create(name);
    if (!window) {
        return;
    }
    if (flags & MainMenu::Hourglass) {
        SetMouseWait();
    }
    if (auto *form = qobject_cast<FormBase *>(window)) {
        if (flags & MainMenu::Modal) {
            form->showModal();
        } else {
            form->showForm();
        }
    } else if (flags & MainMenu::Modal) {
        Dialogs::showModal(window);
    } else {
        window->show();
        window->raise();
    }
    if (flags & MainMenu::DefaultPointer) {
        SetMouseDefault();
    }
}

void MDIFrmPLOV::runOwnCommand(const MainMenu::Entry &entry)
{
    const QString &name = entry.name;
    if (name == QLatin1String("mnuHS8SoAuto")) {
        convertHsCodes();
    } else if (name == QLatin1String("mnuTruyNhapVoiTenKhac")) {
        logOnAgain();
    } else if (name == QLatin1String("mnuThoatTruyNhap")) {
        logOff();
    } else if (name == EditModeEntry) {
        switchToEditMode();
    } else if (name == QLatin1String("mnuFontVN_vista")) {
        mdShell::startShippedProgram(mdShell::programFolder() + QLatin1Char('/')
                                     + mdShell::executableFileName(QStringLiteral("SetFontVietNamVista")));
    } else if (name == QLatin1String("mnuFontVN")) {
        mdShell::startShippedProgram(mdShell::programFolder() + QLatin1Char('/')
                                     + mdShell::executableFileName(QStringLiteral("SetFontVietNam")));
    } else if (name == QLatin1String("mnuKhoaChuongTrinh")) {
        lockProgram();
    } else if (name == QLatin1String("mnuThoatKhoiChuongTrinh")) {
        exitProgram();
    } else if (name == QLatin1String("mnuHuongDanSuDung")) {
        mdShell::openProgramDocument(Global::state().gsHelpFile);
        SetMouseDefault();
    } else if (name == QLatin1String("mnuHuongDanTLv2")) {
        mdShell::openProgramDocument(mdShell::helpsFolder() + QStringLiteral("/HuongDan_PhienBan2.doc"));
    } else if (name == QLatin1String("mnuToiUu_CSDL")) {
        ToiUu_CSDL();
    } else if (name == QLatin1String("mnuXuLyDuLieuDM")) {
        XuLyDuLieuDM();
    } else if (name == QLatin1String("mnuTroGiuptrucTuyen")) {
        ShowOnlineHelp();
    } else if (name == QLatin1String("mnuTroGiupTeamviewer")) {
        TroGiupTeamView();
    } else if (name == QLatin1String("mnuDoiMatKhauKetNoi")) {
        changeConnectionPassword();
    } else if (name == QLatin1String("mnuChonDNKB")) {
        chooseDeclaringEnterprise();
    } else if (!entry.args.isEmpty()) {
        openOnlinePage(entry.args.constFirst());
    }
}

void MDIFrmPLOV::Form_Load()
{
    GlobalState &g = Global::state();
    setWindowIcon(FormIcons::programIcon());
    g.gsHelpFile = mdShell::helpsFolder() + QStringLiteral("/SXXK.chm");
    Forms::instance<frmOPBkGround>()->showForm();
    VnText::setWindowTitle(this, VnText::windowTitle(this) + Shell::Text::captionVersion
                                     + CommonText::programVersion + Shell::Text::captionLastUpdate
                                     + CommonText::buildDate);

    frmLogon *logon = Forms::instance<frmLogon>();
    logon->showModal();
    if (mdShell::programEnding()) {
        return;
    }
    const bool logonSucceeded = logon->objForm->LogonSucceeded;
    const auto backupReminder = [this, logonSucceeded] {
        checkBackup();
        Global::state().EditMode = false;
        decideEditModeEntry(logonSucceeded);
    };
    // The notices, with the reminder among them, and the version-4 check last.
    if (const auto &notices = ShellHooks::startupNotices()) {
        notices(backupReminder);
    } else {
        backupReminder();
        if (const auto &check = ShellHooks::checkHQV4OnStart()) {
            check();
        }
    }
}

void MDIFrmPLOV::decideEditModeEntry(bool logonSucceeded)
{
    setEntryAllowed(EditModeEntry,
                    logonSucceeded && Global::state().gsUserName.toUpper() == QLatin1String("ROOT"));
}

int MDIFrmPLOV::backupPeriod(const QString &setting)
{
    bool ok = false;
    const int days = setting.trimmed().toInt(&ok);
    return ok && days > 6 && days < 121 ? days : 7;
}

bool MDIFrmPLOV::backupReminderDue(const QString &reminderOn, const QString &periodSetting,
                                   const QString &lastBackup, const QString &dateStartUse, const QDate &today)
{
    const int period = backupPeriod(periodSetting);
    if (reminderOn != QLatin1String("1")) {
        return false;
    }
    QString reference = lastBackup.isEmpty() ? dateStartUse : lastBackup;
    if (reference.isEmpty()) {
        reference = today.toString(QStringLiteral("dd/MM/yyyy"));
    }
    const QDate from = mdMain::dateFromText(reference);
    const qint64 days = from.isValid() ? from.daysTo(today) : 0;
    return days >= period;
}

void MDIFrmPLOV::checkBackup()
{
    GlobalState &g = Global::state();
    const int period = backupPeriod(g.KhoangThoiGianBackup);
    if (QString::number(period) != g.KhoangThoiGianBackup.trimmed()) {
        g.KhoangThoiGianBackup = QString::number(period);
    }
    const QString lastBackup = GetSettingHKLM(
        QString(Shell::AppKey), QString::fromLatin1(mdMain::Setting::Backup), QStringLiteral("Date"));
    if (backupReminderDue(g.NhacNhoBackup, g.KhoangThoiGianBackup, lastBackup, g.DateStartUse,
                          QDate::currentDate())) {
        openWindow(QStringLiteral("frmBackUp"), MainMenu::Modal);
    }
}

void MDIFrmPLOV::convertHsCodes()
{
    if (Dialogs::messageBox(Shell::Text::hs8Question, MsgStyle::YesNo | MsgStyle::Exclamation,
                            CommonText::notice)
        != MsgResult::Yes) {
        return;
    }
    const GlobalState &g = Global::state();
    const QVariantList scope = {g.Key_MADNCurr.trimmed(), g.MaHQ.trimmed()};
    Connection &connection = gConn();
    Transaction transaction(connection);
    if (!transaction.isActive()) {
        ReportError(connection.lastError(QStringLiteral("Converting HS codes")),
                    QStringLiteral("Form:MDIFrmPLOV\\Sub:mnuHS8SoAuto_Click()\\"));
        return;
    }
    // Only the current enterprise's catalogues at the current customs office.
    for (const QString &table : {QStringLiteral("SNPL"), QStringLiteral("SSP")}) {
        if (!ExecuteSQL(QStringLiteral("UPDATE ") + table
                            + QStringLiteral(" SET MA_HS = SUBSTR(MA_HS, 1, 8) "
                                             "WHERE MA_DV = ? AND MA_HQ = ? AND LENGTH(MA_HS) > 8"),
                        scope)) {
            return;
        }
    }
    if (!transaction.commit()) {
        ReportError(connection.lastError(QStringLiteral("Converting HS codes")),
                    QStringLiteral("Form:MDIFrmPLOV\\Sub:mnuHS8SoAuto_Click()\\"));
        return;
    }
    StandardMessages::notice(CommonText::done);
}

void MDIFrmPLOV::logOnAgain()
{
    GlobalState &g = Global::state();
    const QString before = g.gsUserName;
    frmLogon *logon = Forms::instance<frmLogon>();
    logon->showModal();
    if (mdShell::programEnding()) {
        return;
    }
    const bool succeeded = logon->objForm->LogonSucceeded;
    decideEditModeEntry(succeeded);
    if (succeeded && g.gsUserName != before) {
        g.EditMode = false;
    }
}

void MDIFrmPLOV::logOff()
{
    if (Dialogs::messageBox(Shell::Text::logoffQuestion, MsgStyle::OkCancel | MsgStyle::Question, QString())
        != MsgResult::Ok) {
        return;
    }
    GlobalState &g = Global::state();
    g.LoggedOn = false;
    g.EditMode = false;
    PhanQuyenMenu::LockMenus();
    setEntryAllowed(EditModeEntry, false);
}

void MDIFrmPLOV::switchToEditMode()
{
    Global::state().EditMode = true;
    StandardMessages::notice(Shell::Text::editModeOn);
}

void MDIFrmPLOV::lockProgram()
{
    const Qt::WindowStates state = windowState();
    hide();
    Forms::instance<frmLock>()->showModal();
    setWindowState(state);
    show();
}

void MDIFrmPLOV::exitProgram()
{
    if (!close()) {
        return; // a window kept its unsaved changes: the program runs on
    }
    QCoreApplication::exit(0);
}

void MDIFrmPLOV::openOnlinePage(const QString &path)
{
    const QString site = customsWebSite().trimmed();
    if (site.isEmpty()) {
        StandardMessages::notice(Shell::Text::onlineSiteMissing);
        return;
    }
    QString url = site;
    while (url.endsWith(QLatin1Char('/'))) {
        url.chop(1);
    }
    url += path;
    if (const auto &browser = CommonHooks::showBrowser()) {
        browser(url);
    } else if (!Dialogs::openDocument(url)) {
        Dialogs::messageBox(Shell::Text::fileNotOpened + QLatin1Char(' ') + url, MsgStyle::Information,
                            CommonText::notice);
    }
}

void MDIFrmPLOV::changeConnectionPassword()
{
    const bool direct = Global::state().gsKDTMode == QLatin1String("Mode1");
    openWindow(direct ? QStringLiteral("frmChangeVanPW") : QStringLiteral("frmChangeVanPW_Qe"),
               MainMenu::Modal);
}

void MDIFrmPLOV::chooseDeclaringEnterprise()
{
    frmChonDNKB *choice = Forms::instance<frmChonDNKB>();
    choice->Key_From = QStringLiteral("Menu");
    choice->IsMustSelect = false;
    choice->showModal();
}

void MDIFrmPLOV::OpenFinderOverDeclaration(const QString &xorN)
{
    if (const MenuCommands::Command command = MenuCommands::get(QStringLiteral("FinderOverDeclaration"))) {
        SetMouseWait();
        command({QStringLiteral("FinderOverDeclaration"), QString(), {xorN}});
    }
}

void MDIFrmPLOV::ShowChangeDatabasePassword()
{
    openWindow(QStringLiteral("frmChangePWD"), MainMenu::Modal);
}

void MDIFrmPLOV::ShowPrinterSetup()
{
    QPrinter printer;
    Dialogs::choosePrinter(&printer);
}

void MDIFrmPLOV::ShowImportLayoutSettings()
{
    openWindow(QStringLiteral("frmThongSoImportInv"), MainMenu::Modal);
}

void MDIFrmPLOV::fillWindowList()
{
    QMenu *list = m_menus.value(QStringLiteral("mnuCuaSo"));
    list->clear();
    for (QMdiSubWindow *frame : m_mdiArea->subWindowList()) {
        if (frame->isHidden() || qobject_cast<frmOPBkGround *>(frame->widget())) {
            continue;
        }
        QAction *action = list->addAction(frame->windowTitle());
        action->setCheckable(true);
        action->setChecked(frame == m_mdiArea->activeSubWindow());
        connect(action, &QAction::triggered, this, [this, frame] { m_mdiArea->setActiveSubWindow(frame); });
    }
    // The windows of their own that belong to this one, by title; modal ones are in front anyway.
    QList<QWidget *> owned;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->parentWidget() == this && window->isVisible() && !window->isModal()
            && dynamic_cast<FormBase *>(window)) {
            owned.append(window);
        }
    }
    std::sort(owned.begin(), owned.end(), [](const QWidget *a, const QWidget *b) {
        return QString::localeAwareCompare(a->windowTitle(), b->windowTitle()) < 0;
    });
    for (QWidget *window : owned) {
        QAction *action = list->addAction(window->windowTitle());
        action->setCheckable(true);
        action->setChecked(window->isActiveWindow());
        const QPointer<QWidget> target(window);
        connect(action, &QAction::triggered, this, [target] {
            if (target) {
                target->showNormal();
                target->raise();
                target->activateWindow();
            }
        });
    }
}

void MDIFrmPLOV::setPanelText(int panel, const QString &tcvn3)
{
    if (QLabel *label = this->panel(panel)) {
        VnText::setText(label, tcvn3);
        if (panel > PanelEnterprise) {
            // A text wider than its designed panel widens the panel rather than being cut off.
            label->setFixedWidth(std::max(FixedPanelWidths[panel - 2], label->sizeHint().width()));
        }
    }
}

QString MDIFrmPLOV::panelText(int panel) const
{
    const QLabel *label = this->panel(panel);
    return label ? VnText::text(label) : QString();
}

void MDIFrmPLOV::closeEvent(QCloseEvent *event)
{
    if (!Forms::closeAll(this)) {
        event->ignore();
        return;
    }
    // Any other child window gets its say too.
    m_mdiArea->closeAllSubWindows();
    for (const QMdiSubWindow *child : m_mdiArea->subWindowList()) {
        if (!child->isHidden()) {
            event->ignore();
            return;
        }
    }
    event->accept();
    RestoreSystemEnviroiment();
}

void MDIFrmPLOV::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    if (frmOPBkGround *background = Forms::existing<frmOPBkGround>(); background && background->isLoaded()) {
        background->centreInArea(true);
    }
}

QLabel *MDIFrmPLOV::panel(int number) const
{
    if (number < 1 || number > m_panels.size()) {
        return nullptr;
    }
    return m_panels.at(number - 1);
}
