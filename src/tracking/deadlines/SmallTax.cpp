#include "SmallTax.h"

#include "common/ConnectionPro.h"
#include "common/TablePro.h"
#include "common/core/GlobalState.h"
#include "common/core/ProgramConnections.h"
#include "platform/core/Error.h"
#include "platform/data/Connection.h"

namespace SmallTax {

namespace {

constexpr qint16 kClosed = 401;

} // namespace

std::optional<Controls> controls(qint16 removedMark, qint16 batchState)
{
    if (batchState == kClosed) {
        return Controls{false, false, false, false};
    }
    if (removedMark == 0) {
        return Controls{true, true, true, false};
    }
    if (removedMark == 1) {
        return Controls{false, false, false, true};
    }
    return std::nullopt;
}

QString stateText(qint16 removedMark)
{
    return removedMark != 0 ? QStringLiteral("§· bá khái danh s¸ch thanh lý")
                            : QStringLiteral("Ch\u00ada bá khái danh s¸ch thanh lý");
}

BatchSettings batchSettings(qint32 batchKey)
{
    const RecordsetPtr row
        = OpenRs(QStringLiteral("SELECT _SoDuNho, _IsRemoveTKSDN FROM DLANTHANHLY WHERE _DLanThanhLyID = ?"),
                 {batchKey});
    if (!row) {
        throw Error(ErrorNumber::DatabaseFailure, QStringLiteral("SmallTax"),
                    QStringLiteral("Kh\u00abng \u00aeäc \u00ae\u00adîc l\u00c7n thanh lý"));
    }
    row->moveFirst();
    if (row->eof()) {
        throw Error(ErrorNumber::NoCurrentRecord, QStringLiteral("SmallTax"),
                    QStringLiteral("Kh\u00abng c\u00e3 l\u00c7n thanh lý"));
    }
    BatchSettings settings;
    const QVariant threshold = row->value(QStringLiteral("_SoDuNho"));
    if (!threshold.isNull() && !threshold.toString().trimmed().isEmpty()) {
        settings.threshold = threshold.toDouble();
    }
    const QVariant mark = row->value(QStringLiteral("_IsRemoveTKSDN"));
    if (!mark.isNull() && !mark.toString().trimmed().isEmpty()) {
        settings.removedMark = qint16(mark.toInt());
    }
    return settings;
}

bool storeThreshold(qint32 batchKey, double threshold)
{
    return ExecuteSQL(QStringLiteral("UPDATE DLANTHANHLY SET _SoDuNho = ? WHERE _DLanThanhLyID = ?"),
                      {threshold, batchKey});
}

bool setTracking(const Recordset &list, qint32 batchKey, bool remove)
{
    const RecordsetPtr rows = list.clone();
    const GlobalState &g = Global::state();
    const QString letter = remove ? QStringLiteral("H") : QStringLiteral("L");
    Transaction transaction(gConn());
    if (!transaction.isActive()) {
        return false;
    }
    for (rows->moveFirst(); !rows->eof(); rows->moveNext()) {
        if (!ExecuteSQL(QStringLiteral("UPDATE DTOKHAIMD SET THANH_LY = ? WHERE SOTK = ? AND MA_LH = ? "
                                       "AND MA_HQ = ? AND NAMDK = ? AND MA_DV = ?"),
                        {letter, rows->value(QStringLiteral("SOTK")), rows->value(QStringLiteral("MA_LH")),
                         g.MaHQ.trimmed(), rows->value(QStringLiteral("NAMDK")), g.Key_MADNCurr.trimmed()})) {
            return false;
        }
    }
    return ExecuteSQL(QStringLiteral("UPDATE DLANTHANHLY SET _IsRemoveTKSDN = ? WHERE _DLanThanhLyID = ?"),
                      {remove ? 1 : 0, batchKey})
           && transaction.commit();
}

} // namespace SmallTax
