#include "DossierRuns.h"

#include "DossierCommands.h"
#include "EngineNotices.h"
#include "PreRunChecks.h"
#include "settlement/engine/EngineRun.h"
#include "settlement/schedules/SettlementState.h"
#include "settlement/schedules/ThanhLyPro.h"

#include "common/ConnectionPro.h"
#include "common/ErrorReport.h"
#include "common/Global.h"
#include "common/TablePro.h"
#include "common/TableWait.h"
#include "common/WorkProgress.h"
#include "common/core/GlobalState.h"
#include "platform/core/Error.h"
#include "platform/core/FreedMemory.h"
#include "platform/data/Command.h"
#include "platform/data/Connection.h"
#include "platform/data/LockWait.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/FormBase.h"
#include "platform/forms/StandardMessages.h"
#include "platform/forms/WindowCatalog.h"

#include <QDateTime>
#include <QHash>
#include <QScopeGuard>
#include <QTime>

#include <functional>
#include <memory>
#include <optional>

namespace DossierRuns {

namespace {

const QString kChanged
    = QStringLiteral("LÇn thanh lý nµy ®· bÞ thay ®æi bëi ng\u00adêi kh¸c b¹n kh«ng thÓ thùc hiÖn");
const QString kDeleteRunFirst = QStringLiteral("Ph¶i xo¸ kÕt qu¶ ch¹y thanh lý tr\u00adíc");
const QString kNotAvailable = QStringLiteral("Chøc n¨ng nµy ch\u00ada cã trong phiªn b¶n nµy");
const QString kRunDone = QStringLiteral("Ch¹y thanh lý thµnh c«ng");
const QString kRunDeleted = QStringLiteral("Xo¸ ch¹y thanh lý thµnh c«ng");
const QString kFinished = QStringLiteral("KÕt thóc");
const QString kNewLine = QStringLiteral("\r\n");

QString enterprise()
{
    return Global::state().Key_MADNCurr.trimmed();
}

QString office()
{
    return Global::state().MaHQ.trimmed();
}

QString location(QStringView kind, QStringView operation)
{
    return ErrorLocation(u"Class:clsThanhLyForm", kind, operation);
}

void notice(const QString &text)
{
    StandardMessages::notice(text);
}

// The first engine's bar only grows while an operation goes; the window-state rules and ErrShowTL
// set it. The host cannot be asked for it, so each operation starts from what its state's rule
// leaves (0 before a run, 100 after one) and keeps the value here while it goes.
QHash<const DossierRunHost *, int> &progressOf()
{
    static QHash<const DossierRunHost *, int> values;
    return values;
}

class ProgressScope
{
public:
    ProgressScope(const DossierRunHost &host, int start)
        : m_host(&host)
    {
        progressOf().insert(m_host, start);
    }
    ~ProgressScope() { progressOf().remove(m_host); }
    ProgressScope(const ProgressScope &) = delete;
    ProgressScope &operator=(const ProgressScope &) = delete;

private:
    const DossierRunHost *m_host;
};

// The window of the first engine's run in hand: its stop is taken between two procedures.
WorkProgress *&runWindow()
{
    static WorkProgress *window = nullptr;
    return window;
}

void setProgress(DossierRunHost &host, int percent)
{
    if (progressOf().contains(&host)) {
        progressOf().insert(&host, percent);
    }
    host.setProgress(percent);
}

// The optimistic guard: the stored state must still be the one the window loaded.
bool unchanged(qint32 stored, qint32 loaded)
{
    if (stored == SettlementState::kUnreadable) {
        return false; // reported already
    }
    if (stored != loaded) {
        SetMouseDefault();
        notice(kChanged);
        return false;
    }
    return true;
}

bool unchangedV1(const DossierRunHost &host)
{
    return unchanged(GetTrangThaiTL(host.dossierKey()), host.loadedState());
}

// The second engine's state, whatever TL_VERSION holds: a dossier it has not run yet has none.
bool unchangedV2(const DossierRunHost &host)
{
    return unchanged(GetTrangThaiTLV2(host.dossierKey()), host.loadedState());
}

PreRunDossier preRunDossier(const DossierRunHost &host)
{
    return {host.dossierKey(), host.dossierNumber(), host.startDateShown()};
}

bool writeRunMessage(const DossierRunHost &host)
{
    return ExecuteSQL(QStringLiteral("UPDATE DLANTHANHLY SET _ErrLog = ? WHERE _DLanThanhLyID = ?"),
                      {host.runMessage(), host.dossierKey()});
}

bool setStoredState(const DossierRunHost &host, qint32 state)
{
    if (state == SettlementState::kEntering) {
        return ExecuteSQL(QStringLiteral("UPDATE DLANTHANHLY SET TRANG_THAI = 0, _IsRemoveTKSDN = 0 "
                                         "WHERE _DLanThanhLyID = ?"),
                          {host.dossierKey()});
    }
    return ExecuteSQL(QStringLiteral("UPDATE DLANTHANHLY SET TRANG_THAI = ? WHERE _DLanThanhLyID = ?"),
                      {state, host.dossierKey()});
}

// Copies the letters into the back-up (mode 1) or back (mode 0) on the dossier's BK01 imports and
// BK02 exports; false at the first failed statement (reported).
bool copyLetters(const DossierRunHost &host, qint16 mode)
{
    if (mode != 0 && mode != 1) {
        return false;
    }
    const QString assignment = mode == 1 ? QStringLiteral("_THANH_LY_BackUp = THANH_LY")
                                         : QStringLiteral("THANH_LY = _THANH_LY_BackUp");
    for (const auto &[kind, schedule] : {std::pair{"N", "DDSTKNFIFO"}, std::pair{"X", "DDSTKXFIFO"}}) {
        const QString sql
            = QStringLiteral("UPDATE DTOKHAIMD SET ") + assignment
              + QStringLiteral(" WHERE MA_HQ = ? AND MA_DV = ? AND _XorN = ? AND _DToKhaiMDID IN "
                               "(SELECT _DToKhaiMDID FROM ")
              + QLatin1String(schedule) + QStringLiteral(" WHERE _DLanThanhLyID = ?)");
        if (!ExecuteSQL(sql, {office(), enterprise(), QLatin1String(kind), host.dossierKey()})) {
            return false;
        }
    }
    return true;
}

// The procedures of the first engine, in calling order, with the stage that calls them.
enum class Stage { Check, Initialise, Settle };
enum class When { Always, SmallNorms, NormalNorms, WithTax, WithNegatives };
// Which of GoiSPKiemTra, GoiSPKhoiTao, GoiSPThanhLy and GoiSPCapNhatTT calls the procedure.
enum class Via { KiemTra, KhoiTao, ThanhLy, CapNhatTT };
struct ChainStep
{
    Stage stage;
    const char *name;
    Via via;
    When when = When::Always;
};

// clang-format off
const ChainStep kChain[] = {
    {Stage::Check, "TL_KiemTra_DKCAN", Via::KiemTra},
    {Stage::Check, "TL_KiemTra_CHUNGTU", Via::KiemTra},
    {Stage::Check, "TL_KiemTra_DSTKN", Via::KiemTra},
    {Stage::Check, "TL_KiemTra_DSTKX", Via::KiemTra},
    {Stage::Check, "TL_KiemTra_KhaiDSTKNX", Via::KiemTra},
    {Stage::Check, "TL_KiemTra_KhaiDSTKTX", Via::KiemTra},
    {Stage::Check, "TL_KiemTra_KhaiDSTKNKD", Via::KiemTra},
    {Stage::Check, "TL_KiemTra_DSNPL", Via::KiemTra},
    {Stage::Check, "TL_KiemTra_DSSP", Via::KiemTra},
    {Stage::Check, "TL_KiemTra_NPLNKD_LOGIC", Via::KiemTra},
    {Stage::Check, "TL_KiemTra_NPLNKD_NGAYXN", Via::KiemTra},
    {Stage::Check, "TL_KiemTra_NPLTX_NGAYXN", Via::KiemTra},
    {Stage::Check, "TL_KiemTra_NPLXGC_NGAYXN", Via::KiemTra},
    {Stage::Check, "TL_KiemTra_NPLXH_NGAYHN", Via::KiemTra},
    {Stage::Initialise, "TL_KhoiTao_NPLNHAP", Via::KhoiTao},
    {Stage::Initialise, "TL_KhoiTao_NPLNHAP_TL", Via::KhoiTao},
    {Stage::Initialise, "TL_KhoiTao_NPLXUAT", Via::KhoiTao, When::NormalNorms},
    {Stage::Initialise, "TL_KhoiTao_NPLXUAT_SONHO", Via::KhoiTao, When::SmallNorms},
    {Stage::Initialise, "TL_KhoiTao_NPLXUAT_TL", Via::KhoiTao},
    {Stage::Initialise, "TL_KhoiTao_NPLTXUAT", Via::KhoiTao},
    {Stage::Initialise, "TL_KhoiTao_NPLTXUAT_TL", Via::KhoiTao},
    {Stage::Initialise, "TL_KhoiTao_CHITIETNT", Via::KhoiTao},
    {Stage::Initialise, "TL_CapNhat_TRANGTHAI", Via::CapNhatTT},
    {Stage::Settle, "TL_KiemTra_NPLNKD", Via::KiemTra},
    {Stage::Settle, "TL_KiemTra_NPLCTL", Via::KiemTra},
    {Stage::Settle, "TL_KiemTra_NPLXH", Via::KiemTra},
    {Stage::Settle, "TL_KiemTra_NPLTX", Via::KiemTra},
    {Stage::Settle, "TL_KiemTra_NPLTX_TKTX", Via::KiemTra},
    {Stage::Settle, "TL_KiemTra_NPLNT", Via::KiemTra},
    {Stage::Settle, "TL_KiemTra_NPLXGC", Via::KiemTra},
    {Stage::Settle, "TL_KiemTra_NPLTH", Via::KiemTra},
    {Stage::Settle, "TL_ThucHien_TLNPLXH", Via::ThanhLy},
    {Stage::Settle, "TL_ThucHien_TLNPLTX", Via::ThanhLy},
    {Stage::Settle, "TL_ThucHien_TLNPLNT", Via::ThanhLy},
    {Stage::Settle, "TL_ThucHien_TLNPLSD", Via::ThanhLy},
    {Stage::Settle, "TL_ThucHien_TLNPLTH", Via::ThanhLy},
    {Stage::Settle, "TL_ThucHien_TLNPLXH_TH", Via::ThanhLy},
    {Stage::Settle, "TL_ThucHien_TLNPLXH_PH", Via::ThanhLy},
    {Stage::Settle, "TL_ThucHien_TLNPLTX_TH", Via::ThanhLy, When::WithTax},
    {Stage::Settle, "TL_ThucHien_TLNPLTX_PH", Via::ThanhLy},
    {Stage::Settle, "TL_ThucHien_TLNPLNT_TH", Via::ThanhLy},
    {Stage::Settle, "TL_ThucHien_TLNPLNT_PH", Via::ThanhLy},
    {Stage::Settle, "TL_ThucHien_TLNPLSD_TH", Via::ThanhLy, When::WithTax},
    {Stage::Settle, "TL_ThucHien_TLNPLSD_PH", Via::ThanhLy},
    {Stage::Settle, "TL_ThucHien_TLNPLTH_TH", Via::ThanhLy},
    {Stage::Settle, "TL_ThucHien_TLNPLSD_NPLAM", Via::ThanhLy, When::WithNegatives},
    {Stage::Settle, "TL_CapNhat_TOKHAIMD", Via::ThanhLy},
};
// clang-format on

// The run options are read when the step is reached.
bool applies(const DossierRunHost &host, When when)
{
    switch (when) {
    case When::Always:
        return true;
    case When::SmallNorms:
        return host.smallNorms();
    case When::NormalNorms:
        return !host.smallNorms();
    case When::WithTax:
        return !host.exportProcessingNoTax();
    case When::WithNegatives:
        return !host.skipNegativeMaterials();
    }
    return false;
}

bool missingProcedure(long number)
{
    return number == ErrorNumber::ProcedureNotFound || number == ErrorNumber::NotImplemented;
}

// One procedure of the chain (GoiSPKiemTra, GoiSPKhoiTao, GoiSPThanhLy, GoiSPCapNhatTT): its error
// text, empty on success. A call that fails answers the composed text, shown by ErrShowTL; a
// procedure this installation does not have is one clear message, the rest also an error report.
QString callProcedure(DossierRunHost &host, QStringView operation, const QString &caption,
                      const QString &name, std::optional<qint16> delta, bool *callFailed)
{
    if (!caption.isEmpty()) {
        ShowTT(host, caption, name);
    }
    *callFailed = false;
    try {
        const std::unique_ptr<Command> command = CreateCommand(name, true);
        command->setValue(QStringLiteral("@MADV"), enterprise());
        command->setValue(QStringLiteral("@MAHQ"), office());
        command->setValue(QStringLiteral("@LANTL"), host.dossierNumber());
        if (delta) {
            command->setValue(QStringLiteral("@DELTA"), *delta);
        }
        command->setCommandTimeout(60000);
        command->execute();
        return command->value(QStringLiteral("@ERRORSTRING")).toString();
    } catch (...) {
        long number = 0;
        QString description;
        std::optional<Error> raised;
        try {
            throw;
        } catch (const Error &error) {
            raised = error;
            number = error.number();
            description = error.description();
        } catch (const std::exception &error) {
            description = QString::fromLocal8Bit(error.what());
        } catch (...) {
            description = QStringLiteral("Unknown error");
        }
        const bool missing = missingProcedure(number);
        const QString shown
            = missing ? QStringLiteral("thñ tôc ch\u00ada cã trong phiªn b¶n nµy") : description;
        const QString text = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))
                             + QLatin1Char(':') + office() + QLatin1Char('/') + enterprise()
                             + QLatin1Char('/') + QString::number(host.dossierNumber()) + QLatin1Char('/')
                             + name + QLatin1Char(':') + shown;
        ErrShowTL(host, text);
        if (missing) {
            BuildErrorLog(QStringLiteral("clsThanhLyForm"), operation.toString(), &gConn(),
                          name + QStringLiteral(": ") + description);
        } else if (raised) {
            ReportError(*raised, location(u"Function", operation));
        } else {
            ReportError(QString::number(number), location(u"Function", operation), description);
        }
        *callFailed = true;
        return text;
    }
}

