#include "QuanLyToKhaiExchange.h"

#include "QuanLyToKhaiCatalogueLinks.h"

#include "common/ConnectionPro.h"
#include "common/Convert2Unicode.h"
#include "common/ErrorReport.h"
#include "common/ExchangeGuards.h"
#include "common/Global.h"
#include "common/NameLookups.h"
#include "common/TablePro.h"
#include "declarations/forms/DeclarationReplies.h"
#include "declarations/forms/clsToKhaiPro.h"
#include "exchange/BusinessFrame.h"
#include "exchange/DeclarationMessage.h"
#include "exchange/MessageId.h"
#include "exchange/ToKhaiPro.h"
#include "exchange/Transport.h"
#include "exchange/TransportPolling.h"
#include "exchange/conversation/CustomsConversation.h"
#include "frmHoiDeTiepTuc.h"
#include "platform/core/Error.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/StandardMessages.h"
#include "shell/frmLock.h"

#include <QDate>
#include <QScopeGuard>

using namespace DeclarationReplies;

namespace {

const QString Yes = QStringLiteral("Yes");
const QString No = QStringLiteral("No");
const QString CRLF = QStringLiteral("\r\n");
constexpr int AnswerRequests = 3;
constexpr int PauseSeconds = 5;

QString where(const char *operation)
{
    return QStringLiteral("Class:ClsQuanLyToKhaiForm\\Sub:") + QString::fromLatin1(operation)
           + QStringLiteral("()\\");
}

bool isTicked(const QVariant &value)
{
    if (value.typeId() == QMetaType::Bool) {
        return value.toBool();
    }
    return value.toInt() == -1;
}

/// The message of a declaration in a direction ("N" import, "X" export); nothing for another letter.
QString buildMessage(DeclarationMessageKind kind, const QString &letter, ExchangeModel model, qint32 key)
{
    if (letter != u"N" && letter != u"X") {
        return {};
    }
    return BuildDeclarationMessage(
        kind, letter == u"N" ? DeclarationDirection::Import : DeclarationDirection::Export, model, key);
}

QString textOf(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

/// The dispatcher of the queue's answers as this window reads them: an answer missing a part is
/// one that could not be read. tellsErrors: the queue's errors and the answers not understood
/// are shown (the catalogue lists); the declarations pass over them.
CustomsConversation::Dispatch<QueueReply> dispatcher(const char *member, bool tellsErrors)
{
    CustomsConversation::Dispatch<QueueReply> dispatch;
    dispatch.read = readQueueReply;
    dispatch.source = QStringLiteral("ClsQuanLyToKhaiForm");
    dispatch.location = where(member);
    dispatch.missingNumber = ErrorNumber::ItemNotFound;
    dispatch.missingText = QStringLiteral("Kh«ng ®äc ®\u00adîc tr¶ lêi cña H¶i quan: ");
    if (tellsErrors) {
        dispatch.errorBoxText = queueErrorBoxText;
        dispatch.unrecognisedText = unrecognisedText();
    }
    return dispatch;
}

/// Whether the transport answered a conversation: a pass stops at the first that it did not.
bool reached(CustomsConversation::Outcome outcome)
{
    return outcome != CustomsConversation::Outcome::Unreached
           && outcome != CustomsConversation::Outcome::Silent;
}

/// The request errors of an operation: the pointer back, the connection notice, the report.
void reportExchangeError(const char *operation)
{
    SetMouseDefault();
    try {
        throw;
    } catch (const Error &e) {
        Transport::ThongBaoLoiKetNoi(e);
        ReportError(e, where(operation));
    } catch (...) {
        ReportCurrentError(where(operation));
    }
}

} // namespace

/// One pass over the list: refuses to start while another runs, locks the window (the
/// declaration panel or the catalogue panel), and unlocks it and fills the progress bar however
/// the pass ends.
class QuanLyToKhaiExchange::Run
{
public:
    explicit Run(QuanLyToKhaiExchange &owner, bool lists = false)
        : m_owner(owner)
        , m_started(!owner.m_running)
        , m_lists(lists)
    {
        if (m_started) {
            owner.m_running = true;
            owner.m_stop = false;
        }
    }
    ~Run()
    {
        if (!m_started) {
            return;
        }
        if (m_locked && m_lists) {
            QuanLyToKhaiCatalogueAccess &panel = *m_owner.m_lists;
            if (m_fillBar) {
                panel.setListProgressValue(panel.listProgressMaximum());
            }
            panel.lockUnlockAllNSD(true);
        } else if (m_locked) {
            if (m_fillBar) {
                m_owner.m_access.setProgressValue(m_owner.m_access.progressMaximum());
            }
            m_owner.m_access.lockUnlockAll(true);
        }
        m_owner.m_running = false;
    }
    bool started() const { return m_started; }
    void lock(int maximum, int value = 1)
    {
        if (m_lists) {
            QuanLyToKhaiCatalogueAccess &panel = *m_owner.m_lists;
            panel.setListProgressMaximum(maximum);
            panel.lockUnlockAllNSD(false);
            panel.setListProgressValue(value);
            panel.setListResultCount(QStringLiteral("0"));
        } else {
            m_owner.startProgress(maximum, value);
        }
        m_locked = true;
    }
    /// The timed pass that ends on a failed request leaves the bar where it is.
    void leaveBar() { m_fillBar = false; }

private:
    QuanLyToKhaiExchange &m_owner;
    bool m_started;
    bool m_lists;
    bool m_locked = false;
    bool m_fillBar = true;
};

/// What tells one pass over a list from another; the walk itself is the same.
struct QuanLyToKhaiExchange::Walk
{
    /// Where a failure of the walk is reported.
    QString location;
    /// The catalogue panel's lists are walked (by their key, on the panel's lock, bar and
    /// count), not the declarations of the working list.
    bool lists = false;
    /// The question a button pass asks first; empty: none.
    QString question;
    /// Whether the row in hand is asked about; empty: every row. It only looks at the row: a
    /// walk that counts the rows asked about runs it over the list before it starts.
    std::function<bool(const RecordsetPtr &rs, qint32 key)> takes;
    /// The row taken up before it is asked about; empty: the declaration shown (a shown walk).
    std::function<void(const RecordsetPtr &rs)> takeUp;
    /// The requests about the row's declaration or list; false when the transport did not answer.
    std::function<bool(qint32 key)> ask;
    /// The window locked, the progress and the row in hand shown; the passes nothing calls
    /// leave the window as it is.
    bool shown = true;
    /// The tick of a row asked about is cleared.
    bool untick = false;
    /// A transport that did not answer ends the pass with false at once, the bar left where it
    /// is (the timed passes); otherwise the walk stops after that row.
    bool silenceEndsPass = false;
    /// The timed queue pass shows the count before it checks that the list stayed on the row.
    bool countFirst = false;
    /// The count and the bar follow the rows asked about, not the rows passed: the bar runs to
    /// their number and one more and moves with the count, shown as soon as a row is answered;
    /// the pause comes on the row just asked about, and none after the last of them.
    bool countsAsked = false;
    /// A failure of the walk (reported) ends the pass with false, as silence does.
    bool failureEndsPass = false;
    /// Between two rows, false ends the pass with false; empty: the progress and the pause.
    std::function<bool()> between;
    /// After a walk that went through the list or was stopped, still locked; not after silence
    /// or a failure.
    std::function<void(const RecordsetPtr &rs)> finished;
};

QuanLyToKhaiExchange::QuanLyToKhaiExchange(QuanLyToKhaiAccess &access, WaitClock &clock,
                                           QuanLyToKhaiCatalogueAccess *lists)
    : m_access(access)
    , m_clock(clock)
    , m_lists(lists)
    , m_stages(std::make_unique<clsToKhaiPro>())
{}

QuanLyToKhaiExchange::~QuanLyToKhaiExchange() = default;

QString QuanLyToKhaiExchange::registrationNotRecordedText()
{
    return QStringLiteral("Tê khai ®· ®\u00adîc duyÖt nh\u00adng kh«ng ghi ®\u00adîc ®¨ng ký");
}

QString QuanLyToKhaiExchange::noAnswerText()
{
    return DeclarationReplies::receivedNoAnswerText();
}

// --- helpers ---

bool QuanLyToKhaiExchange::hasRows() const
{
    const RecordsetPtr rs = list();
    return rs && rs->isOpen() && rs->recordCount() > 0;
}

bool QuanLyToKhaiExchange::ensureAccount()
{
    if (Transport::accountPassword().isEmpty() && Transport::hooks().showAccountWindow) {
        Transport::hooks().showAccountWindow();
    }
    return !Transport::accountPassword().isEmpty();
}

bool QuanLyToKhaiExchange::rowIsKey(qint32 key) const
{
    const RecordsetPtr rs = list();
    return rs && rs->isOpen() && !rs->eof() && !rs->bof()
           && rs->value(QStringLiteral("_DToKhaiMDID")).toInt() == key;
}

void QuanLyToKhaiExchange::setRow(qint32 key, const QString &field, const QVariant &value)
{
    // Only the row in hand is the declaration the answer is about.
    if (!rowIsKey(key) || list()->fieldIndex(field) < 0) {
        return;
    }
    list()->setValue(field, value);
    m_access.rowChanged();
}

void QuanLyToKhaiExchange::showRow()
{
    const RecordsetPtr rs = list();
    m_access.showInHand(textOf(rs->value(QStringLiteral("_DToKhaiMDID"))),
                        textOf(rs->value(QStringLiteral("SoTK"))));
}

bool QuanLyToKhaiExchange::pause()
{
    return m_clock.pause(PauseSeconds, [this] { return m_stop; }) && !m_stop;
}

bool QuanLyToKhaiExchange::exec(const QString &sql, const QVariantList &params)
{
    SQL = sql;
    return ExecuteSQL(sql, params);
}

bool QuanLyToKhaiExchange::walk(const Walk &w)
{
    Run run(*this, w.lists);
    if (!run.started()) {
        return true; // another pass walks the list; the timer tries again later
    }
    const RecordsetPtr rs = w.lists ? lists() : list();
    const QString keyColumn = w.lists ? QStringLiteral("KBNPLID") : QStringLiteral("_DToKhaiMDID");
    int toDo = 0;
    if (w.countsAsked) {
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            toDo += !w.takes || w.takes(rs, rs->value(keyColumn).toInt()) ? 1 : 0;
        }
    }
    bool result = true;
    bool walked = false;
    guarded(w.location, [&] {
        if (w.shown) {
            run.lock(w.countsAsked ? toDo + 1 : rs->recordCount());
        }
        rs->moveFirst();
        int n = 0;
        int done = 0;
        const auto setProgress = [&](int value) {
            w.lists ? m_lists->setListProgressValue(value) : m_access.setProgressValue(value);
        };
        const auto showCount = [&] {
            if (!w.shown) {
                return;
            }
            const QString count = QString::number(w.countsAsked ? done : n);
            w.lists ? m_lists->setListResultCount(count) : m_access.setResultCount(count);
            if (w.countsAsked) {
                setProgress(done + 1);
            }
        };
        const auto waitBetween = [&] {
            if (w.between) {
                return w.between();
            }
            if (!w.countsAsked) {
                setProgress(n + 1);
            }
            return pause();
        };
        const bool countEarly = w.countFirst || w.countsAsked;
        while (!rs->eof()) {
            ++n;
            const qint32 key = rs->value(keyColumn).toInt();
            if (w.takes && !w.takes(rs, key)) {
                rs->moveNext();
                continue;
            }
            if (w.takeUp) {
                w.takeUp(rs);
            } else if (w.shown) {
                showRow();
            }
            const bool answered = w.ask(key);
            if (!answered && w.silenceEndsPass) {
                run.leaveBar();
                result = false;
                return;
            }
            if (w.untick) {
                setRow(key, QStringLiteral("Chon"), 0);
            }
            ++done;
            if (countEarly) {
                showCount();
            }
            if (!(w.lists ? rowIsList(key) : rowIsKey(key))) {
                break; // the list moved under the run: nothing is known of its position
            }
            if (w.countsAsked) {
                // The pause on the row just asked about, none after the last one to ask.
                if (!answered) {
                    break;
                }
                if (done < toDo && !waitBetween()) {
                    result = false;
                    break;
                }
                rs->moveNext();
                continue;
            }
            rs->moveNext();
            if (!countEarly) {
                showCount();
            }
            if (!answered || rs->eof()) {
                break;
            }
            if (!waitBetween()) {
                result = false;
                break;
            }
        }
        walked = true;
    });
    if (walked && w.finished) {
        w.finished(rs);
    }
    return result && (walked || !w.failureEndsPass);
}

