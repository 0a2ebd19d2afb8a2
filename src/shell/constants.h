#pragma once

#include <QLatin1String>
#include <QString>

namespace Shell {

/// Caption of the main window as designed; the start-up adds the version to it.
inline constexpr QLatin1String MainCaption("ORIM-X");
/// The program key under which the settings are kept.
inline constexpr QLatin1String AppKey("PARV_SX");

/// Texts of the start-up, log-on and main window (TCVN3).
namespace Text {
// Opening files and programs
inline const QString fileMissing = QStringLiteral("Kh\u00abng t\u00d7m th\u00cay t\u00d6p:");
// A help document or set-up program the program does not ship: what it needs and where to put it.
inline const QString notShippedFile = QStringLiteral("Kh\u00abng t\u00d7m th\u00cay t\u00d6p ");
inline const QString notShippedFolder = QStringLiteral(" trong th\u00ad m\u00f4c: ");
inline const QString notShippedAdvice = QStringLiteral(
    "Ch\u00ad\u00acng tr\u00d7nh kh\u00abng k\u00ccm theo t\u00d6p n\u00b5y. H\u00b7y ch\u00d0p t\u00d6p "
    "v\u00b5o th\u00ad m\u00f4c tr\u00aan r\u00e5i ch\u00e4n l\u00b9i m\u00f4c n\u00b5y.");
inline const QString fileNotOpened = QStringLiteral("Kh\u00abng m\u00eb \u00ae\u00ad\u00eec t\u00d6p:");
inline const QString programNotStarted
    = QStringLiteral("Kh\u00abng ch\u00b9y \u00ae\u00ad\u00eec ch\u00ad\u00acng tr\u00d7nh:");
// Background window
inline const QString linkComment = QStringLiteral(">>> G\u00e3p \u00fd >>>>");
inline const QString linkGuideV2
    = QStringLiteral(">>> Gi\u00edi thi\u00d6u phi\u00aan b\u00b6n thanh l\u00fd m\u00edi >>>>");
// Main window
inline const QString captionVersion = QStringLiteral(" Version:");
inline const QString captionLastUpdate = QStringLiteral(" LastUpdate:");
inline const QString helpButtonDescription
    = QStringLiteral("H\u00ad\u00edng \u00ae\u00c9n s\u00f6 d\u00f4ng, nh\u00can F1 t\u00b9i b\u00cat "
                     "k\u00fa m\u00b5n h\u00d7nh n\u00b5o s\u00cf c\u00e3 h\u00ad\u00edng d\u00c9n chi "
                     "t\u00b9i m\u00b5n h\u00d7nh \u00ae\u00e3");
inline const QString hs8Question = QStringLiteral(
    "B\u00b9n c\u00e3 ch\u00bec ch\u00ben chuy\u00d3n to\u00b5n b\u00e9 danh m\u00f4c NPL, SP v\u00edi "
    "m\u00b7 HS th\u00b5nh 8 s\u00e8?\r\nNguy\u00aan l\u00fd chuy\u00d3n: ch\u00ad\u00acng tr\u00d7nh "
    "s\u00cf t\u00f9 \u00ae\u00e9ng c\u00bet b\u00e1 2 s\u00e8 kh\u00abng ch\u00d8 l\u00cay 8 s\u00e8 "
    "ph\u00c7n b\u00aan tr\u00b8i c\u00f1a m\u00b7 HS.\r\nCh\u00ddnh v\u00d7 v\u00cby c\u00e3 th\u00d3 "
    "m\u00b7 HS sau khi chuy\u00d3n s\u00cf kh\u00abng \u00ae\u00f3ng v\u00edi danh m\u00f4c m\u00b7 HS "
    "chu\u00c8n 8 s\u00e8. \r\n\u00a7\u00d3 \u00ae\u00b6m b\u00b6o ch\u00ddnh x\u00b8c danh m\u00f4c "
    "m\u00b7 HS \u00ae\u00b7 kh\u00edp v\u00edi danh m\u00f4c m\u00b7 HS 8 s\u00e8 b\u00b9n ph\u00b6i "
    "ki\u00d3m tra l\u00b9i danh m\u00f4c m\u00b7 HS v\u00f5a chuy\u00d3n \u00ae\u00e6i");
inline const QString editModeOn = QStringLiteral(
    "Ch\u00ad\u00acng tr\u00d7nh \u00ae\u00b7 chuy\u00d3n sang ch\u00d5 \u00ae\u00e9 s\u00f6a");
inline const QString logoffQuestion
    = QStringLiteral("B\u00b9n c\u00e3 ch\u00bec ch\u00ben mu\u00e8n tho\u00b8t truy nh\u00cbp "
                     "hi\u00d6n t\u00b9i kh\u00abng?");
inline const QString onlineSiteMissing
    = QStringLiteral("Ch\u00ada thi\u00d5t l\u00cbp \u00ae\u00dea ch\u00d8 trang th\u00abng tin "
                     "\u00aei\u00d6n t\u00f6 c\u00f1a H\u00b6i quan.");
// Status bar
inline const QString statusEnterprise = QStringLiteral("Doanh nghi\u00d6p s\u00f6 d\u00f4ng:");
inline const QString statusUser = QStringLiteral("Ng\u00ad\u00eai truy nh\u00cbp:");
// Log-on
inline const QString logonUserName = QStringLiteral("T\u00aan truy nh\u00cbp");
inline const QString logonPassword = QStringLiteral("M\u00b7 truy nh\u00cbp");
inline const QString logonButton = QStringLiteral("&Truy nh\u00cbp");
inline const QString skipButton = QStringLiteral("&B\u00e1 qua");
inline const QString logonHelp = QStringLiteral("H\u00ad\u00edng d\u00c9n");
inline const QString logonHelpTip = QStringLiteral(
    "Nh\u00can F1 t\u00b9i b\u00cat k\u00fa m\u00b5n h\u00d7nh n\u00b5o s\u00cf c\u00e3 h\u00ad\u00edng "
    "d\u00c9n g\u00c7n nh\u00cat cho m\u00b5n h\u00d7nh \u00ae\u00e3");
inline const QString logonSettingsLink
    = QStringLiteral("Thi\u00d5t l\u00cbp th\u00abng s\u00e8 k\u00d5t n\u00e8i CSDL");
inline const QString logonNameEmpty
    = QStringLiteral("Kh\u00abng \u00ae\u00ad\u00eec \u00ae\u00d3 tr\u00abng t\u00aan truy nh\u00cbp");
inline const QString logonCheckConnection
    = QStringLiteral("H\u00b7y ki\u00d3m tra l\u00b9i th\u00abng s\u00e8 thi\u00d5t l\u00cbp k\u00d5t "
                     "n\u00e8i v\u00edi CSDL");
inline const QString logonNoSuchUser = QStringLiteral("T\u00aan truy nh\u00cbp kh\u00abng c\u00e3");
inline const QString logonUserLocked
    = QStringLiteral("T\u00aan truy nh\u00cbp n\u00b5y \u00aeang b\u00de kho\u00b8");
inline const QString logonWrongPassword = QStringLiteral("M\u00b7 truy nh\u00cbp kh\u00abng \u00ae\u00f3ng");
// Database server settings
inline const QString startCaption
    = QStringLiteral("Thi\u00d5t l\u00cbp th\u00abng s\u00e8 k\u00d5t n\u00e8i CSDL");
inline const QString startServer = QStringLiteral("T\u00aan M\u00b8y ch\u00f1");
inline const QString startDatabase = QStringLiteral("T\u00aan CSDL");
inline const QString startLogin = QStringLiteral("T\u00aan truy nh\u00cbp");
inline const QString startPassword = QStringLiteral("M\u00b7 truy nh\u00cbp");
inline const QString startKind = QStringLiteral("Lo\u00b9i CSDL");
inline const QString startPort = QStringLiteral("C\u00e6ng");
inline const QString startKindEmbedded
    = QStringLiteral("C\u00ac s\u00eb d\u00f7 li\u00d6u trong m\u00b8y (SQLite)");
inline const QString startKindServer = QStringLiteral("M\u00b8y ch\u00f1 PostgreSQL");
inline const QString startSeveralDatabases
    = QStringLiteral("S\u00f6 d\u00f4ng theo m\u00ab h\u00d7nh nhi\u00d2u CSDL");
inline const QString saveButton = QStringLiteral("Ghi");
inline const QString startSeveralWarning
    = QStringLiteral("Ch\u00d8 ch\u00e4n v\u00b5o \u00ab n\u00b5y khi c\u00e3 h\u00ad\u00edng d\u00c9n "
                     "t\u00f5 C\u00abng ty Morvane");
inline const QString startServerAgain
    = QStringLiteral("Xin h\u00b7y nh\u00cbp l\u00b9i t\u00aan m\u00b8y ch\u00f1");
// Database version check and upgrade
inline const QString dbForeign
    = QStringLiteral("Phi\u00aan b\u00b6n c\u00ac s\u00eb d\u00f7 li\u00d6u kh\u00abng ph\u00ef h\u00eep");
inline const QString upgradeCaption = QStringLiteral("C\u00cbp nh\u00cbt c\u00ac s\u00eb d\u00f7 li\u00d6u");
inline const QString upgradeCurrent = QStringLiteral("Phi\u00aan b\u00b6n CSDL hi\u00d6n t\u00b9i:");
inline const QString upgradeRequired = QStringLiteral("Phi\u00aan b\u00b6n CSDL y\u00aau c\u00c7u:");
inline const QString upgradeRecheck = QStringLiteral("Ki\u00d3m tra l\u00b9i");
inline const QString upgradeRun = QStringLiteral("C\u00cbp nh\u00cbt");
inline const QString closeButton = QStringLiteral("\u00a7\u00e3ng");
inline const QString upgradeValid
    = QStringLiteral("Phi\u00aan b\u00b6n CSDL \u00aeang s\u00f6 d\u00f4ng l\u00b5 h\u00eep l\u00d6!");
inline const QString upgradeNewer = QStringLiteral(
    "Phi\u00aan b\u00b6n CSDL m\u00edi h\u00acn phi\u00aan b\u00b6n ch\u00ad\u00acng "
    "tr\u00d7nh\r\nB\u00b9n h\u00b7y c\u00cbp nh\u00cbt ch\u00ad\u00acng tr\u00d7nh m\u00edi nh\u00cat!");
inline const QString upgradeOlder = QStringLiteral(
    "Phi\u00aan b\u00b6n CSDL c\u00f2 h\u00acn phi\u00aan b\u00b6n ch\u00ad\u00acng tr\u00d7nh. B\u00b9n "
    "h\u00b7y ch\u00e4n n\u00f3t C\u00cbp nh\u00cbt, \u00ae\u00d3 ch\u00ad\u00acng tr\u00d7nh t\u00f9 "
    "\u00ae\u00e9ng c\u00cbp nh\u00cbt phi\u00aan b\u00b6n CSDL c\u00c7n thi\u00d5t!");
inline const QString upgradeNothing
    = QStringLiteral("Kh\u00abng th\u00d3 c\u00cbp nh\u00cbt CSDL khi kh\u00abng c\u00e3 thay \u00ae\u00e6i");
inline const QString upgradeCloseWarning
    = QStringLiteral("Phi\u00aan b\u00b6n CSDL c\u00f2 h\u00acn phi\u00aan b\u00b6n ch\u00ad\u00acng "
                     "tr\u00d7nh.\r\nB\u00b9n h\u00b7y ch\u00e4n n\u00f3t C\u00cbp nh\u00cbt, "
                     "\u00ae\u00d3 ch\u00ad\u00acng tr\u00d7nh t\u00f9 \u00ae\u00e9ng c\u00cbp "
                     "nh\u00cbt phi\u00aan b\u00b6n CSDL c\u00c7n thi\u00d5t!");
inline const QString upgradeWarningTitle = QStringLiteral("C\u00b6nh b\u00b8o ");
inline const QString upgradeFailed
    = QStringLiteral("C\u00cbp nh\u00cbt c\u00ac s\u00eb d\u00f7 li\u00d6u kh\u00abng th\u00b5nh "
                     "c\u00abng; c\u00ac s\u00eb d\u00f7 li\u00d6u d\u00f5ng \u00eb phi\u00aan b\u00b6n "
                     "cu\u00e8i c\u00efng \u00ae\u00b7 c\u00cbp nh\u00cbt \u00ae\u00ad\u00eec.");
inline const QString upgradeMissing = QStringLiteral("C\u00ac s\u00eb d\u00f7 li\u00d6u c\u00dfn thi\u00d5u:");
inline const QString upgradeMissingTable = QStringLiteral("B\u00b6ng %1");
inline const QString upgradeMissingColumn = QStringLiteral("C\u00e9t %1 c\u00f1a b\u00b6ng %2");
inline const QString upgradeMissingIndex = QStringLiteral("Ch\u00d8 m\u00f4c %1 c\u00f1a b\u00b6ng %2");
inline const QString upgradeMissingView = QStringLiteral("Khung nh\u00d7n %1");
inline const QString upgradeNotOurs
    = QStringLiteral("C\u00ac s\u00eb d\u00f7 li\u00d6u n\u00b5y kh\u00abng ph\u00b6i c\u00f1a "
                     "ch\u00ad\u00acng tr\u00d7nh, kh\u00abng c\u00cbp nh\u00cbt \u00ae\u00ad\u00eec.");
inline const QString upgradeCreated
    = QStringLiteral("\u00a7\u00b7 t\u00b9o c\u00ac s\u00eb d\u00f7 li\u00d6u m\u00edi.");
// First start
inline const QString dbCreateFailed
    = QStringLiteral("Kh\u00abng t\u00b9o \u00ae\u00ad\u00eec c\u00ac s\u00eb d\u00f7 li\u00d6u:");
inline const QString dbOpenFailed
    = QStringLiteral("Kh\u00abng m\u00eb \u00ae\u00ad\u00eec c\u00ac s\u00eb d\u00f7 li\u00d6u:");
inline const QString adminCaption = QStringLiteral("M\u00cbt kh\u00c8u ng\u00ad\u00eai qu\u00b6n tr\u00de");
inline const QString adminPrompt = QStringLiteral(
    "C\u00ac s\u00eb d\u00f7 li\u00d6u ch\u00ada c\u00e3 ng\u00ad\u00eai s\u00f6 d\u00f4ng n\u00b5o. "
    "H\u00b7y \u00ae\u00c6t m\u00cbt kh\u00c8u cho ng\u00ad\u00eai qu\u00b6n tr\u00de \"root\".");
inline const QString adminPassword = QStringLiteral("M\u00cbt kh\u00c8u:");
inline const QString adminRepeat = QStringLiteral("Nh\u00cbp l\u00b9i m\u00cbt kh\u00c8u:");
inline const QString adminEmpty
    = QStringLiteral("M\u00cbt kh\u00c8u kh\u00abng \u00ae\u00ad\u00eec \u00ae\u00d3 tr\u00e8ng.");
inline const QString adminMismatch
    = QStringLiteral("Hai l\u00c7n nh\u00cbp m\u00cbt kh\u00c8u kh\u00abng gi\u00e8ng nhau.");
inline const QString adminFullName = QStringLiteral("Ng\u00ad\u00eai qu\u00b6n tr\u00de");
// Pending update package
inline const QString packageNotVerified
    = QStringLiteral("G\u00e3i c\u00cbp nh\u00cbt ch\u00ad\u00acng tr\u00d7nh \u00ae\u00b7 t\u00b6i v\u00d2 "
                     "kh\u00abng \u00ae\u00ad\u00eec ch\u00b9y.");
// Lock screen
inline const QString lockCaption
    = QStringLiteral("Ch\u00ad\u00acng tr\u00d7nh \u00aeang trong tr\u00b9ng th\u00b8i kh\u00e3a");
inline const QString lockPrompt = QStringLiteral(
    "H\u00b7y nh\u00cbp m\u00cbt kh\u00c8u \u00ae\u00d3 tr\u00eb l\u00b9i ch\u00ad\u00acng tr\u00d7nh");
inline const QString lockUser = QStringLiteral("T\u00aan truy c\u00cbp:");
inline const QString lockPassword = QStringLiteral("M\u00cbt kh\u00c8u:");
inline const QString acceptButton = QStringLiteral("&Ch\u00cap nh\u00cbn");
inline const QString lockWrongPassword = QStringLiteral("B\u00b9n nh\u00cbp sai m\u00cbt kh\u00c8u");
inline const QString lockWrongTitle
    = QStringLiteral("Kh\u00abng th\u00d3 \u00ae\u00a8ng nh\u00cbp h\u00d6 th\u00e8ng");
} // namespace Text

} // namespace Shell
