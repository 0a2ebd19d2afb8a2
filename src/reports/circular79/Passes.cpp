// The sheet rows of forms 19 and 19A from the selection and main rows: re-export lines, use
// lines with their exports, and each declaration's totals line.
#include "Form19.h"

#include "common/Function.h"
#include "platform/core/Rounding.h"
#include "reports/frame/Tt59Cells.h"

#include <QDate>

#include <bit>

namespace Form19 {

using namespace ReportSheet;
using namespace ThanhLyBCTT59::Cells;

namespace {

constexpr int kFirstRow = 10;

const QString kTotalsText = QStringLiteral(
    "T\u00e6ng ti\u00d2n thu\u00d5 kh\u00abng thu/ \u00ae\u00ad\u00eec ho\u00b5n c\u00f1a t\u00ea khai: ");

// A declaration is its number, type, year and office, each compared as its own value.
const QStringList kDeclaration
    = {QStringLiteral("SOTKN"), QStringLiteral("MA_LHN"), QStringLiteral("NAMDKN"), QStringLiteral("MA_HQ")};
const QStringList kDeclarationAndMaterial = kDeclaration + QStringList{QStringLiteral("MA_NPL")};

SettlementReport::Parameters sevenKeys(const SourceRow &row)
{
    return {{QStringLiteral("@MADV"), row.value(QStringLiteral("MA_DV"))},
            {QStringLiteral("@LANTL"), row.value(QStringLiteral("LAN_TL"))},
            {QStringLiteral("@MANPL"), row.value(QStringLiteral("MA_NPL"))},
            {QStringLiteral("@SOTK"), row.value(QStringLiteral("SOTKN"))},
            {QStringLiteral("@MALH"), row.value(QStringLiteral("MA_LHN"))},
            {QStringLiteral("@NAMDK"), row.value(QStringLiteral("NAMDKN"))},
            {QStringLiteral("@MAHQ"), row.value(QStringLiteral("MA_HQ"))}};
}

QVariant halfEven(double value)
{
    return Rounding::round(value, 0, Rounding::Mode::HalfToEven);
}

} // namespace

const Variant &form19()
{
    static const Variant v{kCode19,
                           QStringLiteral("InBCTT79_19_V2"),
                           QStringLiteral("TONG_THUE"),
                           QStringLiteral("TONG_THUE_HKT"),
                           QStringLiteral("THUE_PHAI_THU"),
                           false};
    return v;
}

const Variant &form19A()
{
    static const Variant v{kCode19A,
                           QStringLiteral("InBCTT79_19A_V2"),
                           QStringLiteral("THUE_XNK"),
                           QStringLiteral("THUE_XNK"),
                           QStringLiteral("THUE_PHAI_THU_NK"),
                           true,
                           QStringLiteral("BCTT194_17_KhongVAT")};
    return v;
}

QString declarationKey(const SourceRow &row)
{
    QStringList parts;
    for (const QString &field : kDeclaration) {
        parts << plain(row.value(field));
    }
    return parts.join(QLatin1Char('\x1f'));
}

Passes::Passes(const SettlementReport::Source &source, const Lookups &lookups, const Variant &variant)
    : m_source(source)
    , m_lookups(lookups)
    , m_variant(variant)
    , m_plan(kFirstRow)
    , m_row(kFirstRow)
    , m_first(kFirstRow)
{}

Plan Passes::plan()
{
    m_plan.setRow(m_row);
    // Moved, not copied: a year's plan is not held twice.
    return std::move(m_plan);
}

QString Passes::importText(const SourceRow &row) const
{
    return declaration(row.value(QStringLiteral("SOTKN")),
                       m_lookups.typeName(row.value(QStringLiteral("MA_LHN"))), QStringLiteral(" "),
                       row.value(QStringLiteral("NGAY_DKN")))
        .trimmed();
}

// The export declaration's own date where the program holds one, else the row's export date.
QVariant Passes::exportDay(const SourceRow &row, const QVariant &number, const char *office) const
{
    const QVariant actual
        = m_lookups.exportDate
              ? m_lookups.exportDate(number, row.value(QStringLiteral("MA_LHX")),
                                     row.value(QLatin1String(office)), row.value(QStringLiteral("NAMDKX")))
              : QVariant();
    const QVariant shown = day(actual);
    return shown.isNull() ? day(row.value(QStringLiteral("NGAY_THX"))) : shown;
}

void Passes::reexportLine(const SourceRow &x, const QVariant &office)
{
    const int r = m_row;
    lineHead(r, x);
    m_plan.put(r, "F", number(m_lookups.opening(x, office, true)));
    exportCells(r, x, "MA_HQX");
    if (!x.isNull(m_variant.reexportTax)) {
        m_plan.put(r, "O", halfEven(x.number(m_variant.reexportTax)));
    }
    m_plan.formula(r, "P", QStringLiteral("=J%1-O%1").arg(r));
    m_plan.put(r, "M", number(x.value(QStringLiteral("LUONG_TX"))));
    m_plan.formula(r, "N", QStringLiteral("=F%1-M%1").arg(r));
}

void Passes::lineHead(int row, const SourceRow &line)
{
    m_plan.put(row, "A", m_serial);
    m_label = importText(line);
    m_labelInBlock = true;
    m_plan.put(row, "B", m_label);
    m_plan.put(row, "C", day(line.value(QStringLiteral("NGAY_THN"))));
    m_plan.put(row, "D", plain(line.value(QStringLiteral("TEN_MA_NPL"))));
    m_plan.put(row, "E", plain(line.value(QStringLiteral("DVT_NPL"))));
}

void Passes::exportCells(int row, const SourceRow &line, const char *office)
{
    const QVariant exportNumber = line.value(QStringLiteral("SOTKX"));
    m_plan.put(row, "G", number(line.value(QStringLiteral("CIF"))));
    m_plan.put(row, "H", number(line.value(QStringLiteral("TYGIA_VND"))));
    m_plan.put(row, "I", number(line.value(QStringLiteral("TS_XNK"))));
    // Once a line of a year: joined, not parsed as a pattern each time.
    const QString n = QString::number(row);
    m_plan.formula(row, "J",
                   QLatin1String("=F") + n + QLatin1String("*G") + n + QLatin1String("*H") + n
                       + QLatin1String("*(I") + n + QLatin1String("/100)"));
    // A line without an export declaration keeps K and L as the template has them.
    if (!exportNumber.isNull()) {
        m_plan.put(row, "K", exportText(line, exportNumber));
        m_plan.put(row, "L", exportDay(line, exportNumber, office));
    }
}

QString Passes::exportText(const SourceRow &line, const QVariant &number)
{
    const QString type = m_lookups.typeName(line.value(QStringLiteral("MA_LHX")));
    const QVariant date = line.value(QStringLiteral("NGAY_DKX"));
    // A year's lines name a few thousand export declarations: each text is made once. Only a
    // number and a typed day are keyed; a text is written as it comes.
    bool numeric = false;
    const double n = number.typeId() == QMetaType::QString ? 0 : number.toDouble(&numeric);
    const bool typedDay
        = date.isNull() || date.typeId() == QMetaType::QDate || date.typeId() == QMetaType::QDateTime;
    if (number.isNull() || !numeric || !typedDay) {
        return declaration(number, type, QStringLiteral("/"), date);
    }
    const QDate day = date.isNull() ? QDate() : date.toDate();
    const auto key = std::make_pair(type, std::make_pair(std::bit_cast<quint64>(n), day.toJulianDay()));
    auto known = m_exportTexts.constFind(key);
    if (known == m_exportTexts.cend()) {
        known = m_exportTexts.insert(key, declaration(number, type, QStringLiteral("/"), date));
    }
    return *known;
}

void Passes::reexportsOf(const SettlementReport::Parameters &keys, const QVariant &office, bool gapAfter)
{
    for (const SourceRow &x : m_source.details(QStringLiteral("BCTT59_05_TX"), keys)) {
        reexportLine(x, office.isValid() ? office : x.value(QStringLiteral("MA_HQ")));
        ++m_row;
        ++m_serial;
    }
    // The first two passes leave a number out and a row empty after each selection row.
    if (gapAfter) {
        ++m_row;
        ++m_serial;
    }
}

void Passes::totalsLine(const SourceRow &declaration)
{
    const int r = m_row;
    m_plan.merge(r, columnNumber(QStringLiteral("B")), r, columnNumber(QStringLiteral("N")));
    // A declaration whose block holds no line is named by its own number, never by the line of
    // another declaration above it.
    const QString label = m_labelInBlock ? m_label : importText(declaration);
    Cell &b = m_plan.put(r, "B", QString(kTotalsText + label).trimmed());
    b.bold = true;
    b.horizontal = Align::Right;
    m_plan.formula(r, "O", QStringLiteral("=SUM(O%1:O%2)").arg(m_first).arg(r - 1)).bold = true;
    const QVariant left = numberText(m_lookups.taxLeft ? m_lookups.taxLeft(declaration) : QString());
    // No figure for the declaration leaves P empty.
    if (!left.isNull()) {
        m_plan.put(r, "P", RoundNumber(left, 0)).bold = true;
    }
    ++m_row;
    m_first = m_row;
    m_labelInBlock = false;
}

void Passes::reexportPass(const SourceRows &selection)
{
    for (qsizetype i = 0; i < selection.size(); ++i) {
        const SourceRow &row = selection.at(i);
        reexportsOf(sevenKeys(row), {}, true);
        if (i + 1 == selection.size() || !sameKey(selection.at(i + 1), row, kDeclaration)) {
            totalsLine(row);
        }
    }
}

void Passes::useLines(const SourceRow &row, const SettlementReport::Parameters &keys)
{
    const int r = m_row;
    lineHead(r, row);
    m_plan.put(r, "F", number(m_lookups.opening(row, row.value(QStringLiteral("MA_HQ")), false)));
    int j = r;
    for (const SourceRow &s : m_source.details(QStringLiteral("BCTT79_19_SUB"), keys)) {
        // F is on the row's first line only: the later lines' J come to 0.
        exportCells(j, s, "MAHQ_INPUT");
        m_plan.put(j, "M", number(s.value(QStringLiteral("LUONG_SD"))));
        const QVariant left = s.value(QStringLiteral("TON"));
        m_plan.put(j, "N", !left.isNull() && left.toDouble() >= 0 ? number(left) : QVariant(0));
        m_plan.put(j, "O", halfEven(s.number(m_variant.exportTax)));
        const double due = s.number(m_variant.taxDue);
        m_plan.put(j, "P", due > 0 ? RoundNumber(due, 0) : 0.0);
        ++j;
    }
    m_row = std::max(r + 1, j);
    ++m_serial;
}

void Passes::usePass(const SourceRows &main, const Selection &selection)
{
    for (qsizetype i = 0; i < main.size(); ++i) {
        const SourceRow &row = main.at(i);
        // The row before stands for the last declaration and raw material met: a run of one key
        // is all of that key. It is let go here, so that a year's rows are not all held.
        const SourceRow *before = i > 0 ? &main.at(i - 1) : nullptr;
        const QVariant office = row.value(QStringLiteral("MA_HQ"));
        if (!before || !sameKey(row, *before, kDeclaration)) {
            for (const SourceRow &unused : selection.notUsedFrom.value(declarationKey(row))) {
                reexportsOf(sevenKeys(unused), office, false);
            }
        }
        // Each main row's keys are asked of both procedures: made once.
        const SettlementReport::Parameters keys = sevenKeys(row);
        if (!before || !sameKey(row, *before, kDeclarationAndMaterial)) {
            reexportsOf(keys, office, false);
        }
        useLines(row, keys);
        if (i + 1 == main.size() || !sameKey(main.at(i + 1), row, kDeclaration)) {
            totalsLine(row);
        }
        if (&main == &m_source.main) {
            m_source.release(i - 1);
        }
    }
    if (&main == &m_source.main) {
        m_source.release(main.size() - 1);
    }
}

Plan planReport(const SettlementReport::Source &source, const Selection &selection, const Lookups &lookups,
                const Variant &variant, qint32 part)
{
    Passes passes(source, lookups, variant);
    if (part <= 1) {
        passes.reexportPass(selection.onlyReexported);
    }
    passes.reexportPass(selection.usedElsewhere);
    passes.usePass(source.main, selection);
    return passes.plan();
}

} // namespace Form19
