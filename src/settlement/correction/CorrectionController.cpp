#include "CorrectionController.h"

#include "CorrectionWindow.h"

#include "common/ErrorReport.h"
#include "common/Global.h"
#include "common/TablePro.h"
#include "common/core/GlobalState.h"
#include "common/core/ProgramConnections.h"
#include "platform/core/Error.h"
#include "platform/data/Connection.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/StandardMessages.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"
#include "settlement/dossier/DossierRuns.h"
#include "settlement/dossier/EngineNotices.h"
#include "settlement/dossier/PreRunChecks.h"
#include "settlement/engine/EngineRun.h"
#include "settlement/schedules/SettlementState.h"
#include "settlement/schedules/ThanhLyPro.h"

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QPushButton>

using CorrectionWalk::Action;
using CorrectionWalk::Columns;
using CorrectionWalk::Row;
using CorrectionWalk::Visit;

namespace {

const QString kNewLine = QStringLiteral("\r\n");
const QString kNoticeTitle = QStringLiteral("Th«ng b¸o:");
const QString kErrorTitle = QStringLiteral("Lçi:");
const QString kDone = QStringLiteral("§· thùc hiÖn xong");

std::optional<int> optionalInt(const QVariant &v)
{
    if (v.isNull() || !v.isValid()) {
        return std::nullopt;
    }
    return v.toInt();
}

QVariant nullable(const std::optional<int> &v)
{
    return v ? QVariant(*v) : QVariant(QMetaType::fromType<int>());
}

// The engine's own undo and run without the state, its checks and the export-processing tables,
// which the correction keeps itself.
const ThanhLyE::RunScope kCorrectionScope{
    .checkState = false, .exportProcessing = false, .writeState = false};

} // namespace

const CorrectionKind &CorrectionKind::first()
{
    static const CorrectionKind kind{"clsSuaThanhLyForm",
                                     1,
                                     QStringLiteral("Söa l¹i lÇn thanh lý"),
                                     "TRANG_THAI",
                                     "_TRANG_THAI_BAK",
                                     "_ISSUATL",
                                     "_ErrLog",
                                     true};
    return kind;
}

const CorrectionKind &CorrectionKind::second()
{
    static const CorrectionKind kind{"clsSuaThanhLyV2Form",
                                     2,
                                     QStringLiteral("Söa l¹i lÇn thanh lý v2"),
                                     "TRANG_THAI_V2",
                                     "TRANG_THAI_BAK_V2",
                                     "ISSUATL_V2",
                                     "ERRLOGV2",
                                     false};
    return kind;
}

CorrectionController::CorrectionController(const CorrectionKind &kind)
    : FormController(QString::fromLatin1(kind.className))
    , m_kind(kind)
{}

CorrectionController::~CorrectionController() = default;

CorrectionWindow *CorrectionController::form() const
{
    return CorrectionWindow::of(m_kind.engine);
}

QWidget *CorrectionController::window() const
{
    return form();
}

void CorrectionController::setDossier(std::unique_ptr<CorrectionDossier> dossier)
{
    m_dossier = std::move(dossier);
}

CorrectionDossier &CorrectionController::dossier() const
{
    if (!m_dossier) {
        m_dossier = CorrectionDossier::window(m_kind.engine);
    }
    return *m_dossier;
}

bool CorrectionController::smallNorms() const
{
    return dossier().smallNorms();
}

bool CorrectionController::skipNegativeMaterials() const
{
    return dossier().skipNegativeMaterials();
}

bool CorrectionController::exportProcessingNoTax() const
{
    return dossier().exportProcessingNoTax();
}

void CorrectionController::LoadForm()
{
    guarded(location("Sub", "LoadForm"), [&] { prepareWindow(form()); });
}

