#pragma once

#include <QString>
#include <QStringList>

class Connection;

/// Everything the whole program shares, in one place: the settings loaded from the registry
/// (each member named as its registry value), the current user, enterprise and customs office,
/// the working customs office, and the program-wide flags. The two connections and the last SQL
/// text live here too (reached through gConn() / gConnRoot() of ConnectionPro.h).
///
/// Reach it through Global::state(); Global::reset() puts every value back to its starting value,
/// drops the program's own connections, forgets connections lent by UseConnections() and clears
/// the CommonHooks (tests call it between cases).
struct GlobalState
{
    // --- Settings (registry values of the program key; loaded at start) ---
    // UserInfo (machine)
    QString Key_log;
    int IsGridColor = 1;
    double TangX = 0;
    double TangY = 0;
    QString IsYard;
    double HeSoDoiM2 = 0;
    QString Key_MADN;
    QString Key_TenDN;
    QString DiaChiDNGC;
    QString DTFAXDNGC;
    QString Key_MADNCurr;
    QString Key_TenDNCurr;
    QString DiaChiDNGCCurr;
    QString DTFAXDNGCCurr;
    QString glsDungPhiKhac;
    QString glbInTen_EN_VN_TruocSau = QStringLiteral("0");
    QString gsKDTMode = QStringLiteral("Mode1");
    QString LaDaiLy;
    QString IsNhapDMNPL_VN = QStringLiteral("0");
    /// Enterprises (codes, exactly as typed) whose import VND amounts keep 2 decimals, and those
    /// whose workbook declarations derive the unit price from the declared value.
    QStringList DSDNLamTron2;
    QStringList DSDNTinhDonGia;
    // NgamDinh (user)
    QString IsTinh = QStringLiteral("No");
    // Login (user; VanUserName machine)
    QString UserID = QStringLiteral("sa");
    QString DataBaseName = QStringLiteral("SXXK");
    QString DBServerName;
    /// Database login password, deciphered (never logged or shown).
    QString gsPassWord;
    QString MDataBaseName = QStringLiteral("No");
    QString VanUserName;
    /// Which database the connections open: "SQLite" (the embedded file named DataBaseName in the
    /// data folder, the default) or "PostgreSQL" (DBServerName, DBPort, DataBaseName).
    QString DBKind = QStringLiteral("SQLite");
    QString DBPort = QStringLiteral("5432");
    /// Seconds a statement waits behind another workstation's lock before it gives up.
    QString DBLockTimeout = QStringLiteral("10");
    // ORIMVAR (machine)
    QString DateStartUse;
    // Backup (machine)
    QString NhacNhoBackup = QStringLiteral("1");
    QString KhoangThoiGianBackup = QStringLiteral("7");
    // Proxy (machine)
    QString gsIsProxy;
    QString gsProxyAdd;
    QString gsProxyPort;
    QString gsProxyUser;
    /// Proxy password, deciphered (never logged or shown).
    QString gsProxyPassWord;
    // DialUp (machine)
    QString SoDT;
    QString TenTruyNhap;
    QString SavePasWord;
    /// Dial-up password, deciphered (never logged or shown).
    QString MaTruyNhap;
    QString IsAuto;
    QString IPServer;
    QString TocDo;
    QString AutoGetServerIP;
    // HaiQuan (machine): the current customs office
    QString MaHQ;
    QString TenHQ;

    // --- Program-wide values of the session ---
    /// User now logged on (trimmed), as SYSAPPUSER.UserName; the last user before log-on.
    QString gsUserName;
    /// "C0" administrator, "C1", "C2".
    QString gsUserLevel;
    /// The password typed at the last log-on attempt; only the lock screen reads it.
    QString gsLogonPassWord;
    /// The working customs office of the exchange at hand.
    QString gsMaHQCurr;
    QString gsTenHQCurr;
    /// Key of the keyed text cipher.
    QString gsCipherKey;
    /// The help file (Helps\SXXK.chm under the data folder), set by the main window's load.
    QString gsHelpFile;
    QString gsMaLHNhap = QStringLiteral("NSX01");
    QString gsMaLHXuat = QStringLiteral("XSX01");
    /// The SQL text of the last statement run or opened (with '?' placeholders; values never in it).
    QString gsLastSQL;
    /// Edit mode: only the root user sets it; cleared at start, log-off and another user's log-on.
    bool EditMode = false;
    /// True after a successful log-on until log-off.
    bool LoggedOn = false;
};

namespace Global {
/// The program-wide state.
GlobalState &state();
/// Puts every value back to its start value, drops the connections and clears the hooks.
void reset();
} // namespace Global
