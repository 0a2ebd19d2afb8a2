#pragma once

#include "ExchangeModel.h"

#include "platform/xml/XmlDocument.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class Error;

/// The transport of business messages to customs, shared by every sender (declarations,
/// catalogue lists, settlement schedules and dossiers, batch sending). It takes a built
/// business message and the model, and returns the judged reply; the direct model answers in
/// the call, the queue model takes the message under a reference and answers reply requests.
///
/// Calls block until the service answers or the time-out passes; failures to reach a service
/// raise Error with the location text of the procedure in front of the description.


/// The model chosen in the settings: "Mode1" is the direct model, any other value the queue.
ExchangeModel currentExchangeModel();

/// The self-closing progress windows shown before calls.
enum class WaitWindow {
    Sending,    // frmVAN_KB: before a direct call
    Connecting, // frmVAN_KB_NEW: before a queue send or request
    Waiting     // frmVAN_KB_WAIT: before the first reply requests of a sender
};

/// What the transport asks of the rest of the program. Tests and later windows replace them.
struct TransportHooks
{
    /// The account window (frmVanAcount), shown modally when the password is empty or refused.
    std::function<void()> showAccountWindow;
    /// The connection settings window, shown when no service host is set.
    std::function<void()> showConnectionSettings;
    /// The check whether the customs office has moved to the later system (true: stop).
    std::function<bool()> officeStopsDeclaring;
    /// Shows a progress window modally; it closes itself.
    std::function<void(WaitWindow)> showWaitWindow;
};

/// Settings of the transport that are the program's own choice.
struct TransportSettings
{
    /// Folder of the service descriptions VAN.WSDL and KDT.WSDL; empty: the program's folder.
    QString descriptionFolder;
    /// Longest wait for a call of a service (15 minutes).
    int callTimeoutMs = 900000;
    /// Largest answer read (16 MB); a larger one is unreadable and changes nothing.
    qint64 maxReplyBytes = 16 * 1024 * 1024;
    /// Longest wait for a connection probe of the server fallback.
    int probeTimeoutMs = 5000;
    /// The fallback hosts, in the order they are tried.
    QStringList fallbackHosts;
    /// Second argument of every direct call; never shown, logged or written.
    QString applicationKey;
    /// Reference and digest stand-in of the connection probe.
    QString probeValue = QStringLiteral("10101");
};

/// A reply as the transport judged it.
struct TransportReply
{
    enum class Outcome {
        NotSent,    // a guard stopped it, the user declined, or the message was not well-formed
        Unreadable, // the answer was not XML (the user has been told)
        Refused,    // the queue refused the message (Err "yes"/"yes:system", or TrangThai "no")
        Accepted,   // the queue took the message under the reference; ask for the reply later
        NoReplyYet, // a reply request found nothing yet
        Answered    // the business reply is in document
    };
    Outcome outcome = Outcome::NotSent;
    /// Answered: the business reply (document element Root). Refused, Accepted, NoReplyYet:
    /// the queue's whole answer.
    XmlDocument document;
    QString reference;
};

namespace Transport {

TransportHooks &hooks();
TransportSettings &settings();
/// Reads the settings from the registry (section "KDTService" of the machine) with their defaults.
void loadSettings();
/// Puts hooks, settings, the account password, the digest and the server fallback back (tests).
void reset();

/// Current customs account's password: in memory only, empty at every start.
QString accountPassword();
void setAccountPassword(const QString &password);
/// The account's user name (setting VanUserName).
QString accountUserName();
/// The credential digest: lower-case hex MD5 of user name, "+" and password.
QString credentialDigest(const QString &userName, const QString &password);
/// The digest computed for the last call of either model.
QString lastCredentialDigest();

/// Sends a built business message in a model. Direct: the reply of the call. Queue: the
/// message goes under reference (a new one when empty) with its type and function; the
/// answer tells whether the queue took it. confirm asks the user first (queue only);
/// checkOffice runs the later-system check (registration of a declaration from its form).
TransportReply send(const QString &message, ExchangeModel model, int type = 1, int function = 1,
                    const QString &reference = {}, bool confirm = true, bool checkOffice = false);
/// One reply request for a reference (queue model), judged. Errors are reported, not raised.
TransportReply requestReply(const QString &reference);
/// Judges an answer of a reply request. An answered one gives its business reply (Root) up to
/// the reply's document rather than copy it: the answer is not to be read again.
TransportReply judgeReplyAnswer(const XmlDocument &answer, const QString &reference);

// --- the procedures the senders call by name ---

/// Direct model: the call of DataProcess. Nothing when no password was given, when the
/// message is not well-formed (it is not sent) or the reply is not XML.
std::optional<XmlDocument> RemoteFunc(const QString &message);
/// The message re-serialised with apostrophes back; empty (after telling the user and keeping
/// the text in Tempts\MsgError.xml) when it is not well-formed.
QString ChuanMSGXML(const QString &message);
/// The queue envelope around a normalised message; empty when no message identifier could be made.
QString Envelope_DN_To_HQ_KDT(const QString &reference, const QString &content, int type, int function);
/// Queue model: the send of an envelope with its guards.
std::optional<XmlDocument> RemoteFunc_KDT(const QString &envelope, bool confirm, bool skipOfficeCheck);
/// Whether the queue took the message (tells the user why not).
bool KDT_XuLy_KQ_GuiTT(const std::optional<XmlDocument> &answer);
/// Whether an answer is a wrong-password refusal (then the account window is shown).
bool KDT_XuLy_SaiMatKhau(const std::optional<XmlDocument> &answer);
/// Ampersands that begin no entity written as "&amp;"; entities stay as they are.
QString repairAmpersands(const QString &text);
/// The business content of a reply request.
QString KDT_Create_MSG_LAYPH(const QString &reference);
/// A reply request for a reference; errors are reported and give nothing.
std::optional<XmlDocument> KDT_LayPhanHoi(const QString &reference);
/// The Request operation (password change).
std::optional<XmlDocument> RemoteFunc_Reqest(const QString &envelope, bool confirm);
/// The host when a probe request to it completes within the probe time-out, else empty.
/// Runs on a worker thread; the event thread keeps painting meanwhile.
QString KDT_KiemTraKetNoi(const QString &host);
/// Whether the server fallback has chosen a host in this run.
bool serverFallbackDone();

/// Called in an error handler: the connection notice when the error is "cannot connect".
void ThongBaoLoiKetNoi(const Error &error);
/// Unicode to TCVN3, for texts that customs returns.
QString ConvertToTCVN3(const QString &text);
/// Apostrophes doubled.
QString ChuanSQLStr(const QString &text);

} // namespace Transport