void CorrectionController::InitForm()
{
    // An activation in the middle of a walk (a check's list closing over the window) leaves the
    // list and the messages of the walk alone.
    if (m_walking) {
        return;
    }
    guarded(location("Sub", "InitForm"), [&] {
        LoadLTL();
        InitMsg();
        if (CorrectionWindow *w = form()) {
            w->cmdThucHien()->setEnabled(true);
        }
    });
}

void CorrectionController::LoadLTL()
{
    guarded(location("Sub", "LoadLTL"), [&] {
        m_sql = QStringLiteral("SELECT * FROM DLANTHANHLY WHERE MA_DV = ? AND MA_HQ = ? AND LAN_TL >= ? "
                               "ORDER BY LAN_TL");
        RecordsetPtr rs = OpenRs(
            m_sql, {Global::state().Key_MADNCurr.trimmed(), Global::state().MaHQ.trimmed(), LAN_TLSua});
        if (!rs) {
            return;
        }
        m_rsQTTL = rs;
        if (CorrectionWindow *w = form()) {
            w->grdQTTL()->setRecordset(m_rsQTTL);
        }
    });
}

void CorrectionController::UbcFetch_QTTL(int bookmark, int column, QVariant &value)
{
    if (m_rsQTTL && !(m_rsQTTL->bof() && m_rsQTTL->eof()) && bookmark > 0 && column == 0) {
        value = bookmark;
    }
}

void CorrectionController::InitMsg()
{
    guarded(location("Sub", "InitMsg"), [&] {
        const QString n = QString::number(LAN_TLSua);
        m_message.clear();
        if (Key_CorX == QLatin1String("X")) {
            m_message = QStringLiteral("§Ó söa lÇn thanh lý thø:") + n
                        + QStringLiteral(" th× chän nót (Thùc hiÖn) ®Ó xo¸ kÕt qu¶ ch¹y thanh lý cña c¸c lÇn "
                                         "thanh lý trªn.")
                        + kNewLine
                        + QStringLiteral("Sau khi xo¸ xong th× tiÕn hµnh söa c¸c th«ng tin liªn quan ®Òn lÇn "
                                         "thanh lý :")
                        + n
                        + QStringLiteral("  vµ thùc hiÖn ch¹y l¹i lÇn thanh lý nµy, c¸c lÇn thanh lý sau "
                                         "lÇn thanh lý ")
                        + n + QStringLiteral(" còng ®\u00adîc ch¹y ®Ó tÝnh l¹i kÕt qu¶") + kNewLine;
        } else if (Key_CorX == QLatin1String("C")) {
            m_message = QStringLiteral(
                            "Chän nót (Thùc hiÖn) ®Ó ch¹y l¹i c¸c lÇn thanh lý b¾t ®Çu tõ lÇn thanh lý thø: ")
                        + n + kNewLine
                        + QStringLiteral("Sau khi thùc hiÖn xong th× qu¸ tr×nh söa mét lÇn thanh lý ®· ®ãng "
                                         "®\u00adîc hoµn thµnh");
        }
        if (CorrectionWindow *w = form()) {
            VnText::setWindowTitle(w, m_kind.caption + QStringLiteral(" sè ") + n);
        }
        ShowMsg();
    });
}

void CorrectionController::ThucHien()
{
    if (m_walking) {
        return;
    }
    if (Key_CorX == QLatin1String("X")) {
        XoaChayThanhLyDeSua();
    } else if (Key_CorX == QLatin1String("C")) {
        ChayLaiThanhLySua();
    }
}

void CorrectionController::keyF8()
{
    if (!m_walking && Key_CorX == QLatin1String("C")) {
        XoaChayThanhLyDeSua_Lai();
    }
}

void CorrectionController::ShowMsg()
{
    if (CorrectionWindow *w = form()) {
        w->txtMsg()->setPlainText(VnText::toScreen(m_message));
        w->txtMsg()->moveCursor(QTextCursor::End);
    }
    QCoreApplication::processEvents();
}

