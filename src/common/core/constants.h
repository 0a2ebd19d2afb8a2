#pragma once

#include <QString>

// Texts the common services and every window share (TCVN3).
namespace CommonText {
/// Title of notices and questions.
inline const QString notice = QStringLiteral("Th\u00abng b\u00b8o");
/// Title of refusals in the settings dialogs.
inline const QString attention = QStringLiteral("Ch\u00f3 \u00fd");
/// The program's version as the caption and the error reports show it.
inline const QString programVersion = QStringLiteral("1.6.2.1 (79/Q\u00a7-TCHQ)");
/// Major and minor version, as the error log writes it.
inline const QString programMajorMinor = QStringLiteral("1.6");
/// The build date ("dd/mm/yyyy"), against which downloaded updates are judged.
inline const QString buildDate = QStringLiteral("05/04/2013");
/// "Found" / "Not found" of the picker finds.
inline const QString found = QStringLiteral("\u00a7\u00b7 t\u00d7m th\u00cay");
inline const QString notFound = QStringLiteral("Kh\u00abng t\u00d7m th\u00cay");
/// Notice after a task ran: "§· thùc hiÖn xong".
inline const QString done = QStringLiteral("\u00a7\u00b7 th\u00f9c hi\u00d6n xong");
/// Notice after a save: "§· ghi xong".
inline const QString saved = QStringLiteral("\u00a7\u00b7 ghi xong");
} // namespace CommonText

/// Names in the program's settings.
namespace CommonSettings {
/// The program key under "Software\NVQ\".
inline QString appKey()
{
    return QStringLiteral("PARV_SX");
}
} // namespace CommonSettings