void QuanLyToKhaiExchange::buttonWalk(const Walk &w)
{
    if (m_running) {
        return;
    }
    if (!w.question.isEmpty()
        && Dialogs::messageBox(w.question, MsgStyle::YesNo + MsgStyle::Question,
                               StandardMessages::noticeTitle())
               != MsgResult::Yes) {
        return;
    }
    if (!hasRows()) {
        return;
    }
    list()->moveFirst();
    if (!ensureAccount()) {
        return;
    }
    walk(w);
}

bool QuanLyToKhaiExchange::timedWalk(const Walk &w)
{
    if (m_running) {
        return true; // a button pass is walking the list; the timer tries again later
    }
    if (!hasRows()) {
        return false;
    }
    return walk(w);
}

void QuanLyToKhaiExchange::rowPass(bool lists, const char *member,
                                   const std::function<void(const RecordsetPtr &rs)> &ask)
{
    if (m_running) {
        return;
    }
    const RecordsetPtr rs = lists ? this->lists() : list();
    if (!rs || !rs->isOpen() || rs->eof() || rs->bof()) {
        return;
    }
    if (!ensureAccount()) {
        return;
    }
    Run run(*this, lists);
    guarded(where(member), [&] {
        run.lock(100, 50);
        ask(rs);
        if (lists) {
            m_lists->setListResultCount(QStringLiteral("1"));
        } else {
            m_access.setResultCount(QStringLiteral("1"));
        }
    });
}

