#pragma once

#include <QString>

/// A dial-up link to the customs network: dials, explains a refused call in the user's words,
/// reads the link's IP addresses and hangs up. Nothing in the program creates it; the exchanges
/// with customs go over the network.
class clsRas
{
public:
    bool IsConn = false;
    /// The addresses of this side and of the server once connected (16 characters each, the
    /// address followed by the zero bytes of its field).
    QString Key_ClientIp;
    QString Key_ServerIp;

    void RasConn(const QString &PhoneNumber, const QString &CallBackNumber, const QString &UserName,
                 const QString &PassWord, const QString &Domain);
    void RasDisConn();

    /// The notice for a refused dial (lines joined by CR); empty for a code the table lacks.
    static QString noticeFor(long code);

private:
    quint32 m_handle = 0;
};