QString GoiSPKiemTra(DossierRunHost &host, const QString &name, bool *callFailed)
{
    return callProcedure(host, u"GoiSPKiemTra", QStringLiteral("KiÓm tra"), name, std::nullopt, callFailed);
}

QString GoiSPKhoiTao(DossierRunHost &host, const QString &name, bool *callFailed)
{
    return callProcedure(host, u"GoiSPKhoiTao", QStringLiteral("Khëi t¹o"), name, std::nullopt, callFailed);
}

QString GoiSPThanhLy(DossierRunHost &host, const QString &name, bool *callFailed, const ChainOptions &options)
{
    return callProcedure(host, QStringView(options.settleCaller), QStringLiteral("Thanh lý"), name,
                         std::nullopt, callFailed);
}

QString GoiSPCapNhatTT(DossierRunHost &host, qint16 delta, const QString &name, bool *callFailed)
{
    return callProcedure(host, u"GoiSPCapNhatTT", QString(), name, delta, callFailed);
}

QString callStep(DossierRunHost &host, const ChainStep &step, bool *callFailed, const ChainOptions &options)
{
    const QString name = QLatin1String(step.name);
    switch (step.via) {
    case Via::KiemTra:
        return GoiSPKiemTra(host, name, callFailed);
    case Via::KhoiTao:
        return GoiSPKhoiTao(host, name, callFailed);
    case Via::ThanhLy:
        return GoiSPThanhLy(host, name, callFailed, options);
    case Via::CapNhatTT:
        return GoiSPCapNhatTT(host, 1, name, callFailed);
    }
    return {};
}