void QuanLyToKhaiExchange::takeUpDeclaration(const RecordsetPtr &rs)
{
    m_pending = rs->value(QStringLiteral("KDT_WAITING")).toString() == Yes ? Yes : No;
}

bool QuanLyToKhaiExchange::countdown()
{
    // Asked for the row that comes next; true when the user stopped.
    const RecordsetPtr rs = list();
    const QString key = textOf(rs->value(QStringLiteral("_DToKhaiMDID")));
    const QString soTK = textOf(rs->value(QStringLiteral("SoTK")));
    return askToContinue ? askToContinue(key, soTK) : frmHoiDeTiepTuc::ask(key, soTK);
}

void QuanLyToKhaiExchange::startProgress(int maximum, int value)
{
    m_access.setProgressMaximum(maximum);
    m_access.lockUnlockAll(false);
    m_access.setProgressValue(value);
    m_access.setResultCount(QStringLiteral("0"));
}

// --- queue model: sending and asking ---

bool QuanLyToKhaiExchange::sendQueued(qint32 key, int function)
{
    GetHQCurr(key);
    CustomsConversation talk = firstRequests();
    talk.build = [&] {
        return buildMessage(function == 1 ? DeclarationMessageKind::Registration
                                          : DeclarationMessageKind::StatusQuery,
                            m_access.directionLetter(), ExchangeModel::Queue, key);
    };
    talk.function = function;
    talk.confirm = false;
    talk.record = [&](const QString &reference) {
        if (!exec(QStringLiteral("UPDATE DTOKHAIMD SET KDT_REFERENCES = ?, KDT_WAITING = ?, KDT_LASTINFO = ? "
                                 "WHERE _DToKhaiMDID = ?"),
                  {reference, Yes, waitingText(), key})) {
            return false;
        }
        m_pending = Yes;
        return true;
    };
    talk.apply = [this, key](const XmlDocument &answer) {
        return KDT_XULY_KQ_PHANHOI(answer, QString::number(key));
    };
    // A message not built, not taken or not recorded lets the pass go on with the next row.
    const CustomsConversation::Outcome outcome = talk.converse();
    if (!reached(outcome)) {
        return false;
    }
    if (function == 1 && outcome == CustomsConversation::Outcome::Unanswered) {
        // Still waiting: the list of declarations waiting for an answer shows it from now on.
        setRow(key, QStringLiteral("ThongTinPhanHoi"), noAnswerText());
        setRow(key, QStringLiteral("Chon"), 0);
        m_state = QStringLiteral("N");
        m_access.UpdateCoDuLieuTuHaiQuan(key, m_state, noAnswerText());
    }
    return true;
}

std::optional<bool> QuanLyToKhaiExchange::fetchPending(
    const QString &sql, const QVariantList &params, bool trimmed,
    const std::function<std::optional<XmlDocument>(const QString &reference)> &fetch,
    const std::function<bool(const XmlDocument &answer)> &apply)
{
    bool noReference = false;
    bool answered = false;
    // One later request of the conversation: no question after it, so no countdown.
    CustomsConversation talk;
    talk.waitPointer = false;
    talk.clock = &m_clock;
    talk.storedReference = [&]() -> std::optional<QString> {
        SQL = sql;
        const RecordsetPtr row = OpenRs(SQL, params);
        if (!row) {
            return std::nullopt;
        }
        const QString text = row->eof() ? QString() : textOf(row->value(0));
        const QString reference = trimmed ? text.trimmed() : text;
        noReference = reference.isEmpty();
        return noReference ? std::nullopt : std::optional<QString>(reference);
    };
    talk.fetch = fetch;
    talk.apply = [&](const XmlDocument &answer) {
        answered = true;
        return apply(answer);
    };
    talk.replyCycle();
    if (noReference) {
        return std::nullopt;
    }
    return answered;
}

CustomsConversation QuanLyToKhaiExchange::firstRequests()
{
    // A pass asks only the first requests of each message and never the countdown: the pass
    // goes on to the next row and asks again on its next round.
    CustomsConversation talk;
    talk.requestsAfterSend = AnswerRequests;
    talk.waitPointer = false;
    return talk;
}

// --- batch declaring ---

void QuanLyToKhaiExchange::KDT_KhaiBaoDSToKhaiProgess()
{
    Walk declare;
    declare.location = where("KDT_KhaiBaoDSToKhaiProgess");
    declare.question = QStringLiteral("B¹n cã ch¾c ch¾n khai b¸o danh s¸ch tê khai ®\u00adîc chän tíi H¶i "
                                      "quan kh«ng?");
    // Only the ticked new declarations not waiting for an answer, outside electronic clearance.
    declare.takes = [](const RecordsetPtr &row, qint32 key) {
        const QVariant waiting = row->value(QStringLiteral("KDT_WAITING"));
        return isTicked(row->value(QStringLiteral("Chon")))
               && textOf(row->value(QStringLiteral("TTTK"))) == u"N"
               && (waiting.isNull() || waiting.toString() == No) && IsTK_TQDT(QString::number(key)) == 0;
    };
    declare.ask = [this](qint32 key) {
        KDT_DangKy(key);
        return true;
    };
    buttonWalk(declare);
}

