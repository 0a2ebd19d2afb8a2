// BC18 and BC19 side by side on one sheet: per import declaration its raw materials, each with
// the exports that drew on it and a total carrying the balance and the duty, then the
// declaration's total; the sheet closes with the grand total.
#include "EBc1819.h"

#include "EBcPlans.h"
#include "EDtCells.h"

#include "common/ProgramConnections.h"
#include "platform/core/Error.h"
#include "platform/core/Rounding.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/text/Tcvn3.h"
#include "settlement/dossier/DossierCommands.h"
#include "settlement/schedules/SchedulePrintSupport.h"

#include <QSet>

#include <algorithm>

namespace ThanhLyE_BC {

using namespace ReportSheet;
using SettlementReport::Outcome;
using ThanhLyE_BC_DT::Shade;

namespace Combined1819 {

namespace {

constexpr int kFirstRow = 10;
const QString kSecondUse = QStringLiteral("ORIM_NPL_SD_AM");
const QString kGrandTotal = QStringLiteral("T\u00e6ng:");

QVariantList batchKey(qint32 batch)
{
    return {batch, SchedulePrintSupport::enterprise(), SchedulePrintSupport::office()};
}

SourceRows rowsOf(const QString &sql, const QVariantList &params, const QString &table)
{
    const RecordsetPtr rows = Recordset::open(gConn(), sql, params);
    if (!rows) {
        throw gConn().lastError(table);
    }
    return readAll(*rows);
}

QString text(const QVariant &value)
{
    return ThanhLyE_BC_DT::Cells::plain(value);
}

// Each value compared on its own, so no two keys run together.
QString keyOf(const SourceRow &row, std::initializer_list<const char *> fields)
{
    QString key;
    for (const char *field : fields) {
        key += text(row.value(QLatin1String(field))) + QChar(0x1f);
    }
    return key;
}

QString declarationKey(const SourceRow &row)
{
    return keyOf(row, {"SOTKN", "MA_LHN", "NAMDKN", "MA_HQ"});
}

QString nullsFirst(const char *column)
{
    return QStringLiteral("CASE WHEN %1 IS NULL THEN 0 ELSE 1 END, %1").arg(QLatin1String(column));
}

double numberOf(const QVariant &value)
{
    return ThanhLyE_BC_DT::Cells::number(value).toDouble();
}

double rounded(double value)
{
    return Rounding::round(value, 0);
}

QString filled(const char *formula, int r, int g, int d)
{
    return QString::fromLatin1(formula)
        .replace(QStringLiteral("{r-1}"), QString::number(r - 1))
        .replace(QStringLiteral("{r}"), QString::number(r))
        .replace(QStringLiteral("{g}"), QString::number(g))
        .replace(QStringLiteral("{d}"), QString::number(d));
}

const QList<ColumnFormula> kDuty = {
    {"I", "=ROUND(F{r}*L{r}*M{r}*(N{r}/100),0)"},
    {"K", "=ROUND(G{r}*L{r}*M{r}*(N{r}/100),0)"},
    {"J", "=ROUND(I{r}-K{r},0)"},
    {"AA", "=ROUND(IF(W{r}<=0,0,W{r}*L{r}*M{r}*(N{r}/100)),0)"},
    {"Z", "=ROUND(K{r}-AA{r},0)"},
    {"AB", "=ROUND((IF(W{r}<=0,0,W{r})*L{r}*M{r} + AA{r})*10%,0)"},
    {"AC", "=ROUND(F{r}*L{r}*M{r},0)"},
    {"AD", "=ROUND(IF(W{r}>0,V{r}*L{r}*M{r},G{r}*L{r}*M{r}),0)"},
    {"AE", "=ROUND(IF(W{r}>0,W{r}*L{r}*M{r},0),0)"},
};

// The 23 columns a block merges; O to V carry the exports.
const QList<int> &mergedColumns()
{
    static const QList<int> columns = [] {
        QList<int> c;
        for (const char *letters : {"A", "B", "C", "D", "E", "F", "G",  "H",  "I",  "J",  "K", "L",
                                    "M", "N", "W", "X", "Y", "Z", "AA", "AB", "AC", "AD", "AE"}) {
            c << columnNumber(QLatin1String(letters));
        }
        return c;
    }();
    return columns;
}

} // namespace

const QList<ColumnFormula> &formulas(RowKind kind)
{
    static const QList<ColumnFormula> none;
    static const QList<ColumnFormula> exportRow = {{"V", "=S{r}*U{r}"}};
    static const QList<ColumnFormula> materialTotal
        = {{"V", "=SUM(V{g}:V{r-1})"}, {"F", "=F{g}"}, {"G", "=G{g}"}, {"H", "=H{g}"}, {"W", "=G{r}-V{r}"}};
    static const QList<ColumnFormula> declarationTotal
        = {{"I", "=SUM(I{d}:I{r-1})"},    {"J", "=SUM(J{d}:J{r-1})"},    {"K", "=SUM(K{d}:K{r-1})"},
           {"Z", "=SUM(Z{d}:Z{r-1})"},    {"AA", "=SUM(AA{d}:AA{r-1})"}, {"AB", "=SUM(AB{d}:AB{r-1})"},
           {"AD", "=SUM(AD{d}:AD{r-1})"}, {"AC", "=SUM(AC{d}:AC{r-1})"}, {"AE", "=SUM(AE{d}:AE{r-1})"}};
    switch (kind) {
    case RowKind::ExportRow:
        return exportRow;
    case RowKind::MaterialTotal:
        return materialTotal;
    case RowKind::DeclarationTotal:
        return declarationTotal;
    case RowKind::ImportLine:
    case RowKind::GrandTotal:
        break;
    }
    return none;
}

const QList<ColumnFormula> &dutyFormulas()
{
    return kDuty;
}

QString formulaAt(const char *formula, int r, int g, int d)
{
    return filled(formula, r, g, d);
}

RowColours colours(RowKind kind)
{
    switch (kind) {
    case RowKind::MaterialTotal:
        return {34, 5};
    case RowKind::DeclarationTotal:
        return {15, 3};
    case RowKind::GrandTotal:
        return {6, 3};
    case RowKind::ImportLine:
    case RowKind::ExportRow:
        break;
    }
    return {};
}

const std::array<const char *, kDutyColumns> &dutyColumns()
{
    static const std::array<const char *, kDutyColumns> columns{"I",  "J",  "K",  "Z", "AA",
                                                                "AB", "AC", "AD", "AE"};
    return columns;
}

DutyFigures dutyFigures(double F, double G, double V, double L, double M, double N)
{
    // The operations in the formulas' own order, so the sums agree with the sheet's.
    const double W = G - V;
    const double I = rounded(F * L * M * (N / 100));
    const double K = rounded(G * L * M * (N / 100));
    const double J = rounded(I - K);
    const double AA = rounded(W <= 0 ? 0 : W * L * M * (N / 100));
    const double Z = rounded(K - AA);
    const double AB = rounded(((W <= 0 ? 0 : W) * L * M + AA) * (10.0 / 100));
    const double AC = rounded(F * L * M);
    const double AD = rounded(W > 0 ? V * L * M : G * L * M);
    const double AE = rounded(W > 0 ? W * L * M : 0);
    return {I, J, K, Z, AA, AB, AC, AD, AE};
}

QList<Merge> blockMerges(int firstRow, int totalRow, bool merge)
{
    QList<Merge> merges;
    if (!merge || totalRow - firstRow < 2) {
        return merges;
    }
    for (const int column : mergedColumns()) {
        merges.append({0, firstRow, column, totalRow - 1, column});
    }
    return merges;
}

QString lineKey(const SourceRow &row)
{
    return keyOf(row, {"MA_NPL", "MA_PHU", "SOTKN", "MA_LHN", "NAMDKN", "MA_HQ", "NGAY_DKN", "NGAY_THN"});
}

QString blockKey(const SourceRow &row)
{
    return keyOf(row, {"MA_NPL", "MA_PHU", "SOTKN", "MA_LHN", "NAMDKN", "MA_HQ"});
}

QString exportKey(const SourceRow &row)
{
    return keyOf(row, {"SOTKX", "MA_LHX", "MA_HQX", "NAMDKX"});
}

Sources Sources::read(qint32 batch)
{
    Sources s;
    const QVariantList key = batchKey(batch);
    const QString where = QStringLiteral(" WHERE LAN_TL = ? AND MA_DV = ? AND MA_HQ = ?");
    s.lines = rowsOf(
        QStringLiteral(
            "SELECT MA_NPL, MA_PHU, SOTKN, MA_LHN, MA_HQ, NAMDKN, NGAY_DKN, NGAY_THN, MAX(STT) AS STT, "
            "MAX(NHAP) AS NHAP FROM ETLNPLSD")
            + where
            + QStringLiteral(
                " GROUP BY MA_DV, LAN_TL, MA_NPL, MA_PHU, SOTKN, MA_LHN, MA_HQ, NAMDKN, NGAY_DKN, "
                "NGAY_THN ORDER BY ")
            + nullsFirst("NGAY_DKN") + QStringLiteral(", ") + nullsFirst("NGAY_THN")
            + QStringLiteral(", SOTKN, NAMDKN, MA_NPL, MAX(STT), MA_PHU, MA_LHN, MA_HQ"),
        key, QStringLiteral("ETLNPLSD"));
    if (s.lines.isEmpty()) {
        return s;
    }
    for (const SourceRow &e : rowsOf(
             QStringLiteral("SELECT STT, MA_NPL, MA_PHU, SOTKN, MA_LHN, MA_HQ, NAMDKN, NGAY_DKN, NGAY_THN, "
                            "MA_SP, SOTKX, MA_LHX, MA_HQX, NAMDKX, NGAY_DKX, NGAY_THX, LUONG_SP, LUONG_SD, "
                            "DM_CHUNG, TON, LUONG_SD_AM, GHI_CHU, GHI_CHU_AM FROM ETLNPLSD")
                 + where + QStringLiteral(" AND SOTKX IS NOT NULL ORDER BY STT, ETLNPLSDID"),
             key, QStringLiteral("ETLNPLSD"))) {
        s.exports[lineKey(e)].append(e);
    }
    for (const SourceRow &t : rowsOf(
             QStringLiteral("SELECT MA_NPL, MA_PHU, SOTKN, MA_LHN, MA_HQ, NAMDKN, MAX(DGIA_TT) AS DGIA_TT, "
                            "MAX(TYGIA_VND) AS TYGIA_VND, MAX(TS_XNK) AS TS_XNK FROM ETLNPLSD_TH")
                 + where
                 + QStringLiteral(" GROUP BY MA_DV, LAN_TL, MA_NPL, MA_PHU, SOTKN, MA_LHN, MA_HQ, NAMDKN"),
             key, QStringLiteral("ETLNPLSD_TH"))) {
        s.duties.insert(blockKey(t), t);
    }
    // The export declarations of the current enterprise, the first row of each; one the program
    // does not hold is dated by the allocation row.
    for (const SourceRow &x :
         rowsOf(QStringLiteral("SELECT X.SOTKX, X.MA_LHX, X.MA_HQX, X.NAMDKX, D.NGAY_THUC_XN FROM (SELECT "
                               "DISTINCT SOTKX, MA_LHX, MA_HQX, NAMDKX FROM ETLNPLSD")
                    + where
                    + QStringLiteral(" AND SOTKX IS NOT NULL) X INNER JOIN DTOKHAIMD D ON D.SOTK = X.SOTKX "
                                     "AND D.MA_LH = X.MA_LHX AND D.MA_HQ = X.MA_HQX AND D.NAMDK = X.NAMDKX "
                                     "WHERE D.MA_DV = ? ORDER BY D._DToKhaiMDID"),
                key + QVariantList{SchedulePrintSupport::enterprise()}, QStringLiteral("DTOKHAIMD"))) {
        const QString k = exportKey(x);
        if (!s.actualDates.contains(k)) {
            s.actualDates.insert(k, dateValue(x.value(QStringLiteral("NGAY_THUC_XN"))));
        }
    }
    // The first inspected goods line of each raw material and sub-code; a line without a
    // sub-code matches one without.
    for (const SourceRow &h : rowsOf(
             QStringLiteral("SELECT K.MA_NPL, K.MA_PHU, K.SOTKN, K.MA_LHN, K.NAMDKN, K.MA_HQ, H.LUONG FROM "
                            "(SELECT DISTINCT MA_NPL, MA_PHU, SOTKN, MA_LHN, NAMDKN, MA_HQ FROM ETLNPLSD")
                 + where
                 + QStringLiteral(") K INNER JOIN DHANGMDKH H ON H.SOTK = K.SOTKN AND H.MA_LH = K.MA_LHN "
                                  "AND H.NAMDK = K.NAMDKN AND H.MA_HQ = K.MA_HQ AND H.MA_NPL_SP = K.MA_NPL "
                                  "AND COALESCE(H.MA_PHU, '') = COALESCE(K.MA_PHU, '') INNER JOIN "
                                  "DTOKHAIMD T ON T._DToKhaiMDID = H._DToKhaiMDID WHERE T.MA_DV = ? "
                                  "ORDER BY H.DHangMDKHID"),
             key + QVariantList{SchedulePrintSupport::enterprise()}, QStringLiteral("DHANGMDKH"))) {
        const QString k = blockKey(h);
        if (!s.inspected.contains(k)) {
            s.inspected.insert(k, h.number(QStringLiteral("LUONG")));
        }
    }
    const Plans::MaterialNames materials(batch, QStringLiteral("ETLNPLSD"));
    for (const SourceRow &line : std::as_const(s.lines)) {
        const QString code = line.value(QStringLiteral("MA_NPL")).toString();
        s.materialNames.insert(code, materials.name(code));
        s.materialUnits.insert(code, materials.unit(code));
    }
    for (const SourceRow &p : rowsOf(
             QStringLiteral("SELECT S.MA_SP, S.TEN_SP1, S.TEN_SP, D.TEN_DVT FROM (SELECT DISTINCT MA_SP FROM "
                            "ETLNPLSD")
                 + where
                 + QStringLiteral(" AND MA_SP IS NOT NULL) U INNER JOIN SSP S ON S.MA_SP = U.MA_SP LEFT JOIN "
                                  "SDVT D ON D.MA_DVT = S.MA_DVT WHERE S.MA_DV = ? AND S.MA_HQ = ?"),
             key + QVariantList{SchedulePrintSupport::enterprise(), SchedulePrintSupport::office()},
             QStringLiteral("SSP"))) {
        const QString code = p.value(QStringLiteral("MA_SP")).toString();
        if (s.productNames.contains(code)) {
            continue;
        }
        const QString unicode = p.value(QStringLiteral("TEN_SP1")).toString();
        // A name not yet kept in Unicode is shown from the stored one.
        s.productNames.insert(code, unicode.trimmed().isEmpty()
                                        ? Tcvn3::toUnicode(p.value(QStringLiteral("TEN_SP")).toString())
                                        : unicode);
        s.productUnits.insert(code, p.value(QStringLiteral("TEN_DVT")).toString());
    }
    return s;
}

namespace {

class Writer
{
public:
    Writer(const Sources &sources, bool merge)
        : m_s(sources)
        , m_merge(merge)
    {}

