#pragma once

#include "exchange/ExchangeModel.h"

#include <QList>
#include <QString>

class clsThanhLyForm;
class WaitClock;
class XmlDocument;

/// The open dossier's exchange with customs, as members of its controller: the dossier commands
/// behind the window's declare, cancel and reply buttons, the schedules' and the dossier
/// number's senders in both models, the queue's reply cycle, its dispatcher and the handlers of
/// customs' replies. Everything works on the controller's schedule list (its current row is the
/// schedule exchanged) and on the dossier's row.
namespace SettlementExchange {

/// What one row of the member table exchanges, with the names its members report under: a
/// schedule BK01-BK09, or (schedule 0) the dossier number, which keeps its waiting state on
/// the dossier's row of DLANTHANHLY instead of the schedule's row of KBTL.
struct Members
{
    int schedule = 0;
    /// "BK01"; for the dossier number the last line of the countdown's text.
    QString code;
    QString directRegister;
    QString directCancel;
    QString directRegisterReply;
    QString directCancelReply;
    QString queueRegister;
    QString queueCancel;
    QString dispatcher;
    QString getReply;
    QString queueRegisterReply;
    QString queueCancelReply;

    bool isDossier() const { return schedule == 0; }
};

/// The nine schedules in the order the commands test their codes (BK01, BK02, BK06, BK03,
/// BK04, BK07, BK05, BK08, BK09), then the dossier number.
const QList<Members> &members();
/// The schedule's row by its code as the list holds it (blanks around it ignored); nullptr
/// for any other code.
const Members *scheduleMembers(const QString &code);
const Members &dossierMembers();

enum class Request { Registration, Cancellation };

/// Direct model: builds, sends and applies the reply (DangKy_BKnn, Huy_BKnn, DangKySo_HS_TL,
/// HuySo_HS_TL). A message that could not be built is not sent.
void directSend(clsThanhLyForm &c, const Members &m, Request request);
/// Queue model: builds, sends, records the waiting state, then asks for the reply (KDT_DangKy_BKnn,
/// KDT_HuyKB_BKnn, KDT_DangKy_SO_HS, KDT_HuyKB_SO_HS).
void queueSend(clsThanhLyForm &c, const Members &m, Request request);
/// Customs' settlement reply (document element Root) applied in a model: the schedule's state
/// on its row, or the dossier number on the dossier's row. In the queue model the waiting ends,
/// as a failure unless customs accepted; a reply that cannot be read leaves it waiting.
void applyReply(clsThanhLyForm &c, const Members &m, Request request, ExchangeModel model,
                const XmlDocument &reply);
/// The queue's answer to a reply request: true when it was final (an error of the queue, or
/// customs' answer handed to its handler).
bool KDT_XULY_KQ_PHANHOI(clsThanhLyForm &c, const Members &m, const XmlDocument *DOM_KQ);
/// Asks again by the stored reference, with the countdown between requests, until a final
/// answer, an answer-less request or the user's stop.
void KDT_LayPhanHoi_TuHQ(clsThanhLyForm &c, const Members &m);

/// The dossier commands.
void DangKy(clsThanhLyForm &c);
void Huy(clsThanhLyForm &c);
void KDT_DangKy(clsThanhLyForm &c);
void KDT_HuyKB(clsThanhLyForm &c);
void KDT_XNKB(clsThanhLyForm &c);
void KDT_XNKB_LPH(clsThanhLyForm &c);
/// The dossier number's buttons in either model.
void DangKySo_HS_TL(clsThanhLyForm &c);
void HuySo_HS_TL(clsThanhLyForm &c);
void KDT_DangKy_SO_HS(clsThanhLyForm &c);
void KDT_HuyKB_SO_HS(clsThanhLyForm &c);
void KDT_LayPhanHoi_TuHQ_SO_HS(clsThanhLyForm &c);

/// The clock of the reply cycle's pauses (tests: one that does not wait); nullptr gives back the
/// clock that waits on the event loop.
void setWaitClock(WaitClock *clock);

} // namespace SettlementExchange
