#include "SettlementState.h"

#include "common/ConnectionPro.h"
#include "common/ErrorReport.h"
#include "common/TablePro.h"
#include "platform/forms/StandardMessages.h"

qint32 GetTrangThaiTL(qint32 batchKey)
{
    try {
        const RecordsetPtr rs
            = OpenRs(QStringLiteral("SELECT TRANG_THAI, TRANG_THAI_V2, TL_VERSION FROM DLANTHANHLY "
                                    "WHERE _DLanThanhLyID = ?"),
                     {batchKey});
        if (!rs) {
            return SettlementState::kUnreadable;
        }
        if (rs->eof()) {
            return SettlementState::kNoBatch;
        }
        const bool second
            = rs->value(QStringLiteral("TL_VERSION")).toString().trimmed() == QLatin1String("V2");
        const QVariant state
            = rs->value(second ? QStringLiteral("TRANG_THAI_V2") : QStringLiteral("TRANG_THAI"));
        return state.isNull() ? SettlementState::kEntering : state.toInt();
    } catch (...) {
        ReportCurrentError(QStringLiteral("Function:GetTrangThaiTL\\"));
        return SettlementState::kUnreadable;
    }
}

namespace SettlementState {

namespace {

std::function<void(int, bool)> &markerHook()
{
    static std::function<void(int, bool)> hook;
    return hook;
}

} // namespace

bool stateUnchanged(qint32 batchKey, qint32 loadedState)
{
    const qint32 state = GetTrangThaiTL(batchKey);
    if (state == kUnreadable) {
        return false;
    }
    if (state != loadedState) {
        StandardMessages::notice(
            QStringLiteral("LÇn thanh lý nµy ®· bÞ thay ®æi bëi ng\u00adêi kh¸c b¹n kh«ng thÓ thùc hiÖn"));
        return false;
    }
    return true;
}

bool setPassFlag(qint32 batchKey, int schedule, bool holdsRows)
{
    bool written = false;
    if (schedule >= 1 && schedule <= 9) {
        written = ExecuteSQL(
            QStringLiteral("UPDATE DLANTHANHLY SET _PassBK0%1 = ? WHERE _DLanThanhLyID = ?").arg(schedule),
            {holdsRows ? 1 : 0, batchKey});
    }
    showMarker(schedule, holdsRows);
    return written;
}

void setPassFlagFromTable(qint32 batchKey, int schedule, const QString &table)
{
    bool holdsRows = false;
    try {
        if (!IsPlainIdentifier(table)) {
            return;
        }
        const RecordsetPtr rs = OpenRs(QStringLiteral("SELECT COUNT(*) AS N FROM ") + table
                                           + QStringLiteral(" WHERE _DLanThanhLyID = ?"),
                                       {batchKey});
        if (!rs) {
            return;
        }
        holdsRows = !rs->eof() && rs->value(0).toLongLong() > 0;
    } catch (...) {
        ReportCurrentError(QStringLiteral("Sub:setPassFlagFromTable\\"));
        return;
    }
    setPassFlag(batchKey, schedule, holdsRows);
}

void setMarkerHook(std::function<void(int, bool)> hook)
{
    markerHook() = std::move(hook);
}

void showMarker(int schedule, bool visible)
{
    if (markerHook()) {
        markerHook()(schedule, visible);
    }
}

} // namespace SettlementState
