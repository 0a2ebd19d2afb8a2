#pragma once

#include <QDate>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <functional>
#include <initializer_list>
#include <utility>

class Connection;
class QSqlQuery;
class SqlDialect;

/// What every step of the second engine shares. A step takes the dossier's row key and answers a
/// text: empty on success, else what went wrong, which the run driver hands back to its caller as
/// its one message after rolling the run back. No step opens a window; their failures go to the
/// error log.
namespace ThanhLyE {

/// The dossier a step works on (a row of DLANTHANHLY). Most result tables find its rows by the
/// natural key (enterprise, office, number), the snapshots also by the row key.
struct EngineBatch
{
    qint32 key = 0;
    QString maDV{};
    QString maHQ{};
    qint32 lanTL = 0;
    /// NGAY_BD_TL as a calendar day; null when the dossier has none.
    QDate ngayBD{};
};

/// Where the shared steps write, and what the engines do differently. The second engine's is the
/// default; a first-engine procedure runs the same steps inside a TargetScope of its own target.
struct EngineTarget
{
    /// Second-engine table -> the table written instead. A statement's whole words are replaced,
    /// the generated key "<table>ID" with its table.
    QList<std::pair<QString, QString>> tables{};
    /// Quantities used more than kTerm275 days after the import count in XUAT_NG275, not
    /// XUAT_TR275, with SO_NGAY_QH the days over (the second engine leaves both at 0).
    bool split275 = false;
    /// The needs of a norm too small to show at the needs' rounding keep the unrounded value.
    bool smallNorms = false;
    /// The allocation's rows carry their stock's office in MA_HQN as well.
    bool stockOffice = false;
    /// The allocation's rows carry the taxes on their quantity used (THUE_XNK, TONG_THUE_HKT) and
    /// no tax owed after the term yet (THUE_PHAI_THU_NK, THUE_PHAI_THU), written with the row.
    bool usageTaxes = false;
    /// The usage summary's rows are numbered (STT) by import declaration and raw material as
    /// they are written.
    bool numberedSummary = false;
};
/// Days an imported raw material may take to be exported without tax.
constexpr int kTerm275 = 275;

/// The target of the running steps (the second engine's outside any scope).
const EngineTarget &target();
/// `sql` as the running target writes it.
QString targeted(const QString &sql);

class TargetScope
{
public:
    explicit TargetScope(const EngineTarget &target);
    ~TargetScope();
    TargetScope(const TargetScope &) = delete;
    TargetScope &operator=(const TargetScope &) = delete;

private:
    const EngineTarget *m_previous;
};

/// Whether the steps run as the run driver's whole run (E_Chay_TL): one transaction that undoes
/// every step when a later one fails or refuses, so a step may write at once what a later step
/// would only set afterwards.
bool inWholeRun();

/// Marks the steps run while it lives as a whole run (see inWholeRun()).
class WholeRun
{
public:
    WholeRun();
    ~WholeRun();
    WholeRun(const WholeRun &) = delete;
    WholeRun &operator=(const WholeRun &) = delete;

private:
    bool m_previous;
};

/// Reads the dossier; raises Error when no row has the key.
EngineBatch readBatch(qint32 batchKey);

/// Runs a statement on the working connection; raises Error (with the provider's text) on failure.
void exec(const QString &sql, const QVariantList &params = {});
/// Runs a query on the working connection, forward only; raises Error on failure.
QSqlQuery query(const QString &sql, const QVariantList &params = {});
/// Refreshes the planner's statistics of tables a step has just filled or is about to read after
/// large changes (see SqlDialect::refreshStatistics), by their second-engine names.
void refreshStatistics(std::initializer_list<const char *> tables);

/// Reads one query's values as the dialect types them. The column types are taken once, on the
/// first row read, as a recordset takes them: the PostgreSQL driver builds a whole record at every
/// asking. One reader per query.
class ColumnReader
{
public:
    explicit ColumnReader(const SqlDialect &dialect)
        : m_dialect(dialect)
    {}
    QVariant operator()(const QSqlQuery &q, int column);

private:
    const SqlDialect &m_dialect;
    QList<QMetaType> m_types;
    QList<bool> m_byValue;
};

/// Runs a step's body: the empty text on success; a raised error is written to the error log and
/// answered as the location text followed by its description.
QString runStep(const QString &location, const std::function<void()> &body);

/// Keeps a step's writes all-or-nothing: a savepoint inside the run's open transaction (nested
/// steps get their own names), else a transaction of its own. Undone on destruction unless
/// committed.
class StepSavepoint
{
public:
    explicit StepSavepoint(Connection &connection);
    ~StepSavepoint();
    StepSavepoint(const StepSavepoint &) = delete;
    StepSavepoint &operator=(const StepSavepoint &) = delete;

    /// Keeps the writes; raises Error when the database refuses.
    void commit();

private:
    Connection &m_connection;
    QString m_savepoint{}; // empty for a transaction of its own
    bool m_open = false;
};

/// "Module:ThanhLy\Sub:<name>()\", the location text of a step.
QString stepLocation(const char *name);

} // namespace ThanhLyE
