// The open dossier's exchange with customs: the dossier commands' walk over the schedule list,
// the senders of the schedules and of the dossier number in both models, the queue's reply
// cycle, its dispatcher and the handlers of customs' replies. One table names the members; the
// schedules and the dossier number run the same code and differ only in where their state is.

#include "SettlementExchange.h"

#include "SettlementMessages.h"
#include "common/ConnectionPro.h"
#include "common/ErrorReport.h"
#include "common/Global.h"
#include "common/NameLookups.h"
#include "common/WorkProgress.h"
#include "declarations/forms/DeclarationReplies.h"
#include "exchange/Transport.h"
#include "exchange/TransportPolling.h"
#include "exchange/conversation/CustomsConversation.h"
#include "exchange/frmHoiDeTiepTuc1.h"
#include "platform/core/Error.h"
#include "platform/data/Connection.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/StandardMessages.h"
#include "platform/xml/XmlDocument.h"
#include "settlement/dossier/clsThanhLyForm.h"

#include <QApplication>
#include <QTimer>
#include <optional>

namespace R = DeclarationReplies;

namespace SettlementExchange {

namespace {

const QChar kCR(13);
const QString kCRLF = QStringLiteral("\r\n");
const QString kYes = QStringLiteral("Yes");

WaitClock *g_clock = nullptr;

WaitClock &waitClock()
{
    return g_clock ? *g_clock : CustomsConversation::eventLoopClock();
}

QString location(const QString &member)
{
    return QStringLiteral("Class:clsThanhLyForm\\Sub:") + member + QStringLiteral("()\\");
}

QString location(const char *member)
{
    return location(QString::fromLatin1(member));
}

QString dossierClosingText()
{
    return QStringLiteral("Thanh Cong");
}

QString noAnswerText(const Members &m)
{
    return R::notAnsweredText() + kCRLF + m.code;
}

QString question(const QString &text)
{
    return text + kCR + QStringLiteral("Chän [Yes] §Ó thùc hiÖn") + kCR
           + QStringLiteral("Chän [No] Kh«ng thùc hiªn.");
}

BusinessKind kindOf(const Members &m, Request request)
{
    if (m.isDossier()) {
        return request == Request::Registration ? BusinessKind::DossierRegistration
                                                : BusinessKind::DossierCancellation;
    }
    return request == Request::Registration ? SettlementMessages::registration(m.schedule)
                                            : SettlementMessages::cancellation(m.schedule);
}

SettlementDossier dossierOf(const clsThanhLyForm &c)
{
    return {c.Key_LanThanhLyID, c.SoHS_TL(), c.NamTL()};
}

/// The schedule's row: the list's current row, which the walk put there.
RecordsetPtr currentSchedule(const clsThanhLyForm &c)
{
    const RecordsetPtr rs = c.schedules();
    if (!rs || rs->eof() || rs->bof()) {
        throw Error(ErrorNumber::NoCurrentRecord, QStringLiteral("clsThanhLyForm"),
                    QStringLiteral("Kh«ng cã b¶ng kª ®ang chän"));
    }
    return rs;
}

bool ticked(const QVariant &v)
{
    return !v.isNull() && v.toInt() != 0;
}

bool inState(const QVariant &v, int state)
{
    return !v.isNull() && v.toInt() == state;
}

bool waiting(const QVariant &v)
{
    return v.toString() == kYes;
}

/// Ends the waiting of the schedule (saved with every pending change of the list) or of the
/// dossier number; false when it could not be stored (reported), and the dossier then waits on.
bool closeWaiting(clsThanhLyForm &c, const Members &m, const QString &lastInfo)
{
    if (m.isDossier()) {
        if (!ExecuteSQL(QStringLiteral("UPDATE DLANTHANHLY SET KDT_WAITING = 'No', KDT_LASTINFO = ? "
                                       "WHERE _DLanThanhLyID = ?"),
                        {lastInfo, c.Key_LanThanhLyID})) {
            return false;
        }
        // No longer waiting: the buttons follow the number again.
        c.SetButton_Ghi();
        return true;
    }
    const RecordsetPtr rs = currentSchedule(c);
    rs->setValue(QStringLiteral("KDT_WAITING"), QStringLiteral("No"));
    rs->setValue(QStringLiteral("KDT_LASTINFO"), lastInfo);
    rs->updateBatch();
    return true;
}

QString storedReference(const clsThanhLyForm &c, const Members &m)
{
    if (!m.isDossier()) {
        return currentSchedule(c)->value(QStringLiteral("KDT_REFERENCES")).toString();
    }
    const RecordsetPtr row = Recordset::open(
        gConn(), QStringLiteral("SELECT KDT_REFERENCES FROM DLANTHANHLY WHERE _DLanThanhLyID = ?"),
        {c.Key_LanThanhLyID});
    row->moveFirst();
    return row->eof() ? QString() : row->value(0).toString();
}

bool askToContinue(clsThanhLyForm &c, const QString &text)
{
    return frmHoiDeTiepTuc1::askToContinue(c.window(), text);
}

/// The conversation of a schedule or the dossier number with the queue: the countdown over the
/// dossier window, the reference of a later request read afresh from its row.
CustomsConversation conversation(clsThanhLyForm &c, const Members &m)
{
    CustomsConversation talk;
    talk.apply = [&c, &m](const XmlDocument &answer) { return KDT_XULY_KQ_PHANHOI(c, m, &answer); };
    talk.askToContinue = [&c](const QString &text) { return askToContinue(c, text); };
    talk.afterSendText = R::receivedNoAnswerText();
    talk.storedReference = [&c, &m]() -> std::optional<QString> { return storedReference(c, m); };
    talk.laterText = noAnswerText(m);
    talk.clock = &waitClock();
    return talk;
}

/// The dossier number customs gave or took back, with the end of the queue's waiting, in one
/// transaction; the boxes, buttons and message follow only a stored write.
void applyDossierNumber(clsThanhLyForm &c, Request request, bool queue, const XmlDocument &document)
{
    QString soHS;
    QString namTL;
    QVariant year;
    if (request == Request::Registration) {
        const XmlNode data = document.selectSingleNode(QStringLiteral("Root/SXXK/DU_LIEU"));
        if (data.isNull() || !data.hasAttribute(QStringLiteral("SO_HS"))
            || !data.hasAttribute(QStringLiteral("NAM_TL"))) {
            throw Error(-1, QStringLiteral("clsThanhLyForm"),
                        QStringLiteral("Ph¶n håi thiÕu DU_LIEU/@SO_HS hoÆc DU_LIEU/@NAM_TL"));
        }
        soHS = data.attribute(QStringLiteral("SO_HS"));
        namTL = data.attribute(QStringLiteral("NAM_TL"));
        bool ok = false;
        year = namTL.trimmed().toInt(&ok);
        if (!ok) {
            throw Error(-1, QStringLiteral("clsThanhLyForm"),
                        QStringLiteral("N¨m hå s¬ kh«ng ph¶i lµ sè: ") + namTL);
        }
    }
    {
        Transaction transaction(gConn());
        if (!transaction.isActive()) {
            throw gConn().lastError(QStringLiteral("Storing the dossier number"));
        }
        const QString closing = queue ? QStringLiteral(", KDT_WAITING = 'No', KDT_LASTINFO = ?") : QString();
        QVariantList values;
        if (request == Request::Registration) {
            values << soHS << year;
        }
        if (queue) {
            values << dossierClosingText();
        }
        values << c.Key_LanThanhLyID;
        const QString set = request == Request::Registration
                                ? QStringLiteral("SO_HS_TL = ?, NAM_TL = ?")
                                : QStringLiteral("SO_HS_TL = NULL, NAM_TL = NULL");
        if (!ExecuteSQL(QStringLiteral("UPDATE DLANTHANHLY SET ") + set + closing
                            + QStringLiteral(" WHERE _DLanThanhLyID = ?"),
                        values)) {
            return; // reported; rolled back, still waiting
        }
        if (!transaction.commit()) {
            throw gConn().lastError(QStringLiteral("Storing the dossier number"));
        }
    }
    if (request == Request::Registration) {
        c.showDossierNumber(soHS, namTL);
    } else {
        c.clearDossierNumber();
    }
    c.SetButton_Ghi();
    StandardMessages::notice(request == Request::Registration
                                 ? QStringLiteral("§¨ng ký hå s¬ thanh lý thµnh c«ng!") + kCR
                                       + QStringLiteral("S« hå s¬ lµ:") + soHS
                                 : QStringLiteral("Huû ®¨ng ký sè hå s¬ thµnh c«ng!"));
}

using Command = void (*)(clsThanhLyForm &, const Members &);

/// What became of the schedules a walk sent, told once at its end: the replies of a direct
/// send show nothing of their own.
class WalkOutcome
{
public:
    void add(const RecordsetPtr &row, Request request, const QString &code)
    {
        if (inState(row->value(QStringLiteral("TrangThai")), request == Request::Registration ? 1 : 0)) {
            m_done << code;
        } else if (waiting(row->value(QStringLiteral("KDT_WAITING")))) {
            m_waiting << code;
        } else {
            m_failed << code;
        }
    }
    bool isEmpty() const { return m_done.isEmpty() && m_waiting.isEmpty() && m_failed.isEmpty(); }
    QString text(Request request) const
    {
        const bool registration = request == Request::Registration;
        QString text = registration
                           ? QStringLiteral("K\u00d5t th\u00f3c khai b\u00b8o c\u00b8c b\u00b6ng k\u00aa "
                                            "\u00ae\u00b7 ch\u00e4n:")
                           : QStringLiteral("K\u00d5t th\u00f3c hu\u00fb khai b\u00b8o c\u00b8c b\u00b6ng "
                                            "k\u00aa \u00ae\u00b7 ch\u00e4n:");
        const auto line = [&text](const QString &lead, const QStringList &codes) {
            if (!codes.isEmpty()) {
                text += kCR + lead + codes.join(QStringLiteral(", "));
            }
        };
        line(registration ? QStringLiteral("- \u00a7\u00b7 khai b\u00b8o: ")
                          : QStringLiteral("- \u00a7\u00b7 hu\u00fb khai b\u00b8o: "),
             m_done);
        line(QStringLiteral("- \u00a7ang ch\u00ea ph\u00b6n h\u00e5i c\u00f1a H\u00b6i quan: "), m_waiting);
        line(registration ? QStringLiteral("- Ch\u00ada khai b\u00b8o \u00ae\u00ad\u00eec: ")
                          : QStringLiteral("- Ch\u00ada hu\u00fb khai b\u00b8o \u00ae\u00ad\u00eec: "),
             m_failed);
        return text;
    }

private:
    QStringList m_done;
    QStringList m_waiting;
    QStringList m_failed;
};

const QString kSendProgressName = QStringLiteral("SendSchedulesProgress");

/// The progress of a walk that declares or cancels schedules, with its stop. The self-closing
/// windows before each call are left out meanwhile: over this window they would hold back the
/// clerk's press of its stop for most of every send. A send waits on the event loop, so a
/// timer brings the window up and keeps it painted while the first message is on its way.
class SendProgress
{
public:
    SendProgress(Request request, qint64 steps)
        : m_progress(request == Request::Registration
                         ? QStringLiteral("\u00a7ang khai b\u00b8o b\u00b6ng k\u00aa: %1/%2")
                         : QStringLiteral("\u00a7ang hu\u00fb khai b\u00b8o b\u00b6ng k\u00aa: %1/%2"),
                     kSendProgressName, steps)
        , m_saved(Transport::hooks().showWaitWindow)
    {
        Transport::hooks().showWaitWindow = [this](WaitWindow kind) {
            if (kind == WaitWindow::Waiting && m_saved) {
                m_saved(kind);
            } else {
                m_progress.step(m_done);
            }
        };
        m_clock.setInterval(50);
        QObject::connect(&m_clock, &QTimer::timeout, [this] {
            // Never over a window the send itself opened (the account window): it would lock it.
            const QWidget *modal = QApplication::activeModalWidget();
            if (!modal || modal->objectName() == kSendProgressName) {
                m_progress.step(m_done);
            }
        });
        m_clock.start();
    }
    ~SendProgress() { Transport::hooks().showWaitWindow = m_saved; }
    SendProgress(const SendProgress &) = delete;
    SendProgress &operator=(const SendProgress &) = delete;