    Sheet plan()
    {
        const SourceRows &lines = m_s.lines;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const SourceRow &line = lines.at(i);
            const SourceRow *next = i + 1 < lines.size() ? &lines.at(i + 1) : nullptr;
            if (m_blockStart) {
                startBlock(line);
            }
            lineRows(line);
            if (!next || blockKey(*next) != blockKey(line)) {
                materialTotal(line);
                ++m_r;
                m_blockStart = true;
            }
            if (!next || declarationKey(*next) != declarationKey(line)) {
                declarationTotal(line);
                ++m_r;
                m_d = m_r;
            }
        }
        grandTotal();
        m_out.plan.setRow(m_r);
        return std::move(m_out);
    }

private:
    void shade(int row, RowKind kind)
    {
        const RowColours c = colours(kind);
        Shade s;
        s.row = row;
        s.firstColumn = 1;
        s.lastColumn = columnNumber(QStringLiteral("AE"));
        s.interior = c.interior;
        s.fontColour = c.font;
        s.bold = true;
        m_out.shades.append(s);
    }

    void put(int row, const char *column, const QVariant &value, bool unicode = false)
    {
        if (!value.isNull()) {
            m_out.plan.put(row, column, value).unicode = unicode;
        }
    }

    void formula(int row, const ColumnFormula &f)
    {
        m_out.plan.formula(row, f.column, formulaAt(f.formula, row, m_g, m_d));
    }

