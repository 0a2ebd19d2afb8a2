#pragma once

#include "platform/xml/XmlDocument.h"

#include <QDate>
#include <QList>
#include <QString>

/// Reading customs' replies to the messages of a declaration: the queue's answer to a reply
/// request (function, Err, TrangThai and the business reply inside), and the business reply
/// itself (Root/SXXK with TRANG_THAI and DU_LIEU). The declaration windows and the management
/// window read replies through here and each applies what it read in its own way.
namespace DeclarationReplies {

/// The message a reply answers, by the function code of the queue envelope.
enum class ReplyKind { Registration, Cancellation, Status, Other };
ReplyKind kindOfFunction(const QString &function);

/// A fetched queue answer as the reply dispatchers read it.
struct QueueReply
{
    /// False when a node the dispatcher needs is missing; `error` says which.
    bool ok = false;
    QString error;
    QString function;  // Envelope/Header/Subject/function
    QString err;       // Root/@Err: "no", "yes", "yes:system", else undefined
    QString trangThai; // Root/@TrangThai: "yes" answered, "no" not yet
    QString text;      // Root's text: the error description with Err "yes"/"yes:system"
    /// A new document made of the Root element: what the business handlers read.
    XmlDocument business;

    bool isError() const;      // Err "yes" or "yes:system"
    bool isAnswered() const;   // Err "no" and TrangThai "yes"
    ReplyKind kind() const { return kindOfFunction(function); }
};
QueueReply readQueueReply(const XmlDocument &answer);

/// What a business reply is about: a declaration, or a catalogue list (a norm list's processed
/// status names each product's norm number; the other lists carry none).
enum class ReplySubject { Declaration, List, NormList };

/// The outcome TRANG_THAI of Root/SXXK, compared exactly.
enum class Outcome { Success, Error, Unrecognised };

/// A business reply as the handlers read it. Texts from customs are in TCVN3; codes, numbers and
/// years as received.
struct BusinessReply
{
    /// False when something the kind needs is missing or a number does not convert; `error`
    /// says what. Nothing of such a reply may be applied.
    bool ok = false;
    QString error;
    Outcome outcome = Outcome::Unrecognised;

    // Error replies (LOI)
    QString errorText;  // DU_LIEU/TT_LOI/MO_TA
    QString errorLevel; // DU_LIEU/TT_LOI/MA_LOI/@MUC_LOI

    // Registration
    qint32 soTN = 0;
    QString namTN;

    // Status
    QString processing; // DU_LIEU/@TRANG_THAI
    QString soTKText;
    qint32 soTK = 0;
    QString maLH, maHQ, namDK;
    QString ngayDK;     // dd/mm/yyyy
    QString content;    // DU_LIEU's text

    // Processed norm list: DU_LIEU/DINH_MUC/DINH_MUC.ITEM in document order
    struct NormNumber
    {
        QString maSP;
        qint32 soDM = 0;
        QDate ngayDK; // from the first ten characters of NGAY_DK
    };
    QList<NormNumber> norms;
};
/// Lists' registration replies carry SO_TN only; a list's processed status carries no
/// declaration number, a norm list's its DINH_MUC items instead.
BusinessReply readBusinessReply(ReplyKind kind, const XmlDocument &reply,
                                ReplySubject subject = ReplySubject::Declaration);

// The texts a reply leaves.
/// "Khai báo thành công!", CR, "Số tiếp nhận là:" and the number ("Sô" on the export window).
QString receiptText(qint32 soTN, bool exportWindow = false);
/// The approval: "Tờ khai đã được duyệt ", CR, " Số tờ khai chính thức là:"... with the date.
QString approvalText(const QString &soTK, const QString &ngayDK);
/// The error box of a business reply (pieces joined by CR alone).
QString errorBoxText(const QString &description, const QString &level);
/// The error box of a queue reply with Err "yes"/"yes:system".
QString queueErrorBoxText(const QString &text);
/// The status text the result window gets for CHAP_NHAN, BO_SUNG, TU_CHOI; empty for others.
QString resultWindowStatus(const QString &processing);

/// The two lines after a reply that has not come (each after CR LF): ask again later, the
/// enterprise's program is not at fault.
QString noReplyYetTail();
/// "Hệ thống của Hải quan đã nhận được dữ liệu nhưng chưa có trả lời" and the tail.
QString receivedNoAnswerText();
/// "Hệ thống của Hải quan chưa có phản hồi" and the tail.
QString notAnsweredText();
QString unrecognisedText();   // "Thông tin trả về không xác định"
QString failedText();         // "Thực hiện không thành công"
QString waitingText();        // "Đã gửi dữ liệu đến Hải quan, đang chờ phản hồi"
QString registrationClosingText(); // "Thành công"
QString cancellationText();   // "Huỷ khai báo thành công"
QString statusClosingText();  // the closing text of a status exchange

} // namespace DeclarationReplies
