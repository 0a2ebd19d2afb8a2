#pragma once

// What the tie of the settlement reports to the run reads: the run's figures per import
// declaration and raw material from the engine's tables, and the figures a written report prints,
// read back from its workbook by the captions of its columns.

#include "platform/core/Error.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/workbooks/WorkbookRowReader.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cmath>
#include <optional>

namespace Tie {

/// A quantity or amount the run leaves and reports print.
enum class Measure {
    Imported,   ///< taken into the settlement
    Allocated,  ///< what of it the allocation to the exports started from: less destroyed and tax-paid
    Used,       ///< used in production (the re-export copies among the use rows left out)
    ReExported, ///< re-exported
    Destroyed,
    TaxPaid,
    Left,          ///< left after the settlement
    Duty,          ///< import duty not collected or refunded
    AllTaxes,      ///< import duty, VAT and the other taxes not collected or refunded
    AllTaxesInUsd, ///< those over the import declaration's dollar rate
};

inline QString nameOf(Measure m)
{
    static const char *const names[]
        = {"imported", "allocated", "used", "re-exported",  "destroyed",
           "tax-paid", "left",      "duty", "duty and VAT", "duty and VAT in dollars"};
    return QLatin1String(names[int(m)]);
}

inline bool isMoney(Measure m)
{
    return m == Measure::Duty || m == Measure::AllTaxes || m == Measure::AllTaxesInUsd;
}

/// An import declaration ("number/year") and, for a line, its raw material ("number/year/code").
inline QString declarationKey(qint32 number, int year)
{
    return QStringLiteral("%1/%2").arg(number).arg(year);
}

inline QString lineKey(qint32 number, int year, const QString &material)
{
    return declarationKey(number, year) + QLatin1Char('/') + material;
}

inline QString declarationOf(const QString &key)
{
    return key.section(QLatin1Char('/'), 0, 1);
}

inline QString materialOf(const QString &key)
{
    return key.section(QLatin1Char('/'), 2);
}

/// One figure with the number of rows it adds up (each printed amount is rounded on its own).
struct Figure
{
    double value = 0;
    int rows = 0;

    void add(double v)
    {
        value += v;
        ++rows;
    }
};

using Figures = QMap<QString, Figure>;

/// What a run left of one batch, per import declaration and raw material.
struct Run
{
    QHash<Measure, Figures> lines;
    QMap<QString, QString> typeOf; ///< declaration key → its type's short name
    QSet<QString> materials;
    /// Kinds of rows the year must hold for the tie to mean something.
    int reExportOnly = 0, carried = 0, shortages = 0;
    /// The stock left as DTLNPLTH has it (the first engine), beside DNPLNHAP_TL's.
    Figures leftPerSummary;
    /// Allocation rows of stock lines no export used; what the allocation held back of the lines
    /// it met (added back to their stock after it); the export declarations' types.
    int unusedLines = 0;
    Figures heldBack;
    QMap<QString, QString> exportTypeOf; ///< export declaration key → its type's short name