    void startBlock(const SourceRow &line)
    {
        m_g = m_r;
        m_blockStart = false;
        m_used = 0;
        m_note.clear();
        m_inspected = m_s.inspected.value(blockKey(line));
        m_imported = numberOf(line.value(QStringLiteral("NHAP")));
    }

    void lineRows(const SourceRow &line)
    {
        const int r = m_r;
        const QString code = line.value(QStringLiteral("MA_NPL")).toString();
        put(r, "B", ThanhLyE_BC_DT::Cells::number(line.value(QStringLiteral("SOTKN"))));
        put(r, "C", dateValue(line.value(QStringLiteral("NGAY_DKN"))));
        put(r, "D", dateValue(line.value(QStringLiteral("NGAY_THN"))));
        put(r, "E",
            QString(m_s.materialNames.value(code) + QLatin1Char('/') + Tcvn3::toUnicode(code.trimmed())),
            true);
        put(r, "F", m_s.inspected.value(blockKey(line)));
        put(r, "G", ThanhLyE_BC_DT::Cells::number(line.value(QStringLiteral("NHAP"))));
        put(r, "H", m_s.materialUnits.value(code));
        const SourceRows exports = m_s.exports.value(lineKey(line));
        if (exports.isEmpty()) {
            m_closing = numberOf(line.value(QStringLiteral("NHAP")));
        }
        int k = r;
        for (qsizetype i = 0; i < exports.size(); ++i, ++k) {
            const SourceRow &e = exports.at(i);
            exportCells(k, e);
            m_closing = numberOf(e.value(QStringLiteral("TON")));
            const QString note = e.value(QStringLiteral("GHI_CHU")).toString().trimmed();
            if (i + 1 == exports.size() && note.startsWith(QLatin1String("NPL"))) {
                m_note = note;
            }
        }
        // A line none drew on keeps its own row, so the next line or the total never covers it.
        m_r = std::max(k, r + 1);
    }

