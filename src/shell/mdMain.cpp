#include "mdMain.h"

#include "MDIFrmPLOV.h"
#include "UserPassword.h"
#include "common/ConnectionPro.h"
#include "common/Key.h"
#include "common/TablePro.h"
#include "common/core/GlobalState.h"
#include "common/update/CheckProcess.h"
#include "common/update/PackageDownload.h"
#include "common/update/PackageSignature.h"
#include "constants.h"
#include "database/DatabaseSetup.h"
#include "frmAdminPassword.h"
#include "mdShell.h"
#include "platform/core/Error.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/FormIcons.h"
#include "platform/forms/Forms.h"
#include "platform/settings/AppPaths.h"
#include "platform/settings/RegPrg.h"

#include "common/core/constants.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QHostInfo>
#include <QRegularExpression>
#include <QTimer>

namespace mdMain {

namespace {

const QString App = QString(Shell::AppKey);

QString section(const char *name)
{
    return QString::fromLatin1(name);
}

QString machine(const char *sectionName, const char *name, const QString &def = {})
{
    return GetSettingHKLM(App, section(sectionName), QString::fromLatin1(name), def);
}

QString user(const char *sectionName, const char *name, const QString &def = {})
{
    return GetSettingHKCU(App, section(sectionName), QString::fromLatin1(name), def);
}

void saveMachine(const char *sectionName, const char *name, const QString &value)
{
    storeMachineSetting(sectionName, QString::fromLatin1(name), value);
}

void saveUser(const char *sectionName, const char *name, const QString &value)
{
    // Each write rewrites the settings file and waits for the disk: a value already stored
    // is not written again.
    if (user(sectionName, name) != value) {
        SaveSettingHKCU(App, section(sectionName), QString::fromLatin1(name), value);
    }
}

// Enterprise codes separated by commas or semicolons; blanks around a code are not part of it.
QStringList enterpriseList(const QString &stored)
{
    QStringList codes;
    for (const QString &code : stored.split(QRegularExpression(QStringLiteral("[,;]")))) {
        if (!code.trimmed().isEmpty()) {
            codes.append(code.trimmed());
        }
    }
    return codes;
}

// A stored password: deciphered; a value edited by hand reads as none.
QString deciphered(const QString &stored)
{
    try {
        return DecryptByKey(Global::state().gsCipherKey, stored);
    } catch (const Error &) {
        return {};
    }
}

double numberOr(const QString &text, double otherwise)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? value : otherwise;
}

QString computerName()
{
    const QString name = qEnvironmentVariable("COMPUTERNAME");
    return name.isEmpty() ? QHostInfo::localHostName() : name;
}

void tellDatabaseProblem(const QString &sentence, const QString &file, const Connection &connection)
{
    QString text = sentence + QLatin1Char(' ') + file;
    for (const ProviderError &error : connection.errors()) {
        text += QStringLiteral("\r\n") + error.description;
    }
    Dialogs::messageBox(text, MsgStyle::Critical, CommonText::notice);
}

} // namespace

void storeMachineSetting(const char *sectionName, const QString &name, const QString &value)
{
    if (GetSettingHKLM(App, section(sectionName), name) != value) {
        SaveSettingHKLM(App, section(sectionName), name, value);
    }
}