void CorrectionController::ShowTT(const QString &title, const QString &text)
{
    m_message += kNewLine + title + text;
    if (CorrectionWindow *w = form()) {
        w->txtMsg()->setPlainText(VnText::toScreen(m_message));
        w->txtMsg()->moveCursor(QTextCursor::End);
    }
}

void CorrectionController::setRunStateText(const QString &text)
{
    // Each procedure of the chain says what it calls: the walk's progress, kept live.
    ShowTT(QString(), text);
    QCoreApplication::processEvents();
}

bool CorrectionController::confirm(const QString &question, const QString &yes, const QString &no)
{
    const QString cr = QStringLiteral("\r");
    return Dialogs::messageBox(question + cr + yes + cr + no, MsgStyle::YesNo | MsgStyle::Information,
                               StandardMessages::noticeTitle())
           == MsgResult::Yes;
}

void CorrectionController::XoaChayThanhLyDeSua()
{
    if (confirm(QStringLiteral(
                    "B¹n cã ch¾c ch¾n muèn xo¸ kÕt qu¶ ch¹y thanh lý cña c¸c lÇn thanh lý trªn kh«ng?"),
                QStringLiteral("Chän [Yes] §Ó xo¸"), QStringLiteral("Chän [No] Kh«ng xo¸."))) {
        walk(Action::Undo);
    }
}

void CorrectionController::XoaChayThanhLyDeSua_Lai()
{
    if (confirm(
            QStringLiteral("B¹n cã ch¾c ch¾n muèn xo¸ l¹i d÷ liÖu thanh lý cña c¸c lÇn thanh lý trªn kh«ng?"),
            QStringLiteral("Chän [Yes] §Ó xo¸"), QStringLiteral("Chän [No] Kh«ng xo¸."))) {
        walk(Action::UndoAgain);
    }
}

void CorrectionController::ChayLaiThanhLySua()
{
    if (confirm(QStringLiteral("B¹n cã ch¾c ch¾n muèn ch¹y l¹i c¸c lÇn thanh lý trªn kh«ng?"),
                QStringLiteral("Chän [Yes] §Ó ch¹y"), QStringLiteral("Chän [No] Kh«ng ch¹y."))) {
        walk(Action::Rerun);
    }
}

QList<Row> CorrectionController::rows() const
{
    QList<Row> list;
    if (!m_rsQTTL) {
        throw Error(-1, QString::fromLatin1(m_kind.className),
                    QStringLiteral("Kh«ng ®äc ®\u00adîc danh s¸ch"));
    }
    // The list as stored now: another workstation or an earlier walk may have changed it.
    m_rsQTTL->requery();
    for (m_rsQTTL->moveFirst(); !m_rsQTTL->eof(); m_rsQTTL->moveNext()) {
        list.append({m_rsQTTL->value(QStringLiteral("_DLanThanhLyID")).toInt(),
                     m_rsQTTL->value(QStringLiteral("LAN_TL")).toInt(),
                     {optionalInt(m_rsQTTL->value(QLatin1String(m_kind.stateColumn))),
                      optionalInt(m_rsQTTL->value(QLatin1String(m_kind.keptColumn))),
                      optionalInt(m_rsQTTL->value(QLatin1String(m_kind.flagColumn)))}});
    }
    return list;
}