void QuanLyToKhaiExchange::KDT_DangKy(qint32 key)
{
    try {
        SetMouseWait();
        const bool answered = sendQueued(key, 1);
        Q_UNUSED(answered);
        SetMouseDefault();
    } catch (...) {
        reportExchangeError("KDT_DangKy");
    }
}

// --- queue model: replies ---

void QuanLyToKhaiExchange::KDT_LayPhanHoiDSToKhaiProgess()
{
    Walk poll;
    poll.location = where("KDT_LayPhanHoiDSToKhaiProgess");
    poll.question = QStringLiteral("B¹n cã ch¾c ch¾n lÊy ph¶n håi cho danh s¸ch tê khai ®\u00adîc chän "
                                   "kh«ng?");
    poll.takes = [](const RecordsetPtr &row, qint32 key) {
        return isTicked(row->value(QStringLiteral("Chon"))) && IsTK_TQDT(QString::number(key)) == 0;
    };
    poll.takeUp = [this](const RecordsetPtr &row) {
        takeUpDeclaration(row);
        showRow();
    };
    poll.ask = [this](qint32 key) { return KDT_LayPhanHoi_TuHQ(key); };
    poll.untick = true;
    buttonWalk(poll);
}

bool QuanLyToKhaiExchange::KDT_TuDongLayPhanHoiDSToKhaiProgess()
{
    Walk timed;
    timed.location = where("KDT_TuDongLayPhanHoiDSToKhaiProgess");
    timed.ask = [this](qint32 key) { return KDT_XNKB(key); };
    timed.silenceEndsPass = true;
    timed.countFirst = true;
    return timedWalk(timed);
}

void QuanLyToKhaiExchange::KDT_LayPhanHoiToKhai()
{
    rowPass(false, "KDT_LayPhanHoiToKhai", [this](const RecordsetPtr &rs) {
        takeUpDeclaration(rs);
        showRow();
        KDT_LayPhanHoi_TuHQ(rs->value(QStringLiteral("_DToKhaiMDID")).toInt());
    });
}

bool QuanLyToKhaiExchange::KDT_LayPhanHoi_TuHQ(qint32 key)
{
    try {
        SetMouseWait();
        bool result = false;
        if (m_pending != Yes) {
            result = KDT_XNKB(key);
        } else {
            const std::optional<bool> fetched
                = fetchPending(QStringLiteral("SELECT KDT_REFERENCES FROM DTOKHAIMD WHERE _DToKhaiMDID = ?"),
                               {key}, false, {}, [this, key](const XmlDocument &answer) {
                                   return KDT_XULY_KQ_PHANHOI(answer, QString::number(key));
                               });
            if (fetched && !*fetched) {
                return false;
            }
            // Nothing to fetch by: ask anew rather than send a request for no reference.
            result = fetched ? *fetched : KDT_XNKB(key);
        }
        SetMouseDefault();
        return result;
    } catch (...) {
        reportExchangeError("KDT_LayPhanHoi_TuHQ");
        return false;
    }
}

bool QuanLyToKhaiExchange::KDT_XNKB(qint32 key)
{
    try {
        SetMouseWait();
        const bool answered = sendQueued(key, 3);
        SetMouseDefault();
        return answered;
    } catch (...) {
        reportExchangeError("KDT_XNKB");
        return false;
    }
}

bool QuanLyToKhaiExchange::KDT_XULY_KQ_PHANHOI(const std::optional<XmlDocument> &reply, const QString &key)
{
    const qint32 id = key.toInt();
    CustomsConversation::Dispatch<QueueReply> dispatch = dispatcher("KDT_XULY_KQ_PHANHOI", false);
    dispatch.failed = [this, id] {
        if (exec(QStringLiteral("UPDATE DTOKHAIMD SET KDT_WAITING = ?, ThongTinPhanHoi = ?, KDT_LASTINFO = ? "
                                "WHERE _DToKhaiMDID = ?"),
                 {No, failedText(), failedText(), id})) {
            m_pending = No;
            setRow(id, QStringLiteral("ThongTinPhanHoi"), failedText());
        }
    };
    dispatch.apply = [this, &key, id](const QueueReply &queue) {
        switch (queue.kind()) {
        case ReplyKind::Registration:
            KDT_XuLy_KQ_DangKy(queue.business, key);
            break;
        case ReplyKind::Cancellation:
            KDT_XuLy_KQ_Huy(queue.business, id);
            break;
        case ReplyKind::Status:
            KDT_XuLy_KQ_XNKB(queue.business, id);
            break;
        case ReplyKind::Other:
            break;
        }
    };
    return dispatch(reply ? &*reply : nullptr);
}

bool QuanLyToKhaiExchange::applyApproval(qint32 key, const QString &soTKText, qint32 soTK,
                                         const QString &ngayDK, const QString &maLH, const QString &maHQ,
                                         const QString &namDK, bool withText)
{
    const QDate date = QDate::fromString(ngayDK, QStringLiteral("dd/MM/yyyy"));
    bool yearOk = false;
    const int year = namDK.trimmed().toInt(&yearOk);
    if (!date.isValid() || !yearOk) {
        throw Error(ErrorNumber::InvalidArgument, QStringLiteral("ClsQuanLyToKhaiForm"),
                    QStringLiteral("Ngµy hoÆc n¨m ®¨ng ký kh«ng hîp lÖ: ") + ngayDK + QLatin1Char(' ')
                        + namDK);
    }
    const bool registered = m_stages->DangKy(key, soTK, date, clsToKhaiPro::Registration{maLH, maHQ, year});
    if (!registered) {
        // The declaration stays as stored; the list says so instead of showing it approved.
        m_state.clear();
        m_access.UpdateCoDuLieuTuHaiQuan(key, QString(), registrationNotRecordedText());
        setRow(key, QStringLiteral("ThongTinPhanHoi"), registrationNotRecordedText());
        setRow(key, QStringLiteral("Chon"), 0);
        return false;
    }
    const QString approval = approvalText(soTKText, ngayDK);
    m_state = QStringLiteral("D");
    // The direct model marks the declaration and empties its reply text.
    m_access.UpdateCoDuLieuTuHaiQuan(key, withText ? m_state : QString(),
                                     withText ? approval : QStringLiteral(""));
    setRow(key, QStringLiteral("SoTK"), soTK);
    setRow(key, QStringLiteral("Ngay_DK"), date);
    setRow(key, QStringLiteral("TTTK"), m_state);
    if (withText) {
        setRow(key, QStringLiteral("Chon"), 0);
        setRow(key, QStringLiteral("ThongTinPhanHoi"), approval);
    }
    return true;
}

