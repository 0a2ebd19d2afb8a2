#pragma once

#include "platform/xml/XmlDocument.h"

#include <QString>
#include <QUrl>

/// The exchange frame of the maker's update service: a request document posted with the
/// headers "SOAPAction" and "Content-Type" "text/xml", a copy of the request kept as
/// "send.xml", and the reply's document element Root whose Ok is exactly "yes" carrying the
/// date as the document's text.
namespace UpdateExchange {

/// The header values the update service expects.
inline constexpr char SoapAction[] = "http://schemas.xmlsoap.org#PutHopDong";
inline constexpr char ContentType[] = "text/xml";

/// How a failed exchange ends: the main program's frame passes over its failures and answers
/// the empty text; the updater's reports them (raises) and keeps no copy of an unsent request.
enum class OnFailure { PassOver, Raise };

/// Posts the request to the address (one attempt, after one yield to the event loop) and
/// answers the reply's body text. An answer whose status is not 2xx counts as a failed send: a
/// server error page is no answer of the service, whatever it holds. With PassOver every
/// failure gives the empty text and the request is saved as sendXmlPath after the send all the
/// same (a save that fails is passed over too). With Raise a request that could not be sent,
/// an empty request or a save that fails raises Error, and sendXmlPath is written only once the
/// request went out. timeoutMs 0: the maker site's time-out.
/// `answered`, when given, tells whether the service answered at all: an error status or an
/// answer too large is an answer, a connection that failed or gave nothing in time is not.
QString SendRequest(const QUrl &address, const XmlDocument &request, const QString &sendXmlPath,
                    OnFailure onFailure = OnFailure::PassOver, int timeoutMs = 0, bool *answered = nullptr);

/// Whether an error of the exchange is the service's answer all the same (an error status, an
/// answer too large), as opposed to no answer at all (not reached, broken off, nothing within
/// the time-out) or no request sent.
bool isAnswer(long errorNumber);

/// The date text of a reply: the whole document's text when Root's Ok is exactly "yes"; the
/// empty text for any other Ok or a reply that is not XML. Raises Error (91) for XML without a
/// top-level Root or a Root without Ok.
QString KQKeyPro(const QString &reply);

} // namespace UpdateExchange
