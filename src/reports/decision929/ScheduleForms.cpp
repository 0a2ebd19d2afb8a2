#include "ScheduleForms.h"

#include "common/Function.h"
#include "common/PrintKit.h"
#include "common/core/ProgramConnections.h"
#include "platform/core/Error.h"
#include "platform/data/Recordset.h"
#include "reports/frame/SettlementReport.h"
#include "settlement/dossier/DossierCommands.h"

#include <QDate>
#include <QDateTime>

namespace ThanhLyBC929 {

using namespace ReportSheet;
using SettlementReport::Form;
using SettlementReport::HeaderCell;
using SettlementReport::HeaderValue;

namespace {

// "SOTK/Ten_VT" of a schedule line; an unknown short name keeps the "/".
QString declaration(const SourceRow &row, const char *number)
{
    return PrintKit::numberText(row.value(QLatin1String(number))).trimmed() + QStringLiteral("/")
           + PrintKit::text(row.value(QStringLiteral("Ten_VT"))).trimmed();
}

SourceRows query(const QString &sql, const QVariantList &params)
{
    // A failure is reported once, by the frame.
    const RecordsetPtr rows = Recordset::open(gConn(), sql, params);
    return readAll(*rows);
}

QVariantList batchKey(const DossierKey &dossier)
{
    return {dossier.enterprise, dossier.number, dossier.office};
}

Form listForm(const char *operation, const char *templateName, int firstRow, const char *lastColumn,
              const char *rightFooter)
{
    Form form;
    form.module = QStringLiteral("ThanhLyBC929");
    form.operation = QLatin1String(operation);
    form.templateName = QLatin1String(templateName);
    form.firstRow = firstRow;
    form.lastColumn = QLatin1String(lastColumn);
    form.leastLastRow = 47;
    form.leftFooter = QStringLiteral("A%1:C%1");
    form.rightFooter = QLatin1String(rightFooter);
    form.whenEmpty = SettlementReport::WhenEmpty::Silent;
    return form;
}

const Form &form01()
{
    static const Form form = [] {
        Form f = listForm("InBC929_01", "BCQD929_01.xls", 10, "E", "D%1:E%1");
        f.header = {{QStringLiteral("B4"), QStringLiteral("(TenDN)"), HeaderValue::EnterpriseName},
                    {QStringLiteral("B5"), QStringLiteral("(MaDN)"), HeaderValue::EnterpriseCode},
                    {QStringLiteral("D5"), {}, HeaderValue::EnterpriseAddress, QStringLiteral("§Þa chØ: ")}};
        f.mainRows = [](const DossierKey &dossier) {
            return query(QStringLiteral("SELECT A.SOTK, C.Ten_VT, B.NGAY_DK, B.NGAY_THN_THX "
                                        "FROM DDSTKNFIFO A "
                                        "INNER JOIN DTOKHAIMD B ON A.SOTK = B.SOTK AND A.NAMDK = B.NAMDK "
                                        "AND A.MA_LH = B.MA_LH AND A.MA_HQ = B.MA_HQ "
                                        "INNER JOIN SLHINHMD C ON A.MA_LH = C.MA_LH "
                                        "WHERE A.MA_DV = ? AND A.LAN_TL = ? AND A.MA_HQ = ? "
                                        "AND (B.PhienBan_TK IS NULL OR B.PhienBan_TK = 'CT') "
                                        "ORDER BY B.NGAY_DK, B.NGAY_THN_THX"),
                         batchKey(dossier));
        };
        return f;
    }();
    return form;
}

const Form &form02()
{
    static const Form form = [] {
        Form f = listForm("InBC929_02", "BCQD929_02.xls", 9, "F", "D%1:F%1");
        f.header = {{QStringLiteral("B3"), QStringLiteral("(TenDN)"), HeaderValue::EnterpriseName},
                    {QStringLiteral("B4"), QStringLiteral("(MaDN)"), HeaderValue::EnterpriseCode},
                    {QStringLiteral("D4"), {}, HeaderValue::EnterpriseAddress, QStringLiteral("§Þa chØ: ")}};
        f.mainRows = [](const DossierKey &dossier) {
            return query(QStringLiteral("SELECT A.SOTKX, C.Ten_VT, B.NGAY_DK, A.NGAY_THX, "
                                        "COALESCE(B.NGAY_THUC_XN, B.NGAY_THN_THX) AS NGAY_THUC_XN, A.MA_HQX "
                                        "FROM DDSTKXFIFO A "
                                        "INNER JOIN DTOKHAIMD B ON A.SOTKX = B.SOTK AND A.NAMDKX = B.NAMDK "
                                        "AND A.MA_LHX = B.MA_LH AND A.MA_HQX = B.MA_HQ "
                                        "INNER JOIN SLHINHMD C ON A.MA_LHX = C.MA_LH "
                                        "INNER JOIN SHAIQUAN D ON A.MA_HQ = D.MA_HQ "
                                        "WHERE A.MA_DV = ? AND A.LAN_TL = ? AND A.MA_HQ = ? "
                                        "AND (B.PhienBan_TK IS NULL OR B.PhienBan_TK = 'CT') "
                                        "ORDER BY A.NGAY_THX, A.SOTKX"),
                         batchKey(dossier));
        };
        return f;
    }();
    return form;
}

const Form &form09()
{
    static const Form form = [] {
        Form f = listForm("InBC929_09", "BCQD929_09.xls", 10, "L", "I%1:K%1");
        f.procedure = QStringLiteral("TL_ChungTuTT_TKX");
        f.leastLastRow = 27;
        f.leftFooter = QStringLiteral("B%1:D%1");
        f.header = {{QStringLiteral("B3"), QStringLiteral("(TenDN)"), HeaderValue::EnterpriseName},
                    {QStringLiteral("B4"), QStringLiteral("(MaDN)"), HeaderValue::EnterpriseCode}};
        return f;
    }();
    return form;
}

bool written(const Form &form, const DossierKey &dossier, Plan (*plan)(const SourceRows &))
{
    return SettlementReport::write(
               form, dossier, [plan](const SettlementReport::Source &source) { return plan(source.main); })
           == SettlementReport::Outcome::Written;
}

} // namespace

Plan plan01(const SourceRows &rows)
{
    Plan plan(10);
    int serial = 0;
    for (const SourceRow &row : rows) {
        const int r = plan.line();
        plan.put(r, "A", ++serial);
        plan.put(r, "B", declaration(row, "SOTK"));
        plan.put(r, "C", dateValue(row.value(QStringLiteral("NGAY_DK"))));
        plan.put(r, "D", dateValue(row.value(QStringLiteral("NGAY_THN_THX"))));
        plan.nextRow();
    }
    return plan;
}

Plan plan02(const SourceRows &rows)
{
    Plan plan(9);
    int serial = 0;
    for (const SourceRow &row : rows) {
        const int r = plan.line();
        plan.put(r, "A", ++serial);
        plan.put(r, "B", declaration(row, "SOTKX"));
        plan.put(r, "C", dateValue(row.value(QStringLiteral("NGAY_DK"))));
        const QVariant actual = row.value(QStringLiteral("NGAY_THUC_XN"));
        plan.put(r, "D", dateValue(actual.isNull() ? row.value(QStringLiteral("NGAY_THX")) : actual));
        plan.put(r, "E", PrintKit::text(row.value(QStringLiteral("MA_HQX"))).trimmed());
        plan.nextRow();
    }
    return plan;
}

Plan plan09(const SourceRows &rows)
{
    Plan plan(10);
    int serial = 0;
    for (const SourceRow &row : rows) {
        const int r = plan.line();
        plan.put(r, "A", ++serial);
        plan.put(r, "B", row.value(QStringLiteral("SO_HD")));
        plan.put(r, "C", dateValue(row.value(QStringLiteral("Ngay_HD"))));
        plan.put(r, "F", declaration(row, "SOTKX"));
        plan.put(r, "G", dateValue(row.value(QStringLiteral("Ngay_THX"))));
        const QVariant value = row.value(QStringLiteral("TongTGNT"));
        plan.put(r, "H", value.isNull() ? QVariant() : QVariant(RoundNumber(value.toDouble(), 2)));
        plan.nextRow();
    }
    // The total closes the block, at row 27 at the least.
    const int total = std::max(plan.row(), 27);
    plan.formula(total, "H", QStringLiteral("=SUM(H10:H%1)").arg(total - 1)).bold = true;
    plan.setRow(total);
    return plan;
}

bool InBC929_01(const DossierKey &dossier)
{
    return written(form01(), dossier, plan01);
}

bool InBC929_02(const DossierKey &dossier)
{
    return written(form02(), dossier, plan02);
}

bool InBC929_09(const DossierKey &dossier)
{
    return written(form09(), dossier, plan09);
}

} // namespace ThanhLyBC929
