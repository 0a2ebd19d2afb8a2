// The sheet rows of forms 19 and 19A from the selection and main rows: re-export lines, use
// lines with their exports, and each declaration's totals line.
#include "Form19.h"

#include "common/Function.h"
#include "platform/core/Rounding.h"
#include "reports/frame/Tt59Cells.h"

#include <QDate>

#include <algorithm>
#include <array>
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

// The fields the lines read, by their place in Passes' field lists (the sub-reports' keys
// first); the variant's tax fields come last.
using namespace KeyFields;
enum Field {
    NGAY_DKN = KeyFields::Count,
    NGAY_THN,
    TEN_MA_NPL,
    DVT_NPL,
    SOTKX,
    MA_LHX,
    NAMDKX,
    NGAY_DKX,
    NGAY_THX,
    MA_HQX,
    MAHQ_INPUT,
    CIF,
    TYGIA_VND,
    TS_XNK,
    LUONG_TX,
    LUONG_SD,
    TON,
    ReexportTax,
    ExportTax,
    TaxDue,
};

QStringList fieldNames(const Variant &variant)
{
    return keyFields()
           + QStringList{QStringLiteral("NGAY_DKN"),
                         QStringLiteral("NGAY_THN"),
                         QStringLiteral("TEN_MA_NPL"),
                         QStringLiteral("DVT_NPL"),
                         QStringLiteral("SOTKX"),
                         QStringLiteral("MA_LHX"),
                         QStringLiteral("NAMDKX"),
                         QStringLiteral("NGAY_DKX"),
                         QStringLiteral("NGAY_THX"),
                         QStringLiteral("MA_HQX"),
                         QStringLiteral("MAHQ_INPUT"),
                         QStringLiteral("CIF"),
                         QStringLiteral("TYGIA_VND"),
                         QStringLiteral("TS_XNK"),
                         QStringLiteral("LUONG_TX"),
                         QStringLiteral("LUONG_SD"),
                         QStringLiteral("TON"),
                         variant.reexportTax,
                         variant.exportTax,
                         variant.taxDue};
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
                           false,
                           {},
                           QStringLiteral("BCTT79_19_SUB")};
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
                           QStringLiteral("BCTT194_17_KhongVAT"),
                           QStringLiteral("BCTT79_19A_SUB")};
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
    , m_mainFields(fieldNames(variant))
    // The selection's rows each hold names of their own (their flags set): the keys alone.
    , m_selectionFields(keyFields())
    , m_reexportFields(m_mainFields.names())
    , m_exportFields(m_mainFields.names())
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

QString Passes::importText(const SourceRow &row, const Fields &fields) const
{
    return declaration(fields.value(row, SOTKN), m_lookups.typeName(fields.value(row, MA_LHN)),
                       QStringLiteral(" "), fields.value(row, NGAY_DKN))
        .trimmed();
}

void Passes::reexportLine(const SourceRow &x, const QVariant &office)
{
    const Fields &f = m_reexportFields;
    const int r = m_row;
    lineHead(r, x, f);
    m_plan.put(r, F, number(m_lookups.opening(x, office, true)));
    exportCells(r, x, f, MA_HQX);
    const QVariant tax = f.value(x, ReexportTax);
    if (!tax.isNull()) {
        m_plan.put(r, O, halfEven(tax.toDouble()));
    }
    m_plan.formula(r, "P", QStringLiteral("=J%1-O%1").arg(r));
    m_plan.put(r, M, number(f.value(x, LUONG_TX)));
    m_plan.formula(r, "N", QStringLiteral("=F%1-M%1").arg(r));
}

void Passes::lineHead(int row, const SourceRow &line, const Fields &fields)
{
    m_plan.put(row, A, m_serial);
    m_label = importText(line, fields);
    m_labelInBlock = true;
    m_plan.put(row, B, m_label);
    m_plan.put(row, C, day(fields.value(line, NGAY_THN)));
    m_plan.put(row, D, plain(fields.value(line, TEN_MA_NPL)));
    m_plan.put(row, E, plain(fields.value(line, DVT_NPL)));
}