void CorrectionController::walk(Action action)
{
    struct Walking
    {
        CorrectionController &c;
        explicit Walking(CorrectionController &c_)
            : c(c_)
        {
            c.m_walking = true;
            if (CorrectionWindow *w = c.form()) {
                w->cmdThucHien()->setEnabled(false);
            }
        }
        ~Walking() { c.m_walking = false; }
    };
    const char *member = action == Action::Undo        ? "XoaChayThanhLyDeSua"
                         : action == Action::UndoAgain ? "XoaChayThanhLyDeSua_Lai"
                                                       : "ChayLaiThanhLySua";
    try {
        const Walking walking(*this);
        SetMouseWait();
        m_message = action == Action::Rerun ? QStringLiteral("B¾t ®Çu ch¹y... (§îi trong vßng 5 - > 15 phót)")
                                            : QStringLiteral("B¾t ®Çu xo¸... (§îi trong vßng 5 - > 10 phót)");
        ShowMsg();
        CorrectionWalk::Steps steps;
        steps.batch
            = [this, action](const Row &row, const Visit &visit) { return batch(action, row, visit); };
        steps.store
            = [this](const Row &row, const Columns &columns) { return storeColumns(row.key, columns); };
        steps.stopped = [this](const Row &corrected, qint32 failed) { stopped(corrected, failed); };
        steps.show = [this](const CorrectionWalk::DossierView &view) { dossier().show(view); };
        const CorrectionWalk::Outcome outcome
            = CorrectionWalk::walk(action, rows(), Key_LanThanhLyIDSUA, steps);
        finish(action, outcome);
    } catch (...) {
        SetMouseDefault();
        ReportCurrentError(location("Sub", member));
        if (CorrectionWindow *w = form()) {
            w->cmdThucHien()->setEnabled(true);
        }
    }
}

void CorrectionController::current(const Row &row)
{
    m_key = row.key;
    m_number = row.number;
    m_state = row.columns.state.value_or(0);
    m_startDate = {};
    for (m_rsQTTL->moveFirst(); !m_rsQTTL->eof(); m_rsQTTL->moveNext()) {
        if (m_rsQTTL->value(QStringLiteral("_DLanThanhLyID")).toInt() == row.key) {
            m_startDate = m_rsQTTL->value(QStringLiteral("NGAY_BD_TL")).toDate();
            break;
        }
    }
}

bool CorrectionController::batch(Action action, const Row &row, const Visit &visit)
{
    current(row);
    if (!visit.work) {
        return storeColumns(row.key, visit.done);
    }
    const bool rerun = action == Action::Rerun;
    if (rerun && !prepareRun()) {
        return false;
    }
    const QString n = QString::number(LAN_TLSua);
    const QString done
        = rerun
              ? QStringLiteral("Ch¹y thanh lý thµnh c«ng (Ch¹y tù ®éng do söa lÇn thanh lý ®· ®ãng thø: ") + n
                    + QLatin1Char(')')
              : QStringLiteral("Xo¸ ch¹y thanh lý thµnh c«ng (Xo¸ tù ®éng do söa lÇn thanh lý ®· ®ãng thø: ")
                    + n + QLatin1Char(')');
    const QString logBefore = m_log;
    bool committed = false;
    {
        // The dossier's undo or run, its columns and its log stand or fall together.
        Transaction transaction(gConn());
        if (!transaction.isActive()) {
            throw gConn().lastError(QStringLiteral("Starting the correction of a settlement dossier"));
        }
        const bool worked = (rerun ? runWork() : undoWork(action == Action::UndoAgain))
                            && storeColumns(row.key, visit.done) && writeLog(row.key, done);
        committed = worked && transaction.commit();
        if (worked && !committed) {
            ReportError(
                gConn().lastError(QStringLiteral("Committing the correction of a settlement dossier")),
                location("Sub", rerun ? "ChayThanhLy" : "XoaChayThanhLy"));
        }
    }
    if (!committed) {
        if (m_log != logBefore && m_log.startsWith(QStringLiteral("Thùc hiÖn cã lçi:"))) {
            MsgShowTL(m_log); // a procedure that could not be called
        }
        if (rerun) {
            // Outside the rolled-back run, so the row keeps why it failed.
            writeLog(row.key, m_log);
        }
        QCoreApplication::processEvents();
        return false;
    }
    m_log = done;
    if (rerun) {
        ShowTT(kNoticeTitle,
               QStringLiteral("Ch¹y thanh lý thµnh c«ng cho lÇn thanh lý:") + QString::number(m_number));
    } else {
        ShowTT(kNoticeTitle,
               QStringLiteral("Xo¸ ch¹y thanh lý thµnh c«ng cho lÇn thanh lý:") + QString::number(m_number));
        MsgShowTL(m_log);
    }
    QCoreApplication::processEvents();
    return true;
}