// Runs the steps of one stage in order; false at the first error text, which the user is shown
// and the run message keeps.
bool runStage(DossierRunHost &host, Stage stage, const ChainOptions &options = {})
{
    for (const ChainStep &step : kChain) {
        if (step.stage != stage || !applies(host, step.when)) {
            continue;
        }
        if (runWindow() && !runWindow()->going()) {
            return false; // the clerk's stop: the run's caller tells it
        }
        bool callFailed = false;
        const QString error = callStep(host, step, &callFailed, options);
        if (!error.isEmpty()) {
            if (!callFailed) {
                // Else the row would keep whatever the window held last.
                host.setRunMessage(error);
            }
            SetMouseDefault();
            notice(error);
            return false;
        }
    }
    return true;
}

QString timeNow()
{
    return QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
}

// The run's writes, from the back-up of the letters to the state, in the caller's transaction.
bool runChain(DossierRunHost &host)
{
    if (!copyLetters(host, 1)) {
        return false;
    }
    host.setRunInfo(QStringLiteral("B¾t ®Çu ch¹y:") + timeNow());
    if (!KiemTraThanhLy(host) || !KhoiTaoThanhLy(host) || !ThanhLy(host)) {
        return false;
    }
    host.setRunInfo(host.runInfo() + kNewLine + QStringLiteral("Hoµn thµnh ch¹y:") + timeNow());
    ShowTT(host, kFinished, kRunDone);
    host.setRunMessage(kRunDone);
    return writeRunMessage(host) && setStoredState(host, SettlementState::kRun);
}