    /// `done` schedules are sent; false once the clerk has stopped (also during the last send).
    bool next(qint64 done)
    {
        m_done = done;
        return m_progress.step(done);
    }
    void finish()
    {
        m_clock.stop();
        m_progress.finish();
    }

private:
    WorkProgress m_progress;
    QTimer m_clock;
    std::function<void(WaitWindow)> m_saved;
    qint64 m_done = 0;
};

/// The walk of a dossier command over the schedule list: each row that meets the condition goes
/// to the command's member of its schedule; one batch save at the end, also after an error.
// `refusal` is told when rows are ticked and none of them is in the state the command takes:
// the clerk would otherwise see nothing happen.
// `request`, for the commands that declare or cancel, has their outcome told at the end.
void walk(clsThanhLyForm &c, const char *command, std::optional<Request> request,
          bool (*takes)(const RecordsetPtr &), Command member, const QString &refusal)
{
    const RecordsetPtr rs = c.schedules();
    WalkOutcome outcome;
    try {
        SetMouseWait();
        if (!rs) {
            throw Error(ErrorNumber::NoCurrentRecord, QStringLiteral("clsThanhLyForm"),
                        QStringLiteral("Danh s¸ch b¶ng kª ch\u00ada ®\u00adîc më"));
        }
        bool anyTicked = false;
        qint64 taken = 0;
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            anyTicked = anyTicked || ticked(rs->value(QStringLiteral("IsSelected")));
            if (takes(rs) && scheduleMembers(rs->value(QStringLiteral("MaBK")).toString())) {
                ++taken;
            }
        }
        std::optional<SendProgress> progress;
        if (request && taken > 0) {
            progress.emplace(*request, taken);
        }
        qint64 sent = 0;
        QStringList unsent;
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            if (!takes(rs)) {
                continue;
            }
            if (const Members *m = scheduleMembers(rs->value(QStringLiteral("MaBK")).toString())) {
                // A stop ends the walk after the message in flight; what that sent is kept.
                if (!unsent.isEmpty() || (progress && !progress->next(sent))) {
                    unsent << m->code;
                    continue;
                }
                member(c, *m);
                ++sent;
                if (request) {
                    outcome.add(rs, *request, m->code);
                }
            }
        }
        rs->updateBatch();
        if (progress) {
            progress->finish();
        }
        SetMouseDefault();
        if (anyTicked && taken == 0) {
            StandardMessages::notice(refusal);
        } else if (request && !unsent.isEmpty()) {
            QString text = outcome.isEmpty() ? QString() : outcome.text(*request) + kCR;
            text += QStringLiteral("\u00a7\u00b7 d\u00f5ng: \u00ae\u00b7 g\u00f6i %1 b\u00b6ng k\u00aa, %2 "
                                   "b\u00b6ng k\u00aa ch\u00ada g\u00f6i: ")
                        .arg(sent)
                        .arg(unsent.size())
                    + unsent.join(QStringLiteral(", "));
            StandardMessages::notice(text);
        } else if (request && !outcome.isEmpty()) {
            StandardMessages::notice(outcome.text(*request));
        }
    } catch (...) {
        const QString where = location(command);
        if (rs && rs->isOpen() && rs->hasPendingChanges()) {
            // What was handled before the error keeps its state; a second failure is not the
            // one to tell.
            try {
                rs->updateBatch();
            } catch (...) {
            }
        }
        SetMouseDefault();
        ReportCurrentError(where);
    }
}