bool CorrectionController::prepareRun()
{
    if (m_kind.engine == 2) {
        return true;
    }
    const PreRunDossier d{m_key, m_number, m_startDate};
    return KiemTraNgayTL(d) && KiemDinhMucTL(d);
}

bool CorrectionController::undoWork(bool again)
{
    const QString text = m_kind.engine == 2 ? E_XoaChay_TL_Sua(m_key)
                         : again            ? XoaChayThanhLy_Lai()
                                            : XoaChayThanhLy();
    return text.isEmpty();
}

QString CorrectionController::E_XoaChay_TL_Sua(qint32 batchKey)
{
    ThanhLyE::EngineMessages told;
    const QString text = ThanhLyE::E_XoaChay_TL(batchKey, {}, &told, kCorrectionScope);
    if (!text.isEmpty()) {
        SetMouseDefault();
        ShowTT(kErrorTitle, text);
    }
    return text;
}

QString CorrectionController::E_Chay_TL_Sua(qint32 batchKey)
{
    if (!KiemTraDonGiaTT(batchKey)) {
        return QStringLiteral("KiemTraDonGiaTT");
    }
    ThanhLyE::EngineMessages told;
    const QString text = ThanhLyE::E_Chay_TL(batchKey, {}, &told, kCorrectionScope);
    if (!text.isEmpty()) {
        SetMouseDefault();
        EngineNotices::show(told);
    }
    return text;
}

QString CorrectionController::XoaChayThanhLy()
{
    return m_kind.engine == 2 ? E_XoaChay_TL_Sua(m_key) : undoFirstEngine(false);
}

QString CorrectionController::XoaChayThanhLy_Lai()
{
    return m_kind.engine == 2 ? E_XoaChay_TL_Sua(m_key) : undoFirstEngine(true);
}

QString CorrectionController::undoFirstEngine(bool again)
{
    // The failure has been shown or reported where it happened; the text only tells the walk.
    const QString failed = QStringLiteral("XoaChayThanhLy");
    if (!again && m_state == 0) {
        return {}; // never run: nothing to undo
    }
    if (m_state == SettlementState::kClosed) {
        // Reopening a closed dossier is what a correction is for: its deletion takes it as run,
        // in the dossier's transaction, and the walk keeps the closed state to give back.
        if (!gConn().execute(QStringLiteral("UPDATE DLANTHANHLY SET TRANG_THAI = ? WHERE _DLanThanhLyID = ?"),
                             {SettlementState::kRun, m_key})) {
            ReportError(gConn().lastError(QStringLiteral("Reopening a closed settlement dossier")),
                        location("Sub", "XoaChayThanhLy"));
            return failed;
        }
    }
    bool callFailed = false;
    const QString text
        = DossierRuns::callChainProcedure(*this, again ? u"XoaChayThanhLy_Lai" : u"XoaChayThanhLy",
                                          QStringLiteral("TL_XoaThanhLy"), &callFailed);
    if (!text.isEmpty()) {
        SetMouseDefault();
        ShowTT(kErrorTitle, text);
        return failed;
    }
    if (!DossierRuns::UpdateThanhLyTK(*this, 0)) {
        return failed;
    }
    const QString plans = ThanhLyE::E_Xoa_Bao_CaoTL(m_key);
    if (!plans.isEmpty()) {
        ShowTT(kErrorTitle, plans);
        return failed;
    }
    return {};
}

bool CorrectionController::runWork()
{
    return (m_kind.engine == 2 ? E_Chay_TL_Sua(m_key) : ChayThanhLy()).isEmpty();
}

