#pragma once

#include "DeclarationFormController.h"
#include "exchange/DeclarationMessageKind.h"
#include "exchange/ExchangeModel.h"

#include <QString>

class XmlDocument;
struct CustomsConversation;

/// The open declaration's exchange with customs: registration, cancellation and status query in
/// both models, the reply dispatcher and the reply handlers. It owns what only the exchange
/// reads (the waiting mark of a queued message, the customs key read back); the declaration, its
/// state and its goods lines stay the controller's.
class DeclarationFormExchange
{
public:
    using CustomsKey = DeclarationFormController::CustomsKey;

    explicit DeclarationFormExchange(DeclarationFormController &controller);

    void KhaiBaoCommand();
    void HuyKBCommand();
    void XNKBCommand();
    void DangKy();
    void Huy();
    void XNKB();
    void KDT_DangKy();
    void KDT_HuyKB();
    void KDT_XNKB();
    /// The status command: the reply of the pending message, or a new status query when
    /// nothing is pending; goes on cycle after cycle while the countdown window says so.
    void KDT_LayPhanHoi_TuHQ();
    /// Judges one fetched queue answer and applies it; true when the exchange is finished.
    bool KDT_XULY_KQ_PHANHOI(const XmlDocument *DOM_KQ);
    /// The goods check before a registration; true when it may go on.
    bool IsToKhaiCoHang();
    /// The customs key (number, year, office, type) read back from the stored row.
    void ReLoadKeyTK();
    /// A new declaration with the open one's header and goods lines, stored in state "N".
    void VAN_KhaiBao_Copy();

    // Customs' replies to the open declaration
    void XuLy_KQ_DangKy(const XmlDocument &reply);
    void KDT_XuLy_KQ_DangKy(const XmlDocument &reply);
    void XuLy_KQ_Huy(const XmlDocument &reply);
    void KDT_XuLy_KQ_Huy(const XmlDocument &reply);
    void XuLy_KQ_XNKB(const XmlDocument &reply);
    void KDT_XuLy_KQ_XNKB(const XmlDocument &reply);

    const CustomsKey &customsKey() const { return m_customsKey; }
    /// KDT_WAITING of the declaration shown: "Yes" while a queued message waits for its reply.
    const QString &waiting() const { return m_waiting; }
    void setWaiting(const QString &waiting) { m_waiting = waiting; }

    /// The side named in the exchange's error location texts.
    QString exchangeLocation(const char *kind, const char *member) const;
    /// The registration message of the declaration both directions build by default.
    QString standardRegistrationMessage(ExchangeModel model) const;

private:
    enum class ReplyCall { Registration, Cancellation, Status };
    void queueSend(DeclarationMessageKind kind, const char *member);
    void directSend(DeclarationMessageKind kind, const char *member);
    bool savedAndUnchanged();
    /// The declaration's conversation with the queue: answers through the dispatcher, the
    /// countdown over the window.
    CustomsConversation conversation();
    void applyReply(ReplyCall call, bool queue, const XmlDocument &reply, const char *member);
    void closeWaiting(const QString &lastInfo);
    bool askToContinue(const QString &text);

    DeclarationFormController &c;
    QString m_waiting;
    CustomsKey m_customsKey;
};
