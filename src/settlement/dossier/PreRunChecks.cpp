#include "PreRunChecks.h"

#include <functional>

#include "frmKiemTraDMTL.h"
#include "frmKiemTraNPLTL.h"
#include "frmKiemTraNgayTL.h"

#include "catalogues/frmKiemTraNPLKiemHoaTL.h"
#include "common/ConnectionPro.h"
#include "common/ErrorReport.h"
#include "common/Global.h"
#include "common/TablePro.h"
#include "common/core/GlobalState.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Forms.h"
#include "platform/forms/StandardMessages.h"

namespace {

const QString kNewLine = QStringLiteral("\r\n");

// The rows a check finds; -1 when the list could not be read (OpenRs has said so).
int rowCount(const CheckQuery &query)
{
    const RecordsetPtr rs = OpenRs(query.sql, query.params);
    return rs ? rs->recordCount() : -1;
}

QString enterprise()
{
    return Global::state().Key_MADNCurr;
}

QString office()
{
    return Global::state().MaHQ;
}

QString location(QStringView operation)
{
    return ErrorLocation(u"Class:clsThanhLyForm", u"Function", operation);
}

void notice(const QString &text, int icon)
{
    SetMouseDefault();
    Dialogs::messageBox(text, MsgStyle::OkOnly | icon, StandardMessages::noticeTitle());
}

const QString kCannotRun = QStringLiteral("B¹n kh«ng thÓ ch¹y thanh lý");
const QString kCheckImports
    = QStringLiteral("H·y kiÓm tra l¹i danh s¸ch tê khai nhËp tr\u00adíc khi ch¹y thanh lý");

// The BK01 goods lines of one goods table whose code has no line of the other goods table on the
// same declaration.
CheckQuery codesMissingFrom(qint32 batchKey, const QString &lines, const QString &other)
{
    return {
        QStringLiteral("SELECT G.MA_NPL_SP, G.TEN_HANG, G.SOTK, G.MA_LH, G.NAMDK FROM ") + lines
            + QStringLiteral(
                " G, DDSTKNFIFO N WHERE N._DLanThanhLyID = ? AND G.SOTK = N.SOTK AND G.MA_LH = N.MA_LH "
                "AND G.MA_HQ = N.MA_HQ AND G.NAMDK = N.NAMDK AND G.SOTK > 0 AND NOT EXISTS (SELECT 1 FROM ")
            + other
            + QStringLiteral(" O WHERE O.SOTK = G.SOTK AND O.MA_LH = G.MA_LH AND O.MA_HQ = G.MA_HQ "
                             "AND O.NAMDK = G.NAMDK AND O.SOTK > 0 AND O.MA_NPL_SP = G.MA_NPL_SP) "
                             "ORDER BY G.SOTK, G.MA_LH, G.NAMDK, G.MA_NPL_SP"),
        {batchKey}};
}

bool askGoOn()
{
    SetMouseDefault();
    return Dialogs::messageBox(QStringLiteral("B¹n cã muèn ch¹y thanh lý tiÕp kh«ng?"),
                               MsgStyle::YesNo | MsgStyle::Question, StandardMessages::noticeTitle())
           == MsgResult::Yes;
}

} // namespace