    void exportCells(int k, const SourceRow &e)
    {
        const QString product = e.value(QStringLiteral("MA_SP")).toString().trimmed();
        if (!product.isEmpty()) {
            put(k, "O",
                QString(m_s.productNames.value(product) + QLatin1Char('/') + Tcvn3::toUnicode(product)),
                true);
        }
        const bool typed = !text(e.value(QStringLiteral("MA_LHX"))).isEmpty();
        if (typed) {
            put(k, "P", ThanhLyE_BC_DT::Cells::number(e.value(QStringLiteral("SOTKX"))));
            put(k, "Q", dateValue(e.value(QStringLiteral("NGAY_DKX"))));
        }
        QVariant exported = m_s.actualDates.value(exportKey(e));
        if (exported.isNull()) {
            exported = dateValue(e.value(QStringLiteral("NGAY_THX")));
        }
        put(k, "R", exported);
        const QVariant sold = ThanhLyE_BC_DT::Cells::number(e.value(QStringLiteral("LUONG_SP")));
        put(k, "S", sold);
        if (!sold.isNull()) {
            put(k, "T", m_s.productUnits.value(product));
        }
        const QVariant norm = ThanhLyE_BC_DT::Cells::number(e.value(QStringLiteral("DM_CHUNG")));
        put(k, "U", norm);
        if (!norm.isNull()) {
            formula(k, formulas(RowKind::ExportRow).first());
            m_used += sold.toDouble() * norm.toDouble();
        } else {
            const bool second = e.value(QStringLiteral("GHI_CHU_AM")).toString().trimmed() == kSecondUse;
            const QVariant used = ThanhLyE_BC_DT::Cells::number(
                e.value(second ? QStringLiteral("LUONG_SD_AM") : QStringLiteral("LUONG_SD")));
            put(k, "V", used);
            m_used += used.toDouble();
        }
    }