/// The receipt number an accepted registration carries (DU_LIEU/@SO_TN), as text; null when the
/// reply gives none. One that does not fit the column is refused, naming the attribute.
QVariant receiptOf(const XmlDocument &document, const QString &member)
{
    const XmlNode data = document.selectSingleNode(QStringLiteral("Root/SXXK/DU_LIEU"));
    if (data.isNull() || !data.hasAttribute(QStringLiteral("SO_TN"))) {
        return {};
    }
    const QString receipt = data.attribute(QStringLiteral("SO_TN")).trimmed();
    if (receipt.isEmpty()) {
        return {};
    }
    if (receipt.size() > 50) {
        throw Error(-1, member,
                    QStringLiteral("S\u00e8 ti\u00d5p nh\u00cbn DU_LIEU/@SO_TN d\u00b5i qu\u00b8 50 k\u00fd "
                                   "t\u00f9: ")
                        + receipt.left(60));
    }
    return receipt;
}

bool numbered(const clsThanhLyForm &c)
{
    if (!c.SoHS_TL().isEmpty()) {
        return true;
    }
    StandardMessages::notice(QStringLiteral("Ch\u00ada ®¨ng ký sè hå s¬ thanh lý"));
    return false;
}

/// The dossier-number guard of the queue commands; true when the command may go on.
bool notWaitingForNumber(clsThanhLyForm &c, const char *command)
{
    try {
        if (!c.isWaitingForNumber()) {
            return true;
        }
        StandardMessages::notice(QStringLiteral(
            "§ang chê lÊy kÕt qu¶ ®¨ng ký hoÆc huû sè hå s¬, kh«ng thÓ thùc hiÖn chøc n¨ng nµy"));
    } catch (...) {
        SetMouseDefault();
        ReportCurrentError(location(command));
    }
    return false;
}

