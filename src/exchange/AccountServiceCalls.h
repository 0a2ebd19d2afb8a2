#pragma once

#include "platform/xml/XmlDocument.h"

#include <QString>
#include <functional>
#include <optional>

/// The one request of the customs-connection account that goes to customs, the password
/// change, sent straight through the web layer: the direct service's DataProcess or the queue
/// service's Request, under the credential digest of the Current customs account.
namespace AccountServiceCalls {

/// Which service a request goes to.
enum class Service { Direct, Queue };

/// The text normalised as the transport sends it: parsed, written again by the XML layer, and
/// the apostrophe placeholder turned back into apostrophes; empty when it is not well-formed.
QString normalised(const QString &message);

/// The queue envelope around a content (reference, type, function); the sender is the
/// registered enterprise for an agent ("LaDaiLy" "1"), else the current declaring enterprise.
QString queueEnvelope(const QString &reference, const QString &content, int type, int function);

/// The key the direct service expects as its second argument: a setting of its own (machine-wide,
/// under the program key), by default "parvs" in front of the program's built-in key.
QString applicationKey();

/// Sends a request. When the account has no password the account window opens first, and
/// without one afterwards nothing is sent (no result, nothing said). A reply that is not XML is
/// said to the user, kept in Tempts\Error.HTML, and gives no result. A request that is not
/// well-formed is never sent: it raises Error. Failures of the call raise Error, the
/// description led by the location text.
std::optional<XmlDocument> send(Service service, const QString &request);

/// Where the reply text comes from: by default the web layer; tests and the shared transport
/// may put another call in place (empty: back to the default). Takes the service, the text to
/// send and the credential digest, and returns the reply text or raises Error.
using Call = std::function<QString(Service, const QString &text, const QString &digest)>;
void setCall(Call call);

} // namespace AccountServiceCalls
