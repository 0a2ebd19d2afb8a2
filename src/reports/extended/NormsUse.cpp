#include "NormsUse.h"

#include "clsThanhLyBCMoRongForm.h"

#include "common/core/ProgramConnections.h"
#include "platform/data/Connection.h"
#include "platform/text/Tcvn3.h"
#include "platform/workbooks/WorkbookRange.h"
#include "reports/frame/ReportRows.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <optional>

// The norm tables of a settlement and the detail of raw materials used.

namespace NormsUse {

using namespace ReportSheet;
using ReportRows::number;
using ReportRows::rowsOf;
using ReportRows::trimmed;
using SettlementReport::Form;
using SettlementReport::HeaderValue;
using SettlementReport::WhenEmpty;
using ThanhLyE_BC_MR::Footer;

namespace {

constexpr int kFirstRow = 9;
constexpr int kNormsLeastEnd = 48;
constexpr int kUseLeastTotal = 36;

const QString kNoDeclaration = QStringLiteral("Kh\u00abng c\u00e3 t\u00ea khai n\u00b5o");

Form extendedForm(const QString &operation)
{
    Form form = clsThanhLyBCMoRongForm::reportForm(operation);
    form.firstRow = kFirstRow;
    form.rightFooter.clear();
    form.preview = true;
    form.whenEmpty = WhenEmpty::Message;
    form.emptyText = kNoDeclaration;
    return form;
}

// The batch's import declarations, grouped once, for the look-ups that only need theirs. Bound:
// enterprise, office, batch.
const QString kBatchDeclarations
    = QStringLiteral("(SELECT SOTK, MA_LH, MA_HQ, NAMDK FROM DNPLNHAP_TL WHERE MA_DV = ? AND MA_HQ = ? "
                     "AND LAN_TL = ? GROUP BY SOTK, MA_LH, MA_HQ, NAMDK) S");

// Each look-up key field of a procedure line beside the name the table gives it.
struct KeyField
{
    const char *line;
    const char *table;
};

const KeyField kPendingKey[]
    = {{"Ma_DV", "MA_DV"}, {"MA_NPL", "MA_NPL"}, {"LAN_TL", "LAN_TL"}, {"SOTK", "SOTK"},
       {"MA_LH", "MA_LH"}, {"MA_HQ", "MA_HQ"},   {"NAMDK", "NAMDK"}};
const KeyField kSummaryKey[]
    = {{"Ma_DV", "MA_DV"}, {"MA_NPL", "MA_NPL"}, {"LAN_TL", "LAN_TL"}, {"MA_HQ", "MA_HQ"},
       {"SOTK", "SOTKN"},  {"MA_LH", "MA_LHN"},  {"NAMDK", "NAMDKN"}};
const KeyField kDeclarationKey[]
    = {{"SOTK", "SOTK"}, {"MA_LH", "MA_LH"}, {"MA_HQ", "MA_HQ"}, {"NAMDK", "NAMDK"}};
const KeyField kAdjustedKey[]
    = {{"MA_NPL", "MA_NPL_SP"}, {"SOTK", "SOTK"}, {"MA_LH", "MA_LH"}, {"MA_HQ", "MA_HQ"}, {"NAMDK", "NAMDK"}};

// A key of separate values; none when one is Null, since SQL's equality never meets a Null.
template<size_t N>
std::optional<QString> keyOf(const SourceRow &row, const KeyField (&fields)[N], bool ofLine)
{
    QString key;
    for (const KeyField &f : fields) {
        const QVariant v = row.value(QLatin1String(ofLine ? f.line : f.table));
        if (v.isNull()) {
            return std::nullopt;
        }
        // Numbers as numbers: SQLite and PostgreSQL hand an integer column in different types.
        const int type = v.typeId();
        const bool numeric = type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::Short
                             || type == QMetaType::UInt || type == QMetaType::ULongLong
                             || type == QMetaType::Double;
        key += (numeric ? QString::number(v.toDouble(), 'g', 17) : QLatin1Char('s') + v.toString())
               + QChar(0x1f);
    }
    return key;
}

template<size_t N>
void addFirst(QHash<QString, SourceRow> &table, const SourceRow &row, const KeyField (&fields)[N])
{
    if (const std::optional<QString> key = keyOf(row, fields, false)) {
        if (!table.contains(*key)) {
            table.insert(*key, row);
        }
    }
}

template<size_t N>
const SourceRow *find(const QHash<QString, SourceRow> &table, const SourceRow &line,
                      const KeyField (&fields)[N])
{
    const std::optional<QString> key = keyOf(line, fields, true);
    if (!key) {
        return nullptr;
    }
    const auto it = table.constFind(*key);
    return it == table.constEnd() ? nullptr : &it.value();
}

// Every row of the statement handed to `add` as it is read, in its order.
void eachRow(const QString &sql, const QVariantList &params, const QString &what,
             const std::function<void(const SourceRow &)> &add)
{
    Connection &connection = gConn();
    std::optional<QSqlQuery> q = connection.select(sql, params);
    if (!q) {
        throw connection.lastError(what);
    }
    const QSqlRecord record = q->record();
    SourceRow::Names names;
    for (int i = 0; i < record.count(); ++i) {
        names.insert(record.fieldName(i).toUpper(), i);
    }
    while (q->next()) {
        QVariantList values;
        values.reserve(record.count());
        for (int i = 0; i < record.count(); ++i) {
            values.append(q->value(i));
        }
        add(SourceRow(names, std::move(values)));
    }
}

} // namespace

// BCMR12

QString normTablesSql()
{
    // The batch's products found once, not once per allocation row.
    return QStringLiteral("SELECT A.MA_SP, B.SO_DM, B.NGAY_DK FROM (SELECT MA_DV, MA_HQ, MA_SP FROM DTLNPLSD "
                          "WHERE MA_DV = ? AND LAN_TL = ? AND MA_HQ = ? GROUP BY MA_DV, MA_HQ, MA_SP) A "
                          "INNER JOIN DDINHMUC_TT B ON B.MA_SP = A.MA_SP AND B.MA_DV = A.MA_DV "
                          "AND B.MA_HQ = A.MA_HQ ORDER BY B.SO_DM, B.NGAY_DK, A.MA_SP");
}

SourceRows normTableRows(const DossierKey &dossier)
{
    return rowsOf(normTablesSql(), {dossier.enterprise, dossier.number, dossier.office},
                  QStringLiteral("DDINHMUC_TT"));
}

Plan planNormTables(const SourceRows &rows, const QString &code, const QString &name, const Footer &footer)
{
    Plan plan(kFirstRow);
    // The enterprise's code and name as they stand, the blanks they begin with kept.
    Cell &codeCell = plan.put(3, "C", code);
    codeCell.unicode = true;
    codeCell.untrimmed = true;
    Cell &nameCell = plan.put(4, "C", Tcvn3::toUnicode(name).toUpper());
    nameCell.unicode = true;
    nameCell.untrimmed = true;
    int k = 1;
    for (const SourceRow &row : rows) {
        const int r = plan.row();
        plan.put(r, "A", k++);
        plan.put(r, "B", number(row, "SO_DM"));
        plan.put(r, "C", trimmed(row.value(QStringLiteral("MA_SP"))));
        plan.put(r, "D", dateValue(row.value(QStringLiteral("NGAY_DK"))));
        plan.nextRow();
    }
    const int g = std::max(plan.row(), kNormsLeastEnd);
    ThanhLyE_BC_MR::listFooter(plan, g, footer);
    plan.end();
    return plan;
}

Form formBCMR12()
{
    Form form = extendedForm(QStringLiteral("InBCMR12"));
    form.mainRows = [](const DossierKey &dossier) { return normTableRows(dossier); };
    form.templateName = QStringLiteral("BCMR12.xls");
    form.lastColumn = QStringLiteral("E");
    form.leastLastRow = kNormsLeastEnd;
    return form;
}

// BCMR10 and BCMR11

QString useProcedure(qint16 NPLorTK)
{
    return NPLorTK == 1 ? QStringLiteral("BCMR10") : QStringLiteral("BCMR10A");
}

Pricing pricing(const SourceRow *summary, const SourceRow *declaration, const SourceRow *adjusted)
{
    Pricing p;
    if (summary) {
        p.DGIA_TT = number(*summary, "DGIA_TT");
        p.TS_XNK = number(*summary, "TS_XNK");
        p.TYGIA_VND = number(*summary, "TYGIA_VND");
        p.duties = true;
        return p;
    }
    if (declaration) {
        p.TYGIA_VND = number(*declaration, "TYGIA_VND");
    }
    if (adjusted) {
        p.DGIA_TT = number(*adjusted, "DGIA_TT");
        p.TS_XNK = number(*adjusted, "TS_XNK");
        p.duties = true;
    }
    return p;
}

UseLookups UseLookups::read(const DossierKey &dossier)
{
    const QString enterprise = dossier.enterprise;
    const QString office = dossier.office;
    const QVariantList batch{enterprise, office, dossier.number};
    UseLookups l;
    eachRow(QStringLiteral("SELECT MA_DV, LAN_TL, SOTK, MA_LH, MA_HQ, NAMDK, MA_NPL, LUONG FROM DNPLCHUATL "
                           "WHERE MA_DV = ? AND MA_HQ = ? AND LAN_TL = ? ORDER BY DNPLCHUATLID"),
            batch, QStringLiteral("DNPLCHUATL"), [&l](const SourceRow &r) { l.addPending(r); });
    // Only each key's first row by STT is read (a year's summary has hundreds of thousands), in
    // one pass; a row the chain has not numbered comes after the numbered ones on either database.
    eachRow(QStringLiteral(
                "SELECT MA_DV, LAN_TL, MA_HQ, SOTKN, MA_LHN, NAMDKN, MA_NPL, DGIA_TT, TS_XNK, TYGIA_VND "
                "FROM (SELECT MA_DV, LAN_TL, MA_HQ, SOTKN, MA_LHN, NAMDKN, MA_NPL, DGIA_TT, TS_XNK, "
                "TYGIA_VND, ROW_NUMBER() OVER (PARTITION BY SOTKN, MA_LHN, NAMDKN, MA_NPL ORDER BY "
                "CASE WHEN STT IS NULL THEN 1 ELSE 0 END, STT, DTLNPLSD_THID) AS R FROM DTLNPLSD_TH "
                "WHERE MA_DV = ? AND MA_HQ = ? AND LAN_TL = ?) F WHERE R = 1"),
            batch, QStringLiteral("DTLNPLSD_TH"), [&l](const SourceRow &r) { l.addSummary(r); });
    // The enterprise's own declaration in its current version: an earlier version's rate is not
    // the declaration's.
    eachRow(QStringLiteral("SELECT D.SOTK, D.MA_LH, D.MA_HQ, D.NAMDK, D.TYGIA_VND FROM DTOKHAIMD D "
                           "INNER JOIN ")
                + kBatchDeclarations
                + QStringLiteral(" ON S.SOTK = D.SOTK AND S.MA_LH = D.MA_LH AND S.MA_HQ = D.MA_HQ "
                                 "AND S.NAMDK = D.NAMDK WHERE D.MA_DV = ? "
                                 "AND (D.PhienBan_TK IS NULL OR D.PhienBan_TK = ?) ORDER BY D._DToKhaiMDID"),
            batch + QVariantList{enterprise, QStringLiteral("CT")}, QStringLiteral("DTOKHAIMD"),
            [&l](const SourceRow &r) { l.addDeclaration(r); });
    // The goods lines of each declaration's highest adjustment set, the set found once per
    // declaration.
    eachRow(QStringLiteral("SELECT C.SOTK, C.MA_LH, C.MA_HQ, C.NAMDK, C.MA_NPL_SP, C.DGIA_TT, C.TS_XNK "
                           "FROM DHANGMDDC C INNER JOIN (SELECT A.SOTK, A.MA_LH, A.MA_HQ, A.NAMDK, "
                           "MAX(A.LAN_DC) AS LAN_DC FROM DDIEUCHINH A INNER JOIN ")
                + kBatchDeclarations
                + QStringLiteral(" ON S.SOTK = A.SOTK AND S.MA_LH = A.MA_LH AND S.MA_HQ = A.MA_HQ "
                                 "AND S.NAMDK = A.NAMDK GROUP BY A.SOTK, A.MA_LH, A.MA_HQ, A.NAMDK) M "
                                 "ON M.SOTK = C.SOTK AND M.MA_LH = C.MA_LH AND M.MA_HQ = C.MA_HQ "
                                 "AND M.NAMDK = C.NAMDK AND M.LAN_DC = C.LAN_DC "
                                 "ORDER BY CASE WHEN C.STTHANG IS NULL THEN 1 ELSE 0 END, C.STTHANG, "
                                 "C.DHangMDDCID"),
            batch, QStringLiteral("DHANGMDDC"), [&l](const SourceRow &r) { l.addAdjusted(r); });
    return l;
}

void UseLookups::addPending(const SourceRow &row)
{
    addFirst(m_pending, row, kPendingKey);
}

void UseLookups::addSummary(const SourceRow &row)
{
    addFirst(m_summary, row, kSummaryKey);
}

void UseLookups::addDeclaration(const SourceRow &row)
{
    addFirst(m_declaration, row, kDeclarationKey);
}

void UseLookups::addAdjusted(const SourceRow &row)
{
    addFirst(m_adjusted, row, kAdjustedKey);
}

const SourceRow *UseLookups::pending(const SourceRow &line) const
{
    return find(m_pending, line, kPendingKey);
}

const SourceRow *UseLookups::summary(const SourceRow &line) const
{
    return find(m_summary, line, kSummaryKey);
}

const SourceRow *UseLookups::declaration(const SourceRow &line) const
{
    return find(m_declaration, line, kDeclarationKey);
}

const SourceRow *UseLookups::adjusted(const SourceRow &line) const
{
    return find(m_adjusted, line, kAdjustedKey);
}

Plan planUse(const SourceRows &rows, const UseLookups &lookups, const Footer &footer)
{
    Plan plan(kFirstRow);
    int sequence = 1;
    for (const SourceRow &row : rows) {
        const int r = plan.row();
        plan.put(r, "A", sequence++);
        plan.put(r, "B", trimmed(row.value(QStringLiteral("SO_LH_NAMDK"))));
        plan.put(r, "C", dateValue(row.value(QStringLiteral("NGAY_DK"))));
        plan.put(r, "D", dateValue(row.value(QStringLiteral("NGAY_THN"))));
        plan.put(r, "E", trimmed(row.value(QStringLiteral("MA_NPL"))));
        // The catalogue's name as the procedure gives it, in TCVN3 like the unit.
        plan.put(r, "F", trimmed(row.value(QStringLiteral("Ten_NPL"))));
        plan.put(r, "G", trimmed(row.value(QStringLiteral("DVT_NPL"))));
        plan.put(r, "H", number(row, "NHAP"));
        if (const SourceRow *pending = lookups.pending(row)) {
            plan.put(r, "I", number(*pending, "LUONG"));
        }
        plan.put(r, "J", number(row, "LuongKTH"));
        plan.put(r, "K", number(row, "Ton"));
        const Pricing p = pricing(lookups.summary(row), lookups.declaration(row), lookups.adjusted(row));
        plan.put(r, "L", p.DGIA_TT);
        plan.put(r, "M", p.TS_XNK);
        plan.put(r, "N", p.TYGIA_VND);
        if (p.duties) {
            plan.formula(r, "O", QStringLiteral("=J%1*L%1*M%1/100").arg(r));
            plan.formula(r, "P", QStringLiteral("=K%1*L%1*M%1/100").arg(r));
        }
        plan.nextRow();
    }
    const int t = std::max(plan.row(), kUseLeastTotal);
    ReportRows::sums(plan, t, kFirstRow, {"O", "P"});
    // The date line keeps the blank left where "TØnh" was, the signature hint its indent.
    ThanhLyE_BC_MR::useFooter(plan, t, footer, ThanhLyE_BC_MR::FooterBlanks::Kept);
    return plan;
}

Form formBCMR10(qint16 NPLorTK)
{
    Form form = extendedForm(QStringLiteral("InBCMR10"));
    form.procedure = useProcedure(NPLorTK);
    form.templateName = QStringLiteral("BCMR10.xls");
    // Both reports fill one template; each is shown under its own number.
    form.bookName = NPLorTK == 1 ? QStringLiteral("BCMR10") : QStringLiteral("BCMR11");
    form.header = {{QStringLiteral("C3"), QStringLiteral("(MaDN)"), HeaderValue::EnterpriseCode},
                   {QStringLiteral("C4"), QStringLiteral("(TenDN)"), HeaderValue::EnterpriseName}};
    form.lastColumn = QStringLiteral("P");
    form.leastLastRow = kUseLeastTotal;
    return form;
}

} // namespace NormsUse

clsThanhLyBCMoRongForm::Outcome clsThanhLyBCMoRongForm::InBCMR12()
{
    m_sql = NormsUse::normTablesSql();
    return SettlementReport::write(
        NormsUse::formBCMR12(), dossier(), [](const SettlementReport::Source &source) {
            return NormsUse::planNormTables(source.main, source.dossier.enterprise,
                                            source.dossier.enterpriseName,
                                            ThanhLyE_BC_MR::footerOf(source.dossier));
        });
}

clsThanhLyBCMoRongForm::Outcome clsThanhLyBCMoRongForm::InBCMR10(qint16 NPLorTK)
{
    m_sql = NormsUse::useProcedure(NPLorTK);
    return SettlementReport::write(
        NormsUse::formBCMR10(NPLorTK), dossier(), [](const SettlementReport::Source &source) {
            return NormsUse::planUse(source.main, NormsUse::UseLookups::read(source.dossier),
                                     ThanhLyE_BC_MR::footerOf(source.dossier));
        });
}