bool confirmed(const QString &text)
{
    return Dialogs::messageBox(question(text), MsgStyle::YesNo | MsgStyle::Information,
                               StandardMessages::noticeTitle())
           == MsgResult::Yes;
}

} // namespace

const QList<Members> &members()
{
    static const QList<Members> all = [] {
        // The names the members report under: the schedule's code after the member's word.
        const auto row = [](int schedule, const QString &code, const QStringList &names) {
            Members m;
            m.schedule = schedule;
            m.code = code;
            QString *const fields[]
                = {&m.directRegister,     &m.directCancel,    &m.directRegisterReply, &m.directCancelReply,
                   &m.queueRegister,      &m.queueCancel,     &m.dispatcher,          &m.getReply,
                   &m.queueRegisterReply, &m.queueCancelReply};
            for (int i = 0; i < names.size(); ++i) {
                *fields[i] = names.at(i);
            }
            return m;
        };
        QList<Members> rows;
        for (int n : {1, 2, 6, 3, 4, 7, 5, 8, 9}) {
            const QString bk = QStringLiteral("BK0%1").arg(n);
            QStringList names;
            for (const char *word : {"DangKy_", "Huy_", "XuLy_KQ_DangKy_", "XuLy_KQ_Huy_", "KDT_DangKy_",
                                     "KDT_HuyKB_", "KDT_XULY_KQ_PHANHOI_", "KDT_LayPhanHoi_TuHQ_",
                                     "KDT_XuLy_KQ_DangKy_", "KDT_XuLy_KQ_Huy_"}) {
                names << QString::fromLatin1(word) + bk;
            }
            rows.append(row(n, bk, names));
        }
        QStringList names;
        for (const char *name :
             {"DangKySo_HS_TL", "HuySo_HS_TL", "XuLy_KQ_TL_HOSO_DK", "XuLy_KQ_TL_HOSO_HUY",
              "KDT_DangKy_SO_HS", "KDT_HuyKB_SO_HS", "KDT_XULY_KQ_PHANHOI_SO_HS", "KDT_LayPhanHoi_TuHQ_SO_HS",
              "KDT_XuLy_KQ_TL_HOSO_DK", "KDT_XuLy_KQ_TL_HOSO_HUY"}) {
            names << QString::fromLatin1(name);
        }
        rows.append(row(0, QStringLiteral("§¨ng ký sè hå s¬"), names));
        return rows;
    }();
    return all;
}