// Correction flags of any dossier of the enterprise and office: the first such dossier's number,
// or 0; -1 after a reported failure.
qint32 flaggedDossier(const QString &column, const QList<int> &flags)
{
    QStringList marks;
    QVariantList params{office(), enterprise()};
    for (const int flag : flags) {
        marks << QStringLiteral("?");
        params << flag;
    }
    const RecordsetPtr rs
        = OpenRs(QStringLiteral("SELECT LAN_TL FROM DLANTHANHLY WHERE MA_HQ = ? AND MA_DV = ? AND ") + column
                     + QStringLiteral(" IN (") + marks.join(QStringLiteral(", "))
                     + QStringLiteral(") ORDER BY LAN_TL"),
                 params);
    if (!rs) {
        return -1;
    }
    return rs->eof() ? 0 : rs->value(0).toInt();
}

// Steps 2 to 5 of an edit entry: no correction under way or failed, the back-up warning, then the
// correction window in edit mode.
void startEdit(DossierRunHost &host, const QString &flagColumn, const char *window)
{
    const qint32 editing = flaggedDossier(flagColumn, {1});
    if (editing < 0) {
        return;
    }
    if (editing > 0) {
        notice(QStringLiteral("§ang söa lÇn thanh lý:") + QString::number(editing)
               + QStringLiteral(" kh«ng thÓ söa tiÕp"));
        return;
    }
    const qint32 failed = flaggedDossier(flagColumn, {2, 3});
    if (failed < 0) {
        return;
    }
    if (failed > 0) {
        notice(QStringLiteral("§ang cã lÇn thanh lý:") + QString::number(failed)
               + QStringLiteral(" bÞ lçi khi söa, b¹n kh«ng thÓ söa tiÕp"));
        return;
    }
    Dialogs::messageBox(QStringLiteral("Tr\u00adíc khi ch¹y chøc n¨ng nµy nªn sao l\u00adu l¹i CSDL"),
                        MsgStyle::OkOnly | MsgStyle::Exclamation, QStringLiteral("Chó ý"));
    openByName(window, {{"Key_LanThanhLyIDSUA", host.dossierKey()},
                        {"LAN_TLSua", host.dossierNumber()},
                        {"Key_CorX", QStringLiteral("X")}});
}

