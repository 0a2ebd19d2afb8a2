#include "ThanhLyBC929.h"

#include "catalogues/GoodsHooks.h"
#include "common/ConnectionPro.h"
#include "common/ErrorReport.h"
#include "common/GetDetailByKeyPro.h"
#include "common/Global.h"
#include "common/TablePro.h"
#include "common/WorkbookOutput.h"
#include "common/core/GlobalState.h"
#include "common/core/ProgramConnections.h"
#include "common/core/constants.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/settings/AppPaths.h"
#include "platform/text/Tcvn3.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookBorder.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookFont.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "reports/frame/SettlementReport.h"
#include "reports/frame/SignatureFooter.h"
#include "settlement/dossier/DossierCommands.h"

#include <QDir>

namespace ThanhLyBC929 {

namespace {

// What tells form 06 (raw materials) and form 07 (products) apart.
struct Form
{
    const char *entry;
    const char *writer;
    QString table;
    QString keyColumn;
    QString nameColumn;
    QString unicodeNameColumn;
    QString codeColumn;
    QString nothingFound;
    QString templateName;
    int firstRow;
    QString lastColumn;
};

const Form &rawMaterials()
{
    static const Form form{"InBC929_06",
                           "InBC929_06_SQL",
                           QStringLiteral("SNPL"),
                           QStringLiteral("NPLID"),
                           QStringLiteral("TEN_NPL"),
                           QStringLiteral("TEN_NPL1"),
                           QStringLiteral("MA_NPL"),
                           QStringLiteral("Kh«ng cã npl nµo"),
                           QStringLiteral("BCQD929_06.xls"),
                           10,
                           QStringLiteral("F")};
    return form;
}

const Form &products()
{
    static const Form form{"InBC929_07",
                           "InBC929_07_SQL",
                           QStringLiteral("SSP"),
                           QStringLiteral("SPID"),
                           QStringLiteral("TEN_SP"),
                           QStringLiteral("TEN_SP1"),
                           QStringLiteral("MA_SP"),
                           QStringLiteral("Kh«ng cã SP nµo"),
                           QStringLiteral("BCQD79_08.xls"),
                           9,
                           QStringLiteral("E")};
    return form;
}

// The table is ruled down to this row at least, however few the rows.
constexpr int kLeastLastRow = 42;

SettlementReport::Form frameOf(const Form &form)
{
    SettlementReport::Form f;
    f.module = QStringLiteral("ThanhLyBC929");
    f.operation = QLatin1String(form.writer);
    f.templateName = form.templateName;
    f.header
        = {{QStringLiteral("B4"), QStringLiteral("(TenDN)"), SettlementReport::HeaderValue::EnterpriseName},
           {QStringLiteral("B5"), QStringLiteral("(MaDN)"), SettlementReport::HeaderValue::EnterpriseCode}};
    f.firstRow = form.firstRow;
    f.lastColumn = form.lastColumn;
    f.leastLastRow = kLeastLastRow;
    f.leftFooter = QStringLiteral("A%1:B%1");
    f.rightFooter = QStringLiteral("C%1:") + form.lastColumn + QStringLiteral("%1");
    f.emptyText = form.nothingFound;
    return f;
}

// One line per row: its number, the Unicode name, code, HS code and unit name; a missing value
// leaves its cell empty.
ReportSheet::Plan lines(const Form &form, const ReportSheet::SourceRows &rows)
{
    ReportSheet::Plan plan(form.firstRow);
    int sequence = 0;
    for (const ReportSheet::SourceRow &row : rows) {
        const int r = plan.line();
        plan.put(r, "A", ++sequence);
        plan.put(r, "B", row.value(form.unicodeNameColumn).toString()).unicode = true;
        plan.put(r, "C", row.value(form.codeColumn).toString());
        plan.put(r, "D", row.value(QStringLiteral("MA_HS")).toString());
        plan.put(r, "E", row.value(QStringLiteral("TEN_DVT")).toString());
        plan.nextRow();
    }
    return plan;
}

bool write(const Form &form, const DossierKey &dossier, const QString &sql, const QVariantList &params)
{
    SettlementReport::Form f = frameOf(form);
    f.mainRows = [&form, &sql, &params](const DossierKey &dossier) {
        // The names a clerk reads are the Unicode ones; those the catalogue still lacks are made
        // from the TCVN3 names, for this enterprise and office only.
        Connection &c = gConn();
        if (!c.execute(QStringLiteral("UPDATE %1 SET %2 = TCVN2Unicode(%3) WHERE (%2 IS NULL OR %2 = '') "
                                      "AND MA_DV = ? AND MA_HQ = ?")
                           .arg(form.table, form.unicodeNameColumn, form.nameColumn),
                       {dossier.enterprise, dossier.office})) {
            throw c.lastError(QStringLiteral("TCVN2Unicode"));
        }
        return ReportSheet::readAll(*Recordset::open(c, sql, params));
    };
    return SettlementReport::write(
               f, dossier,
               [&form](const SettlementReport::Source &source) { return lines(form, source.main); })
           == SettlementReport::Outcome::Written;
}

// Every catalogue row customs approved for the enterprise at the office, with its unit's name.
bool approved(const Form &form, const DossierKey &dossier)
{
    const QString sql
        = QStringLiteral("SELECT A.*, B.TEN_DVT FROM %1 A INNER JOIN SDVT B ON A.MA_DVT = B.MA_DVT "
                         "WHERE A.MA_DV = ? AND A.MA_HQ = ? AND A.TrangThai = 2 ORDER BY A.%2")
              .arg(form.table, form.keyColumn);
    return write(form, dossier, sql, {dossier.enterprise, dossier.office});
}

} // namespace

bool InBC929_06(const DossierKey &dossier)
{
    return approved(rawMaterials(), dossier);
}

bool InBC929_07(const DossierKey &dossier)
{
    return approved(products(), dossier);
}

bool InBC929_06_SQL(const QString &sql, const QVariantList &params)
{
    return write(rawMaterials(), DossierCommands::currentDossier(0), sql, params);
}

bool InBC929_07_SQL(const QString &sql, const QVariantList &params)
{
    return write(products(), DossierCommands::currentDossier(0), sql, params);
}

void setClock(std::function<QDate()> today)
{
    setSignatureClock(std::move(today));
}

} // namespace ThanhLyBC929
