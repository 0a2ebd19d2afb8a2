#include "CustomsConversation.h"

#include "common/ErrorReport.h"
#include "common/Global.h"
#include "exchange/MessageId.h"
#include "exchange/Transport.h"
#include "exchange/TransportPolling.h"
#include "exchange/frmHoiDeTiepTuc1.h"
#include "platform/core/Error.h"
#include "platform/forms/StandardMessages.h"

CustomsConversation::Outcome CustomsConversation::converse() const
{
    const QString message = build();
    if (message.isEmpty()) {
        return Outcome::NotSent;
    }
    // The queue's steps one by one, so that a send the transport gave nothing for (the passes
    // stop there) is told apart from one that was never made or not taken.
    const QString reference = TaoGUID();
    const QString content = Transport::ChuanMSGXML(message);
    const QString envelope = content.isEmpty()
                                 ? QString()
                                 : Transport::Envelope_DN_To_HQ_KDT(reference, content, type, function);
    if (envelope.isEmpty()) {
        return Outcome::NotSent;
    }
    const std::optional<XmlDocument> answer = Transport::RemoteFunc_KDT(envelope, confirm, !checkOffice);
    if (!answer) {
        return Outcome::Unreached;
    }
    if (!Transport::KDT_XuLy_KQ_GuiTT(answer) || !record(reference)) {
        return Outcome::NotSent;
    }
    return replyCycle(reference);
}

CustomsConversation::Outcome CustomsConversation::replyCycle(const QString &sentReference) const
{
    const bool afterSend = !sentReference.isEmpty();
    Outcome outcome = Outcome::Unanswered;
    // One request: true when the cycle ends with it.
    const auto request = [&](const QString &reference) {
        const std::optional<XmlDocument> answer
            = fetch ? fetch(reference) : Transport::KDT_LayPhanHoi(reference);
        if (!answer) {
            outcome = Outcome::Silent;
            return true;
        }
        if (apply(*answer)) {
            outcome = Outcome::Answered;
            return true;
        }
        return false;
    };
    const auto attempt = [&](int pass) {
        if (afterSend && pass <= requestsAfterSend) {
            if (const auto &wait = Transport::hooks().showWaitWindow) {
                wait(WaitWindow::Waiting);
            }
            if (request(sentReference)) {
                return ReplyWaitLoop::Step::Done;
            }
            if (pass < requestsAfterSend) {
                return ReplyWaitLoop::Step::Again;
            }
            if (afterSendText.isEmpty() || (stillWaiting && !stillWaiting())
                || !askToContinue(afterSendText)) {
                return ReplyWaitLoop::Step::Done;
            }
            if (goOnWaiting) {
                goOnWaiting();
                return ReplyWaitLoop::Step::Done;
            }
            return ReplyWaitLoop::Step::Again;
        }
        if (beforeLaterRequest && !beforeLaterRequest()) {
            return ReplyWaitLoop::Step::Done;
        }
        // A conversation with no stored reference has no later requests.
        const std::optional<QString> reference = storedReference ? storedReference() : std::nullopt;
        if (!reference || request(*reference) || laterText.isEmpty()) {
            return ReplyWaitLoop::Step::Done;
        }
        return askToContinue(laterText) ? ReplyWaitLoop::Step::Again : ReplyWaitLoop::Step::Done;
    };
    ReplyWaitLoop loop(clock ? *clock : eventLoopClock());
    if (waitPointer) {
        loop.setLocked = [](bool locked) { locked ? SetMouseWait() : SetMouseDefault(); };
    }
    // The countdown counts the continuations of one cycle of later requests.
    const bool counts = !laterText.isEmpty();
    try {
        loop.run(attempt, 0, 0);
    } catch (...) {
        if (counts) {
            frmHoiDeTiepTuc1::cycleCounter() = 0;
        }
        throw;
    }
    if (counts) {
        frmHoiDeTiepTuc1::cycleCounter() = 0;
    }
    return outcome;
}

void CustomsConversation::guard(const QString &location, const std::function<void()> &work)
{
    try {
        work();
    } catch (const Error &error) {
        SetMouseDefault();
        Transport::ThongBaoLoiKetNoi(error);
        ReportError(error, location);
    } catch (...) {
        SetMouseDefault();
        ReportCurrentError(location);
    }
}

void CustomsConversation::direct(const QString &location, const std::function<QString()> &build,
                                 const std::function<void(const XmlDocument &reply)> &apply)
{
    try {
        SetMouseWait();
        const QString message = build();
        if (!message.isEmpty()) {
            const TransportReply reply = Transport::send(message, ExchangeModel::Direct);
            if (reply.outcome == TransportReply::Outcome::Answered) {
                apply(reply.document);
            }
        }
        SetMouseDefault();
    } catch (...) {
        SetMouseDefault();
        ReportCurrentError(location);
    }
}

void CustomsConversation::tellQueueError(const QString &text)
{
    SetMouseDefault();
    tell(text);
}

void CustomsConversation::tell(const QString &text)
{
    if (!text.isEmpty()) {
        StandardMessages::notice(text);
    }
}

void CustomsConversation::missingPart(long number, const QString &source, const QString &text,
                                      const QString &part)
{
    throw Error(number, source, (text.isEmpty() ? QStringLiteral("Ph¶n håi thiÕu ") : text) + part);
}

void CustomsConversation::reportCurrent(const QString &location)
{
    ReportCurrentError(location);
}

WaitClock &CustomsConversation::eventLoopClock()
{
    static EventLoopClock eventLoop;
    return eventLoop;
}