void startRerun(DossierRunHost &host, const char *window)
{
    openByName(window, {{"Key_LanThanhLyIDSUA", host.dossierKey()},
                        {"LAN_TLSua", host.dossierNumber()},
                        {"Key_CorX", QStringLiteral("C")}});
}

} // namespace

bool openByName(const char *name, const QList<std::pair<const char *, QVariant>> &keys)
{
    QWidget *window = WindowCatalog::create(QLatin1String(name));
    if (!window) {
        SetMouseDefault();
        notice(kNotAvailable);
        return false;
    }
    for (const auto &[key, value] : keys) {
        window->setProperty(key, value);
    }
    if (auto *form = qobject_cast<FormBase *>(window)) {
        form->showModal();
    } else {
        Dialogs::showModal(window);
    }
    return true;
}

const QStringList &runTables()
{
    static const QStringList tables{
        QStringLiteral("DLANTHANHLY"), QStringLiteral("DTOKHAIMD"),   QStringLiteral("DHANGMDDC"),
        QStringLiteral("DHANGMDKH"),   QStringLiteral("DHANGMDTH"),   QStringLiteral("ENPLNHAP"),
        QStringLiteral("ENPLNHAP_TL"), QStringLiteral("ENPLXUAT_TL"),
    };
    return tables;
}

const QStringList &deletionTables()
{
    static const QStringList tables{QStringLiteral("DLANTHANHLY"), QStringLiteral("DTOKHAIMD"),
                                    QStringLiteral("ENPLNHAP"), QStringLiteral("ENPLNHAP_TL"),
                                    QStringLiteral("EINBC_TL_NPL")};
    return tables;
}

const QString &stoppedText()
{
    static const QString text = QStringLiteral("§· dõng, ch\u00ada ghi g×.");
    return text;
}

