#include "EngineRunner.h"

#include "common/core/GlobalState.h"
#include "common/core/ProgramConnections.h"
#include "platform/core/Error.h"
#include "platform/data/Command.h"
#include "platform/data/Connection.h"
#include "platform/data/SqlDialect.h"
#include "settlement/dossier/DossierRunHost.h"
#include "settlement/dossier/DossierRuns.h"
#include "settlement/engine/EngineRun.h"
#include "settlement/schedules/SettlementState.h"

#include <QSqlQuery>
#include <QStringList>
#include <memory>
#include <optional>

namespace EngineRunner {

namespace {

struct Dossier
{
    qint32 key = 0;
    QString enterprise, office;
    qint32 number = 0;
    qint32 state = 0;   // TRANG_THAI: the first engine's
    qint32 stateV2 = 0; // TRANG_THAI_V2: the second engine's
    QDate start;
};

std::optional<Dossier> readDossier(Connection &connection, qint32 key)
{
    std::optional<QSqlQuery> q = connection.select(
        QStringLiteral("SELECT MA_DV, MA_HQ, LAN_TL, COALESCE(TRANG_THAI, 0), COALESCE(TRANG_THAI_V2, 0), "
                       "NGAY_BD_TL FROM DLANTHANHLY WHERE _DLanThanhLyID = ?"),
        {key});
    if (!q || !q->next()) {
        return std::nullopt;
    }
    Dossier d;
    d.key = key;
    d.enterprise = q->value(0).toString();
    d.office = q->value(1).toString();
    d.number = q->value(2).toInt();
    d.state = q->value(3).toInt();
    d.stateV2 = q->value(4).toInt();
    d.start = connection.dialect().readColumn(*q, 5).toDate();
    return d;
}

void logOn(const Dossier &d)
{
    Global::state().Key_MADNCurr = d.enterprise;
    Global::state().MaHQ = d.office;
}

QString noDossier(qint32 key)
{
    return QStringLiteral("There is no dossier %1.").arg(key);
}

// The dossier window as an engine's run sees it: every option unticked.
class RunHost : public DossierRunHost
{
public:
    explicit RunHost(const Dossier &d, int engine = 1)
        : m_key(d.key)
        , m_number(d.number)
        , m_state(engine == 1 ? d.state : d.stateV2)
        , m_engine(engine)
        , m_start(d.start)
    {}

    qint32 dossierKey() const override { return m_key; }
    qint32 dossierNumber() const override { return m_number; }
    void setDossierNumber(qint32 lanTL) override { m_number = lanTL; }
    qint32 loadedState() const override { return m_state; }
    void setLoadedState(qint32 value) override { m_state = value; }
    int engineVersion() const override { return m_engine; }
    qint32 carriedOverAt() const override { return 0; }
    QDate startDateShown() const override { return m_start; }
    bool smallNorms() const override { return false; }
    bool skipNegativeMaterials() const override { return false; }
    bool exportProcessingNoTax() const override { return false; }
    void setRunInfo(const QString &text) override { m_info = text; }
    QString runInfo() const override { return m_info; }
    void setRunStateText(const QString &text) override { m_stateText = text; }
    void setProgress(int) override {}
    QString runMessage() const override { return m_message; }
    void setRunMessage(const QString &text) override { m_message = text; }
    void applyState() override {}
    QWidget *window() const override { return nullptr; }

