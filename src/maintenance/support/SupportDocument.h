#pragma once

#include "platform/xml/XmlDocument.h"

#include <QByteArray>
#include <QString>
#include <optional>

/// The documents sent to the maker's support service: an error report and a comment. Both
/// begin alike (the product, the version, the customs office and the enterprise); texts go in
/// as the program holds them (TCVN3), escaped only by the document's writing.
namespace SupportDocument {

/// The machine-wide values both documents carry.
struct Sender
{
    QString lastUpdate;   // ORIMVAR LastUpdate
    QString dateStartUse; // ORIMVAR DateStartUse
    QString maDN;         // UserInfo Key_MADN
    QString tenDN;        // UserInfo Key_TenDN
    QString diaChi;       // UserInfo DiaChiDNGC
    QString dienThoaiFax; // UserInfo DTFAXDNGC
    QString email;        // UserInfo Email
    QString nguoiLH;      // UserInfo NguoiLH
    QString dtNLH;        // UserInfo DT_NLH
    QString maHQ;         // HaiQuan MaHQ
    QString tenHQ;        // HaiQuan TenHQ

    /// The values as the settings hold them now (absent ones empty).
    static Sender fromSettings();
};

/// What the user wrote in the error report window, with the files it attaches. An attachment
/// that could not be read goes as an empty typed element.
struct ErrorReport
{
    QString nguoiLienHe;
    QString dienThoai;
    QString email;
    QString errComment;
    QString errorDescription;
    QByteArray logFileData;   // the program's error log
    QByteArray errorFileData; // the gzip-compressed screenshot
    /// The last reply of a service that was not XML, when the program kept one.
    std::optional<QByteArray> logFileServerData;
};

/// What the user wrote in the comment window.
struct Comment
{
    QString nguoiGui;
    QString email;
    QString dienThoai;
    QString comment;
};

/// The thirteen lines about the sender, each "label" + value + "<BR>" + CR LF.
QString informationText(const Sender &sender);

/// The document with its first part: the "xml" instruction, root with the typed-data
/// namespace, and the product, customs office and enterprise elements.
XmlDocument newDocument(const Sender &sender);

/// The contact block and the user's description, as the report's moTaLoi carries them.
QString moTaLoi(const ErrorReport &report);

XmlDocument errorReportDocument(const Sender &sender, const ErrorReport &report);
XmlDocument commentDocument(const Sender &sender, const Comment &comment);

} // namespace SupportDocument