    void materialTotal(const SourceRow &line)
    {
        const int r = m_r;
        shade(r, RowKind::MaterialTotal);
        if (!m_note.isEmpty()) {
            put(r, "C", m_note);
        }
        for (const ColumnFormula &f : formulas(RowKind::MaterialTotal)) {
            formula(r, f);
        }
        if (m_closing >= 0) {
            put(r, "Y", QStringLiteral("X"));
        } else {
            Shade red;
            red.row = r;
            red.firstColumn = red.lastColumn = columnNumber(QStringLiteral("W"));
            red.fontColour = 3;
            m_out.shades.append(red);
        }
        const auto duty = m_s.duties.constFind(blockKey(line));
        if (duty == m_s.duties.constEnd()) {
            return;
        }
        const QVariant price = ThanhLyE_BC_DT::Cells::number(duty->value(QStringLiteral("DGIA_TT")));
        const QVariant rate = ThanhLyE_BC_DT::Cells::number(duty->value(QStringLiteral("TYGIA_VND")));
        const QVariant dutyRate = ThanhLyE_BC_DT::Cells::number(duty->value(QStringLiteral("TS_XNK")));
        QVariant unitPrice;
        if (!price.isNull() && !rate.isNull()) {
            if (rate.toDouble() == 0) {
                throw Error(11, QStringLiteral("ThanhLyE_BC"),
                            QStringLiteral("Tû gi¸ tÝnh thuÕ b»ng 0: tê khai %1/%2, nguyªn liÖu %3")
                                .arg(text(line.value(QStringLiteral("SOTKN"))),
                                     text(line.value(QStringLiteral("MA_LHN"))),
                                     text(line.value(QStringLiteral("MA_NPL")))));
            }
            unitPrice = price.toDouble() / rate.toDouble();
        }
        put(r, "L", unitPrice);
        put(r, "M", rate);
        put(r, "N", dutyRate);
        for (const ColumnFormula &f : dutyFormulas()) {
            formula(r, f);
        }
        const DutyFigures figures = dutyFigures(m_inspected, m_imported, m_used, unitPrice.toDouble(),
                                                rate.toDouble(), dutyRate.toDouble());
        for (int i = 0; i < kDutyColumns; ++i) {
            m_declaration[i] += figures[i];
        }
        for (const Merge &m : blockMerges(m_g, r, m_merge)) {
            m_out.plan.merge(m.firstRow, m.firstColumn, m.lastRow, m.lastColumn);
        }
    }