void QuanLyToKhaiExchange::KDT_XuLy_KQ_XNKB(const XmlDocument &business, qint32 key)
{
    guarded(where("KDT_XuLy_KQ_XNKB"), [&] {
        const BusinessReply reply = readBusinessReply(ReplyKind::Status, business);
        if (reply.outcome == Outcome::Success) {
            if (!reply.ok) {
                throw Error(ErrorNumber::ItemNotFound, QStringLiteral("ClsQuanLyToKhaiForm"), reply.error);
            }
            UpdateTTTK_HQ(reply.processing, key);
            if (reply.processing == u"DA_XU_LY" && m_stages->GetTTTK(key) == u"E") {
                applyApproval(key, reply.soTKText, reply.soTK, reply.ngayDK, reply.maLH, reply.maHQ,
                              reply.namDK, true);
            }
        }
        // After an error or an answer not understood the last step is no success.
        const QString last = reply.outcome == Outcome::Success ? statusClosingText() : failedText();
        if (exec(QStringLiteral(
                     "UPDATE DTOKHAIMD SET KDT_WAITING = ?, KDT_LASTINFO = ? WHERE _DToKhaiMDID = ?"),
                 {No, last, key})) {
            m_pending = No;
        }
    });
}

void QuanLyToKhaiExchange::KDT_XuLy_KQ_Huy(const XmlDocument &business, qint32 key)
{
    guarded(where("KDT_XuLy_KQ_Huy"), [&] {
        const BusinessReply reply = readBusinessReply(ReplyKind::Cancellation, business);
        if (!reply.ok && reply.outcome == Outcome::Unrecognised && !reply.error.isEmpty()) {
            throw Error(ErrorNumber::ItemNotFound, QStringLiteral("ClsQuanLyToKhaiForm"), reply.error);
        }
        bool cancelled = false;
        if (reply.outcome == Outcome::Success) {
            // Only a declaration still received ("E") goes back to new: a late answer never
            // undoes a registration.
            if (m_stages->GetTTTK(key) == u"E") {
                if (!exec(QStringLiteral("UPDATE DTOKHAIMD SET TTTK = ? WHERE _DToKhaiMDID = ? AND TTTK = ?"),
                          {QStringLiteral("N"), key, QStringLiteral("E")})) {
                    return;
                }
                cancelled = true;
            }
        } else if (reply.outcome == Outcome::Unrecognised) {
            StandardMessages::notice(unrecognisedText());
        }
        const QString last = cancelled ? cancellationText() : failedText();
        if (exec(QStringLiteral(
                     "UPDATE DTOKHAIMD SET KDT_WAITING = ?, KDT_LASTINFO = ? WHERE _DToKhaiMDID = ?"),
                 {No, last, key})) {
            m_pending = No;
        }
    });
}

void QuanLyToKhaiExchange::KDT_XuLy_KQ_DangKy(const XmlDocument &business, const QString &key)
{
    guarded(where("KDT_XuLy_KQ_DangKy"), [&] {
        const qint32 id = key.toInt();
        bool applied = false;
        const BusinessReply reply = readBusinessReply(ReplyKind::Registration, business);
        if (reply.outcome == Outcome::Error) {
            QString description = reply.errorText;
            if (!reply.ok) {
                // Only the description is needed here; its level may be missing.
                const XmlNode text
                    = business.selectSingleNode(QStringLiteral("Root/SXXK/DU_LIEU/TT_LOI/MO_TA"));
                if (text.isNull()) {
                    throw Error(ErrorNumber::ItemNotFound, QStringLiteral("ClsQuanLyToKhaiForm"),
                                reply.error);
                }
                description = UnicodeToTCVN3(text.text());
            }
            const QString error
                = QStringLiteral("Kh¸i b¸o kh«ng thµnh c«ng do lçi sau:") + CRLF + description;
            setRow(id, QStringLiteral("Chon"), 0);
            setRow(id, QStringLiteral("ThongTinPhanHoi"), error);
            m_access.UpdateCoDuLieuTuHaiQuan(id, QString(), error);
        } else if (reply.outcome == Outcome::Success) {
            bool yearOk = false;
            const int namTN = reply.namTN.trimmed().toInt(&yearOk);
            if (!reply.ok || !yearOk) {
                throw Error(ErrorNumber::InvalidArgument, QStringLiteral("ClsQuanLyToKhaiForm"),
                            reply.ok ? QStringLiteral("DU_LIEU/@NAM_TN") : reply.error);
            }
            // The receipt moves only a new declaration; a late one never moves it back.
            if (m_stages->GetTTTK(id) == u"N") {
                const QDate today = QDate::currentDate();
                if (!exec(QStringLiteral("UPDATE DTOKHAIMD SET TTTK = ?, _SoTN = ?, _NamTN = ?, _NgayTN = ? "
                                         "WHERE _DToKhaiMDID = ? AND TTTK = ?"),
                          {QStringLiteral("E"), reply.soTN, namTN, today, id, QStringLiteral("N")})) {
                    return;
                }
                const QString receipt = receiptText(reply.soTN);
                m_state = QStringLiteral("E");
                setRow(id, QStringLiteral("Chon"), 0);
                setRow(id, QStringLiteral("_SOTN"), reply.soTN);
                setRow(id, QStringLiteral("_NAMTN"), namTN);
                setRow(id, QStringLiteral("TTTK"), m_state);
                setRow(id, QStringLiteral("_NgayTN"), today);
                setRow(id, QStringLiteral("ThongTinPhanHoi"), receipt);
                m_access.UpdateCoDuLieuTuHaiQuan(id, m_state, receipt);
                applied = true;
            }
        }
        const QString last = applied ? registrationClosingText() : failedText();
        if (exec(QStringLiteral(
                     "UPDATE DTOKHAIMD SET KDT_WAITING = ?, KDT_LASTINFO = ? WHERE _DToKhaiMDID = ?"),
                 {No, last, id})) {
            m_pending = No;
        }
    });
}

