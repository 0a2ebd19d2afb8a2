#include "NameLookups.h"

#include "ConnectionPro.h"
#include "ErrorReport.h"
#include "GetDetailByKeyPro.h"
#include "TablePro.h"
#include "common/core/GlobalState.h"
#include "common/core/constants.h"
#include "platform/dialogs/Dialogs.h"

namespace {

QString location(const char *kind, const char *procedure)
{
    return ErrorLocation(u"Module:Function", QString::fromLatin1(kind), QString::fromLatin1(procedure));
}

Error nullValue()
{
    return Error(94, QStringLiteral("Function"), QStringLiteral("Invalid use of Null"));
}

// The first row's first column; nullopt when there is no row or the query failed (reported).
std::optional<QVariant> firstOf(const QString &sql, const QVariant &value, bool *failed)
{
    RecordsetPtr rs = OpenRs(sql, {value});
    *failed = !rs;
    if (!rs || rs->eof()) {
        return std::nullopt;
    }
    return rs->value(0);
}

// The working customs office becomes the office of a row.
void takeOfficeOf(const char *procedure, const QString &sql, qint32 key)
{
    const QString where = location("Sub", procedure);
    guarded(where, [&] {
        bool failed = false;
        const std::optional<QVariant> office = firstOf(sql, key, &failed);
        if (failed) {
            return;
        }
        if (!office || office->isNull()) {
            throw Error(ErrorNumber::NoCurrentRecord, QStringLiteral("Function"),
                        QStringLiteral("No customs office for the row %1.").arg(key));
        }
        const QString code = office->toString();
        const QString name = GetTenCCHQ(code);
        GlobalState &g = Global::state();
        g.gsMaHQCurr = code;
        g.gsTenHQCurr = name;
    });
}

} // namespace

QString GetTenDNByMa(const QString &maDV)
{
    if (maDV.isEmpty()) {
        return {};
    }
    try {
        bool failed = false;
        const std::optional<QVariant> name
            = firstOf(QStringLiteral("SELECT TEN_DV FROM SDONVI WHERE MA_DV = ?"), maDV.trimmed(), &failed);
        if (failed) {
            return {};
        }
        if (!name) {
            return QStringLiteral("\u00a7\u00acn v\u00de c\u00e3 m\u00b7:") + maDV
                   + QStringLiteral(" kh\u00abng c\u00e3 trong danh m\u00f4c");
        }
        if (name->isNull()) {
            throw nullValue();
        }
        return name->toString();
    } catch (...) {
        ReportCurrentError(location("Function", "GetTenDNByMa"));
        return {};
    }
}

QString GetTenVTLHByMa(const QString &maLH)
{
    if (maLH.isEmpty()) {
        return {};
    }
    try {
        bool failed = false;
        const std::optional<QVariant> name
            = firstOf(QStringLiteral("SELECT Ten_VT FROM SLHINHMD WHERE MA_LH = ?"), maLH.trimmed(), &failed);
        if (!name) {
            return {};
        }
        if (name->isNull()) {
            throw nullValue();
        }
        return name->toString();
    } catch (...) {
        ReportCurrentError(location("Function", "GetTenVTLHByMa"));
        return {};
    }
}

void GetHQCurr(qint32 toKhaiMDID)
{
    takeOfficeOf("GetHQCurr", QStringLiteral("SELECT MA_HQ FROM DTOKHAIMD WHERE _DToKhaiMDID = ?"),
                 toKhaiMDID);
}

void GetHQCurrTL(qint32 lanThanhLyID)
{
    takeOfficeOf("GetHQCurrTL", QStringLiteral("SELECT MA_HQ FROM DLANTHANHLY WHERE _DLanThanhLyID = ?"),
                 lanThanhLyID);
}

void GetHQCurrThietLap()
{
    GlobalState &g = Global::state();
    g.gsMaHQCurr = g.MaHQ;
    g.gsTenHQCurr = g.TenHQ;
}

bool XuLyDuLieuDM_A()
{
    const GlobalState &g = Global::state();
    // NOT EXISTS rather than NOT IN: a norm line without a product must not stop the clean-up.
    return ExecuteSQL(QStringLiteral("DELETE FROM DDINHMUC_TT WHERE MA_DV = ? AND MA_HQ = ? AND NOT EXISTS ("
                                     "SELECT 1 FROM DDINHMUC WHERE DDINHMUC.MA_DV = ? AND DDINHMUC.MA_HQ = ? "
                                     "AND DDINHMUC.MA_SP = DDINHMUC_TT.MA_SP)"),
                      {g.Key_MADNCurr, g.MaHQ, g.Key_MADNCurr, g.MaHQ});
}

bool XuLyDuLieuDM()
{
    const QString question
        = QStringLiteral("B\u00b9n c\u00e3 ch\u00bec ch\u00ben mu\u00e8n th\u00f9c hi\u00d6n "
                         "ch\u00f8c n\u00a8ng n\u00b5y kh\u00abng?\r"
                         "Ch\u00e4n [Yes] \u00a7\u00d3 th\u00f9c hi\u00d6n\r"
                         "Ch\u00e4n [No] Kh\u00abng th\u00f9c hi\u00d6n.");
    if (Dialogs::messageBox(question, MsgStyle::YesNo + MsgStyle::Information, CommonText::notice)
        == MsgResult::No) {
        return false;
    }
    if (!XuLyDuLieuDM_A()) {
        return false;
    }
    Dialogs::messageBox(CommonText::done, MsgStyle::Information, CommonText::notice);
    return true;
}