    void declarationTotal(const SourceRow &line)
    {
        const int r = m_r;
        shade(r, RowKind::DeclarationTotal);
        put(r, "B",
            QString(QStringLiteral("TK ")
                    + ThanhLyE_BC_DT::Cells::numberText(numberOf(line.value(QStringLiteral("SOTKN"))))));
        put(r, "C", dateValue(line.value(QStringLiteral("NGAY_DKN"))));
        put(r, "D", dateValue(line.value(QStringLiteral("NGAY_THN"))));
        for (const ColumnFormula &f : formulas(RowKind::DeclarationTotal)) {
            formula(r, f);
        }
        for (int i = 0; i < kDutyColumns; ++i) {
            m_out.grand[i] += m_declaration[i];
        }
        m_declaration = {};
    }

    void grandTotal()
    {
        const int r = m_r;
        m_out.grandRow = r;
        for (int i = 0; i < kDutyColumns; ++i) {
            m_out.plan.put(r, dutyColumns()[i], m_out.grand[i]);
        }
        shade(r, RowKind::GrandTotal);
        m_out.plan.merge(r, 1, r, columnNumber(QStringLiteral("H")));
        put(r, "A", kGrandTotal);
    }

    const Sources &m_s;
    bool m_merge;
    Sheet m_out;
    int m_r = kFirstRow;
    int m_g = kFirstRow;
    int m_d = kFirstRow;
    bool m_blockStart = true;
    QString m_note;
    double m_closing = 0;
    double m_used = 0;
    double m_inspected = 0;
    double m_imported = 0;
    DutyFigures m_declaration{};
};

} // namespace

Sheet plan(const Sources &sources, bool merge)
{
    return Writer(sources, merge).plan();
}

} // namespace Combined1819