bool ChayThanhLy(DossierRunHost &host)
{
    // A year's run frees most of what it took: the reports printed next need none of it.
    const auto givenBack = qScopeGuard([] { FreedMemory::giveBack(); });
    try {
        if (!unchangedV1(host) || !PreRunChecks::allowRun(preRunDossier(host))) {
            return false;
        }
        SetMouseWait();
        if (!TableWait::waitForTables(gConn(), runTables())) {
            SetMouseDefault();
            host.setRunStateText(stoppedText());
            return false;
        }
        const LockWatch watch(gConn());
        // The engine reads one price per line; a failed alignment stops the run.
        if (!KiemTraDonGiaTT(host.dossierKey())) {
            SetMouseDefault();
            return false;
        }
        ProgressScope progress(host, 0);
        WorkProgress window(QStringLiteral("\u00a7ang ch\u00b9y thanh l\u00fd..."),
                            QStringLiteral("dlgSettlementRun"));
        bool committed = false;
        {
            Transaction transaction(gConn());
            if (!transaction.isActive()) {
                throw gConn().lastError(QStringLiteral("Starting the settlement run"));
            }
            bool ran = false;
            {
                runWindow() = &window;
                const auto done = qScopeGuard([] { runWindow() = nullptr; });
                // Painted while a procedure runs; a procedure is never cut off half way.
                const AskedStatements asked(gConn(), [&window] {
                    window.going();
                    return true;
                });
                ran = runChain(host);
            }
            if (ran) {
                committed = transaction.commit();
                if (!committed) {
                    ReportError(gConn().lastError(QStringLiteral("Committing the settlement run")),
                                location(u"Function", u"ChayThanhLy"));
                }
            }
        }
        SetMouseDefault();
        window.finish();
        if (!committed && window.stopped()) {
            // Rolled back whole, the row's message as well.
            host.setRunStateText(stoppedText());
            notice(ThanhLyE::runStopped());
            return false;
        }
        if (!committed) {
            if (host.runMessage() == kRunDone) {
                // The chain went through but its results could not be kept.
                host.setRunMessage(
                    QStringLiteral("Thùc hiÖn cã lçi:kh«ng ghi ®\u00adîc kÕt qu¶ ch¹y thanh lý"));
                host.setRunStateText(host.runMessage());
            }
            // Outside the rolled-back run, so the row keeps why it failed.
            writeRunMessage(host);
            return false;
        }
        host.setLoadedState(SettlementState::kRun);
        host.applyState();
        return true;
    } catch (...) {
        ReportCurrentError(location(u"Function", u"ChayThanhLy"));
        return false;
    }
}

bool KiemTraThanhLy(DossierRunHost &host)
{
    return runStage(host, Stage::Check);
}

bool KhoiTaoThanhLy(DossierRunHost &host)
{
    // Later procedures get the number as stored.
    const qint32 stored = GetLanTLByID(host.dossierKey());
    if (stored == 0) {
        return false; // reported
    }
    host.setDossierNumber(stored);
    return runStage(host, Stage::Initialise);
}

bool ThanhLy(DossierRunHost &host, const ChainOptions &options)
{
    SetMouseWait();
    return runStage(host, Stage::Settle, options);
}

bool UpdateThanhLyTK(DossierRunHost &host, qint16 mode)
{
    bool done = false;
    guarded(location(u"Sub", u"UpdateThanhLyTK"), [&] { done = copyLetters(host, mode); });
    return done;
}

QString callChainProcedure(DossierRunHost &host, QStringView operation, const QString &name, bool *callFailed)
{
    return callProcedure(host, operation, QString(), name, std::nullopt, callFailed);
}

void ShowTT(DossierRunHost &host, const QString &caption, const QString &detail)
{
    host.setRunStateText(caption + QLatin1Char(':') + detail);
    const int now = progressOf().value(&host, 0);
    if (now < 98) {
        setProgress(host, now + 2);
    }
}

