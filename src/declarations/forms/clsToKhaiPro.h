#pragma once

#include <QDate>
#include <QString>
#include <exception>
#include <optional>

class Connection;

/// The stage machine of a declaration after it was sent to customs, and the small services every
/// declaration window shares.
///
/// Registration (DangKy, state "D"), inspection (KiemHoa, "K") and tax after inspection
/// (TinhThue, "S") each move the state letter and copy the goods lines onward, rebuilding
/// adjustment set 0; they do not look at the current letter, the callers decide. Each
/// transition is all or nothing: it runs in a transaction of its own, or, when the caller has one
/// open on the working connection, inside it under a savepoint, so the caller can make a larger
/// operation all or nothing. A failure is answered with false (or an empty value), nothing of the
/// step kept, and reported (ReportError, with the step's location text); a transition inside the
/// caller's transaction keeps its failure instead, for the caller to report with
/// reportFailure() once it has undone its own work, so no window waits on the user while the
/// caller's transaction holds its locks.
///
/// Everything runs on the working connection; an instance keeps nothing between calls.
class clsToKhaiPro
{
public:
    /// The customs key of a registration as customs' reply gives it.
    struct Registration
    {
        QString type;   // Ma_LH
        QString office; // MA_HQ
        int year = 0;   // NamDK
    };

    /// Registers the declaration of `key` with its official number and date. Without `given`
    /// the type and office come from the header row and the year from the date.
    bool DangKy(qint32 key, qint32 number, const QDate &date,
                const std::optional<Registration> &given = std::nullopt);
    /// Records the end of inspection: the inspected lines become the taxed lines and set 0.
    bool KiemHoa(qint32 key);
    /// Records the tax computed after inspection: the taxed lines become set 0.
    bool TinhThue(qint32 key);

    /// The declaration's state letter; empty after an error report (no declaration, no letter).
    QString GetTTTK(qint32 key);
    /// A new goods-line sub-code of the declaration (its key's digits and then the next counter
    /// value). Atomic: two workstations never receive the same code. Empty after an error report.
    QString GetMA_PHU(qint32 key);
    /// The CIF conversion factor of a delivery term and transport mode: He_So_I + He_So_F of
    /// DHESODOICIF, 1 when the pair has no row; 0 after an error report (an empty part included).
    double GetHeSoCIF(const QString &deliveryTerm, const QString &transportMode);
    /// False, after telling the user why, when the declaration is on a schedule of a settlement
    /// batch in any state (or the look-up failed).
    bool IsAllowDelete(qint32 key);
    /// False, after telling the user why, when the declaration is on a schedule of a settlement
    /// batch past state 0 (or the look-up failed).
    bool IsAllowUpdate(qint32 key);

    /// The sub-code step of GetMA_PHU on any connection, in a transaction of its own or under a
    /// savepoint of the caller's; raises Error. For work that keeps its own connection.
    static QString takeSubCode(Connection &connection, qint32 key);

    /// The failure a transition inside the caller's transaction kept (none after a success).
    bool hasFailure() const { return bool(m_failure); }
    /// Its text, for a caller's own message.
    QString failureText() const;
    /// Reports it as the transition would have, and forgets it.
    void reportFailure();

private:
    std::exception_ptr m_failure;
    QString m_failureWhere;

    bool isOnSchedule(qint32 key, bool anyState);
};