const Members *scheduleMembers(const QString &code)
{
    const QString trimmed = code.trimmed();
    for (const Members &m : members()) {
        if (!m.isDossier() && m.code == trimmed) {
            return &m;
        }
    }
    return nullptr;
}

const Members &dossierMembers()
{
    return members().constLast();
}

void setWaitClock(WaitClock *clock)
{
    g_clock = clock;
}

void directSend(clsThanhLyForm &c, const Members &m, Request request)
{
    CustomsConversation::direct(
        location(request == Request::Registration ? m.directRegister : m.directCancel),
        [&] { return SettlementMessages::build(kindOf(m, request), ExchangeModel::Direct, dossierOf(c)); },
        [&](const XmlDocument &reply) { applyReply(c, m, request, ExchangeModel::Direct, reply); });
}

void queueSend(clsThanhLyForm &c, const Members &m, Request request)
{
    const QString member = request == Request::Registration ? m.queueRegister : m.queueCancel;
    CustomsConversation::guard(location(member), [&] {
        GetHQCurrTL(c.Key_LanThanhLyID);
        SetMouseWait();
        const BusinessKind kind = kindOf(m, request);
        const SettlementMessages::Envelope envelope = SettlementMessages::envelope(kind);
        CustomsConversation talk = conversation(c, m);
        talk.build = [&] { return SettlementMessages::build(kind, ExchangeModel::Queue, dossierOf(c)); };
        talk.type = envelope.type;
        talk.function = envelope.function;
        // The dossier number's send is confirmed first; a schedule's is part of a confirmed walk.
        talk.confirm = m.isDossier();
        talk.record = [&](const QString &reference) {
            if (m.isDossier()) {
                if (!ExecuteSQL(
                        QStringLiteral("UPDATE DLANTHANHLY SET KDT_REFERENCES = ?, KDT_WAITING = 'Yes', "
                                       "KDT_LASTINFO = ? WHERE _DLanThanhLyID = ?"),
                        {reference, R::waitingText(), c.Key_LanThanhLyID})) {
                    return false;
                }
                c.KDT_SetTTButtonSOHS();
                return true;
            }
            const RecordsetPtr rs = currentSchedule(c);
            rs->setValue(QStringLiteral("KDT_REFERENCES"), reference);
            rs->setValue(QStringLiteral("KDT_WAITING"), kYes);
            rs->setValue(QStringLiteral("KDT_LASTINFO"), R::waitingText());
            rs->updateBatch();
            return true;
        };
        talk.converse();
        SetMouseDefault();
    });
}