void XoaChayThanhLy(DossierRunHost &host)
{
    guarded(location(u"Sub", u"XoaChayThanhLy"), [&] {
        if (!unchangedV1(host)
            || !StandardMessages::confirmDelete(
                QStringLiteral("B¹n cã ch¾c ch¾n muèn xo¸ kÕt qu¶ ch¹y thanh lý nµy kh«ng?"))) {
            return;
        }
        SetMouseWait();
        if (!TableWait::waitForTables(gConn(), deletionTables())) {
            SetMouseDefault();
            host.setRunStateText(stoppedText());
            return;
        }
        const LockWatch watch(gConn());
        ProgressScope progress(host, 100);
        bool done = false;
        {
            // The results, the letters, the print plans and the state go together.
            Transaction transaction(gConn());
            if (!transaction.isActive()) {
                throw gConn().lastError(QStringLiteral("Starting the deletion of the run"));
            }
            bool callFailed = false;
            const QString error = callProcedure(host, u"XoaChayThanhLy", QString(),
                                                QStringLiteral("TL_XoaThanhLy"), std::nullopt, &callFailed);
            if (!error.isEmpty()) {
                SetMouseDefault();
                ShowTT(host, QStringLiteral("Lçi:"), error);
                return;
            }
            const QString previous = host.runMessage();
            host.setRunMessage(kRunDeleted);
            if (copyLetters(host, 0)) {
                // The plans' step only logs its failure: the user is told here.
                const QString plans = ThanhLyE::E_Xoa_Bao_CaoTL(host.dossierKey());
                if (!plans.isEmpty()) {
                    SetMouseDefault();
                    notice(plans);
                } else {
                    done = writeRunMessage(host) && setStoredState(host, SettlementState::kEntering);
                }
            }
            if (done && !transaction.commit()) {
                done = false;
                ReportError(gConn().lastError(QStringLiteral("Committing the deletion of the run")),
                            location(u"Sub", u"XoaChayThanhLy"));
            }
            if (!done) {
                host.setRunMessage(previous);
            }
        }
        SetMouseDefault();
        if (!done) {
            return;
        }
        ShowTT(host, kFinished, kRunDeleted);
        host.setLoadedState(SettlementState::kEntering);
        host.applyState();
    });
}

void XoaChayThanhLyV2(DossierRunHost &host)
{
    guarded(location(u"Sub", u"XoaChayThanhLyV2"), [&] {
        if (!unchangedV2(host) || !TableWait::waitForTables(gConn(), deletionTables())) {
            SetMouseDefault();
            return;
        }
        const LockWatch watch(gConn());
        ThanhLyE::EngineMessages told;
        const QString answer = ThanhLyE::E_XoaChay_TL(
            DossierCommands::currentDossier(host.dossierNumber(), host.dossierKey()),
            [&host](int percent) { host.setProgress(percent); }, &told);
        EngineNotices::show(told);
        SetMouseDefault();
        if (answer.isEmpty()) {
            host.setLoadedState(SettlementState::kEntering);
            host.applyState();
        }
    });
}

bool XoaThanhLy(DossierRunHost &host)
{
    try {
        if (host.loadedState() > 0) {
            notice(kDeleteRunFirst);
            return false;
        }
        if (!unchangedV1(host)
            || !StandardMessages::confirmDelete(
                QStringLiteral("B¹n cã ch¾c ch¾n muèn xo¸ lÇn thanh lý nµy kh«ng?"))) {
            return false;
        }
        SetMouseWait();
        ProgressScope progress(host, 0);
        bool callFailed = false;
        const QString error = callProcedure(host, u"XoaThanhLy", QString(), QStringLiteral("TL_HuyThanhLy"),
                                            std::nullopt, &callFailed);
        if (!error.isEmpty()) {
            ShowTT(host, QStringLiteral("Lçi"), error);
            SetMouseDefault();
            return false;
        }
        // Its run was deleted before, with the letters: nothing left to restore.
        ShowTT(host, kFinished, QStringLiteral("Huû thanh lý thµnh c«ng"));
        host.setLoadedState(SettlementState::kEntering);
        SetMouseDefault();
        return true;
    } catch (...) {
        ReportCurrentError(location(u"Sub", u"XoaThanhLy"));
        return false;
    }
}

