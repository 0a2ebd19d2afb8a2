#include "clsToKhaiPro.h"

#include "StageTransaction.h"
#include "StageWriter.h"
#include "common/ConnectionPro.h"
#include "common/ErrorReport.h"
#include "common/Global.h"
#include "common/core/GlobalState.h"
#include "platform/core/Error.h"
#include "platform/forms/StandardMessages.h"

#include <QSqlQuery>
#include <utility>

namespace {

QString where(const char16_t *procedure)
{
    return ErrorLocation(u"Class:clsToKhaiPro", u"Sub", procedure);
}

// One transition, whole or not at all; a failure is reported at its location, or kept for the
// caller when the caller's transaction is open.
template<typename Work>
bool transition(std::exception_ptr &failure, QString &failureWhere, const char16_t *procedure, Work work)
{
    failure = nullptr;
    failureWhere.clear();
    bool nested = false;
    try {
        Connection &connection = gConn();
        nested = connection.inTransaction();
        StageTransaction transaction(connection);
        StageWriter writer(connection);
        work(writer);
        transaction.commit();
        return true;
    } catch (...) {
        // The failing statement, which the undoing kept as the connection's last one.
        Global::state().gsLastSQL = gConn().lastSql();
        SetMouseDefault();
        if (nested) {
            failure = std::current_exception();
            failureWhere = where(procedure);
        } else {
            ReportCurrentError(where(procedure));
        }
        return false;
    }
}

// A look-up on the working connection, its text kept for the error report.
std::optional<QSqlQuery> lookUp(const QString &sql, const QVariantList &params)
{
    Connection &connection = gConn();
    Global::state().gsLastSQL = sql;
    std::optional<QSqlQuery> query = connection.select(sql, params);
    if (!query) {
        throw connection.lastError(QStringLiteral("Reading the declaration"));
    }
    return query;
}

const QString kInSettlement = QStringLiteral("Tê khai ®· ®­îc ®­a vµo thanh lý nªn kh«ng thÓ söa (hoÆc xo¸)");

} // namespace

bool clsToKhaiPro::DangKy(qint32 key, qint32 number, const QDate &date,
                          const std::optional<Registration> &given)
{
    return transition(m_failure, m_failureWhere, u"DangKy", [&](StageWriter &writer) {
        Registration r;
        if (given) {
            r = *given;
        } else {
            const StageWriter::Header h = writer.header(key);
            r = {h.type, h.office, date.year()};
        }
        writer.registerDeclaration(key, number, date, r.type, r.office, r.year);
    });
}

bool clsToKhaiPro::KiemHoa(qint32 key)
{
    return transition(m_failure, m_failureWhere, u"KiemHoa",
                      [key](StageWriter &writer) { writer.inspect(key); });
}

bool clsToKhaiPro::TinhThue(qint32 key)
{
    return transition(m_failure, m_failureWhere, u"TinhThue",
                      [key](StageWriter &writer) { writer.tax(key); });
}

QString clsToKhaiPro::GetTTTK(qint32 key)
{
    try {
        std::optional<QSqlQuery> query
            = lookUp(QStringLiteral("SELECT TTTK FROM DTOKHAIMD WHERE _DToKhaiMDID = ?"), {key});
        if (!query->next() || query->isNull(0)) {
            throw Error(ErrorNumber::NoCurrentRecord, QStringLiteral("clsToKhaiPro"),
                        QStringLiteral("The declaration with the key %1 has no state letter.").arg(key));
        }
        return query->value(0).toString();
    } catch (...) {
        SetMouseDefault();
        ReportCurrentError(where(u"GetTTTK"));
        return QString();
    }
}

QString clsToKhaiPro::takeSubCode(Connection &connection, qint32 key)
{
    StageTransaction transaction(connection);
    StageWriter writer(connection);
    const qint32 counter = writer.nextSubCodeCounter(key);
    transaction.commit();
    return StageWriter::subCode(key, counter);
}

