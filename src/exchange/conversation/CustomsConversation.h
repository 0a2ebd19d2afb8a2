#pragma once

#include "platform/xml/XmlDocument.h"

#include <QString>
#include <functional>
#include <optional>

class WaitClock;

/// One conversation with customs through the queue: the message is sent, the reference customs
/// gives it is recorded, its answer is asked for, the clerk is asked whether to go on waiting,
/// and the answer is applied. Every sender of the program talks this way; what tells one from
/// another (the message, where its waiting state lives, its texts, how an answer is applied) is
/// filled in here. The direct model's conversation is the send and the reply of one call.
struct CustomsConversation
{
    /// How a cycle of requests ended.
    enum class Outcome {
        NotSent,    // the message was not built, not taken by the queue or not recorded
        Unreached,  // the send got nothing from the transport (it has told the user why)
        Answered,   // an answer was final: its handler has applied it
        Silent,     // a request got nothing from the transport (it has told the user why)
        Unanswered, // no final answer, and the clerk stopped waiting or was not asked
    };

    // --- the send ---
    /// The message as built; empty when it could not be (its builder has said why): nothing is sent.
    std::function<QString()> build;
    /// The envelope's type and function; whether the user confirms the send; the office check.
    int type = 1;
    int function = 1;
    bool confirm = true;
    bool checkOffice = false;
    /// Stores the reference and the waiting state; false (reported) ends the conversation, since
    /// an answer that nobody could fetch later would be asked for in vain.
    std::function<bool(const QString &reference)> record;

    // --- the requests ---
    /// Hands an answer of the queue to its dispatcher; true when it was final.
    std::function<bool(const XmlDocument &answer)> apply;
    /// The reply request; empty: Transport::KDT_LayPhanHoi.
    std::function<std::optional<XmlDocument>(const QString &reference)> fetch;
    /// The requests right after the send, each behind the wait window.
    int requestsAfterSend = 3;
    /// The countdown window with its text; answers whether to go on waiting.
    std::function<bool(const QString &text)> askToContinue;
    /// The question after the first requests; empty: none, the cycle ends there.
    QString afterSendText;
    /// Asked just before that question; false ends the cycle without it.
    std::function<bool()> stillWaiting;
    /// What going on waiting after the first requests means; empty: the later requests below.
    std::function<void()> goOnWaiting;
    /// Before each later request; false ends the cycle (the hook has done what was due instead).
    std::function<bool()> beforeLaterRequest;
    /// The reference of a later request, read afresh from where record put it; nothing when it
    /// could not be read, which ends the cycle.
    std::function<std::optional<QString>()> storedReference;
    /// The question after a later request; empty: none, the cycle ends after one later request.
    /// A cycle that has it owns the countdown's cycle count and puts it back at 0 when it ends.
    QString laterText;

    // --- the pointer and the pauses ---
    /// The wait pointer for the length of the cycle.
    bool waitPointer = true;
    /// The clock between requests; nullptr: the event loop's.
    WaitClock *clock = nullptr;

    /// Builds, sends and records the message, then runs the cycle of requests for its answer.
    Outcome converse() const;
    /// The cycle of requests: after a send (sentReference given) the first requests behind the
    /// wait window, then (and from the first without a send) the later ones, each after the
    /// clerk let the countdown run. A loop on the clock, never a recursion.
    Outcome replyCycle(const QString &sentReference = {}) const;

    /// Runs work; a failure puts the pointer back, tells the user of a lost connection and is
    /// reported under location.
    static void guard(const QString &location, const std::function<void()> &work);
    /// The direct model: the built message sent and customs' reply applied, behind the wait
    /// pointer. A message that could not be built is not sent; a failure is reported under
    /// location.
    static void direct(const QString &location, const std::function<QString()> &build,
                       const std::function<void(const XmlDocument &reply)> &apply);

    /// The dispatcher of the queue's answers to reply requests, over the reader of such answers
    /// (Reply has ok, error, isError(), err, trangThai and text). An answer missing a part it
    /// needs is reported; an error of the queue is shown and, for a failure of the receiving
    /// system (Err "yes"), ends the waiting; an answered one goes to apply. True when the answer
    /// was final.
    template<class Reply>
    struct Dispatch
    {
        Reply (*read)(const XmlDocument &answer) = nullptr;
        /// The error source named when a part is missing, and where a failure is reported.
        QString source;
        QString location;
        /// The error number and the text before the part named when a part is missing; an empty
        /// text: "Ph¶n håi thiÕu ".
        long missingNumber = -1;
        QString missingText;
        /// The box of the queue's error for its text, and the text of an answer not understood;
        /// either empty: not shown.
        QString (*errorBoxText)(const QString &text) = nullptr;
        QString unrecognisedText;
        /// An answer of a shape the conversation does not know: told as not understood, not final.
        std::function<bool(const Reply &reply)> unknownShape;
        /// Ends the waiting after a failure of the receiving system.
        std::function<void()> failed;
        /// A final business answer, by the function it answers.
        std::function<void(const Reply &reply)> apply;

        bool operator()(const XmlDocument *answer) const;
    };

    /// The clock that waits on the event loop.
    static WaitClock &eventLoopClock();

private:
    static void tellQueueError(const QString &text);
    static void tell(const QString &text);
    [[noreturn]] static void missingPart(long number, const QString &source, const QString &text,
                                         const QString &part);
    static void reportCurrent(const QString &location);
};

template<class Reply>
bool CustomsConversation::Dispatch<Reply>::operator()(const XmlDocument *answer) const
{
    bool result = false;
    try {
        if (!answer || answer->isEmpty()) {
            return false;
        }
        const Reply reply = read(*answer);
        if (unknownShape && unknownShape(reply)) {
            tell(unrecognisedText);
            return false;
        }
        if (!reply.ok) {
            missingPart(missingNumber, source, missingText, reply.error);
        }
        if (reply.isError()) {
            tellQueueError(errorBoxText ? errorBoxText(reply.text) : QString());
            result = true;
            // A failing receiving system (Err "yes:system") leaves it waiting: the same
            // reference is asked again.
            if (reply.err == u"yes") {
                failed();
            }
            return result;
        }
        if (reply.err == u"no") {
            if (reply.trangThai != u"yes") {
                return false;
            }
            result = true;
            apply(reply);
            return result;
        }
        tell(unrecognisedText);
        return false;
    } catch (...) {
        reportCurrent(location);
        return result;
    }
}