void ChayThanhLyV2(DossierRunHost &host)
{
    guarded(location(u"Sub", u"ChayThanhLyV2"), [&] {
        SetMouseWait();
        if (!unchangedV2(host)) {
            SetMouseDefault();
            return;
        }
        // The checks read the whole year before the run begins: the run's window is up while
        // they read. A stop there is kept until they are through, so no check fails half way.
        auto checking = std::make_unique<WorkProgress>(QStringLiteral("\u00a7ang ch\u00b9y thanh l\u00fd..."),
                                                       QStringLiteral("dlgSettlementChecks"));
        const auto checked = [&checking](const std::function<bool()> &check) {
            checking->going();
            const AskedStatements asked(gConn(), [&checking] {
                checking->going();
                return true;
            });
            return check();
        };
        if (!checked([&host] { return PreRunChecks::allowRun(preRunDossier(host)); })) {
            SetMouseDefault();
            return;
        }
        SetMouseWait();
        if (!TableWait::waitForTables(gConn(), runTables())) {
            SetMouseDefault();
            return;
        }
        const LockWatch watch(gConn());
        if (!checked([&host] { return KiemTraDonGiaTT(host.dossierKey()); })) {
            SetMouseDefault();
            return;
        }
        checking->finish();
        if (checking->stopped()) {
            SetMouseDefault();
            notice(ThanhLyE::runStopped());
            return;
        }
        checking.reset();
        ThanhLyE::EngineMessages told;
        // A year's run takes a while: its window has a stop, and a stopped run writes nothing.
        WorkProgress progress(QStringLiteral("\u00a7ang ch\u00b9y thanh l\u00fd..."),
                              QStringLiteral("dlgSettlementRun"));
        ThanhLyE::RunScope scope;
        scope.going = [&progress] { return progress.going(); };
        const QString answer = ThanhLyE::E_Chay_TL(
            DossierCommands::currentDossier(host.dossierNumber(), host.dossierKey()),
            [&host](int percent) { host.setProgress(percent); }, &told, scope);
        progress.finish();
        if (!answer.isEmpty() && progress.stopped()) {
            // Nothing of the stopped run was kept, so its bar shows none of it.
            host.setProgress(0);
        }
        EngineNotices::show(told);
        SetMouseDefault();
        if (answer.isEmpty()) {
            host.setLoadedState(SettlementState::kRun);
            host.applyState();
        }
    });
}

void ToKhaiTonNho(DossierRunHost &host)
{
    guarded(location(u"Sub", u"ToKhaiTonNho"), [&] {
        if (host.loadedState() == SettlementState::kEntering) {
            notice(QStringLiteral("Ch\u00ada ch¹y thanh lý"));
            return;
        }
        openByName("frmToKhaiTonNho", {{"Key_LanThanhLyID", host.dossierKey()},
                                       {"Key_LAN_TL", host.dossierNumber()},
                                       {"THANH_LY_VER", host.engineVersion()},
                                       {"Key_TrangThaiTL", host.loadedState()}});
    });
}

void InBC16(DossierRunHost &host)
{
    try {
        SetMouseWait();
        openByName("frmThanhLyBCMoRong", {{"Key_LanThanhLyID", host.dossierKey()},
                                          {"Key_TrangThaiTL", host.loadedState()},
                                          {"Key_LAN_TL", host.dossierNumber()}});
        SetMouseDefault();
    } catch (...) {
        SetMouseDefault();
        ReportCurrentError(location(u"Sub", u"InBC16"));
    }
}

void SuaLanTL(DossierRunHost &host)
{
    guarded(location(u"Sub", u"SuaLanTL"), [&] {
        if (host.carriedOverAt() > 0) {
            notice(QStringLiteral("B¹n ®· chuyÓn tån ë lÇn thanh lý:") + QString::number(host.carriedOverAt())
                   + QStringLiteral(" ®Ó ch¹y thanh lý phiªn b¶n V2") + kNewLine
                   + QStringLiteral("nªn kh«ng thÓ söa lÇn thanh lý nµy, nÕu muèn söa ph¶i huû chuyÓn tån "
                                    "vµ kÕt qu¶ ®· ch¹y thanh lý víi phiªn b¶n v2"));
            return;
        }
        startEdit(host, QStringLiteral("_ISSUATL"), "frmSuaThanhLy");
    });
}

void SuaLanTLV2(DossierRunHost &host)
{
    guarded(location(u"Sub", u"SuaLanTLV2"),
            [&] { startEdit(host, QStringLiteral("ISSUATL_V2"), "frmSuaThanhLyV2"); });
}

void ChaySuaLanTL(DossierRunHost &host)
{
    guarded(location(u"Sub", u"ChaySuaLanTL"), [&] {
        if (unchangedV1(host)) {
            startRerun(host, "frmSuaThanhLy");
        }
    });
}

void ChaySuaLanTLV2(DossierRunHost &host)
{
    guarded(location(u"Sub", u"ChaySuaLanTLV2"), [&] {
        if (unchangedV2(host)) {
            startRerun(host, "frmSuaThanhLyV2");
        }
    });
}

void MsgLogTL(DossierRunHost &host)
{
    writeRunMessage(host);
}

void ErrShowTL(DossierRunHost &host, const QString &text)
{
    host.setRunMessage(QStringLiteral("Thùc hiÖn cã lçi:") + text);
    host.setRunStateText(host.runMessage());
    setProgress(host, 0);
}

} // namespace DossierRuns
