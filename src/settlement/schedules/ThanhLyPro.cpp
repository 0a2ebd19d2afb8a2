#include "ThanhLyPro.h"

#include "SettlementState.h"
#include "common/ConnectionPro.h"
#include "common/ErrorReport.h"
#include "common/TablePro.h"
#include "common/core/GlobalState.h"
#include "platform/core/Error.h"
#include "platform/data/Connection.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/StandardMessages.h"

namespace {

QString where(const char *kind, const char *member)
{
    return QStringLiteral("Module:ThanhLyPro\\") + QLatin1String(kind) + QLatin1Char(':')
           + QLatin1String(member) + QStringLiteral("()\\");
}

QString enterprise()
{
    return Global::state().Key_MADNCurr.trimmed();
}

QString office()
{
    return Global::state().MaHQ.trimmed();
}

} // namespace

qint32 GetTrangThaiTLV2(qint32 batchKey)
{
    try {
        const RecordsetPtr rs = OpenRs(
            QStringLiteral("SELECT TRANG_THAI_V2 FROM DLANTHANHLY WHERE _DLanThanhLyID = ?"), {batchKey});
        if (!rs) {
            return SettlementState::kUnreadable;
        }
        if (rs->eof()) {
            return SettlementState::kNoBatch;
        }
        const QVariant state = rs->value(0);
        return state.isNull() ? SettlementState::kEntering : state.toInt();
    } catch (...) {
        ReportCurrentError(where("Function", "GetTrangThaiTLV2"));
        return SettlementState::kUnreadable;
    }
}

qint32 GetLanTLByID(qint32 batchKey)
{
    try {
        const RecordsetPtr rs
            = OpenRs(QStringLiteral("SELECT LAN_TL FROM DLANTHANHLY WHERE _DLanThanhLyID = ?"), {batchKey});
        if (!rs) {
            return 0;
        }
        if (rs->eof() || rs->value(0).isNull()) {
            throw Error(-1, QStringLiteral("ThanhLyPro"), QStringLiteral("No settlement batch has the key"));
        }
        return rs->value(0).toInt();
    } catch (...) {
        ReportCurrentError(where("Function", "GetLanTLByID"));
        return 0;
    }
}

bool ReSetTTTK()
{
    try {
        // Either engine's run still stands on the marks: they may only go once both are deleted.
        const RecordsetPtr rs
            = OpenRs(QStringLiteral("SELECT COUNT(*) FROM DLANTHANHLY WHERE MA_HQ = ? AND MA_DV = ? "
                                    "AND (COALESCE(TRANG_THAI, 0) <> 0 OR COALESCE(TRANG_THAI_V2, 0) <> 0)"),
                     {office(), enterprise()});
        if (!rs || rs->eof()) {
            return false;
        }
        if (rs->value(0).toLongLong() > 0) {
            Dialogs::messageBox(QStringLiteral("Ph¶i xo¸ hÕt kÕt qu¶ ch¹y thanh lý cña c¸c lÇn thanh lý "
                                               "tr\u00adíc khi thùc hiÖn chøc n¨ng nµy"),
                                MsgStyle::Information, StandardMessages::noticeTitle());
            return false;
        }
        const int answer = Dialogs::messageBox(
            QStringLiteral("B¹n cã ch¾c ch¾n muèn ®Æt l¹i tr¹ng th¸i thanh lý cña c¸c tê khai kh«ng?\r"
                           "Chän [Yes] §Ó thùc hiÖn\rChän [No] Kh«ng thùc hiÖn"),
            MsgStyle::Information | MsgStyle::YesNo, StandardMessages::noticeTitle());
        if (answer != MsgResult::Yes) {
            return false;
        }
        // The letters and the norm marks go together or not at all.
        Transaction transaction(gConn());
        if (!transaction.isActive()
            || !ExecuteSQL(QStringLiteral("UPDATE DTOKHAIMD SET THANH_LY = '', _THANH_LY_BackUp = '' "
                                          "WHERE MA_HQ = ? AND MA_DV = ?"),
                           {office(), enterprise()})
            || !ExecuteSQL(
                QStringLiteral("UPDATE DDINHMUC_TT SET THANH_LY = 0 WHERE MA_HQ = ? AND MA_DV = ?"),
                {office(), enterprise()})
            || !transaction.commit()) {
            return false;
        }
        Dialogs::messageBox(QStringLiteral("§· thùc hiÖn xong"), MsgStyle::Information,
                            StandardMessages::noticeTitle());
        return true;
    } catch (...) {
        ReportCurrentError(where("Sub", "ReSetTTTK"));
        return false;
    }
}

bool KiemTraDonGiaTT(qint32 batchKey)
{
    try {
        // The declared line a later stage's line matches: same declaration (office included, so a
        // like-numbered declaration of another office is never rewritten), sub-code, declared
        // price and quantity, on an import declaration of the dossier's BK01.
        Transaction transaction(gConn());
        if (!transaction.isActive()) {
            return false;
        }
        for (const char *name : {"DHANGMDDC", "DHANGMDKH", "DHANGMDTH"}) {
            const QString table = QLatin1String(name);
            // The declared line a later stage's line matches: same declaration (office included,
            // so a like-numbered declaration of another office is never rewritten), sub-code,
            // declared price and quantity, on an import declaration of the dossier's BK01.
            const QString match
                = QStringLiteral(
                      "K.SOTK = %1.SOTK AND K.MA_LH = %1.MA_LH AND K.NAMDK = %1.NAMDK "
                      "AND K.MA_HQ = %1.MA_HQ AND K.MA_PHU = %1.MA_PHU AND K.DGIA_TT <> %1.DGIA_TT "
                      "AND K.DGIA_KB = %1.DGIA_KB AND K.LUONG = %1.LUONG AND K._DToKhaiMDID IN "
                      "(SELECT F._DToKhaiMDID FROM DDSTKNFIFO F WHERE F._DLanThanhLyID = ?)")
                      .arg(table);
            // Two declared lines that both match carry one price in practice; MIN keeps the
            // statement deterministic if they do not.
            const QString sql
                = QStringLiteral("UPDATE %1 SET DGIA_TT = (SELECT MIN(K.DGIA_TT) FROM DHANGMDDK K "
                                 "WHERE %2) WHERE EXISTS (SELECT 1 FROM DHANGMDDK K WHERE %2)")
                      .arg(table, match);
            if (!ExecuteSQL(sql, {batchKey, batchKey})) {
                return false;
            }
        }
        return transaction.commit();
    } catch (...) {
        ReportCurrentError(where("Sub", "KiemTraDonGiaTT"));
        return false;
    }
}