    /// A measure per declaration or per raw material, from the lines.
    Figures per(Measure m, QString (*keyOf)(const QString &)) const
    {
        Figures out;
        const Figures figures = lines.value(m);
        for (auto it = figures.cbegin(); it != figures.cend(); ++it) {
            Figure &f = out[keyOf(it.key())];
            f.value += it.value().value;
            f.rows += it.value().rows;
        }
        return out;
    }
};

namespace detail {

inline void sumInto(Connection &c, const QString &sql, const QVariantList &params, Figures *figures,
                    QMap<QString, QString> *types = nullptr)
{
    // Columns: number, year, material, value [, type's short name]
    const RecordsetPtr rs = Recordset::open(c, sql, params);
    for (; !rs->eof(); rs->moveNext()) {
        const QString key
            = lineKey(rs->value(0).toInt(), rs->value(1).toInt(), rs->value(2).toString().trimmed());
        const QVariant v = rs->value(3);
        (*figures)[key].add(v.isNull() ? 0 : v.toDouble());
        if (types && rs->fieldCount() > 4) {
            types->insert(declarationOf(key), rs->value(4).toString().trimmed());
        }
    }
}

} // namespace detail

/// The run of `engine` (1 or 2) of batch `lanTL` of an enterprise. Raises Error when a table
/// cannot be read.
inline Run readRun(Connection &c, int engine, qint32 lanTL, const QString &enterprise)
{
    Run run;
    const QVariantList p{lanTL, enterprise};
    const auto sum = [&](Measure m, const QString &sql) { detail::sumInto(c, sql, p, &run.lines[m]); };
    const QString batch = QStringLiteral(" WHERE T.LAN_TL = ? AND T.MA_DV = ?");
    const QString group = QStringLiteral(" GROUP BY T.SOTKN, T.NAMDKN, T.MA_NPL");
    const QString lineColumns = QStringLiteral("SELECT T.SOTKN, T.NAMDKN, T.MA_NPL, ");
    const bool first = engine == 1;
    const QString stock = first ? QStringLiteral("DNPLNHAP_TL") : QStringLiteral("ENPLNHAP_TL");
    const QString use = first ? QStringLiteral("DTLNPLSD") : QStringLiteral("ETLNPLSD");
    // Each stock line once: the second engine keeps one per goods line.
    detail::sumInto(c,
                    QStringLiteral("SELECT T.SOTK, T.NAMDK, T.MA_NPL, T.TON_DAU, L.TEN_VT FROM ") + stock
                        + QStringLiteral(" T LEFT JOIN SLHINHMD L ON L.MA_LH = T.MA_LH") + batch,
                    p, &run.lines[Measure::Imported], &run.typeOf);
    sum(Measure::Left, QStringLiteral("SELECT T.SOTK, T.NAMDK, T.MA_NPL, T.TON FROM ") + stock
                           + QStringLiteral(" T") + batch);
    sum(Measure::Used, lineColumns + QStringLiteral("T.LUONG_SD FROM ") + use + QStringLiteral(" T") + batch
                           + QStringLiteral(" AND COALESCE(T.GHI_CHU, '') <> 'TX' AND T.LUONG_SD <> 0"));
    sum(Measure::ReExported, lineColumns
                                 + (first ? QStringLiteral("T.XUAT FROM DTLNPLTX T")
                                          : QStringLiteral("T.LUONG_SD FROM ETLNPLTX_CT T"))
                                 + batch);
    sum(Measure::Destroyed, lineColumns + QStringLiteral("T.LUONG_SD FROM ")
                                + (first ? QStringLiteral("DTLNPLXH") : QStringLiteral("ETLNPLXH_CT"))
                                + QStringLiteral(" T") + batch);
    sum(Measure::TaxPaid, lineColumns + QStringLiteral("T.LUONG_SD FROM ")
                              + (first ? QStringLiteral("DTLNPLNT") : QStringLiteral("ETLNPLNT_CT"))
                              + QStringLiteral(" T") + batch);
    // The taxes not collected or refunded, one amount per allocation row (re-exports among them).
    if (first) {
        sum(Measure::Duty, lineColumns + QStringLiteral("T.THUE_XNK FROM DTLNPLSD T") + batch
                               + QStringLiteral(" AND T.THUE_XNK <> 0"));
        sum(Measure::AllTaxes, lineColumns + QStringLiteral("T.TONG_THUE_HKT FROM DTLNPLSD T") + batch
                                   + QStringLiteral(" AND T.TONG_THUE_HKT <> 0"));
        // Each row's share over the rate of its declaration (at its office) the dollar form prints.
        sum(Measure::AllTaxesInUsd,
            lineColumns
                + QStringLiteral("T.TONG_THUE_HKT / K.R FROM DTLNPLSD T INNER JOIN (SELECT MA_DV, SOTK, "
                                 "MA_LH, NAMDK, MA_HQ, MAX(TyGia_USD) AS R FROM DTOKHAIMD WHERE _XorN = 'N' "
                                 "GROUP BY MA_DV, SOTK, MA_LH, NAMDK, MA_HQ) K ON K.MA_DV = T.MA_DV "
                                 "AND K.SOTK = T.SOTKN AND K.MA_LH = T.MA_LHN AND K.NAMDK = T.NAMDKN "
                                 "AND K.MA_HQ = T.MA_HQ")
                + batch + QStringLiteral(" AND T.TONG_THUE_HKT <> 0 AND K.R <> 0"));
        detail::sumInto(c, QStringLiteral("SELECT T.SOTK, T.NAMDK, T.MA_NPL, T.TON FROM DTLNPLTH T") + batch,
                        p, &run.leftPerSummary);
        detail::sumInto(c,
                        QStringLiteral("SELECT T.SOTK, T.NAMDK, T.MA_NPL, T.LUONG_CTL FROM DNPLNHAP_TL_CT T")
                            + batch + QStringLiteral(" AND T._DToKhaiMDID = 1 AND T.LUONG_CTL <> 0"),
                        p, &run.heldBack);
    } else {
        detail::sumInto(c,
                        QStringLiteral("SELECT T.SOTK, T.NAMDK, T.MA_NPL, T.LUONG_CTL FROM ENPLNHAP_TL T")
                            + batch + QStringLiteral(" AND T._DToKhaiMDID = 1 AND T.LUONG_CTL <> 0"),
                        p, &run.heldBack);
        sum(Measure::Duty, lineColumns + QStringLiteral("T.THUE_XNK FROM ETLNPLSD_TH T") + batch
                               + QStringLiteral(" AND T.THUE_XNK <> 0"));
        sum(Measure::AllTaxes,
            lineColumns
                + QStringLiteral(
                    "COALESCE(T.THUE_XNK, 0) + COALESCE(T.THUE_VAT, 0) + COALESCE(T.THUE_TTDB, 0) "
                    "+ COALESCE(T.THUE_CLGIA, 0) FROM ETLNPLSD_TH T")
                + batch + QStringLiteral(" AND COALESCE(T.THUE_XNK, 0) + COALESCE(T.THUE_VAT, 0) <> 0"));
    }
    const RecordsetPtr exports
        = Recordset::open(c,
                          QStringLiteral("SELECT DISTINCT T.SOTK, T.NAMDK, L.TEN_VT FROM ")
                              + (first ? QStringLiteral("DNPLXUAT_TL") : QStringLiteral("ENPLXUAT_TL"))
                              + QStringLiteral(" T LEFT JOIN SLHINHMD L ON L.MA_LH = T.MA_LH") + batch,
                          p);
    for (; !exports->eof(); exports->moveNext()) {
        run.exportTypeOf.insert(declarationKey(exports->value(0).toInt(), exports->value(1).toInt()),
                                exports->value(2).toString().trimmed());
    }
    run.unusedLines = c.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + use + QStringLiteral(" T") + batch
                                   + QStringLiteral(" AND T.GHI_CHU = ?"),
                               QVariantList(p) << QStringLiteral("Kh«ng trõ cho tê khai xuÊt nµo"))
                          .toInt();
    const RecordsetPtr materials = Recordset::open(
        c, QStringLiteral("SELECT DISTINCT MA_NPL FROM SNPL WHERE MA_DV = ?"), {enterprise});
    for (; !materials->eof(); materials->moveNext()) {
        run.materials.insert(materials->value(0).toString().trimmed());
    }