// --- direct model ---

std::optional<XmlDocument> QuanLyToKhaiExchange::RemoteFuncAuTo(const QString &request)
{
    // The sender of the declaration windows, without its progress window.
    auto &hook = Transport::hooks().showWaitWindow;
    const auto saved = hook;
    hook = [saved](WaitWindow kind) {
        if (kind != WaitWindow::Sending && saved) {
            saved(kind);
        }
    };
    const auto restore = qScopeGuard([&hook, saved] { hook = saved; });
    if (Transport::accountPassword().isEmpty()) {
        SetMouseDefault();
    }
    return Transport::RemoteFunc(request);
}

bool QuanLyToKhaiExchange::XNKB(qint32 key)
{
    if (Global::state().gsKDTMode != u"Mode1") {
        StandardMessages::notice(QStringLiteral("Chøc n¨ng nµy ch\u00ada hç trî khai qua m« h×nh Queue"));
        return false;
    }
    try {
        SetMouseWait();
        // Each declaration is asked about in its own direction, whatever list shows it.
        SQL = QStringLiteral("SELECT _XorN FROM DTOKHAIMD WHERE _DToKhaiMDID = ?");
        const RecordsetPtr row = OpenRs(SQL, {key});
        const QString letter = row && !row->eof() ? textOf(row->value(0)).trimmed() : QString();
        const QString request
            = buildMessage(DeclarationMessageKind::StatusQuery, letter, ExchangeModel::Direct, key);
        if (request.isEmpty()) {
            // Not built (the builder has said why): nothing is sent, the pass goes on.
            SetMouseDefault();
            return true;
        }
        const std::optional<XmlDocument> reply = RemoteFuncAuTo(request);
        bool result = false;
        if (reply) {
            XuLy_KQ_XNKB(*reply, key);
            result = true;
        }
        SetMouseDefault();
        return result;
    } catch (...) {
        reportExchangeError("XNKB");
        return false;
    }
}

void QuanLyToKhaiExchange::XuLy_KQ_XNKB(const XmlDocument &reply, qint32 key)
{
    guarded(where("XuLy_KQ_XNKB"), [&] {
        const BusinessReply r = readBusinessReply(ReplyKind::Status, reply);
        if (r.outcome != Outcome::Success) {
            return;
        }
        if (!r.ok) {
            throw Error(ErrorNumber::ItemNotFound, QStringLiteral("ClsQuanLyToKhaiForm"), r.error);
        }
        UpdateTTTK_HQ(r.processing, key);
        if (r.processing == u"DA_XU_LY" && m_stages->GetTTTK(key) == u"E") {
            applyApproval(key, r.soTKText, r.soTK, r.ngayDK, r.maLH, r.maHQ, r.namDK, false);
        }
    });
}

void QuanLyToKhaiExchange::LayPhanHoiDSToKhaiProgess()
{
    Walk poll;
    poll.location = where("LayPhanHoiDSToKhaiProgess");
    poll.takes = [](const RecordsetPtr &row, qint32) { return isTicked(row->value(QStringLiteral("Chon"))); };
    poll.ask = [this](qint32 key) { return XNKB(key); };
    poll.untick = true;
    buttonWalk(poll);
}

bool QuanLyToKhaiExchange::TuDongLayPhanHoiDSToKhaiProgess()
{
    Walk timed;
    timed.location = where("TuDongLayPhanHoiDSToKhaiProgess");
    timed.ask = [this](qint32 key) { return XNKB(key); };
    timed.silenceEndsPass = true;
    return timedWalk(timed);
}

void QuanLyToKhaiExchange::LayPhanHoiToKhai()
{
    rowPass(false, "LayPhanHoiToKhai", [this](const RecordsetPtr &rs) {
        showRow();
        XNKB(rs->value(QStringLiteral("_DToKhaiMDID")).toInt());
    });
}

bool QuanLyToKhaiExchange::TuDongLayPhanHoiDSToKhai()
{
    Walk counted;
    counted.location = where("TuDongLayPhanHoiDSToKhai");
    counted.ask = [this](qint32 key) { return XNKB(key); };
    counted.shown = false;
    counted.silenceEndsPass = true;
    // While the program is locked nobody answers the countdown: the pause stands in for it.
    counted.between = [this] { return frmLock::ProgramLocked() ? pause() : !countdown(); };
    return timedWalk(counted);
}

void QuanLyToKhaiExchange::LayPhanHoiDSToKhai()
{
    if (m_running || !hasRows()) {
        return;
    }
    Walk counted;
    counted.location = where("LayPhanHoiDSToKhai");
    counted.ask = [](qint32) { return true; };
    counted.shown = false;
    counted.between = [this] { return !countdown(); };
    walk(counted);
}

// --- catalogue declaration lists, queue model ---

namespace {

/// A kind of catalogue list as the panel names it ("NPL", "SP", "DM"): its list table and key,
/// and the catalogue rows an approval moves.
struct ListKind
{
    QString table;
    QString keyColumn;
    QString itemTable;
    QString itemState;
    QString itemLink;
    CatalogueList list;
};

std::optional<ListKind> listKind(const QString &kind)
{
    if (kind == u"NPL") {
        return ListKind{QStringLiteral("KBNPL"),     QStringLiteral("KBNPLID"), QStringLiteral("SNPL"),
                        QStringLiteral("TrangThai"), QStringLiteral("KBNPLID"), CatalogueList::RawMaterials};
    }
    if (kind == u"SP") {
        return ListKind{QStringLiteral("KBSP"),      QStringLiteral("KBSPID"), QStringLiteral("SSP"),
                        QStringLiteral("TrangThai"), QStringLiteral("KBSPID"), CatalogueList::Products};
    }
    if (kind == u"DM") {
        return ListKind{QStringLiteral("KBDM"),          QStringLiteral("KBDMID"), QStringLiteral("SSP"),
                        QStringLiteral("TrangThaiKBDM"), QStringLiteral("KBDMID"), CatalogueList::Norms};
    }
    return std::nullopt;
}

ListKind needKind(const QString &kind)
{
    const std::optional<ListKind> k = listKind(kind);
    if (!k) {
        throw Error(ErrorNumber::InvalidArgument, QStringLiteral("ClsQuanLyToKhaiForm"),
                    QStringLiteral("Kh«ng cã lo¹i b¶ng kª ") + kind);
    }
    return *k;
}

/// The mark of a catalogue list row, kept in its KDT_LASTINFO: marked when its number is not 0.
bool isMarked(const RecordsetPtr &rs)
{
    return textOf(rs->value(QStringLiteral("KDT_LASTINFO"))).trimmed().toInt() != 0;
}

/// The list row of the current enterprise and office: the condition after the key's.
const QString kOwnRow = QStringLiteral(" AND MA_DV = ? AND MA_HQ = ?");

QVariantList own(QVariantList params)
{
    params << Global::state().Key_MADNCurr.trimmed() << Global::state().MaHQ.trimmed();
    return params;
}

} // namespace