QString CorrectionController::ChayThanhLy()
{
    const bool ran = DossierRuns::UpdateThanhLyTK(*this, 1) && DossierRuns::KiemTraThanhLy(*this)
                     && DossierRuns::KhoiTaoThanhLy(*this) && DossierRuns::ThanhLy(*this, {u"GoiSPThucHien"});
    return ran ? QString() : QStringLiteral("ChayThanhLy");
}

void CorrectionController::MsgShowTL(const QString &text)
{
    dossier().showLog(text);
}

void CorrectionController::ErrShowTL(const QString &text)
{
    m_log = QStringLiteral("Thùc hiÖn cã lçi:") + text;
    MsgShowTL(m_log);
}

bool CorrectionController::storeColumns(qint32 key, const Columns &columns)
{
    const QString sql
        = QStringLiteral("UPDATE DLANTHANHLY SET %1 = ?, %2 = ?, %3 = ? WHERE _DLanThanhLyID = ?")
              .arg(QLatin1String(m_kind.stateColumn), QLatin1String(m_kind.keptColumn),
                   QLatin1String(m_kind.flagColumn));
    int affected = 0;
    if (!gConn().execute(sql, {nullable(columns.state), nullable(columns.kept), nullable(columns.flag), key},
                         &affected)) {
        ReportError(gConn().lastError(QStringLiteral("Storing the correction state of a settlement dossier")),
                    location("Sub", "storeColumns"));
        return false;
    }
    if (affected != 1) {
        // The row went away under the walk.
        ShowTT(kErrorTitle, QStringLiteral("LÇn thanh lý nµy kh«ng cã"));
        return false;
    }
    return true;
}

bool CorrectionController::writeLog(qint32 key, const QString &text)
{
    const QString sql = QStringLiteral("UPDATE DLANTHANHLY SET %1 = ? WHERE _DLanThanhLyID = ?")
                            .arg(QLatin1String(m_kind.logColumn));
    if (!gConn().execute(sql, {text, key})) {
        ReportError(gConn().lastError(QStringLiteral("Writing the correction log of a settlement dossier")),
                    location("Sub", "MsgLogTL"));
        return false;
    }
    return true;
}

void CorrectionController::stopped(const Row &corrected, qint32 failedNumber)
{
    const QString m = QString::number(failedNumber);
    m_log = QStringLiteral(" Khi ch¹y l¹i lÇn thanh lý söa ®· cã lçi xÈy ra ë lÇn thanh lý thø: ") + m
            + kNewLine + QStringLiteral(" H·y söa l¹i c¸c b¶ng kª cña lÇn thanh lý thø: ") + m
            + QStringLiteral(" Sau ®ã quay l¹i lÇn thanh lý söa ®Ó tiÕp tôc ch¹y l¹i.") + QStringLiteral(": ")
            + m_log;
    {
        // The flag and both logs go together.
        Transaction transaction(gConn());
        if (transaction.isActive() && storeColumns(corrected.key, corrected.columns) && MsgLogTL()
            && writeLog(corrected.key, m_log)) {
            transaction.commit();
        }
    }
    m_message += m_log;
    ShowMsg();
    ErrShowTL(m_log);
}

void CorrectionController::finish(Action action, const CorrectionWalk::Outcome &outcome)
{
    const bool rerun = action == Action::Rerun;
    if (!rerun) {
        m_message += kNewLine + QStringLiteral("§· xo¸ xong ...");
        ShowMsg();
    } else if (outcome.stoppedAt == 0) {
        m_message += kNewLine + kDone;
        ShowMsg();
        m_log = QStringLiteral("Thùc hiÖn thµnh c«ng (Hoµn thµnh viÖc söa lÇn thanh lý ®· ®ãng)");
        MsgShowTL(m_log);
        MsgLogSua();
    }
    LoadLTL();
    SetMouseDefault();
    if (rerun && outcome.stoppedAt != 0) {
        StandardMessages::notice(QStringLiteral("Thùc hiÖn cã lçi"));
    } else {
        StandardMessages::notice(kDone);
    }
}