namespace {

SettlementReport::Form form1819()
{
    SettlementReport::Form form;
    form.module = QStringLiteral("ThanhLyE_BC");
    form.operation = QStringLiteral("InBCTT79_18_19_E1_2");
    form.templateName = QStringLiteral("BCTT79_18_19.xls");
    form.header
        = {{QStringLiteral("A5"), QStringLiteral("(MaDN)"), SettlementReport::HeaderValue::EnterpriseCode},
           {QStringLiteral("A4"), QStringLiteral("(TenDN)"), SettlementReport::HeaderValue::EnterpriseName},
           {QStringLiteral("J4"), {}, SettlementReport::HeaderValue::EnterpriseAddress}};
    form.firstRow = 10;
    form.lastColumn = QStringLiteral("AE");
    form.leastLastRow = 37;
    form.leftFooter = QStringLiteral("B%1:E%1");
    form.rightFooter = QStringLiteral("K%1:O%1");
    form.preview = false;
    return form;
}

} // namespace

Outcome InBCTT79_18_19_E1_2(qint32 LAN_TL, qint32 ID, bool merge)
{
    // Its only caller asks for the whole batch; a part's bounds are not this sheet's.
    Q_UNUSED(ID);
    SettlementReport::Form form = form1819();
    const auto sources = std::make_shared<Combined1819::Sources>();
    form.mainRows = [sources](qint32 lanTL) {
        *sources = Combined1819::Sources::read(lanTL);
        return sources->lines;
    };
    const auto sheet = std::make_shared<Combined1819::Sheet>();
    return SettlementReport::write(
        form, LAN_TL,
        [sources, sheet, merge](const SettlementReport::Source &) {
            *sheet = Combined1819::plan(*sources, merge);
            return sheet->plan;
        },
        [sheet](WorkbookSheet &first, const Plan &) {
            ThanhLyE_BC_DT::Cells::applyShades(first, sheet->shades);
        });
}

void installCombined1819()
{
    // Arguments: the part ("0"), then the Merge box ("1" when ticked).
    DossierHooks::set(QStringLiteral("InBCTT79_18_19_E1_2"), [](qint32 lanTL, const QStringList &args) {
        const qint32 part = args.value(0).toInt();
        const bool merge = args.size() > 1 && args.last() == QLatin1String("1");
        return InBCTT79_18_19_E1_2(lanTL, part, merge) == Outcome::Written;
    });
}

} // namespace ThanhLyE_BC
