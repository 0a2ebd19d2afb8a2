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
/// filled in here.
struct QueueConversation
{
    /// How a cycle of requests ended.
    enum class Outcome {
        NotSent,    // the message was not built, not taken by the queue or not recorded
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
    /// The question after a later request. Set, the cycle runs later requests and puts the
    /// countdown's cycle count back at 0 when it ends.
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
    /// The clock that waits on the event loop.
    static WaitClock &eventLoopClock();
};