QString QuanLyToKhaiExchange::listApprovedText()
{
    return QStringLiteral("§¨ng ký thµnh c«ng");
}

QString QuanLyToKhaiExchange::listKindShown() const
{
    return m_lists ? m_lists->catalogueKind() : QString();
}

bool QuanLyToKhaiExchange::rowIsList(qint32 key) const
{
    const RecordsetPtr rs = lists();
    return rs && rs->isOpen() && !rs->eof() && !rs->bof()
           && rs->value(QStringLiteral("KBNPLID")).toInt() == key;
}

void QuanLyToKhaiExchange::KDT_LayPhanHoi_NSD()
{
    if (!m_lists || m_lists->catalogueKind().isEmpty()) {
        return;
    }
    KDT_LayPhanHoiDM(m_lists->catalogueKind());
}

void QuanLyToKhaiExchange::takeUpList(const QString &kind)
{
    const RecordsetPtr rs = lists();
    const QString key = textOf(rs->value(QStringLiteral("KBNPLID")));
    // The pending answer belongs to the list last taken up; any other list is asked anew.
    const QString list = kind + QLatin1Char(':') + key;
    if (list != m_lastList) {
        m_listPending = No;
    }
    m_lastList = list;
    m_lists->showListInHand(key, textOf(rs->value(QStringLiteral("SoTN"))));
}

void QuanLyToKhaiExchange::KDT_LayPhanHoiDM(const QString &kind)
{
    if (m_running || !m_lists) {
        return;
    }
    m_showMess = true;
    const RecordsetPtr rs = lists();
    if (!rs || !rs->isOpen() || rs->recordCount() == 0) {
        return;
    }
    int marked = 0;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        marked += isMarked(rs) ? 1 : 0;
    }
    if (marked == 0) {
        StandardMessages::notice(QStringLiteral("B¹n ch\u00ada chän dßng khai b¸o nµo"));
        return;
    }
    rs->moveFirst();
    if (!ensureAccount()) {
        return;
    }
    catalogueListPass(kind, false);
    m_showMess = true;
}

bool QuanLyToKhaiExchange::KDT_TuDongLayPhanHoiDM()
{
    if (m_running) {
        return true; // a button pass is walking the list; the timer tries again later
    }
    if (!m_lists || m_lists->catalogueKind().isEmpty()) {
        return false;
    }
    const RecordsetPtr rs = lists();
    if (!rs || !rs->isOpen() || rs->recordCount() == 0) {
        return false;
    }
    // Automatic mode was agreed when it was switched on: no question per pass.
    m_showMess = false;
    const bool result = catalogueListPass(m_lists->catalogueKind(), true);
    m_showMess = true;
    return result;
}

bool QuanLyToKhaiExchange::catalogueListPass(const QString &kind, bool timed)
{
    Walk pass;
    pass.location = where(timed ? "KDT_TuDongLayPhanHoiDM" : "KDT_LayPhanHoiDM");
    pass.lists = true;
    if (!timed) {
        pass.takes = [](const RecordsetPtr &row, qint32) { return isMarked(row); };
    }
    pass.takeUp = [this, kind](const RecordsetPtr &) { takeUpList(kind); };
    pass.ask = [this](qint32 key) {
        if (!KDT_LayPhanHoi_TuHQ_DM(key)) {
            return false;
        }
        m_showMess = false; // only the first question of a pass asks to confirm the send
        return true;
    };
    // A list the transport gave nothing for ends the pass; the marks stay, so the user can
    // press the button again.
    pass.silenceEndsPass = true;
    pass.failureEndsPass = true;
    pass.countsAsked = true;
    if (!timed) {
        pass.finished = [this](const RecordsetPtr &rs) {
            for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
                if (isMarked(rs)) {
                    rs->setValue(QStringLiteral("KDT_LASTINFO"), QStringLiteral("0"));
                }
            }
            m_lists->clearTickAll();
            m_lists->listRowChanged();
        };
    }
    return walk(pass);
}

void QuanLyToKhaiExchange::KDT_LayPhanHoiDMOne()
{
    if (m_running || !m_lists || m_lists->catalogueKind().isEmpty()) {
        return;
    }
    m_showMess = true;
    rowPass(true, "KDT_LayPhanHoiDMOne", [this](const RecordsetPtr &rs) {
        takeUpList(m_lists->catalogueKind());
        KDT_LayPhanHoi_TuHQ_DM(rs->value(QStringLiteral("KBNPLID")).toInt());
    });
}

bool QuanLyToKhaiExchange::KDT_LayPhanHoi_TuHQ_DM(qint32 key)
{
    try {
        SetMouseWait();
        const auto pointer = qScopeGuard([] { SetMouseDefault(); });
        if (m_listPending != Yes) {
            return listStatus(key);
        }
        const ListKind kind = needKind(listKindShown());
        const std::optional<bool> fetched = fetchPending(
            QStringLiteral("SELECT KDT_REFERENCES FROM %1 WHERE %2 = ?").arg(kind.table, kind.keyColumn)
                + kOwnRow,
            own({key}), true, [this](const QString &reference) { return KDT_LayPhanHoi_DM(reference); },
            [this, key](const XmlDocument &answer) { return listReply(answer, key); });
        // Nothing to fetch by: ask anew rather than send a request for no reference.
        return fetched ? *fetched : listStatus(key);
    } catch (...) {
        reportExchangeError("KDT_LayPhanHoi_TuHQ_DM");
        return false;
    }
}

std::optional<XmlDocument> QuanLyToKhaiExchange::KDT_LayPhanHoi_DM(const QString &reference)
{
    return Transport::KDT_LayPhanHoi(reference);
}

