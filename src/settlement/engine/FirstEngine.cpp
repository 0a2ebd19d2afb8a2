#include "FirstEngine.h"

#include "EngineAllocation.h"
#include "EngineDeductions.h"
#include "EngineRun.h"
#include "EngineSetup.h"
#include "EngineSummary.h"
#include "FirstEngineChecks.h"
#include "FirstEngineSummaries.h"

#include "common/core/ProgramConnections.h"
#include "database/procedures/Procedures.h"
#include "platform/core/Error.h"
#include "platform/data/Connection.h"
#include "platform/data/ProcedureRegistry.h"

#include <QSqlQuery>
#include <optional>

using ThanhLyE::EngineBatch;
using ThanhLyE::exec;
using ThanhLyE::query;

namespace FirstEngine {

namespace {

ThanhLyE::EngineTarget makeTarget(bool smallNorms)
{
    ThanhLyE::EngineTarget t;
    t.tables = {
        {QStringLiteral("ENPLNHAP"), QStringLiteral("DNPLNHAP")},
        {QStringLiteral("ENPLNHAP_TL"), QStringLiteral("DNPLNHAP_TL_CT")},
        {QStringLiteral("ENPLXUAT"), QStringLiteral("DNPLXUAT")},
        {QStringLiteral("ENPLXUAT_TL"), QStringLiteral("DNPLXUAT_TL")},
        {QStringLiteral("ETLNPLSD"), QStringLiteral("DTLNPLSD")},
        {QStringLiteral("ETLNPLSD_TH"), QStringLiteral("DTLNPLSD_TH")},
        {QStringLiteral("ETLNPLTX_CT"), QStringLiteral("DTLNPLTX")},
        {QStringLiteral("ETLNPLXH_CT"), QStringLiteral("DTLNPLXH")},
        {QStringLiteral("ETLNPLNT_CT"), QStringLiteral("DTLNPLNT")},
        {QStringLiteral("ETHUE_TL"), QStringLiteral("DTLNPLTH_TH")},
    };
    t.split275 = true;
    t.smallNorms = smallNorms;
    t.stockOffice = true;
    t.usageTaxes = true;
    t.numberedSummary = true;
    return t;
}


// Steps of the second engine run in a row; the first text that is not empty stops them.
QString steps(const EngineBatch &b, std::initializer_list<QString (*)(qint32)> run)
{
    for (auto step : run) {
        const QString text = ThanhLyE::runFilling(step, b.key);
        if (!text.isEmpty()) {
            return text;
        }
    }
    return {};
}

// The tables only the first engine writes per dossier; the shared ones go with the run's undo.
const char *const kOwnTables[] = {
    "DNPLNHAP_TL", "DTLNPLTH",    "DTLNPLXH_TH", "DTLNPLNT_TH", "DTLNPLTX_TH",
    "DTLNPLSD_PH", "DTLNPLXH_PH", "DTLNPLTX_PH", "DTLNPLNT_PH",
};

// The stock per import declaration and raw material, summed from the goods lines.
void stockPerDeclaration(const EngineBatch &b)
{
    exec(QStringLiteral("INSERT INTO DNPLNHAP_TL (MA_DV, LAN_TL, SOTK, MA_LH, MA_HQ, NAMDK, MA_NPL, TON, TON_DAU) "
                        "SELECT MA_DV, LAN_TL, SOTK, MA_LH, MA_HQ, NAMDK, MA_NPL, SUM(TON), SUM(TON_DAU) "
                        "FROM DNPLNHAP_TL_CT")
             + kDossierRows
             + QStringLiteral(" GROUP BY MA_DV, LAN_TL, SOTK, MA_LH, MA_HQ, NAMDK, MA_NPL "
                              "ORDER BY MIN(DNPLNHAP_TL_CTID)"),
         dossierKey(b));
}

void stockLeft(const EngineBatch &b)
{
    // The per-declaration sums are made again from the lines, so both say the same stock.
    exec(QStringLiteral("DELETE FROM DNPLNHAP_TL") + kDossierRows, dossierKey(b));
    stockPerDeclaration(b);
    exec(QStringLiteral("INSERT INTO DTLNPLTH (MA_DV, LAN_TL, SOTK, MA_LH, MA_HQ, NAMDK, MA_NPL, TON, NGAY_THN) "
                        "SELECT MA_DV, LAN_TL, SOTK, MA_LH, MA_HQ, NAMDK, MA_NPL, SUM(TON), MIN(NGAY_THN_THX) "
                        "FROM DNPLNHAP_TL_CT")
             + kDossierRows
             + QStringLiteral(" GROUP BY MA_DV, LAN_TL, SOTK, MA_LH, MA_HQ, NAMDK, MA_NPL "
                              "ORDER BY MIN(DNPLNHAP_TL_CTID)"),
         dossierKey(b));
}

// The settled mark of the norms of the dossier's exported products moves by `delta`: a count of
// the run dossiers that settled the product, so a deletion takes back exactly its own.
void markNorms(const EngineBatch &b, int delta)
{
    exec(QStringLiteral("UPDATE DDINHMUC_TT SET THANH_LY = CASE WHEN COALESCE(THANH_LY, 0) + ? < 0 THEN 0 "
                        "ELSE COALESCE(THANH_LY, 0) + ? END WHERE MA_DV = ? AND MA_HQ = ? AND MA_SP IN "
                        "(SELECT X.MA_SP FROM DNPLXUAT_TL X WHERE X._DLanThanhLyID = ?)"),
         {delta, delta, b.maDV, b.maHQ, b.key});
}

// The re-export rows as their readers take them: the import office in MA_HQN, the quantity in
// XUAT, numbered in the order they were made.
void reexportColumns(const EngineBatch &b)
{
    exec(QStringLiteral("UPDATE DTLNPLTX SET MA_HQN = MA_HQ, XUAT = LUONG_SD") + kDossierRows, dossierKey(b));
    exec(QStringLiteral("UPDATE DTLNPLTX SET STT = N.R FROM (SELECT DTLNPLTXID AS I, ROW_NUMBER() OVER "
                        "(ORDER BY DTLNPLTXID) AS R FROM DTLNPLTX")
             + kDossierRows + QStringLiteral(") N WHERE DTLNPLTX.DTLNPLTXID = N.I"),
         dossierKey(b));
}

// The usage summary numbered by import declaration (its first completion date, number, type,
// year) and raw material, so that each declaration is one run of STT and a print part can be
// bounded by its declarations' least and greatest STT. The steps number their rows as they write
// them: only the rows that moved (the partly used lines, among the usage rows written after them)
// are rewritten here.
void numberSummaryRows(const EngineBatch &b)
{
    // Planned from the statistics of the summary emptied by the last deletion, the join of the
    // rows with their numbers rescanned all of them per row.
    ThanhLyE::refreshStatistics({"DTLNPLSD_TH"});
    exec(QStringLiteral(
             "UPDATE DTLNPLSD_TH SET STT = N.R FROM (SELECT W.I, ROW_NUMBER() OVER (ORDER BY W.D "
             "NULLS LAST, W.SOTKN NULLS LAST, W.MA_LHN NULLS LAST, W.NAMDKN NULLS LAST, W.MA_NPL "
             "NULLS LAST, W.I) AS R FROM (SELECT DTLNPLSD_THID AS I, SOTKN, MA_LHN, NAMDKN, MA_NPL, "
             "MIN(NGAY_THN) OVER (PARTITION BY SOTKN, MA_LHN, NAMDKN) AS D FROM DTLNPLSD_TH")
             + kDossierRows
             + QStringLiteral(") W) N WHERE DTLNPLSD_TH.DTLNPLSD_THID = N.I "
                              "AND (DTLNPLSD_TH.STT IS NULL OR DTLNPLSD_TH.STT <> N.R)"),
         dossierKey(b));
}

struct RunState
{
    int state = 0;
    bool found = false;
};

RunState stateOf(const EngineBatch &b)
{
    QSqlQuery q = query(QStringLiteral("SELECT COALESCE(TRANG_THAI, 0) FROM DLANTHANHLY WHERE _DLanThanhLyID = ?"),
                        {b.key});
    RunState s;
    if (q.next()) {
        s.found = true;
        s.state = q.value(0).toInt();
    }
    return s;
}

// A later dossier of the enterprise and office that the first engine has run (or closed).
std::optional<int> laterRun(const EngineBatch &b)
{
    QSqlQuery q = query(QStringLiteral("SELECT LAN_TL FROM DLANTHANHLY WHERE MA_DV = ? AND MA_HQ = ? AND LAN_TL > ? "
                                       "AND COALESCE(TRANG_THAI, 0) <> 0 ORDER BY LAN_TL"),
                        {b.maDV, b.maHQ, b.lanTL});
    if (q.next()) {
        return q.value(0).toInt();
    }
    return std::nullopt;
}

QString undo(const EngineBatch &b)
{
    const RunState s = stateOf(b);
    if (s.state == 401) {
        return QStringLiteral("Hå s¬ thanh lý nµy ®· ®ãng, kh«ng thÓ xo¸ ch¹y thanh lý");
    }
    if (s.state != 1) {
        return QStringLiteral("LÇn thanh lý nµy ch\u00ada ch¹y, kh«ng thÓ xo¸ ch¹y l¹i");
    }
    if (const std::optional<int> later = laterRun(b)) {
        return QStringLiteral("LÇn thanh lý ") + QString::number(*later)
               + QStringLiteral(" ®· ch¹y, ph¶i xo¸ kÕt qu¶ ch¹y cña lÇn ®ã tr\u00adíc");
    }
    markNorms(b, -1);
    for (const char *table : kOwnTables) {
        exec(QStringLiteral("DELETE FROM ") + QLatin1String(table) + kDossierRows, dossierKey(b));
    }
    ThanhLyE::undoRun(b);
    return {};
}

QString nothingToSetUp(const EngineBatch &)
{
    return {};
}

} // namespace

const QString kDossierRows = QStringLiteral(" WHERE MA_DV = ? AND MA_HQ = ? AND LAN_TL = ?");

QVariantList dossierKey(const EngineBatch &b)
{
    return {b.maDV, b.maHQ, b.lanTL};
}

void installProcedure(const char *name, const std::function<QString(const EngineBatch &)> &body)
{
    ProcedureRegistry::setBody(QString::fromLatin1(name),
                               [name, body](ProcedureCall &call) { runProcedure(call, name, body); });
}

const ThanhLyE::EngineTarget &target(bool smallNorms)
{
    static const ThanhLyE::EngineTarget plain = makeTarget(false);
    static const ThanhLyE::EngineTarget small = makeTarget(true);
    return smallNorms ? small : plain;
}

QString noDossier()
{
    return QStringLiteral("LÇn thanh lý nµy kh«ng cã");
}

void runProcedure(ProcedureCall &call, const char *name, const std::function<QString(const EngineBatch &)> &body)
{
    const QString location = ThanhLyE::stepLocation(name);
    std::optional<EngineBatch> batch;
    QString text = ThanhLyE::runStep(location, [&] {
        // The shared steps write through the working connection: the call must be on it.
        if (&call.connection() != &gConn()) {
            throw Error(-1, QStringLiteral("ThanhLy"), QStringLiteral("Thñ tôc ph¶i ch¹y trªn kÕt nèi lµm viÖc"));
        }
        QSqlQuery q = query(QStringLiteral("SELECT _DLanThanhLyID FROM DLANTHANHLY") + kDossierRows
                                + QStringLiteral(" ORDER BY _DLanThanhLyID"),
                            {call.value(QStringLiteral("@MADV")).toString(),
                             call.value(QStringLiteral("@MAHQ")).toString(), call.value(QStringLiteral("@LANTL"))});
        if (q.next()) {
            batch = ThanhLyE::readBatch(q.value(0).toInt());
        }
    });
    if (text.isEmpty() && !batch) {
        text = noDossier();
    }
    if (text.isEmpty()) {
        const ThanhLyE::TargetScope scope(target());
        QString answer;
        text = ThanhLyE::runStep(location, [&] {
            ThanhLyE::StepSavepoint savepoint(gConn());
            answer = body(*batch);
            if (answer.isEmpty()) {
                savepoint.commit();
            }
        });
        if (text.isEmpty()) {
            text = answer;
        }
    }
    call.setValue(QStringLiteral("@ERRORSTRING"), text);
}

void installBodies()
{
    using namespace ThanhLyE;
    installProcedure("TL_KhoiTao_NPLNHAP", [](const EngineBatch &b) { return steps(b, {E1_KhoiTao_NPLNHAP}); });
    installProcedure("TL_KhoiTao_NPLNHAP_TL", [](const EngineBatch &b) {
        // The held-back quantities of BK03 are marked on the lines before anything is taken off.
        const QString text = steps(b, {E1_KhoiTao_NPLNHAP_TL, E_ThucHien_NPLCTL});
        if (text.isEmpty()) {
            stockPerDeclaration(b);
            // The checks that follow join these sums with the lines; planned from the statistics of
            // the dossier run before (or its deletion), one of them took a minute.
            refreshStatistics({"DNPLNHAP_TL"});
        }
        return text;
    });
    installProcedure("TL_KhoiTao_NPLXUAT", [](const EngineBatch &b) { return steps(b, {E3_KhoiTao_NPLXUAT}); });
    installProcedure("TL_KhoiTao_NPLXUAT_SONHO", [](const EngineBatch &b) {
        const TargetScope scope(FirstEngine::target(true));
        return steps(b, {E3_KhoiTao_NPLXUAT});
    });
    installProcedure("TL_KhoiTao_NPLXUAT_TL", [](const EngineBatch &b) { return steps(b, {E4_KhoiTao_NPLXUAT_TL}); });
    // Re-exports and tax-paid quantities are read from their schedules when they are settled.
    installProcedure("TL_KhoiTao_NPLTXUAT", nothingToSetUp);
    installProcedure("TL_KhoiTao_NPLTXUAT_TL", nothingToSetUp);
    installProcedure("TL_KhoiTao_CHITIETNT", nothingToSetUp);
    ProcedureRegistry::setBody(QStringLiteral("TL_CapNhat_TRANGTHAI"), [](ProcedureCall &call) {
        const int delta = call.value(QStringLiteral("@DELTA")).toInt();
        runProcedure(call, "TL_CapNhat_TRANGTHAI", [delta](const EngineBatch &b) {
            markNorms(b, delta);
            return QString();
        });
    });
    installProcedure("TL_ThucHien_TLNPLXH", [](const EngineBatch &b) { return steps(b, {E_ThucHien_NPLXH}); });
    installProcedure("TL_ThucHien_TLNPLTX", [](const EngineBatch &b) {
        const QString text = steps(b, {E_ThucHien_NPLTX});
        if (text.isEmpty()) {
            reexportColumns(b);
        }
        return text;
    });
    installProcedure("TL_ThucHien_TLNPLNT", [](const EngineBatch &b) { return steps(b, {E_ThucHien_NPLNT}); });
    installProcedure("TL_ThucHien_TLNPLSD", [](const EngineBatch &b) {
        // The rows carry their stock lines' office (MA_HQN) as they are written.
        return steps(b, {E1_ThucHien_NPLSD});
    });
    installProcedure("TL_ThucHien_TLNPLTH", [](const EngineBatch &b) {
        const QString text = steps(b, {E_ThucHien_NPLTHUE_TL});
        if (text.isEmpty()) {
            stockLeft(b);
            // Its rows of partly used lines stand numbered even when the usage summary is not made.
            numberSummaryRows(b);
        }
        return text;
    });
    installProcedure("TL_ThucHien_TLNPLSD_TH", [](const EngineBatch &b) {
        const QString text = steps(b, {E2_ThucHien_NPLSD_TH});
        if (text.isEmpty()) {
            // Numbered as written, the summary needs only its statistics for the steps after.
            if (numbersAsWritten()) {
                refreshStatistics({"DTLNPLSD_TH"});
            } else {
                numberSummaryRows(b);
            }
        }
        return text;
    });
    installProcedure("TL_CapNhat_TOKHAIMD",
            [](const EngineBatch &b) { return steps(b, {E_ThucHien_NPLTON, E_TrangThaiTK_TL}); });
    installProcedure("TL_XoaThanhLy", undo);
    installSummaryBodies();
    FirstEngineChecks::installBodies();
}

} // namespace FirstEngine
