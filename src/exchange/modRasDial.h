#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

/// The four calls to the operating system's dial-up service. The program has no dial-up
/// networking: the service below is a stand-in whose dial answers error 120 (not supported),
/// and nothing in the program dials. Tests put a scripted service in place.
namespace modRasDial {

/// The dial parameters (the service's 1052-byte record; texts cut to their fields).
struct DialParams
{
    static constexpr int RecordSize = 1052;
    QByteArray entryName;
    QByteArray phoneNumber;    // up to 128
    QByteArray callbackNumber; // up to 128
    QByteArray userName;       // up to 256
    QByteArray password;       // up to 256; never logged
    QByteArray domain;         // up to 15
};

/// What the service offers the calls.
struct Service
{
    std::function<long(const DialParams &, quint32 &handle)> dial;
    std::function<long(quint32 handle)> hangUp;
    /// The connection status; 6 once the handle is no longer valid.
    std::function<long(quint32 handle)> connectStatus;
    /// The service's own text for a code, or none.
    std::function<std::optional<QString>(long code)> errorString;
    /// The IP projection: the two 16-byte address fields.
    std::function<long(quint32 handle, QByteArray &client, QByteArray &server)> projection;
};

/// The stand-in: every call that needs the dial-up service answers 120.
Service standIn();
/// The service in use; tests replace it (an empty service puts the stand-in back).
Service &service();
void setService(Service replacement);

inline constexpr long NotSupported = 120;
inline constexpr long InvalidHandle = 6;

/// Dials synchronously under the hourglass; the handle is filled in. Answers the service's code.
long RasDialNumber(const QString &phoneNumber, const QString &callbackNumber, const QString &userName,
                   const QString &password, const QString &domain, quint32 &handle);
/// Hangs up and waits at most 10 s for the connection to go; answers the first hang-up's code.
long RasHangUpWait(quint32 handle);
/// The text of a code: "Ras Connected", the unsupported-function text, "Unexpected Error" below
/// 600, else the service's own text.
QString RasErrorText(long code);
/// Fills the two 16-byte arrays with the addresses of this side and of the server.
long RasGetIpAddresses(quint32 handle, QByteArray &client, QByteArray &server);

} // namespace modRasDial
