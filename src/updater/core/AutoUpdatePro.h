#pragma once

#include "platform/xml/XmlDocument.h"

#include <QString>
#include <QVariant>
#include <optional>

/// The updater's request to the maker's update service: the enterprise's details from the
/// machine's settings posted through the shared exchange frame, and the date read back. No
/// error leaves here: every failure is logged and answers the empty text.
namespace AutoUpdatePro {

/// The service's path on the maker's site.
inline const QString servicePath = QStringLiteral("/ORIM/SoapListener/ORIMFunction.asp");

/// The latest package date as the service gave it ("dd/mm/yyyy"), or the empty text.
/// With `answered`: whether the service answered at all, with a date or not.
QString GetLastUpdate(bool *answered = nullptr);

/// The request record (Function GetLastUpdate, the enterprise's details, SLKH); no document
/// when building it failed.
std::optional<XmlDocument> CreateKeyNode();
/// Posts the request and answers the reply's text; the empty text after an error (logged), and
/// then no copy "send.xml" of a request that was not sent.
QString SendRequest(const std::optional<XmlDocument> &request, bool *answered = nullptr);
/// The date text of a reply: its whole text when Root's Ok is exactly "yes", else empty.
QString KQKeyPro(const QString &reply);

/// A value for the record: null gives the empty text; trimmed of blanks; then "&", ">", "<",
/// "'" and the double quote as entities, in that order. No code-page conversion.
QString EncodeXMLValue(const QVariant &value);
/// The number of a numeric, non-empty value; 0 for anything else.
double ToNumberOrZero(const QVariant &value);

} // namespace AutoUpdatePro