namespace PreRunChecks {

CheckQuery dateQuery(const PreRunDossier &dossier)
{
    // "Later than the start date" compared by day: from the day after it, whatever the time.
    const QVariant after = dossier.startDate.isValid() ? QVariant(dossier.startDate.addDays(1))
                                                       : QVariant(QMetaType::fromType<QDate>());
    return {QStringLiteral(
                "SELECT A.SOTK, A.MA_LH, A.MA_HQ, A.NAMDK, B.NGAY_HL FROM DDSTKNFIFO A, DDIEUCHINH B "
                "WHERE A.LAN_TL = ? AND A.MA_DV = ? AND A.MA_HQ = ? "
                "AND B.SOTK = A.SOTK AND B.MA_LH = A.MA_LH AND B.MA_HQ = A.MA_HQ AND B.NAMDK = A.NAMDK "
                "AND B.LAN_DC = (SELECT MAX(C.LAN_DC) FROM DDIEUCHINH C WHERE C.SOTK = A.SOTK "
                "AND C.MA_LH = A.MA_LH AND C.MA_HQ = A.MA_HQ AND C.NAMDK = A.NAMDK) "
                "AND B.NGAY_HL >= ?"),
            {dossier.lanTL, enterprise(), office(), after}};
}

CheckQuery normQuery(const PreRunDossier &dossier)
{
    // NOT EXISTS rather than NOT IN: a norm row without a product code must not hide every product.
    return {QStringLiteral(
                "SELECT DISTINCT B.SOTK, B.MA_LH, B.MA_HQ, B.MA_NPL_SP AS MA_SP, B.TEN_HANG "
                "FROM DDSTKXFIFO A, DHANGMDTH B, DTOKHAIMD D "
                "WHERE A.SOTKX = B.SOTK AND A.MA_LHX = B.MA_LH AND A.NAMDKX = B.NAMDK AND A.MA_HQX = B.MA_HQ "
                "AND NOT EXISTS (SELECT 1 FROM DDINHMUC M WHERE M.MA_DV = A.MA_DV AND M.MA_HQ = A.MA_HQ "
                "AND M.MA_SP = B.MA_NPL_SP) "
                "AND A.LAN_TL = ? AND A.MA_DV = ? AND A.MA_LHX LIKE ? "
                "AND A.SOTKX = D.SOTK AND A.MA_LHX = D.MA_LH AND A.NAMDKX = D.NAMDK AND A.MA_HQX = D.MA_HQ "
                "AND D.XUAT_NPL_SP = ? AND B._DToKhaiMDID = D._DToKhaiMDID"),
            {dossier.lanTL, enterprise(), QStringLiteral("XSX%"), QStringLiteral("S")}};
}

CheckQuery missingMaterialQuery(qint32 batchKey)
{
    return {QStringLiteral(
                "SELECT DISTINCT M.MA_NPL, M.TEN_NPL FROM DDINHMUC M WHERE M.MA_HQ = ? AND M.MA_DV = ? "
                "AND M.MA_SP IN (SELECT G.MA_NPL_SP FROM DHANGMDDK G, DDSTKXFIFO X, DTOKHAIMD D "
                "WHERE X._DLanThanhLyID = ? AND G.SOTK = X.SOTKX AND G.MA_LH = X.MA_LHX "
                "AND G.MA_HQ = X.MA_HQX AND G.NAMDK = X.NAMDKX AND D.SOTK = X.SOTKX AND D.MA_LH = X.MA_LHX "
                "AND D.MA_HQ = X.MA_HQX AND D.NAMDK = X.NAMDKX AND D.XUAT_NPL_SP = ?) "
                "AND NOT EXISTS (SELECT 1 FROM DHANGMDDK G, DDSTKNFIFO N, DTOKHAIMD D "
                "WHERE N._DLanThanhLyID = ? AND G.SOTK = N.SOTK AND G.MA_LH = N.MA_LH "
                "AND G.MA_HQ = N.MA_HQ AND G.NAMDK = N.NAMDK AND D.SOTK = N.SOTK AND D.MA_LH = N.MA_LH "
                "AND D.MA_HQ = N.MA_HQ AND D.NAMDK = N.NAMDK AND G.MA_NPL_SP = M.MA_NPL) "
                "ORDER BY M.MA_NPL"),
            {office(), enterprise(), batchKey, QStringLiteral("S"), batchKey}};
}

CheckQuery declaredNotInspectedQuery(qint32 batchKey)
{
    return codesMissingFrom(batchKey, QStringLiteral("DHANGMDDK"), QStringLiteral("DHANGMDKH"));
}

CheckQuery inspectedNotDeclaredQuery(qint32 batchKey)
{
    return codesMissingFrom(batchKey, QStringLiteral("DHANGMDKH"), QStringLiteral("DHANGMDDK"));
}

bool materialChecksGoOn(qint32 batchKey)
{
    if (!KiemNPLTL(batchKey) && !askGoOn()) {
        return false;
    }
    if (!KiemNPLTL_KiemHoa(batchKey) && !askGoOn()) {
        return false;
    }
    return true;
}

bool allowRun(const PreRunDossier &dossier)
{
    return KiemTraNgayTL(dossier) && KiemDinhMucTL(dossier) && materialChecksGoOn(dossier.key);
}

} // namespace PreRunChecks

namespace {

// A check that stops the run: true when its query finds nothing; otherwise the count is told with
// `what` and the rows are listed by `show`.
bool refusesRunOn(const CheckQuery &query, const QString &what, const std::function<void()> &show)
{
    const int count = rowCount(query);
    if (count < 0) {
        return false;
    }
    if (count == 0) {
        return true;
    }
    notice(QStringLiteral("Cã ") + QString::number(count) + what + kNewLine + kCannotRun,
           MsgStyle::Information);
    show();
    return false;
}

} // namespace

