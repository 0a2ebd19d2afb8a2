#pragma once

#include <QString>

// Texts of the update and download windows (TCVN3, as the program keeps them).
namespace UpdateText {

inline const QString productCode = QStringLiteral("ORIM_X");
inline const QString versionText = QStringLiteral("1.6.2.1 (79/Q\u00a7-TCHQ)");
inline const QString lineBreak = QStringLiteral("\r\n");

inline const QString note = QStringLiteral("L\u00adu \u00fd: B\u00b9n ph\u00b6i k\u00d5t n\u00e8i internet "
                                           "\u00ae\u00d3 th\u00f9c hi\u00d6n ch\u00f8c n\u00a8ng n\u00b5y");
inline const QString execute = QStringLiteral("&Th\u00f9c hi\u00d6n");
inline const QString close = QStringLiteral("\u00a7\u00e3&ng");
inline const QString refresh = QStringLiteral("Refresh");
inline const QString totalByte = QStringLiteral("TotalByte");

// The version check
inline const QString version = QStringLiteral("Phi\u00aan b\u00b6n ");
inline const QString inUseUpdated = QStringLiteral(" \u00aeang d\u00efng c\u00cbp nh\u00cbt ng\u00b5y ");
inline const QString latestUpdated = QStringLiteral(" m\u00edi nh\u00cat c\u00cbp nh\u00cbt ng\u00b5y ");
inline const QString noInformation
    = QStringLiteral("Kh\u00abng l\u00cay \u00ae\u00ad\u00eec th\u00abng tin v\u00d2 phi\u00aan b\u00b6n "
                     "m\u00edi, h\u00b7y \u00ae\u00b6m "
                     "b\u00b6o b\u00b9n \u00aeang k\u00d5t n\u00e8i INTERNET \u00ae\u00d3 th\u00f9c "
                     "hi\u00d6n ch\u00f8c n\u00a8ng "
                     "n\u00b5y ");
inline const QString checkFirewall
    = QStringLiteral("(Ki\u00d3m tra l\u00b9i m\u00b8y t\u00ddnh c\u00f1a b\u00b9n c\u00e3 c\u00b5i "
                     "t\u00ad\u00eang l\u00f6a(Firewall) "
                     "ho\u00c6c proxy)");
// The service answered, but with no date: not the connection's fault.
inline const QString answeredWithoutDate = QStringLiteral(
    "M\u00b8y ch\u00f1 c\u00cbp nh\u00cbt c\u00f1a nh\u00b5 cung c\u00cap \u00ae\u00b7 tr\u00b6 l\u00eai "
    "nh\u00adng kh\u00abng c\u00e3 th\u00abng tin v\u00d2 phi\u00aan b\u00b6n m\u00edi, h\u00b7y th\u00f9c "
    "hi\u00d6n l\u00b9i sau ho\u00c6c li\u00aan h\u00d6 v\u00edi nh\u00b5 cung c\u00cap");
inline const QString closeOthersFirst
    = QStringLiteral("L\u00adu \u00fd: \u00ae\u00e3ng h\u00d5t c\u00b8c ch\u00f8c n\u00a8ng \u00aeang "
                     "m\u00eb tr\u00ad\u00edc khi "
                     "th\u00f9c hi\u00d6n c\u00cbp nh\u00cbt ch\u00ad\u00acng tr\u00d7nh m\u00edi");
inline const QString upToDate = QStringLiteral("Kh\u00abng th\u00d3 c\u00cbp nh\u00cbt phi\u00aan b\u00b6n "
                                               "m\u00edi, phi\u00aan b\u00b6n b\u00b9n \u00aeang "
                                               "d\u00efng l\u00b5 phi\u00aan b\u00b6n m\u00edi nh\u00cat ");

// The download
inline const QString downloading = QStringLiteral("Downloading ");
inline const QString update = QStringLiteral("Update ...");
inline const QString runUpdate = QStringLiteral("Th\u00f9c hi\u00d6n update ");
inline const QString runDownload = QStringLiteral("Th\u00f9c hi\u00d6n download ...");
// A window kept its unsaved changes: the package was downloaded, but did not start.
inline const QString notStartedWindowKept = QStringLiteral(
    "Ch\u00ada c\u00cbp nh\u00cbt ch\u00ad\u00acng tr\u00d7nh m\u00edi: c\u00dfn c\u00f6a s\u00e6 c\u00e3 "
    "d\u00f7 li\u00d6u ch\u00ada ghi. H\u00b7y ghi ho\u00c6c \u00ae\u00e3ng c\u00f6a s\u00e6 \u00ae\u00e3 "
    "r\u00e5i b\u00cam \"Th\u00f9c hi\u00d6n\" l\u00b9i.");

// The windows
inline const QString onlineCaption
    = QStringLiteral("C\u00cbp nh\u00cbt phi\u00aan b\u00b6n m\u00edi t\u00f5 Internet");
inline const QString tqdtCaption = QStringLiteral("C\u00cbp nh\u00cbt phi\u00aan b\u00b6n m\u00edi "
                                                  "th\u00abng quan \u00aei\u00d6n t\u00f6 t\u00f5 Internet");
inline const QString tqdt4Caption
    = QStringLiteral("C\u00cbp nh\u00cbt phi\u00aan b\u00b6n m\u00edi th\u00abng quan \u00aei\u00d6n t\u00f6 "
                     "V4 t\u00f5 Internet");
inline const QString teamviewCaption = QStringLiteral("Tr\u00ee gi\u00f3p qua Teamviewer");
inline const QString tqdtNote = QStringLiteral("Ch\u00f3 \u00fd: Ch\u00d8 ch\u00b9y ch\u00f8c n\u00a8ng "
                                               "n\u00b5y khi c\u00e3 h\u00ad\u00edng d\u00c9n c\u00f1a "
                                               "nh\u00a9n vi\u00aan c\u00abng ty Morvane");
inline const QString tqdt4Note = QStringLiteral(
    "Ch\u00f3 \u00fd: Ch\u00d8 ch\u00b9y ch\u00f8c n\u00a8ng n\u00b5y khi chi c\u00f4c H\u00b6i quan "
    "b\u00b9n khai "
    "b\u00b8o \u00ae\u00b7 s\u00bdn s\u00b5ng \u00b8p d\u00f4ng TT196 (H\u00b6i quan \u00aei\u00d6n t\u00f6 "
    "phi\u00aan b\u00b6n 4)");
inline const QString teamviewMissing
    = QStringLiteral("M\u00b8y c\u00f1a b\u00b9n ch\u00ada c\u00e3 ch\u00ad\u00acng tr\u00d7nh Teamviewer ");
inline const QString teamviewChoose = QStringLiteral(
    "Ch\u00e4n th\u00f9c hi\u00d6n \u00ae\u00d3 Download ch\u00ad\u00acng tr\u00d7nh Teamviewer");

} // namespace UpdateText