QString clsToKhaiPro::GetMA_PHU(qint32 key)
{
    try {
        return takeSubCode(gConn(), key);
    } catch (...) {
        Global::state().gsLastSQL = gConn().lastSql();
        SetMouseDefault();
        ReportCurrentError(where(u"GetMA_PHU"));
        return QString();
    }
}

double clsToKhaiPro::GetHeSoCIF(const QString &deliveryTerm, const QString &transportMode)
{
    try {
        std::optional<QSqlQuery> query = lookUp(
            QStringLiteral("SELECT He_So_I, He_So_F FROM DHESODOICIF WHERE MA_GH = ? AND MA_PTVT = ?"),
            {deliveryTerm, transportMode});
        if (!query->next()) {
            return 1;
        }
        if (query->isNull(0) || query->isNull(1)) {
            throw Error(ErrorNumber::InvalidArgument, QStringLiteral("clsToKhaiPro"),
                        QStringLiteral("The CIF factor of %1 and %2 has an empty part.")
                            .arg(deliveryTerm, transportMode));
        }
        return query->value(0).toDouble() + query->value(1).toDouble();
    } catch (...) {
        SetMouseDefault();
        ReportCurrentError(where(u"GetHeSoCIF"));
        return 0;
    }
}

bool clsToKhaiPro::isOnSchedule(qint32 key, bool anyState)
{
    const QString state = anyState ? QStringLiteral("l.TRANG_THAI >= 0") : QStringLiteral("l.TRANG_THAI > 0");
    const QString sql
        = QStringLiteral("SELECT COUNT(*) FROM (SELECT s._DToKhaiMDID FROM DDSTKNFIFO s JOIN DLANTHANHLY l "
                         "ON l.LAN_TL = s.LAN_TL AND l.MA_DV = s.MA_DV AND l.MA_HQ = s.MA_HQ "
                         "WHERE s._DToKhaiMDID = ? AND ")
          + state
          + QStringLiteral(" UNION ALL SELECT s._DToKhaiMDID FROM DDSTKXFIFO s JOIN DLANTHANHLY l "
                           "ON l.LAN_TL = s.LAN_TL AND l.MA_DV = s.MA_DV AND l.MA_HQ = s.MA_HQ "
                           "WHERE s._DToKhaiMDID = ? AND ")
          + state + QStringLiteral(") x");
    std::optional<QSqlQuery> query = lookUp(sql, {key, key});
    return query->next() && query->value(0).toLongLong() > 0;
}

bool clsToKhaiPro::IsAllowDelete(qint32 key)
{
    try {
        if (!isOnSchedule(key, true)) {
            return true;
        }
    } catch (...) {
        SetMouseDefault();
        ReportCurrentError(where(u"IsAllowDelete"));
        return false;
    }
    StandardMessages::notice(kInSettlement);
    return false;
}

bool clsToKhaiPro::IsAllowUpdate(qint32 key)
{
    try {
        if (!isOnSchedule(key, false)) {
            return true;
        }
    } catch (...) {
        SetMouseDefault();
        ReportCurrentError(where(u"IsAllowUpdate"));
        return false;
    }
    StandardMessages::notice(kInSettlement);
    return false;
}

QString clsToKhaiPro::failureText() const
{
    if (!m_failure) {
        return {};
    }
    try {
        std::rethrow_exception(m_failure);
    } catch (const Error &error) {
        return error.description();
    } catch (const std::exception &error) {
        return QString::fromLocal8Bit(error.what());
    } catch (...) {
        return {};
    }
}

void clsToKhaiPro::reportFailure()
{
    if (!m_failure) {
        return;
    }
    const std::exception_ptr failure = std::exchange(m_failure, nullptr);
    guarded(m_failureWhere, [&] { std::rethrow_exception(failure); });
    m_failureWhere.clear();
}
