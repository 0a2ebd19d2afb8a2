#pragma once

#include <QString>

/// The updater's fixed texts and names (TCVN3 where shown).
namespace UpdaterText {
/// The updater's own version, as its log writes it.
inline const QString programMajorMinor = QStringLiteral("1.0");
/// The executable's name without extension, the log's program when the name cannot be had.
inline const QString programName = QStringLiteral("AutoUpdateORIMX");
/// The title of its message boxes.
inline const QString notice = QStringLiteral("Th\u00abng b\u00b8o");
/// The log file beside the program.
inline const QString logFileName = QStringLiteral("OrimErr.log");
/// The program key and sections it shares with the main program.
inline const QString app = QStringLiteral("PARV_SX");
inline const QString sectionOrimVar = QStringLiteral("ORIMVAR");
inline const QString sectionUserInfo = QStringLiteral("UserInfo");
inline const QString sectionHaiQuan = QStringLiteral("HaiQuan");
} // namespace UpdaterText