    QString stateText() const { return m_stateText; }

private:
    qint32 m_key;
    qint32 m_number;
    qint32 m_state;
    int m_engine;
    QDate m_start;
    QString m_info, m_stateText, m_message;
};

QString toldText(const QString &text, const ThanhLyE::EngineMessages &told)
{
    QStringList lines{text};
    for (const ThanhLyE::EngineMessage &m : told) {
        if (m.text != text) {
            lines.append(m.text);
        }
    }
    return lines.join(QLatin1Char('\n'));
}

QString runFirst(const Dossier &d)
{
    if (d.state != 0) {
        return QStringLiteral("The first engine has run the dossier already (TRANG_THAI %1).").arg(d.state);
    }
    RunHost host(d);
    if (DossierRuns::ChayThanhLy(host)) {
        return {};
    }
    QStringList told;
    for (const QString &text : {host.stateText(), host.runMessage()}) {
        if (!text.isEmpty() && !told.contains(text)) {
            told.append(text);
        }
    }
    return told.isEmpty() ? QStringLiteral("The first engine's run was refused or failed.")
                          : told.join(QLatin1Char('\n'));
}

QString runSecondThroughWindow(const Dossier &d)
{
    if (d.stateV2 != 0) {
        return QStringLiteral("The second engine has run the dossier already (TRANG_THAI_V2 %1).")
            .arg(d.stateV2);
    }
    RunHost host(d, 2);
    DossierRuns::ChayThanhLyV2(host);
    return host.loadedState() == SettlementState::kRun
               ? QString()
               : QStringLiteral("The second engine's run was refused or failed.");
}

QString deleteFirst(Connection &connection, const Dossier &d)
{
    RunHost host(d);
    // What the dossier window's deletion writes, without its question.
    Transaction transaction(connection);
    if (!transaction.isActive()) {
        return QStringLiteral("No transaction could be begun.");
    }
    try {
        const std::unique_ptr<Command> deletion = CreateCommand(QStringLiteral("TL_XoaThanhLy"), true);
        deletion->setValue(QStringLiteral("@MADV"), d.enterprise);
        deletion->setValue(QStringLiteral("@MAHQ"), d.office);
        deletion->setValue(QStringLiteral("@LANTL"), d.number);
        deletion->execute();
        const QString error = deletion->value(QStringLiteral("@ERRORSTRING")).toString();
        if (!error.isEmpty()) {
            return error;
        }
    } catch (const Error &e) {
        return e.description();
    }
    DossierRuns::UpdateThanhLyTK(host, 0);
    const QString plans = ThanhLyE::E_Xoa_Bao_CaoTL(d.key);
    if (!plans.isEmpty()) {
        return plans;
    }
    if (!connection.execute(QStringLiteral("UPDATE DLANTHANHLY SET TRANG_THAI = 0, _IsRemoveTKSDN = 0 "
                                           "WHERE _DLanThanhLyID = ?"),
                            {d.key})
        || !transaction.commit()) {
        return QStringLiteral("The deletion could not be kept: %1")
            .arg(connection.errors().isEmpty() ? QString() : connection.errors().first().description);
    }
    return {};
}

} // namespace

qint32 lastDossier(Connection &connection)
{
    return connection.scalar(QStringLiteral("SELECT MAX(_DLanThanhLyID) FROM DLANTHANHLY")).toInt();
}

bool carryStockToFirstEngine(Connection &connection, QString *error)
{
    const QVariant carried
        = connection.scalar(QStringLiteral("SELECT COUNT(*) FROM DNPLNHAP WHERE IS_CHUYEN_TON = 1"));
    if (!carried.isValid()) {
        *error = QStringLiteral("The first engine's stock could not be read.");
        return false;
    }
    if (carried.toInt() > 0) {
        return true;
    }
    const QString columns = QStringLiteral(
        "MA_DV, _DToKhaiMDID, SOTK, MA_LH, MA_HQ, NAMDK, TON, MA_NPL, MA_PHU, IS_CHUYEN_TON, LUONG, DGIA_TT, "
        "NGAY_DK, NGAY_THN_THX, PHU_THU, THUE_TTDB, THUE_VAT, THUE_XNK, TRIGIA_THUKHAC, TS_TTDB, TS_VAT, "
        "TS_XNK, TYGIA_VND, TYLE_THUKHAC");
    if (!connection.execute(QStringLiteral("INSERT INTO DNPLNHAP (") + columns + QStringLiteral(") SELECT ")
                            + columns
                            + QStringLiteral(" FROM ENPLNHAP WHERE IS_CHUYEN_TON = 1 ORDER BY ENPLNHAPID"))) {
        *error
            = QStringLiteral("The stock could not be carried to the first engine: %1")
                  .arg(connection.errors().isEmpty() ? QString() : connection.errors().first().description);
        return false;
    }
    return true;
}

QString run(Connection &connection, int engine, qint32 dossierKey)
{
    const std::optional<Dossier> d = readDossier(connection, dossierKey);
    if (!d) {
        return noDossier(dossierKey);
    }
    logOn(*d);
    if (engine == 1) {
        return runFirst(*d);
    }
    ThanhLyE::EngineMessages told;
    const QString text = ThanhLyE::E_Chay_TL(dossierKey, {}, &told);
    return text.isEmpty() ? text : toldText(text, told);
}

int firstEngineBatch(Connection &connection, QString *error)
{
    const qint32 dossier = lastDossier(connection);
    if (dossier <= 0) {
        *error = QStringLiteral("The year holds no dossier.");
        return 0;
    }
    if (!carryStockToFirstEngine(connection, error)) {
        return 0;
    }
    *error = run(connection, 1, dossier);
    if (!error->isEmpty()) {
        return 0;
    }
    const int batch
        = connection
              .scalar(QStringLiteral("SELECT LAN_TL FROM DLANTHANHLY WHERE _DLanThanhLyID = ?"), {dossier})
              .toInt();
    if (batch <= 0) {
        *error = QStringLiteral("The dossier %1 has no batch number.").arg(dossier);
    }
    return batch;
}

QString runThroughWindow(Connection &connection, int engine, qint32 dossierKey)
{
    const std::optional<Dossier> d = readDossier(connection, dossierKey);
    if (!d) {
        return noDossier(dossierKey);
    }
    logOn(*d);
    return engine == 1 ? runFirst(*d) : runSecondThroughWindow(*d);
}

QString deleteRun(Connection &connection, int engine, qint32 dossierKey)
{
    const std::optional<Dossier> d = readDossier(connection, dossierKey);
    if (!d) {
        return noDossier(dossierKey);
    }
    logOn(*d);
    if (engine == 1) {
        return deleteFirst(connection, *d);
    }
    ThanhLyE::EngineMessages told;
    const QString text = ThanhLyE::E_XoaChay_TL(dossierKey, {}, &told);
    return text.isEmpty() ? text : toldText(text, told);
}

} // namespace EngineRunner
