#pragma once

#include "platform/xml/XmlDocument.h"

#include <QString>

/// Posts a document to the maker's support service (host MakerSite, its wait MakerTimeoutMs)
/// with the one header "Content-Type: text/xml", the body the document's UTF-8 text. Only a
/// well-formed reply with a success status counts as an answer.
namespace SupportPoster {

/// The two paths of the service.
inline const QString ErrorReportPath = QStringLiteral("/ServiceError/ServiceError.asp");
inline const QString CommentPath = QStringLiteral("/ServiceError/ServiceComment.asp");

struct Reply
{
    enum class Outcome {
        Answered,     // a well-formed reply with a 2xx status
        NotConnected, // the host could not be reached
        Failed        // no host set, a time-out, a cut exchange, an error status, a reply not XML
    };
    Outcome outcome = Outcome::Failed;
    /// The reply's text when answered.
    QString text;
    /// What went wrong, for the log (empty when answered).
    QString failure;

    bool answered() const { return outcome == Outcome::Answered; }
};

/// Sends the document and waits for the reply (never longer than the site's wait). Window
/// events keep running meanwhile, user input included: callers guard against a second send.
Reply post(const QString &path, const XmlDocument &document);

} // namespace SupportPoster
