// The exchange of an open catalogue list with customs: registration, cancellation and result
// query in both models, the reply cycle of the queue, its dispatcher and the reply handlers.

#include "CatalogueListExchange.h"

#include "CatalogueListRefresh.h"
#include "common/ConnectionPro.h"
#include "common/ErrorReport.h"
#include "common/Global.h"
#include "common/NameLookups.h"
#include "common/TablePro.h"
#include "declarations/forms/DeclarationReplies.h"
#include "exchange/Transport.h"
#include "exchange/TransportPolling.h"
#include "exchange/conversation/CustomsConversation.h"
#include "exchange/frmHoiDeTiepTuc1.h"
#include "platform/core/Error.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/StandardMessages.h"
#include "platform/xml/XmlDocument.h"

#include <QDate>

namespace R = DeclarationReplies;

namespace CatalogueListExchange {

namespace {

const QChar kCR(13);
const QString kCRLF = QStringLiteral("\r\n");
const QString kYes = QStringLiteral("Yes");
const QString kNo = QStringLiteral("No");

WaitClock *g_clock = nullptr;

WaitClock &waitClock()
{
    return g_clock ? *g_clock : CustomsConversation::eventLoopClock();
}

QString location(const CatalogueListView &view, const char *member)
{
    return QStringLiteral("Class:") + view.kind().className + QStringLiteral("\\Sub:")
           + QString::fromLatin1(member) + QStringLiteral("()\\");
}

QString kindWord(const CatalogueListKind &kind)
{
    return kind.list == CatalogueList::Norms ? QStringLiteral("§M") : kind.word;
}

QString receiptText(const CatalogueListKind &kind, qint32 soTN)
{
    static const QString first[]
        = {QStringLiteral("Khai b¸o nguyªn phô liÖu thµnh c«ng!"),
           QStringLiteral("Khai b¸o s¶n phÈm thµnh c«ng!"), QStringLiteral("Khai b¸o ®Þnh møc thµnh c«ng!")};
    return first[int(kind.list)] + kCR + QStringLiteral("S« tiÕp nhËn lµ:") + QString::number(soTN);
}

QString lateReplyText()
{
    return QStringLiteral(
        "Danh s¸ch ®· ®\u00adîc duyÖt, ph¶n håi nµy kh«ng ®\u00adîc cËp nhËt vµo danh s¸ch.");
}

QString whereKey(const CatalogueListKind &kind)
{
    return QStringLiteral(" WHERE ") + kind.keyColumn + QStringLiteral(" = ?");
}

bool setItemsState(const CatalogueListKind &kind, qint32 key, int state)
{
    return ExecuteSQL(QStringLiteral("UPDATE ") + kind.itemTable + QStringLiteral(" SET ")
                          + kind.itemStateColumn + QStringLiteral(" = ? WHERE ") + kind.linkColumn
                          + QStringLiteral(" = ?"),
                      {state, key});
}

bool closeWaitingColumns(const CatalogueListKind &kind, qint32 key, const QString &lastInfo)
{
    return ExecuteSQL(QStringLiteral("UPDATE ") + kind.table
                          + QStringLiteral(" SET KDT_WAITING = 'No', KDT_LASTINFO = ?") + whereKey(kind),
                      {lastInfo, key});
}

// Ends the waiting of the list; the commands follow the remembered state.
void closeWaiting(CatalogueListView &view, const QString &lastInfo)
{
    if (!closeWaitingColumns(view.kind(), view.listKey(), lastInfo)) {
        return;
    }
    view.reloadListRow();
    view.applyState(view.rememberedState(), kNo);
}

int storedState(const CatalogueListKind &kind, qint32 key, bool &ok)
{
    ok = false;
    const RecordsetPtr row
        = OpenRs(QStringLiteral("SELECT TrangThai FROM ") + kind.table + whereKey(kind), {key});
    if (!row) {
        return 0;
    }
    row->moveFirst();
    ok = true;
    return row->eof() ? 0 : row->value(0).toInt();
}

bool askToContinue(CatalogueListView &view, const QString &text)
{
    return frmHoiDeTiepTuc1::askToContinue(view.window(), text);
}

QString storedReference(const CatalogueListView &view, bool &ok)
{
    const CatalogueListKind &kind = view.kind();
    const RecordsetPtr row = OpenRs(
        QStringLiteral("SELECT KDT_REFERENCES FROM ") + kind.table + whereKey(kind), {view.listKey()});
    ok = bool(row);
    if (!row) {
        return {};
    }
    row->moveFirst();
    return row->eof() ? QString() : row->value(0).toString();
}

/// The conversation of the open list with the queue: the waiting state on the list's row, the
/// countdown over the list's window, answers through the dispatcher.
CustomsConversation conversation(CatalogueListView &view)
{
    CustomsConversation talk;
    talk.apply = [&view](const XmlDocument &answer) { return KDT_XULY_KQ_PHANHOI(view, &answer); };
    talk.askToContinue = [&view](const QString &text) { return askToContinue(view, text); };
    talk.afterSendText = R::receivedNoAnswerText();
    talk.beforeLaterRequest = [&view] {
        if (view.rememberedWaiting() == kYes) {
            return true;
        }
        // Nothing waits: the result command asks anew.
        KDT_XNKB(view);
        return false;
    };
    talk.storedReference = [&view]() -> std::optional<QString> {
        bool ok = false;
        const QString reference = storedReference(view, ok);
        return ok ? std::optional<QString>(reference) : std::nullopt;
    };
    talk.laterText = R::notAnsweredText();
    talk.clock = &waitClock();
    return talk;
}

// Direct model: build, send, apply.
void directSend(CatalogueListView &view, ListRequest request, const char *member)
{
    CustomsConversation::direct(
        location(view, member),
        [&] {
            return CatalogueListMessages::build(view.kind(), request, ExchangeModel::Direct, view.listKey());
        },
        [&](const XmlDocument &reply) { applyReply(view, request, ExchangeModel::Direct, reply); });
}

// Queue model: build, send, mark the list waiting, then the reply cycle.
void queueSend(CatalogueListView &view, ListRequest request, const char *member)
{
    const CatalogueListKind &kind = view.kind();
    CustomsConversation::guard(location(view, member), [&] {
        SetMouseWait();
        CustomsConversation talk = conversation(view);
        talk.build = [&] {
            return CatalogueListMessages::build(kind, request, ExchangeModel::Queue, view.listKey());
        };
        talk.type = CatalogueListMessages::envelopeType(kind, request);
        talk.function = CatalogueListMessages::envelopeFunction(request);
        talk.record = [&](const QString &reference) {
            if (!ExecuteSQL(
                    QStringLiteral("UPDATE ") + kind.table
                        + QStringLiteral(" SET KDT_REFERENCES = ?, KDT_WAITING = 'Yes', KDT_LASTINFO = ?")
                        + whereKey(kind),
                    {reference, R::waitingText(), view.listKey()})) {
                return false;
            }
            view.reloadListRow();
            view.applyState(view.rememberedState(), kYes);
            return true;
        };
        talk.converse();
        SetMouseDefault();
    });
}

struct CheckQuery
{
    QString sql;
    QString first;
    QString second;
};

QList<CheckQuery> checkQueries(CatalogueList list)
{
    const QString inNorms = QStringLiteral("SELECT COUNT(*) FROM DDINHMUC D WHERE D.MA_HQ = ? AND D.MA_DV = "
                                           "? AND D.MA_SP IN (SELECT S.MA_SP FROM "
                                           "SSP S WHERE ");
    const QString inDeclarations = QStringLiteral(
        "SELECT COUNT(*) FROM DHANGMDDK H WHERE H._DToKhaiMDID IN (SELECT T._DToKhaiMDID FROM DTOKHAIMD T "
        "WHERE T.MA_HQ = ? AND T.MA_DV = ? AND T.XUAT_NPL_SP = ? AND T.TTTK <> 'N') AND H.MA_NPL_SP IN ");
    const QString normsFirst = QStringLiteral("(Ph¶i huû khai b¸o ®Þnh møc tr\u00adíc)");
    const QString declarationsFirst = QStringLiteral("(Ph¶i huû khai b¸o tê khai tr\u00adíc)");
    switch (list) {
    case CatalogueList::RawMaterials:
        return {{inNorms
                     + QStringLiteral("S.MA_HQ = ? AND S.MA_DV = ? AND S.TrangThaiKBDM > 0) AND D.MA_NPL IN "
                                      "(SELECT N.MA_NPL FROM SNPL N WHERE N.KBNPLID = ?)"),
                 QStringLiteral("LÇn khai b¸o nµy cã NPL trong ®Þnh møc ®· khai b¸o"), normsFirst},
                {inDeclarations + QStringLiteral("(SELECT N.MA_NPL FROM SNPL N WHERE N.KBNPLID = ?)"),
                 QStringLiteral("LÇn khai b¸o nµy cã NPL trong tê khai ®· khai b¸o"), declarationsFirst}};
    case CatalogueList::Products:
        return {{inNorms + QStringLiteral("S.KBSPID = ? AND S.TrangThaiKBDM > 0)"),
                 QStringLiteral("LÇn khai b¸o nµy cã SP trong ®Þnh møc ®· khai b¸o"), normsFirst},
                {inDeclarations + QStringLiteral("(SELECT S.MA_SP FROM SSP S WHERE S.KBSPID = ?)"),
                 QStringLiteral("LÇn khai b¸o nµy cã SP trong tê khai ®· khai b¸o"), declarationsFirst}};
    case CatalogueList::Norms:
        break;
    }
    return {{inDeclarations + QStringLiteral("(SELECT S.MA_SP FROM SSP S WHERE S.KBDMID = ?)"),
             QStringLiteral("LÇn khai b¸o nµy cã ®Þnh møc trong tê khai ®· khai b¸o"),
             QStringLiteral("(Ph¶i quû tê khai xuÊt cã c¸c ®Þnh møc nµy tr\u00adíc)")}};
}

QVariantList checkParameters(CatalogueList list, int query, qint32 key)
{
    const GlobalState &g = Global::state();
    const QString office = g.MaHQ;
    const QString enterprise = g.Key_MADNCurr;
    if (list == CatalogueList::RawMaterials && query == 0) {
        return {office, enterprise, office, enterprise, key};
    }
    if (list == CatalogueList::Products && query == 0) {
        return {office, enterprise, key};
    }
    const QString side = list == CatalogueList::RawMaterials ? QStringLiteral("N") : QStringLiteral("S");
    return {office, enterprise, side, key};
}

QString notYetText(const CatalogueListKind &kind)
{
    return QStringLiteral("B¶ng khai b¸o ") + kindWord(kind) + QStringLiteral(" ch\u00ada ®\u00adîc duyÖt ");
}

QString approvedText(const CatalogueListKind &kind)
{
    return QStringLiteral("B¶ng khai b¸o ") + kindWord(kind) + QStringLiteral(" ®· ®\u00adîc duyÖt ");
}

} // namespace

void setWaitClock(WaitClock *clock)
{
    g_clock = clock;
}

bool isValidKhaiBao(CatalogueListView &view)
{
    const RecordsetPtr items = view.itemsClone();
    if (items && items->recordCount() > 0) {
        return true;
    }
    StandardMessages::notice(view.kind().list == CatalogueList::RawMaterials
                                 ? QStringLiteral("B¹n ph¶i chän NPL tr\u00adíc khi khai b¸o")
                                 : QStringLiteral("B¹n ph¶i chän s¶n phÈm tr\u00adíc khi khai b¸o"));
    return false;
}

void DangKy(CatalogueListView &view)
{
    if (!isValidKhaiBao(view)) {
        return;
    }
    directSend(view, ListRequest::Registration, "DangKy");
}

void KDT_DangKy(CatalogueListView &view)
{
    if (view.listKey() == 0 || view.isDataChanged()) {
        StandardMessages::notice(QStringLiteral("D÷ liÖu ®· thay ®æi, h·y ghi tr\u00adíc khi khai b¸o"));
        return;
    }
    guarded(location(view, "KDT_DangKy"), [] { GetHQCurrThietLap(); });
    queueSend(view, ListRequest::Registration, "KDT_DangKy");
}

bool CheckHuyKB(CatalogueListView &view)
{
    const CatalogueList list = view.kind().list;
    bool inUse = false;
    const QList<CheckQuery> queries = checkQueries(list);
    for (int i = 0; i < queries.size(); ++i) {
        const RecordsetPtr rows = OpenRs(queries.at(i).sql, checkParameters(list, i, view.listKey()));
        if (!rows) {
            // A check that could not run has been reported; it never counts as passed.
            SetMouseDefault();
            return false;
        }
        rows->moveFirst();
        if (!rows->eof() && rows->value(0).toLongLong() > 0) {
            SetMouseDefault();
            StandardMessages::notice(queries.at(i).first + kCRLF + queries.at(i).second);
            inUse = true;
        }
    }
    bool goOn = true;
    if (inUse) {
        goOn = Dialogs::messageBox(QStringLiteral("B¹n cã co muèn tiÕp tôc huû khai b¸o kh«ng ?") + kCR
                                       + QStringLiteral("Chän [Yes] ®Ó huû") + kCR
                                       + QStringLiteral("Chän [No] nÕu kh«ng huû."),
                                   MsgStyle::YesNo, StandardMessages::noticeTitle())
               == MsgResult::Yes;
    }
    SetMouseDefault();
    return goOn;
}

void Huy(CatalogueListView &view)
{
    directSend(view, ListRequest::Cancellation, "Huy");
}

void KDT_HuyKB(CatalogueListView &view)
{
    SetMouseWait();
    guarded(location(view, "KDT_HuyKB"), [] { GetHQCurrThietLap(); });
    if (!CheckHuyKB(view)) {
        SetMouseDefault();
        return;
    }
    queueSend(view, ListRequest::Cancellation, "KDT_HuyKB");
}

void XNKB(CatalogueListView &view)
{
    directSend(view, ListRequest::StatusQuery, "XNKB");
}

void KDT_XNKB(CatalogueListView &view)
{
    guarded(location(view, "KDT_XNKB"), [] { GetHQCurrThietLap(); });
    queueSend(view, ListRequest::StatusQuery, "KDT_XNKB");
}

void KDT_LayPhanHoi_TuHQ(CatalogueListView &view)
{
    CustomsConversation::guard(location(view, "KDT_LayPhanHoi_TuHQ"), [&] {
        conversation(view).replyCycle();
        SetMouseDefault();
    });
}

bool KDT_XULY_KQ_PHANHOI(CatalogueListView &view, const XmlDocument *DOM_KQ)
{
    CustomsConversation::Dispatch<R::QueueReply> dispatch;
    dispatch.read = R::readQueueReply;
    dispatch.source = QStringLiteral("KDT_XULY_KQ_PHANHOI");
    dispatch.location = location(view, "KDT_XULY_KQ_PHANHOI");
    dispatch.errorBoxText = R::queueErrorBoxText;
    dispatch.unrecognisedText = R::unrecognisedText();
    dispatch.failed = [&view] {
        closeWaiting(view, view.kind().list == CatalogueList::Products ? QStringLiteral("Kh«ng thµnh c«ng")
                                                                       : R::failedText());
    };
    dispatch.apply = [&view](const R::QueueReply &reply) {
        switch (reply.kind()) {
        case R::ReplyKind::Registration:
            applyReply(view, ListRequest::Registration, ExchangeModel::Queue, reply.business);
            break;
        case R::ReplyKind::Cancellation:
            applyReply(view, ListRequest::Cancellation, ExchangeModel::Queue, reply.business);
            break;
        case R::ReplyKind::Status:
            applyReply(view, ListRequest::StatusQuery, ExchangeModel::Queue, reply.business);
            break;
        case R::ReplyKind::Other:
            break;
        }
    };
    return dispatch(DOM_KQ);
}

void applyReply(CatalogueListView &view, ListRequest request, ExchangeModel model,
                const XmlDocument &document)
{
    static const char *const directMembers[] = {"XuLy_KQ_DangKy", "XuLy_KQ_Huy", "XuLy_KQ_XNKB"};
    static const char *const queueMembers[] = {"KDT_XuLy_KQ_DangKy", "KDT_XuLy_KQ_Huy", "KDT_XuLy_KQ_XNKB"};
    const bool queue = model == ExchangeModel::Queue;
    const char *member = (queue ? queueMembers : directMembers)[int(request)];
    const CatalogueListKind &kind = view.kind();
    const qint32 key = view.listKey();
    const R::ReplyKind replyKind = request == ListRequest::Registration   ? R::ReplyKind::Registration
                                   : request == ListRequest::Cancellation ? R::ReplyKind::Cancellation
                                                                          : R::ReplyKind::Status;
    const R::ReplySubject subject
        = kind.list == CatalogueList::Norms ? R::ReplySubject::NormList : R::ReplySubject::List;
    guarded(location(view, member), [&] {
        const R::BusinessReply reply = R::readBusinessReply(replyKind, document, subject);
        if (!reply.ok) {
            // Nothing of a reply that cannot be read is applied; in the queue the list stays waiting.
            throw Error(-1, QString::fromLatin1(member),
                        QStringLiteral("Ph¶n håi kh«ng ®äc ®\u00adîc: ") + reply.error);
        }
        const auto closing = [&](const QString &lastInfo) {
            if (queue) {
                closeWaiting(view, lastInfo);
            }
        };
        if (reply.outcome == R::Outcome::Error) {
            SetMouseDefault();
            StandardMessages::notice(R::errorBoxText(reply.errorText, reply.errorLevel));
            closing(R::failedText());
            return;
        }
        const bool known = reply.outcome == R::Outcome::Success
                           && (request != ListRequest::StatusQuery || reply.processing == u"CHUA_XU_LY"
                               || reply.processing == u"DA_XU_LY");
        if (!known) {
            StandardMessages::notice(R::unrecognisedText());
            closing(R::failedText());
            return;
        }
        if (request == ListRequest::StatusQuery && reply.processing == u"CHUA_XU_LY") {
            StandardMessages::notice(notYetText(kind));
            closing(R::registrationClosingText());
            return;
        }

        int state = 0;
        QString text;
        {
            Transaction transaction(gConn());
            if (!transaction.isActive()) {
                throw gConn().lastError(QStringLiteral("Applying customs' reply"));
            }
            const QString waiting
                = queue ? QStringLiteral(", KDT_WAITING = 'No', KDT_LASTINFO = ?") : QString();
            QVariantList closingValue;
            if (queue) {
                closingValue << R::registrationClosingText();
            }
            bool written = false;
            switch (request) {
            case ListRequest::Registration: {
                bool ok = false;
                if (storedState(kind, key, ok) == 2 || !ok) {
                    if (!ok) {
                        return;
                    }
                    // An approved list is never moved back by a late receipt.
                    text = receiptText(kind, reply.soTN) + kCR + lateReplyText();
                    state = 2;
                    written = queue ? closeWaitingColumns(kind, key, R::registrationClosingText()) : true;
                    break;
                }
                state = 1;
                text = receiptText(kind, reply.soTN);
                written = ExecuteSQL(QStringLiteral("UPDATE ") + kind.table
                                         + QStringLiteral(" SET SoTN = ?, NgayTN = ?, TrangThai = 1")
                                         + waiting + whereKey(kind),
                                     QVariantList{reply.soTN, QDate::currentDate()} + closingValue
                                         + QVariantList{key})
                          && setItemsState(kind, key, 1);
                break;
            }
            case ListRequest::Cancellation:
                state = 0;
                text = R::cancellationText();
                written = ExecuteSQL(QStringLiteral("UPDATE ") + kind.table
                                         + QStringLiteral(" SET SoTN = NULL, NgayTN = NULL, TrangThai = 0")
                                         + waiting + whereKey(kind),
                                     closingValue + QVariantList{key})
                          && setItemsState(kind, key, 0);
                break;
            case ListRequest::StatusQuery: {
                state = 2;
                text = approvedText(kind);
                written = true;
                const GlobalState &g = Global::state();
                for (const R::BusinessReply::NormNumber &norm : reply.norms) {
                    written
                        = written
                          && ExecuteSQL(QStringLiteral("UPDATE DDINHMUC_TT SET SO_DM = ?, NGAY_DK = ? WHERE "
                                                       "MA_DV = ? AND MA_HQ = ? AND MA_SP = ?"),
                                        {norm.soDM, norm.ngayDK, g.Key_MADNCurr, g.MaHQ, norm.maSP});
                }
                written = written
                          && ExecuteSQL(QStringLiteral("UPDATE ") + kind.table
                                            + QStringLiteral(" SET TrangThai = 2") + waiting + whereKey(kind),
                                        closingValue + QVariantList{key})
                          && setItemsState(kind, key, 2);
                break;
            }
            }
            if (!written) {
                return; // reported; rolled back
            }
            if (!transaction.commit()) {
                throw gConn().lastError(QStringLiteral("Applying customs' reply"));
            }
        }
        view.reloadListRow();
        if (request == ListRequest::Registration && state == 1) {
            view.showReceipt(QString::number(reply.soTN), QDate::currentDate());
        } else if (request == ListRequest::Cancellation) {
            view.showReceipt(QString(), QDate());
        }
        const QString waitingFlag = queue ? kNo : view.rememberedWaiting();
        if (queue) {
            CatalogueListRefresh::listsChanged(kind.list, true);
            view.applyState(state, waitingFlag);
            StandardMessages::notice(text);
        } else {
            view.applyState(state, waitingFlag);
            StandardMessages::notice(text);
            CatalogueListRefresh::listsChanged(kind.list, false);
        }
    });
}

void XuLy_KQ_DangKy(CatalogueListView &view, const XmlDocument &reply)
{
    applyReply(view, ListRequest::Registration, ExchangeModel::Direct, reply);
}

void KDT_XuLy_KQ_DangKy(CatalogueListView &view, const XmlDocument &reply)
{
    applyReply(view, ListRequest::Registration, ExchangeModel::Queue, reply);
}

void XuLy_KQ_Huy(CatalogueListView &view, const XmlDocument &reply)
{
    applyReply(view, ListRequest::Cancellation, ExchangeModel::Direct, reply);
}

void KDT_XuLy_KQ_Huy(CatalogueListView &view, const XmlDocument &reply)
{
    applyReply(view, ListRequest::Cancellation, ExchangeModel::Queue, reply);
}

void XuLy_KQ_XNKB(CatalogueListView &view, const XmlDocument &reply)
{
    applyReply(view, ListRequest::StatusQuery, ExchangeModel::Direct, reply);
}

void KDT_XuLy_KQ_XNKB(CatalogueListView &view, const XmlDocument &reply)
{
    applyReply(view, ListRequest::StatusQuery, ExchangeModel::Queue, reply);
}

} // namespace CatalogueListExchange
