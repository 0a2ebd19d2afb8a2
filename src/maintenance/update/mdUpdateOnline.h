#pragma once

#include "platform/xml/XmlDocument.h"

#include <QString>

/// The online update's exchange with the maker's update service (the window frmUpdateOnline
/// asks it for the date of the program's latest version).
namespace mdUpdateOnline {

/// The request record: GetLastUpdate of the product ORIM_X in its version, as a demo. An empty
/// document after an error (reported).
XmlDocument CreateKeyNode();
/// Posts the request to the update service; the reply's text, or the empty text (failures are
/// passed over). The request is kept as "send.xml" in the program's folder.
/// With `answered`: whether the service answered at all (see UpdateExchange::SendRequest).
QString SendRequest(const XmlDocument &request, bool *answered = nullptr);
/// The date text of the reply, or the empty text; a reply without Root or Ok is reported.
QString KQKeyPro(const QString &reply);
/// The whole exchange: the latest version's date text ("dd/mm/yyyy"), or the empty text.
QString GetLastUpdate(bool *answered = nullptr);

} // namespace mdUpdateOnline