void applyReply(clsThanhLyForm &c, const Members &m, Request request, ExchangeModel model,
                const XmlDocument &document)
{
    const bool queue = model == ExchangeModel::Queue;
    const bool registration = request == Request::Registration;
    const QString member = queue ? (registration ? m.queueRegisterReply : m.queueCancelReply)
                                 : (registration ? m.directRegisterReply : m.directCancelReply);
    guarded(location(member), [&] {
        const R::BusinessReply reply = R::readBusinessReply(R::ReplyKind::Other, document);
        if (!reply.ok) {
            // Nothing of a reply that cannot be read is applied; in the queue it waits on.
            throw Error(-1, member, QStringLiteral("Ph¶n håi kh«ng ®äc ®\u00adîc: ") + reply.error);
        }
        if (reply.outcome != R::Outcome::Success) {
            if (reply.outcome == R::Outcome::Error) {
                SetMouseDefault();
                StandardMessages::notice(R::errorBoxText(reply.errorText, reply.errorLevel));
            } else {
                StandardMessages::notice(R::unrecognisedText());
            }
            // A refusal is recorded as one, never as success.
            if (queue) {
                closeWaiting(c, m, R::failedText());
            }
            return;
        }
        if (m.isDossier()) {
            applyDossierNumber(c, request, queue, document);
            return;
        }
        // The receipt customs gave goes with the schedule's row and onto the dossier's receipt
        // slip; a cancellation takes it back from both.
        QVariant receipt;
        if (registration) {
            receipt = receiptOf(document, member);
        }
        if ((!registration || !receipt.isNull())
            && !ExecuteSQL(QStringLiteral("UPDATE DLANTHANHLY SET _SoTN") + m.code
                               + QStringLiteral(" = ? WHERE _DLanThanhLyID = ?"),
                           {receipt, c.Key_LanThanhLyID})) {
            return; // reported; the schedule keeps its state
        }
        const RecordsetPtr rs = currentSchedule(c);
        if (!registration || !receipt.isNull()) {
            rs->setValue(QStringLiteral("SoTN"), receipt);
        }
        rs->setValue(QStringLiteral("TrangThai"), qint16(registration ? 1 : 0));
        if (queue) {
            rs->setValue(QStringLiteral("KDT_WAITING"), QStringLiteral("No"));
            rs->setValue(QStringLiteral("KDT_LASTINFO"), R::registrationClosingText());
        }
        // Stored now, so a later failure of the walk never loses an accepted reply.
        rs->updateBatch();
    });
}

