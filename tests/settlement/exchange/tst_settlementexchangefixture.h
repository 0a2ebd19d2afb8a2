#pragma once

#include "../../declarations/tst_customsfixture.h"
#include "../tst_settlementfixture.h"
#include "ScriptedDialogs.h"
#include "common/TablePro.h"
#include "exchange/TransportPolling.h"
#include "exchange/frmHoiDeTiepTuc1.h"
#include "platform/forms/Forms.h"
#include "settlement/dossier/frmThanhly.h"
#include "settlement/exchange/SettlementExchange.h"

#include <QPushButton>
#include <QRegularExpression>
#include <QTextEdit>

/// A clock that never waits: it counts the pauses.
class NoWaitClock : public WaitClock
{
public:
    bool pause(int, const std::function<bool()> &stopRequested) override
    {
        ++pauses;
        return !stopRequested();
    }
    int pauses = 0;
};

/// Batch 3 of the sandbox's enterprise with its nine schedules (none ticked, not declared), the
/// customs doubles listening, the reply cycle on a clock that does not wait; the dossier window
/// opened on it by open().
class ExchangeFixture : public SettlementSandbox, public CustomsSetup
{
public:
    explicit ExchangeFixture(TestDatabase &db, bool numbered = true)
        : SettlementSandbox(db)
    {
        Global::state().TenHQ = QStringLiteral("Chi côc mÉu");
        displayedOffice(QString::fromLatin1(kOffice), QStringLiteral("Chi côc mÉu"));
        key = batch(3);
        scheduleStates(*this, key, 0);
        if (numbered) {
            exec(QStringLiteral(
                     "UPDATE DLANTHANHLY SET SO_HS_TL = '12', NAM_TL = 2026 WHERE _DLanThanhLyID = ?"),
                 {key});
        }
        SettlementExchange::setWaitClock(&clock);
        Transport::hooks().showWaitWindow = [this](WaitWindow w) { waitWindows += w == WaitWindow::Waiting; };
    }
    ~ExchangeFixture()
    {
        SettlementExchange::setWaitClock(nullptr);
        Forms::reset();
        frmHoiDeTiepTuc1::cycleCounter() = 0;
    }

    frmThanhly *open()
    {
        OpenThanhLyDossier(key);
        window = Forms::instance<frmThanhly>();
        return window;
    }
    clsThanhLyForm &c() { return window->objForm.get(); }

    /// Ticks the schedule and sets its state (KDT_WAITING and reference too when given).
    void setSchedule(const char *code, int state, const QVariant &waiting = {}, const QVariant &ticked = 1,
                     const QVariant &reference = {})
    {
        exec(QStringLiteral(
                 "UPDATE KBTL SET IsSelected = ?, TrangThai = ?, KDT_WAITING = ?, KDT_REFERENCES = ? "
                 "WHERE _DLanThanhLyID = ? AND MaBK = ?"),
             {ticked, state, waiting, reference, key, QString::fromLatin1(code)});
    }
    /// Puts the list on the schedule's row, as the walk does before it calls a member.
    bool at(const char *code)
    {
        const RecordsetPtr rs = c().schedules();
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            if (rs->value(QStringLiteral("MaBK")).toString().trimmed() == QLatin1String(code)) {
                return true;
            }
        }
        return false;
    }
    /// "TrangThai|SoTN|KDT_WAITING|KDT_LASTINFO" of the stored schedule row.
    QString schedule(const char *code)
    {
        return values(QStringLiteral("SELECT TrangThai, SoTN, KDT_WAITING, KDT_LASTINFO FROM KBTL "
                                     "WHERE _DLanThanhLyID = ? AND MaBK = ?"),
                      {key, QString::fromLatin1(code)});
    }
    /// "SO_HS_TL|NAM_TL|KDT_WAITING|KDT_LASTINFO" of the stored dossier row.
    QString dossier()
    {
        return values(QStringLiteral("SELECT SO_HS_TL, NAM_TL, KDT_WAITING, KDT_LASTINFO FROM DLANTHANHLY "
                                     "WHERE _DLanThanhLyID = ?"),
                      {key});
    }
    QString values(const QString &sql, const QVariantList &params)
    {
        const RecordsetPtr rs = OpenRs(sql, params);
        if (!rs) {
            return QStringLiteral("query failed");
        }
        QStringList lines;
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            QStringList line;
            for (int i = 0; i < rs->fieldCount(); ++i) {
                line << (rs->isNull(rs->fieldName(i)) ? QStringLiteral("NULL") : rs->value(i).toString());
            }
            lines << line.join(QLatin1Char('|'));
        }
        return lines.join(QLatin1Char('\n'));
    }
    /// The request codes of the messages sent directly, in order.
    QStringList directRequests() const { return requestsOf(customs.messages()); }
    /// The request codes and envelope type/function of the messages sent through the queue.
    QStringList queueRequests() const
    {
        QStringList out;
        for (const QueueMessage &m : queue.messages()) {
            if (!m.isReplyRequest()) {
                out << requestsOf({m.content}).value(0)
                           + QStringLiteral(" %1/%2").arg(m.type).arg(m.function);
            }
        }
        return out;
    }
    int replyRequests() const
    {
        int n = 0;
        for (const QueueMessage &m : queue.messages()) {
            n += m.isReplyRequest() ? 1 : 0;
        }
        return n;
    }
    static QStringList requestsOf(const QStringList &messages)
    {
        static const QRegularExpression code(QStringLiteral("YEU_CAU=['\"]([A-Z_]+)['\"]"));
        QStringList out;
        for (const QString &m : messages) {
            out << code.match(m).captured(1);
        }
        return out;
    }

    qint32 key = 0;
    frmThanhly *window = nullptr;
    NoWaitClock clock;
    int waitWindows = 0;
};

/// Customs' settlement replies and the queue's answers around them.
namespace Replies {
inline QString accepted(const QString &data = {})
{
    return QStringLiteral("<Root><SXXK TRANG_THAI='THANH CONG'>") + data + QStringLiteral("</SXXK></Root>");
}
inline QString refused(const QString &text = QStringLiteral("Sai s\u1ed1"))
{
    return QStringLiteral("<Root><SXXK TRANG_THAI='LOI'><DU_LIEU><TT_LOI><MA_LOI MUC_LOI='2'/><MO_TA>") + text
           + QStringLiteral("</MO_TA></TT_LOI></DU_LIEU></SXXK></Root>");
}
inline QString number(const char *soHS, const char *namTL)
{
    return accepted(
        QStringLiteral("<DU_LIEU SO_HS='%1' NAM_TL='%2'/>").arg(QLatin1String(soHS), QLatin1String(namTL)));
}
/// The business reply inside the queue's answered Root.
inline QString answered(const QString &business)
{
    QString root = business;
    return root.replace(QStringLiteral("<Root>"), QStringLiteral("<Root Err='no' TrangThai='yes'>"));
}
inline QString notYet()
{
    return QStringLiteral("<Root Err='no' TrangThai='no'/>");
}
} // namespace Replies

/// The countdown answered by a button: its text is kept.
inline std::function<int(QWidget *)> countdown(QString *shown, bool stop)
{
    return [shown, stop](QWidget *window) {
        auto *dialog = qobject_cast<frmHoiDeTiepTuc1 *>(window);
        if (shown) {
            *shown = dialog->txtMsg()->toPlainText();
        }
        (stop ? dialog->cmdClose() : dialog->cmdLayNgay())->click();
        return 0;
    };
}