void Passes::exportCells(int row, const SourceRow &line, const Fields &fields, int office)
{
    const QVariant exportNumber = fields.value(line, SOTKX);
    m_plan.put(row, G, number(fields.value(line, CIF)));
    m_plan.put(row, H, number(fields.value(line, TYGIA_VND)));
    m_plan.put(row, I, number(fields.value(line, TS_XNK)));
    // Once a line of a year: joined, not parsed as a pattern each time.
    const QString n = QString::number(row);
    m_plan.formula(row, "J",
                   QLatin1String("=F") + n + QLatin1String("*G") + n + QLatin1String("*H") + n
                       + QLatin1String("*(I") + n + QLatin1String("/100)"));
    // A line without an export declaration keeps K and L as the template has them.
    if (exportNumber.isNull()) {
        return;
    }
    // K and L come of these fields alone: the very values met before, as the line's result
    // holds them, give the very cells made then.
    const std::array<int, 6> kept{SOTKX, MA_LHX, NGAY_DKX, office, NAMDKX, NGAY_THX};
    const auto &shown = m_shownExports.of(line, fields, kept, [&] {
        const QVariant type = fields.value(line, MA_LHX);
        QString text = exportText(exportNumber, type, fields.value(line, NGAY_DKX));
        // The export declaration's own date where the program holds one, else the row's export
        // date.
        const QVariant actual = m_lookups.exportDate
                                    ? m_lookups.exportDate(exportNumber, type, fields.value(line, office),
                                                           fields.value(line, NAMDKX))
                                    : QVariant();
        const QVariant actualDay = day(actual);
        return ReportSheet::TextAndDay{std::move(text),
                                       actualDay.isNull() ? day(fields.value(line, NGAY_THX)) : actualDay};
    });
    m_plan.put(row, K, shown.text);
    m_plan.put(row, L, shown.day);
}

QString Passes::exportText(const QVariant &number, const QVariant &exportType, const QVariant &date)
{
    // A year's lines name a few thousand export declarations: each text is made once, keyed by
    // the type's code, whose name is looked up only for a text not yet made. Only a number and a
    // typed day are keyed; a text is written as it comes.
    bool numeric = false;
    const double n = number.typeId() == QMetaType::QString ? 0 : number.toDouble(&numeric);
    const bool typedDay
        = date.isNull() || date.typeId() == QMetaType::QDate || date.typeId() == QMetaType::QDateTime;
    if (number.isNull() || !numeric || !typedDay) {
        return declaration(number, m_lookups.typeName(exportType), QStringLiteral("/"), date);
    }
    const QDate day = date.isNull() ? QDate() : date.toDate();
    const auto key
        = std::make_pair(exportType.toString(), std::make_pair(std::bit_cast<quint64>(n), day.toJulianDay()));
    auto known = m_exportTexts.constFind(key);
    if (known == m_exportTexts.cend()) {
        known = m_exportTexts.insert(
            key, declaration(number, m_lookups.typeName(exportType), QStringLiteral("/"), date));
    }
    return *known;
}

void Passes::reexportsOf(const SettlementReport::Parameters &keys, const QVariant &office, bool gapAfter)
{
    for (const SourceRow &x : m_source.details(QStringLiteral("BCTT59_05_TX"), keys)) {
        reexportLine(x, office.isValid() ? office : m_reexportFields.value(x, MA_HQ));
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
    const QString label = m_labelInBlock ? m_label : importText(declaration, m_mainFields);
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
        reexportsOf(subreportKeys(row, m_selectionFields), {}, true);
        if (i + 1 == selection.size() || !sameKey(selection.at(i + 1), row, kDeclaration)) {
            totalsLine(row);
        }
    }
}

void Passes::useLines(const SourceRow &row, const SettlementReport::Parameters &keys)
{
    const int r = m_row;
    lineHead(r, row, m_mainFields);
    m_plan.put(r, F, number(m_lookups.opening(row, m_mainFields.value(row, MA_HQ), false)));
    int j = r;
    const Fields &f = m_exportFields;
    SourceRows exports;
    if (!m_lookups.exportRows || !m_lookups.exportRows(row, m_mainFields, exports)) {
        exports = m_source.details(m_variant.exportRows, keys);
    }
    for (const SourceRow &s : std::as_const(exports)) {
        // F is on the row's first line only: the later lines' J come to 0.
        exportCells(j, s, f, MAHQ_INPUT);
        m_plan.put(j, M, number(f.value(s, LUONG_SD)));
        const QVariant left = f.value(s, TON);
        m_plan.put(j, N, !left.isNull() && left.toDouble() >= 0 ? number(left) : QVariant(0));
        m_plan.put(j, O, halfEven(f.number(s, ExportTax)));
        const double due = f.number(s, TaxDue);
        m_plan.put(j, P, due > 0 ? RoundNumber(due, 0) : 0.0);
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
        const QVariant office = m_mainFields.value(row, MA_HQ);
        if (!before || !sameKey(row, *before, kDeclaration)) {
            for (const SourceRow &unused : selection.notUsedFrom.value(declarationKey(row))) {
                reexportsOf(subreportKeys(unused, m_selectionFields), office, false);
            }
        }
        // Each main row's keys are asked of both procedures: made once.
        const SettlementReport::Parameters keys = subreportKeys(row, m_mainFields);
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