bool KDT_XULY_KQ_PHANHOI(clsThanhLyForm &c, const Members &m, const XmlDocument *DOM_KQ)
{
    CustomsConversation::Dispatch<R::QueueReply> dispatch;
    dispatch.read = R::readQueueReply;
    dispatch.source = m.dispatcher;
    dispatch.location = location(m.dispatcher);
    dispatch.errorBoxText = R::queueErrorBoxText;
    dispatch.unrecognisedText = R::unrecognisedText();
    dispatch.unknownShape = [DOM_KQ](const R::QueueReply &reply) {
        // An answer that names no error state is not one the dossier knows: not final.
        return !reply.ok && reply.error == u"Root/@Err"
               && DOM_KQ->selectSingleNode(QStringLiteral("Envelope/Body/Content/Root"))
                      .hasAttribute(QStringLiteral("TrangThai"));
    };
    dispatch.failed = [&c, &m] { closeWaiting(c, m, R::failedText()); };
    dispatch.apply = [&c, &m](const R::QueueReply &reply) {
        switch (reply.kind()) {
        case R::ReplyKind::Registration:
            applyReply(c, m, Request::Registration, ExchangeModel::Queue, reply.business);
            break;
        case R::ReplyKind::Cancellation:
            applyReply(c, m, Request::Cancellation, ExchangeModel::Queue, reply.business);
            break;
        case R::ReplyKind::Status:
        case R::ReplyKind::Other:
            break;
        }
    };
    return dispatch(DOM_KQ);
}

void KDT_LayPhanHoi_TuHQ(clsThanhLyForm &c, const Members &m)
{
    CustomsConversation::guard(location(m.getReply), [&] {
        SetMouseWait();
        conversation(c, m).replyCycle();
        SetMouseDefault();
    });
}

void DangKy(clsThanhLyForm &c)
{
    if (!numbered(c)) {
        return;
    }
    walk(
        c, "DangKy", Request::Registration,
        [](const RecordsetPtr &rs) {
            return ticked(rs->value(QStringLiteral("IsSelected")))
                   && inState(rs->value(QStringLiteral("TrangThai")), 0);
        },
        [](clsThanhLyForm &c, const Members &m) { directSend(c, m, Request::Registration); },
        QStringLiteral("C¸c b¶ng kª ®· chän ®Òu ®· khai b¸o"));
}

void Huy(clsThanhLyForm &c)
{
    if (!numbered(c)) {
        return;
    }
    walk(
        c, "Huy", Request::Cancellation,
        [](const RecordsetPtr &rs) {
            return ticked(rs->value(QStringLiteral("IsSelected")))
                   && inState(rs->value(QStringLiteral("TrangThai")), 1);
        },
        [](clsThanhLyForm &c, const Members &m) { directSend(c, m, Request::Cancellation); },
        QStringLiteral("C¸c b¶ng kª ®· chän ®Òu ch\u00ada khai b¸o"));
}