bool KiemTraNgayTL(const PreRunDossier &dossier)
{
    try {
        const CheckQuery query = PreRunChecks::dateQuery(dossier);
        return refusesRunOn(
            query, QStringLiteral(" tê khai cã ngµy hiÖu lùc thuÕ lín h¬n ngµy b¾t ®Çu thanh lý"), [&query] {
                auto *window = Forms::instance<frmKiemTraNgayTL>();
                // A list still open from an earlier attempt shows this attempt's rows.
                if (window->isLoaded()) {
                    window->close();
                }
                window->Key_SQL = query;
                window->showForm();
            });
    } catch (...) {
        ReportCurrentError(location(u"KiemTraNgayTL"));
        return false;
    }
}

bool KiemDinhMucTL(const PreRunDossier &dossier)
{
    try {
        const CheckQuery query = PreRunChecks::normQuery(dossier);
        return refusesRunOn(query, QStringLiteral(" m· ®· xuÊt nh\u00adng ch\u00ada khai b¸o ®Þnh møc"),
                            [&query] {
                                auto *window = Forms::instance<frmKiemTraDMTL>();
                                window->Key_SQL = query;
                                window->showModal();
                            });
    } catch (...) {
        ReportCurrentError(location(u"KiemDinhMucTL"));
        return false;
    }
}

bool KiemNPLTL(qint32 batchKey)
{
    try {
        // The list shows Unicode names: fill the ones the enterprise's catalogues still lack.
        if (!ExecuteSQL(QStringLiteral("UPDATE SNPL SET TEN_NPL1 = TCVN2Unicode(TEN_NPL) "
                                       "WHERE TEN_NPL1 IS NULL AND MA_DV = ?"),
                        {enterprise()})
            || !ExecuteSQL(QStringLiteral("UPDATE SSP SET TEN_SP1 = TCVN2Unicode(TEN_SP) "
                                          "WHERE TEN_SP1 IS NULL AND MA_DV = ?"),
                           {enterprise()})) {
            return false;
        }
        const CheckQuery query = PreRunChecks::missingMaterialQuery(batchKey);
        const RecordsetPtr rs = OpenRs(query.sql, query.params);
        if (!rs) {
            return false;
        }
        const int count = rs->recordCount();
        if (count == 0) {
            return true;
        }
        notice(
            QStringLiteral("Cã ") + QString::number(count)
                + QStringLiteral(" m· NPL n»m trong SP cña tê khai xuÊt nh\u00adng kh«ng cã tê khai nhËp nµo")
                + kNewLine + kCheckImports,
            MsgStyle::Exclamation);
        frmKiemTraNPLTL::showList(query, rs);
        return false;
    } catch (...) {
        ReportCurrentError(location(u"KiemNPLTL"));
        return false;
    }
}

bool KiemNPLTL_KiemHoa(qint32 batchKey)
{
    try {
        const CheckQuery declared = PreRunChecks::declaredNotInspectedQuery(batchKey);
        const RecordsetPtr first = OpenRs(declared.sql, declared.params);
        if (!first) {
            return false;
        }
        const CheckQuery inspected = PreRunChecks::inspectedNotDeclaredQuery(batchKey);
        const RecordsetPtr second = OpenRs(inspected.sql, inspected.params);
        if (!second) {
            return false;
        }
        const int firstCount = first->recordCount();
        const int secondCount = second->recordCount();
        if (firstCount == 0 && secondCount == 0) {
            return true;
        }
        QString text;
        if (firstCount > 0) {
            text += QStringLiteral("Cã ") + QString::number(firstCount)
                    + QStringLiteral(" m· NPL n»m trong tê khai nhËp nh\u00adng kh«ng cã trong kiÓm hãa")
                    + kNewLine;
        }
        if (secondCount > 0) {
            text += QStringLiteral("Cã ") + QString::number(secondCount)
                    + QStringLiteral(" m· NPL n»m  trong kiÓm hãa nh\u00adng kh«ng cã trong tê khai nhËp ")
                    + kNewLine;
        }
        notice(text + kCheckImports, MsgStyle::Exclamation);
        frmKiemTraNPLKiemHoaTL::showLists(first, second);
        return false;
    } catch (...) {
        ReportCurrentError(location(u"KiemNPLTL_KiemHoa"));
        return false;
    }
}