QDate dateFromText(const QString &text)
{
    return QDate::fromString(text.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

QString updatePackagePath()
{
    return PackageDownload::pendingPackagePath();
}

void LoadSettings()
{
    using namespace Setting;
    GlobalState &g = Global::state();
    g.Key_log = machine(UserInfo, "Key_log");
    g.IsGridColor = machine(UserInfo, "IsGridColor") == QLatin1String("0") ? 0 : 1;
    g.IsTinh = user(NgamDinh, "IsTinh", QStringLiteral("No"));
    if (const QString x = machine(UserInfo, "TangX"); !x.isEmpty()) {
        g.TangX = numberOr(x, g.TangX);
    }
    if (const QString y = machine(UserInfo, "TangY"); !y.isEmpty()) {
        g.TangY = numberOr(y, g.TangY);
    }
    g.UserID = user(Login, "UserID", QStringLiteral("sa"));
    g.DataBaseName = user(Login, "DataBaseName", QStringLiteral("SXXK"));
    g.DBServerName = user(Login, "DBServerName", computerName());
    g.gsUserName = user(Login, "gsUserName");
    g.gsPassWord = deciphered(user(Login, "gsPassWord"));
    g.MDataBaseName = user(Login, "MDataBaseName", QStringLiteral("No"));
    g.DBKind = user(Login, "DBKind", QStringLiteral("SQLite"));
    g.DBPort = user(Login, "DBPort", QStringLiteral("5432"));
    g.DBLockTimeout = user(Login, "DBLockTimeout", QStringLiteral("10"));
    g.VanUserName = machine(Login, "VanUserName");
    g.IsYard = machine(UserInfo, "IsYard");
    g.HeSoDoiM2 = numberOr(machine(UserInfo, "HeSoDoiM2"), 0);
    g.DateStartUse = machine(ORIMVAR, "DateStartUse");
    g.NhacNhoBackup = machine(Backup, "NhacNhoBackup", QStringLiteral("1"));
    g.KhoangThoiGianBackup = machine(Backup, "KhoangThoiGianBackup", QStringLiteral("7"));
    g.gsIsProxy = machine(Proxy, "gsIsProxy");
    g.gsProxyAdd = machine(Proxy, "gsProxyAdd");
    g.gsProxyPort = machine(Proxy, "gsProxyPort");
    g.gsProxyUser = machine(Proxy, "gsProxyUser");
    g.gsProxyPassWord = deciphered(machine(Proxy, "gsProxyPassWord"));
    g.SoDT = machine(DialUp, "SoDT");
    g.TenTruyNhap = machine(DialUp, "TenTruyNhap");
    g.SavePasWord = machine(DialUp, "SavePasWord").trimmed();
    g.MaTruyNhap = deciphered(machine(DialUp, "MaTruyNhap"));
    g.IsAuto = machine(DialUp, "IsAuto");
    g.IPServer = machine(DialUp, "IPServer");
    g.TocDo = machine(DialUp, "TocDo");
    g.AutoGetServerIP = machine(DialUp, "AutoGetServerIP");
    if (machine(UserInfo, "SHTPL").isEmpty()) {
        saveMachine(UserInfo, "SHTPL", QStringLiteral("26"));
    }
    if (machine(UserInfo, "SHTDM").isEmpty()) {
        saveMachine(UserInfo, "SHTDM", QStringLiteral("26"));
    }
    if (machine(UserInfo, "FOLDER").isEmpty()) {
        saveMachine(UserInfo, "FOLDER", mdShell::programFolder() + QStringLiteral("/Data"));
    }
    g.Key_MADN = machine(UserInfo, "Key_MADN");
    g.Key_TenDN = machine(UserInfo, "Key_TenDN");
    g.DiaChiDNGC = machine(UserInfo, "DiaChiDNGC");
    g.DTFAXDNGC = machine(UserInfo, "DTFAXDNGC");
    g.Key_MADNCurr = machine(UserInfo, "Key_MADNCurr");
    g.Key_TenDNCurr = machine(UserInfo, "Key_TenDNCurr");
    g.DiaChiDNGCCurr = machine(UserInfo, "DiaChiDNGCCurr");
    g.DTFAXDNGCCurr = machine(UserInfo, "DTFAXDNGCCurr");
    g.glsDungPhiKhac = machine(UserInfo, "glsDungPhiKhac");
    g.glbInTen_EN_VN_TruocSau = machine(UserInfo, "glbInTen_EN_VN_TruocSau", QStringLiteral("0"));
    g.gsKDTMode = machine(UserInfo, "gsKDTMode", QStringLiteral("Mode1"));
    g.MaHQ = machine(HaiQuan, "MaHQ").trimmed();
    g.TenHQ = machine(HaiQuan, "TenHQ");
    g.LaDaiLy = machine(UserInfo, "LaDaiLy");
    g.IsNhapDMNPL_VN = machine(UserInfo, "IsNhapDMNPL_VN", QStringLiteral("0"));
    g.DSDNLamTron2 = enterpriseList(machine(UserInfo, "DSDNLamTron2"));
    g.DSDNTinhDonGia = enterpriseList(machine(UserInfo, "DSDNTinhDonGia"));

    // The current enterprise falls back on the registered one (in memory only).
    if (g.Key_MADNCurr.isEmpty()) {
        g.Key_MADNCurr = g.Key_MADN;
        g.DiaChiDNGCCurr = g.DiaChiDNGC;
        g.DTFAXDNGCCurr = g.DTFAXDNGC;
        if (g.Key_TenDNCurr.isEmpty()) {
            g.Key_TenDNCurr = g.Key_TenDN;
        }
    }
    g.gsMaHQCurr = g.MaHQ;
    g.gsTenHQCurr = g.TenHQ;
    g.gsMaLHNhap = QStringLiteral("NSX01");
    g.gsMaLHXuat = QStringLiteral("XSX01");
}

bool ApplyPendingUpdate()
{
    using namespace Setting;
    saveMachine(ORIMVAR, "LastUpdate", CommonText::buildDate);
    const QString dateDownload = machine(ORIMVAR, "DateDownload");
    const QString updateDownload = machine(ORIMVAR, "UpdateDownload");
    if (dateDownload.isEmpty()) {
        return false;
    }
    const QDate downloaded = dateFromText(dateDownload);
    if (!downloaded.isValid()) {
        return false; // not a date: nothing can be judged
    }
    if (!updateDownload.isEmpty() && dateFromText(updateDownload) == downloaded) {
        return false; // that package has run already
    }
    if (downloaded <= dateFromText(CommonText::buildDate)) {
        return false;
    }
    QString package;
    try {
        package = updatePackagePath();
    } catch (const Error &) {
        return false;
    }
    if (!QFileInfo(package).isFile()) {
        return false; // tried again at the next start
    }
    // A downloaded program runs only when the maker's signature checks out, and what runs is
    // the copy that was checked, in a folder only this program writes.
    PackageSignature::Result signature = PackageSignature::Result::Missing;
    const QString copy = PackageSignature::verifiedCopy(package, &signature);
    if (copy.isEmpty()) {
        Dialogs::messageBox(Shell::Text::packageNotVerified + QStringLiteral("\r\n")
                                + PackageSignature::refusalText(signature),
                            MsgStyle::Exclamation, CommonText::notice);
        return false;
    }
    CheckProcess::KillProcessByName(mdShell::executableFileName(QStringLiteral("AutoUpdateORIMX")));
    if (!mdShell::startProgram(copy)) {
        return false;
    }
    saveMachine(ORIMVAR, "UpdateDownload", dateDownload);
    return true;
}

void SaveSettings()
{
    using namespace Setting;
    GlobalState &g = Global::state();
    // An installation not registered yet has no enterprise to add.
    const QString code = g.Key_MADNCurr.trimmed();
    if (!code.isEmpty()) {
        if (RecordsetPtr rs = OpenRs(QStringLiteral("SELECT MA_DV FROM SDONVI WHERE MA_DV = ?"), {code})) {
            const bool missing = rs->eof();
            CloseTable(rs);
            if (missing) {
                ExecuteSQL(QStringLiteral("INSERT INTO SDONVI (MA_DV, TEN_DV) VALUES (?, ?)"),
                           {code, g.Key_TenDNCurr});
            }
        }
    }
    saveUser(Login, "UserID", g.UserID);
    saveUser(Login, "gsPassWord", EncryptByKey(g.gsCipherKey, g.gsPassWord));
    saveUser(Login, "DataBaseName", g.DataBaseName);
    saveUser(Login, "DBServerName", g.DBServerName);
    saveUser(Login, "DBKind", g.DBKind);
    saveUser(Login, "DBPort", g.DBPort);
    saveUser(Login, "gsUserName", g.gsUserName);
    saveMachine(DialUp, "TenTruyNhap", g.TenTruyNhap);
    saveMachine(DialUp, "SavePasWord", g.SavePasWord);
    saveMachine(DialUp, "MaTruyNhap", EncryptByKey(g.gsCipherKey, g.MaTruyNhap));
    saveMachine(DialUp, "IPServer", g.IPServer);
    saveMachine(DialUp, "TocDo", g.TocDo);
    saveMachine(DialUp, "AutoGetServerIP", g.AutoGetServerIP);
    if (machine(ORIMVAR, "DateStartUse").isEmpty()) {
        g.DateStartUse = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        saveMachine(ORIMVAR, "DateStartUse", g.DateStartUse);
    }
}

bool EnsureAdministrator(Connection &connection)
{
    const QVariant count = connection.scalar(QStringLiteral("SELECT COUNT(*) FROM SYSAPPUSER"));
    if (!count.isValid()) {
        return false; // no user table to look at: the log-on reports what is wrong
    }
    if (count.toLongLong() > 0) {
        return true;
    }
    frmAdminPassword *form = Forms::instance<frmAdminPassword>();
    form->clearPassword();
    form->showModal();
    const QString password = form->takePassword();
    if (password.isNull()) {
        return false;
    }
    return connection.execute(
        QStringLiteral("INSERT INTO SYSAPPUSER (UserName, Leve, PassWord, FullName, Isactive) "
                       "VALUES (?, ?, ?, ?, ?)"),
        {QStringLiteral("root"), QStringLiteral("C0"), UserPassword::hashPassword(password),
         Shell::Text::adminFullName, 1});
}

bool PrepareEmbeddedDatabase()
{
    ConnectionSettings settings;
    try {
        settings = CurrentConnectionSettings();
    } catch (const Error &) {
        // A database name that is no plain file name: the log-on tells it again until corrected.
        Dialogs::messageBox(Shell::Text::dbOpenFailed + QLatin1Char(' ') + Global::state().DataBaseName,
                            MsgStyle::Critical, CommonText::notice);
        return false;
    }
    if (settings.kind != DatabaseKind::SQLite) {
        return true; // a server database is set up by its administrator and checked at log-on
    }
    Connection connection;
    const bool fresh = !QFileInfo(settings.file).isFile() || QFileInfo(settings.file).size() == 0;
    if (fresh) {
        const DatabaseSetup::Result created = DatabaseSetup::open(connection, settings);
        if (created.status != DatabaseSetup::Status::Created) {
            tellDatabaseProblem(Shell::Text::dbCreateFailed, settings.file, connection);
            connection.close();
            QFile::remove(settings.file); // a half-made file would pass for a database next time
            return false;
        }
    } else if (!connection.open(settings)) {
        tellDatabaseProblem(Shell::Text::dbOpenFailed, settings.file, connection);
        return false;
    } else if (DatabaseSetup::isForeign(connection)) {
        // Not ours to change: the log-on refuses it.
        connection.close();
        return true;
    }
    EnsureAdministrator(connection);
    connection.close();
    return true;
}

bool Main()
{
    GlobalState &g = Global::state();
    g.gsCipherKey = cipherKeyFromSettings();
    LoadSettings();
    if (ApplyPendingUpdate()) {
        return false;
    }
    QApplication::setWindowIcon(FormIcons::programIcon());
    PrepareEmbeddedDatabase();
    MDIFrmPLOV *main = Forms::instance<MDIFrmPLOV>();
    main->showMaximized();
    QTimer::singleShot(0, main, &MDIFrmPLOV::Form_Load);
    return true;
}

} // namespace mdMain
