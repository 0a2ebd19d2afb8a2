#pragma once

#include "PlanKind.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

/// The plan tables of the current enterprise and customs office: a plan's header with its product
/// lines, its deletion, the raw-material rows rebuilt from the norms, and the figures the
/// raw-material plan derives. Every write is one transaction; failures are reported through the
/// common error reporter and answered false.
namespace PlanStore {

/// A plan header as the editor holds it. `key` 0 is a plan not yet stored.
struct Header
{
    qint32 key = 0;
    QString number{}; ///< SO_KH, TCVN3; empty makes one on the first save
    QDate registered{};
    QDate from{};
    QDate to{};
    QString registeredBy{};
    QString note{};
};

enum class SaveResult { Saved, NumberTaken, Failed };

/// Whether another plan of the enterprise and office (not `exceptKey`) has that number, trimmed.
/// Raises Error when the look-up fails.
bool numberTaken(const PlanKind &kind, const QString &number, qint32 exceptKey = 0);

/// The number an empty one becomes: the registration date as yyyyMMdd followed by the key.
QString madeNumber(const QDate &registered, qint32 key);

/// Writes the header and replaces the plan's product lines by `lines` (values by the kind's
/// lineColumns()), in one transaction. A new plan takes its key from the database and, when its
/// number is empty, the number made from that key; both are put back into `header`. A new plan
/// whose number another plan holds is refused with NumberTaken, checked while the enterprise's
/// plans are held.
SaveResult save(const PlanKind &kind, Header &header, const QList<QVariantMap> &lines);

/// Deletes the plan's raw-material rows, product lines and header in one transaction.
bool remove(const PlanKind &kind, qint32 key);

/// One raw material's need for a plan.
struct Need
{
    QString material{};
    QString name{};
    QString unit{};
    double quantity = 0;
};

/// The plan's need per raw material, in code order: for each product of the plan the largest of
/// norm x planned quantity over its lines, summed over the products. Only norm lines of the
/// enterprise and office count; one row per raw material. Raises Error when the read fails.
QList<Need> needs(const PlanKind &kind, qint32 key);

/// Brings the plan's raw-material rows in line with its needs in one transaction: SL_SX of the
/// rows that stay is updated, missing raw materials get a row (figures 0), rows no longer needed
/// go. Minimum stock and notes of the rows that stay are kept.
bool rebuild(const PlanKind &kind, qint32 key);

/// SL_CAN_NHAP: need + minimum stock - stock, never below 0 (nulls count 0).
double toImport(const QVariant &need, const QVariant &minimum, const QVariant &stock);
/// SL_CON_NHAP: quantity to import - imported, never below 0.
double stillToImport(const QVariant &toImport, const QVariant &imported);

/// The figures of one raw material of a yearly plan.
struct Figures
{
    double stock = 0;    ///< SL_TON: left by the last settlement batch
    double imported = 0; ///< SL_DA_NHAP: on import declarations not yet settled
    double exported = 0; ///< SL_DA_XUAT: consumed by exports not yet settled
};

/// Whether the enterprise's batches are run by the second engine (their results are read then).
bool secondEngine();

/// The stock the last batch of the engine in use (`second`) left of every raw material of a
/// yearly plan's products, on declarations not fully settled, imported by the plan's first day;
/// a raw material with no such stock is absent. Raises Error when the read fails.
QHash<QString, double> settledStocks(qint32 key, bool second);

/// The figures of every raw material of a yearly plan (those its products use through the norms
/// of the enterprise and office), read from the results of the engine that ran the enterprise's
/// batches (`second`), by raw-material code; a raw material with nothing to count is absent.
/// Declarations are matched by number, type and year. Raises Error when a read fails.
QHash<QString, Figures> yearlyFigures(qint32 key, bool second);

/// The figures of one raw material of a monthly plan.
struct MonthlyFigures
{
    double stock = 0;    ///< SL_TON: what the settlements left
    double held = 0;     ///< SL_TON_DN: stock plus what came in less what went out since, before the plan
    double minimum = 0;  ///< SL_TON_TT: norm x the exports planned for the two months after
    double imported = 0; ///< SL_DA_NHAP: imported within the plan's dates
    double exported = 0; ///< SL_DA_XUAT: re-exported, and consumed by exported products, within them
};

/// The figures of every raw material of a monthly plan (those its products use through the norms
/// of the enterprise and office), by raw-material code. Stock follows the engine that runs the
/// enterprise's batches; declarations count while registered with a number, not taken into a
/// settlement and without a version mark, by their inspected goods lines, each line once. "Before
/// the plan" is after the end of the last batch settled under that engine and before its first day.
/// Raises Error when a read fails.
QHash<QString, MonthlyFigures> monthlyFigures(qint32 key);

/// SL_CAN_NHAP and SL_CON_NHAP of a monthly row.
struct MonthlyImport
{
    double toImport = 0;
    double still = 0;
};
/// SL_CAN_NHAP = need - held, SL_CON_NHAP = that + minimum - imported, neither below 0; nothing is
/// still to import while the stock held covers the need and the minimum (nulls count 0).
MonthlyImport monthlyImport(const QVariant &need, const QVariant &held, const QVariant &minimum,
                            const QVariant &imported);

} // namespace PlanStore