    Figures &allocated = run.lines[Measure::Allocated];
    for (auto it = run.lines[Measure::Imported].cbegin(); it != run.lines[Measure::Imported].cend(); ++it) {
        allocated[it.key()].value = it.value().value - run.lines[Measure::Destroyed].value(it.key()).value
                                    - run.lines[Measure::TaxPaid].value(it.key()).value;
        allocated[it.key()].rows = 1;
    }
    const Figures used = run.lines.value(Measure::Used);
    for (auto it = run.lines[Measure::ReExported].cbegin(); it != run.lines[Measure::ReExported].cend();
         ++it) {
        run.reExportOnly += used.contains(it.key()) ? 0 : 1;
    }
    // A need split over two import declarations, and one that found no stock at all.
    run.carried
        = c.scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT T.SOTKX, T.MA_SP, T.MA_NPL FROM ") + use
                       + QStringLiteral(" T") + batch
                       + QStringLiteral(" AND T.LUONG_SD > 0 AND T.SOTKX IS NOT NULL GROUP BY T.SOTKX, "
                                        "T.MA_SP, T.MA_NPL HAVING COUNT(DISTINCT T.SOTKN) > 1) N"),
                   p)
              .toInt();
    run.shortages = c.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + use + QStringLiteral(" T") + batch
                                 + QStringLiteral(" AND COALESCE(T.LUONG_SD, 0) = 0 AND T.LUONG_SD_AM > 0"),
                             p)
                        .toInt();
    return run;
}

/// The data of a written report: the rows under its column headings on every sheet that has them,
/// headings and their numbering row left out, each cell as the workbook holds it.
struct Printed
{
    /// The heading rows above the numbering row "(1), (2) ..." (texts simplified, by column).
    QList<QStringList> heading;
    QList<QVariantList> rows;
    QStringList where; ///< "sheet:row" of each row

    /// The column (0-based) whose heading is `caption`; "Parent>Child" for a caption under another.
    /// -1 when there is none.
    int column(const QString &caption) const
    {
        const QString parent
            = caption.contains(QLatin1Char('>')) ? caption.section(QLatin1Char('>'), 0, 0) : QString();
        const QString child = caption.section(QLatin1Char('>'), -1);
        int from = 0;
        int level = 0;
        if (!parent.isEmpty()) {
            const auto [row, col] = find(parent, 0, 0);
            if (row < 0) {
                return -1;
            }
            level = row + 1;
            from = col;
        }
        return find(child, level, from).second;
    }

    static QString simplified(const QVariant &v) { return v.toString().simplified(); }

private:
    std::pair<int, int> find(const QString &caption, int fromRow, int fromColumn) const
    {
        for (int r = fromRow; r < heading.size(); ++r) {
            for (int c = fromColumn; c < heading.at(r).size(); ++c) {
                if (heading.at(r).at(c).compare(caption, Qt::CaseInsensitive) == 0) {
                    return {r, c};
                }
            }
        }
        return {-1, -1};
    }
};