void KDT_DangKy(clsThanhLyForm &c)
{
    if (!numbered(c) || !confirmed(QStringLiteral("B¹n cã ch¾c ch¾n muèn khai b¸o c¸c b¶ng kª trªn kh«ng?"))
        || !notWaitingForNumber(c, "KDT_DangKy")) {
        return;
    }
    walk(
        c, "KDT_DangKy", Request::Registration,
        [](const RecordsetPtr &rs) {
            return ticked(rs->value(QStringLiteral("IsSelected")))
                   && inState(rs->value(QStringLiteral("TrangThai")), 0)
                   && !waiting(rs->value(QStringLiteral("KDT_WAITING")));
        },
        [](clsThanhLyForm &c, const Members &m) { queueSend(c, m, Request::Registration); },
        QStringLiteral("C¸c b¶ng kª ®· chän ®Òu ®· khai b¸o hoÆc ®ang chê ph¶n håi cña h¶i quan"));
}

void KDT_HuyKB(clsThanhLyForm &c)
{
    if (!numbered(c)
        || !confirmed(QStringLiteral("B¹n cã ch¾c ch¾n muèn huû khai b¸o c¸c b¶ng kª trªn kh«ng?"))
        || !notWaitingForNumber(c, "KDT_HuyKB")) {
        return;
    }
    walk(
        c, "KDT_HuyKB", Request::Cancellation,
        [](const RecordsetPtr &rs) {
            return ticked(rs->value(QStringLiteral("IsSelected")))
                   && inState(rs->value(QStringLiteral("TrangThai")), 1)
                   && !waiting(rs->value(QStringLiteral("KDT_WAITING")));
        },
        [](clsThanhLyForm &c, const Members &m) { queueSend(c, m, Request::Cancellation); },
        QStringLiteral("C¸c b¶ng kª ®· chän ®Òu ch\u00ada khai b¸o hoÆc ®ang chê ph¶n håi cña h¶i quan"));
}

void KDT_XNKB(clsThanhLyForm &c)
{
    if (!numbered(c)) {
        return;
    }
    walk(
        c, "KDT_XNKB", std::nullopt,
        [](const RecordsetPtr &rs) {
            return ticked(rs->value(QStringLiteral("IsSelected")))
                   && waiting(rs->value(QStringLiteral("KDT_WAITING")));
        },
        [](clsThanhLyForm &c, const Members &m) { KDT_LayPhanHoi_TuHQ(c, m); },
        QStringLiteral("C¸c b¶ng kª ®· chän kh«ng cã b¶ng kª nµo ®ang chê ph¶n håi cña h¶i quan"));
}

void KDT_XNKB_LPH(clsThanhLyForm &c)
{
    bool waitingForNumber = false;
    try {
        waitingForNumber = c.isWaitingForNumber();
    } catch (...) {
        SetMouseDefault();
        ReportCurrentError(location("KDT_XNKB_LPH"));
        return;
    }
    if (waitingForNumber) {
        KDT_LayPhanHoi_TuHQ_SO_HS(c);
    } else {
        KDT_XNKB(c);
    }
}

void DangKySo_HS_TL(clsThanhLyForm &c)
{
    directSend(c, dossierMembers(), Request::Registration);
}

void HuySo_HS_TL(clsThanhLyForm &c)
{
    directSend(c, dossierMembers(), Request::Cancellation);
}

void KDT_DangKy_SO_HS(clsThanhLyForm &c)
{
    queueSend(c, dossierMembers(), Request::Registration);
}

void KDT_HuyKB_SO_HS(clsThanhLyForm &c)
{
    queueSend(c, dossierMembers(), Request::Cancellation);
}

void KDT_LayPhanHoi_TuHQ_SO_HS(clsThanhLyForm &c)
{
    KDT_LayPhanHoi_TuHQ(c, dossierMembers());
}

} // namespace SettlementExchange