QString QuanLyToKhaiExchange::listStatusMessage(qint32 key)
{
    const ListKind kind = needKind(listKindShown());
    SQL = QStringLiteral("SELECT SoTN, NgayTN FROM %1 WHERE %2 = ?").arg(kind.table, kind.keyColumn)
          + kOwnRow;
    const RecordsetPtr row = OpenRs(SQL, own({key}));
    if (!row || row->eof()) {
        return {};
    }
    const QVariant soTN = row->value(QStringLiteral("SoTN"));
    const QVariant ngayTN = row->value(QStringLiteral("NgayTN"));
    // A list never received is asked about under the receipt customs gives such lists.
    const QString data = soTN.isNull()
                             ? QStringLiteral("<DU_LIEU SO_TN='0' NAM_TN='2000'/>")
                             : QStringLiteral("<DU_LIEU SO_TN='") + QString::number(soTN.toLongLong())
                                   + QStringLiteral("' NAM_TN='")
                                   + (ngayTN.isNull() ? QString() : QString::number(ngayTN.toDate().year()))
                                   + QStringLiteral("'/>");
    return BusinessFrameStart(BusinessKind::BatchListStatusQuery, ExchangeModel::Queue, FrameNames::Encoded,
                              listKindShown())
           + data + BusinessFrameEnd();
}

bool QuanLyToKhaiExchange::listStatus(qint32 key)
{
    const ListKind kind = needKind(listKindShown());
    // The lists are the current office's: the queue sends to it, whatever was sent before.
    GetHQCurrThietLap();
    CustomsConversation talk = firstRequests();
    talk.build = [this, key] { return listStatusMessage(key); };
    talk.type = 9;
    talk.function = 3;
    talk.confirm = m_showMess;
    talk.record = [&](const QString &reference) {
        if (!exec(QStringLiteral(
                      "UPDATE %1 SET KDT_REFERENCES = ?, KDT_WAITING = ?, KDT_LASTINFO = ? WHERE %2 = ?")
                          .arg(kind.table, kind.keyColumn)
                      + kOwnRow,
                  own({reference, Yes, waitingText(), key}))) {
            // Not recorded as waiting: its answer could never be fetched later.
            return false;
        }
        m_listPending = Yes;
        return true;
    };
    talk.fetch = [this](const QString &reference) { return KDT_LayPhanHoi_DM(reference); };
    talk.apply = [this, key](const XmlDocument &answer) { return listReply(answer, key); };
    // A message not built or not taken lets the pass go on with the next list.
    return reached(talk.converse());
}

bool QuanLyToKhaiExchange::listReply(const std::optional<XmlDocument> &reply, qint32 key)
{
    CustomsConversation::Dispatch<QueueReply> dispatch = dispatcher("KDT_XULY_KQ_PHANHOI_DM", true);
    // Only a failure of the receiving system ends the waiting; a system error of the queue says
    // nothing of the list.
    dispatch.failed = [this, key] {
        const ListKind kind = needKind(listKindShown());
        if (exec(QStringLiteral("UPDATE %1 SET KDT_WAITING = ?, KDT_LASTINFO = ? WHERE %2 = ?")
                         .arg(kind.table, kind.keyColumn)
                     + kOwnRow,
                 own({No, failedText(), key}))) {
            m_listPending = No;
        }
    };
    dispatch.apply = [this, key](const QueueReply &queue) {
        // Only the answer to a status question (function 3) says anything of the list.
        if (queue.kind() == ReplyKind::Status) {
            KDT_XuLy_KQ_XNKB_DM(queue.business, key);
        }
    };
    return dispatch(reply ? &*reply : nullptr);
}

void QuanLyToKhaiExchange::KDT_XuLy_KQ_XNKB_DM(const XmlDocument &business, qint32 key)
{
    guarded(where("KDT_XuLy_KQ_XNKB_DM"), [&] {
        const ListKind kind = needKind(listKindShown());
        const QString own1 = QStringLiteral(" WHERE %1 = ?").arg(kind.keyColumn) + kOwnRow;
        // The pass takes only the list's state from the answer, whatever the kind.
        const BusinessReply reply = readBusinessReply(ReplyKind::Status, business, ReplySubject::List);
        if (reply.outcome != Outcome::Success) {
            // An answer not understood ends the waiting, and never as a success.
            if (exec(QStringLiteral("UPDATE %1 SET KDT_WAITING = ?, KDT_LASTINFO = ?").arg(kind.table) + own1,
                     own({No, failedText(), key}))) {
                m_listPending = No;
            }
            return;
        }
        if (!reply.ok || reply.processing != u"DA_XU_LY") {
            // Not processed yet: the list keeps waiting, but this answer is given and stays the
            // same, so the next pass asks anew instead of fetching it again.
            m_listPending = No;
            return;
        }
        Transaction transaction(gConn());
        if (!transaction.isActive()) {
            throw Error(ErrorNumber::DatabaseFailure, QStringLiteral("ClsQuanLyToKhaiForm"),
                        QStringLiteral("Kh«ng b¾t ®Çu ®\u00adîc giao dÞch"));
        }
        SQL = QStringLiteral("SELECT TrangThai FROM %1").arg(kind.table) + own1;
        const RecordsetPtr row = OpenRs(SQL, own({key}));
        if (!row) {
            return;
        }
        // A list already approved keeps its catalogue rows as they are.
        const bool approve = row->eof() || row->value(0).isNull() || row->value(0).toInt() != 2;
        if (approve
            && (!exec(QStringLiteral("UPDATE %1 SET TrangThai = ?").arg(kind.table) + own1, own({2, key}))
                || !exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                                 .arg(kind.itemTable, kind.itemState, kind.itemLink)
                             + kOwnRow,
                         own({2, key})))) {
            return;
        }
        if (!exec(QStringLiteral("UPDATE %1 SET KDT_WAITING = ?, KDT_LASTINFO = ?").arg(kind.table) + own1,
                  own({No, listApprovedText(), key}))
            || !transaction.commit()) {
            return;
        }
        m_listPending = No;
        if (approve && rowIsList(key)) {
            lists()->setValue(QStringLiteral("TrangThai"), 2);
            m_lists->listRowChanged();
        }
        if (approve) {
            // A window already showing the list would still offer what its old state allowed.
            if (const auto &changed = QuanLyToKhaiCatalogueLinks::instance().listChanged) {
                changed(kind.list, key);
            }
        }
    });
}