/// Reads a written workbook. Raises Error when it cannot be read.
inline Printed readPrinted(const QString &path)
{
    constexpr int kColumns = 64;
    Printed printed;
    WorkbookRowReader reader(path);
    for (int sheet = 1; sheet <= reader.sheetCount(); ++sheet) {
        QList<QVariantList> rows;
        QList<int> numbers;
        reader.readRows(sheet, [&](const WorkbookRowReader::Row &row) {
            QVariantList cells;
            for (int c = 1; c <= kColumns; ++c) {
                cells.append(row.value(c));
            }
            rows.append(cells);
            numbers.append(row.number());
            return true;
        });
        const auto texts = [](const QVariantList &cells) {
            QStringList t;
            for (const QVariant &v : cells) {
                t.append(Printed::simplified(v));
            }
            return t;
        };
        int numbering = -1;
        for (int r = 0; r < rows.size() && numbering < 0; ++r) {
            const QStringList t = texts(rows.at(r));
            if (t.value(0) == QLatin1String("(1)") && t.value(1) == QLatin1String("(2)")) {
                numbering = r;
            }
        }
        if (numbering < 0) {
            continue;
        }
        QList<QStringList> heading;
        for (int r = std::max(0, numbering - 3); r < numbering; ++r) {
            heading.append(texts(rows.at(r)));
        }
        if (printed.heading.isEmpty()) {
            printed.heading = heading;
        }
        for (int r = numbering + 1; r < rows.size(); ++r) {
            const QStringList t = texts(rows.at(r));
            // The headings again at the top of a page.
            if (heading.contains(t)
                || (t.value(0) == QLatin1String("(1)") && t.value(1) == QLatin1String("(2)"))) {
                continue;
            }
            printed.rows.append(rows.at(r));
            printed.where.append(QStringLiteral("%1:%2").arg(reader.sheetName(sheet)).arg(numbers.at(r)));
        }
    }
    return printed;
}

/// A number as a cell holds it (a number, or a text such as "1,234.5"); nothing for a blank.
inline std::optional<double> numberIn(const QVariant &v)
{
    if (!v.isValid() || v.isNull()) {
        return std::nullopt;
    }
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int
        || v.typeId() == QMetaType::LongLong) {
        return v.toDouble();
    }
    QString text = v.toString().simplified();
    text.remove(QLatin1Char(','));
    if (text.isEmpty()) {
        return std::nullopt;
    }
    bool ok = false;
    const double d = text.toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

/// The raw material a cell names: its code alone, or after the name ("name/CODE", "name (CODE)").
inline QString materialIn(const QString &text, const QSet<QString> &codes)
{
    const QString t = text.simplified();
    if (codes.contains(t)) {
        return t;
    }
    static const QRegularExpression tail(QStringLiteral("[/(:]\\s*([^/():\\s]+)\\s*\\)?\\s*$"));
    const QRegularExpressionMatch m = tail.match(t);
    return m.hasMatch() && codes.contains(m.captured(1)) ? m.captured(1) : QString();
}

/// An import declaration a cell names: "42", "42/NSXXK", "42/NSXXK 03/11/2023", "42/NSXXK/2023".
struct Declaration
{
    qint32 number = 0;
    QString type;
    int year = 0; ///< 0 when the text gives none
};

inline std::optional<Declaration> declarationIn(const QString &text)
{
    static const QRegularExpression pattern(
        QStringLiteral("(?:^|[\\s:])(\\d+)(?:\\s*/\\s*([A-Za-z][A-Za-z0-9]*))?(?:[\\s/]+(?:\\d{1,2}/\\d{1,2}/"
                       "(\\d{4})|(\\d{4})))?\\s*$"));
    const QRegularExpressionMatch m = pattern.match(text.simplified());
    if (!m.hasMatch()) {
        return std::nullopt;
    }
    Declaration d;
    d.number = m.captured(1).toInt();
    d.type = m.captured(2);
    d.year = !m.captured(3).isEmpty() ? m.captured(3).toInt() : m.captured(4).toInt();
    return d;
}

/// The year of a registration date cell (a date, or a text "dd/MM/yyyy").
inline int yearIn(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDate) {
        return v.toDate().year();
    }
    if (v.typeId() == QMetaType::QDateTime) {
        return v.toDateTime().date().year();
    }
    static const QRegularExpression date(QStringLiteral("\\d{1,2}/\\d{1,2}/(\\d{4})"));
    const QRegularExpressionMatch m = date.match(v.toString());
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

} // namespace Tie
