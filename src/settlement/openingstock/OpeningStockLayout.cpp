#include "OpeningStockLayout.h"

#include "common/Function.h"
#include "platform/core/Error.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace OpeningStockLayout {

namespace {

constexpr long kTypeMismatch = 13;

double rounded(double value)
{
    return RoundNumber(value, 8, Rounding::Mode::HalfToEven);
}

double quotient(double dividend, double divisor)
{
    return divisor == 0 ? 0 : dividend / divisor;
}

const Table kFirst{
    Layout::First,
    "K",
    "L",
    /*ratesFromSheet*/ false,
    /*emptyRateIsNull*/ false,
    /*blankKindFails*/ false,
    /*adjacentLineCount*/ false,
    /*nothingIsSuccess*/ false,
    /*refusalWithFailureLines*/ false,
    /*failureDescribed*/ false,
};

const Table kSecond{
    Layout::Second,
    "M",
    "N",
    /*ratesFromSheet*/ true,
    /*emptyRateIsNull*/ true,
    /*blankKindFails*/ true,
    /*adjacentLineCount*/ true,
    /*nothingIsSuccess*/ true,
    /*refusalWithFailureLines*/ true,
    /*failureDescribed*/ true,
};

} // namespace

const Table &table(Layout layout)
{
    return layout == Layout::Second ? kSecond : kFirst;
}

const QList<HeaderCell> &headerCells()
{
    static const QList<HeaderCell> cells{
        {"D", "MA_LH", Read::Entered, false, false},
        {"E", "DV_DT", Read::Entered, true, true},
        {"F", "TENCH", Read::Entered, true, true},
        {"G", "SO_HDTM", Read::Value, false, false},
        {"H", "NGAY_HDTM", Read::Value, false, false},
        {"I", "SO_HD", Read::Entered, true, true},
        {"J", "NGAY_HD", Read::Value, false, false},
        {"K", "NGAY_HHHD", Read::Value, false, false},
        {"M", "Ma_CK", Read::Entered, false, false},
        {"N", "MA_GH", Read::Entered, false, false},
        {"O", "Ma_PTTT", Read::Entered, false, false},
        {"P", "MA_NT", Read::Entered, false, false},
        {"R", "SO_KIEN", Read::Entered, false, false},
        {"S", "_TR_LUONG_Net", Read::Entered, false, false},
        {"T", "TR_LUONG", Read::Entered, false, false},
        {"U", "SO_GP", Read::Entered, true, true},
        {"V", "NGAY_GP", Read::Value, false, false},
        {"W", "NGAY_HHGP", Read::Value, false, false},
        {"X", "VAN_DON", Read::Entered, true, false},
        {"Y", "NGAY_VANDON", Read::Value, false, false},
        {"Z", "GIAYTO", Read::Entered, true, true},
        {"AA", "SO_CONTAINER", Read::Entered, false, false},
        {"AB", "SO_CONTAINER40", Read::Entered, false, false},
        {"AD", "MA_DVUT", Read::Entered, false, false},
        {"AE", "MA_DVKT", Read::Entered, false, false},
        {"AF", "_SoTN", Read::Entered, false, false},
        {"AI", "isUseHeSoCIFDN", Read::Entered, false, false},
        {"AJ", "HeSoCIFDN", Read::Entered, false, false},
        {"AK", "Phi_VC", Read::Entered, false, false},
        {"AL", "Phi_BH", Read::Entered, false, false},
        {"AP", "Ma_PTVT", Read::Entered, false, false},
        {"AQ", "Ten_PTVT", Read::Entered, true, false},
        {"AW", "CangNN", Read::Entered, true, false},
        {"AY", "_TEN_DV_L1", Read::Entered, true, false},
    };
    return cells;
}

QList<PlannedDeclaration> plan(const Table &layout, const QList<SheetRow> &rows,
                               const std::function<bool(qint32 number, int year)> &stored)
{
    // The rows of each entered number and year, top to bottom, so a declaration finds its lines
    // without walking the sheet again.
    QHash<QPair<QString, int>, QList<int>> byEntry;
    for (int k = 0; k < rows.size(); ++k) {
        byEntry[{rows[k].enteredNumber, rows[k].year}].append(k);
    }
    QList<PlannedDeclaration> planned;
    QSet<QPair<qint32, int>> opened;
    for (int k = 0; k < rows.size(); ++k) {
        const SheetRow &row = rows[k];
        const QPair<qint32, int> key{row.number, row.year};
        if (opened.contains(key) || stored(row.number, row.year)) {
            continue;
        }
        opened.insert(key);
        PlannedDeclaration d;
        d.opening = k;
        d.number = row.number;
        d.year = row.year;
        const QString text = QString::number(row.number);
        const QList<int> candidates = byEntry.value({text, row.year});
        for (auto it = std::lower_bound(candidates.begin(), candidates.end(), k); it != candidates.end();
             ++it) {
            d.lines << *it;
            d.positions << qint32(rows[*it].row - row.row + 1);
        }
        if (layout.adjacentLineCount) {
            for (int s = k; s < rows.size() && rows[s].enteredNumber == text; ++s) {
                ++d.lineCount;
            }
        } else {
            d.lineCount = qint32(d.lines.size());
        }
        planned << d;
    }
    return planned;
}

QString subCode(qint32 key, qint32 position)
{
    return QString::number(qint64(key) + position + 1);
}

double rateOf(const QString &entered)
{
    bool ok = false;
    const double rate = checkNumber(entered.trimmed(), &ok);
    return ok ? rate : 0;
}

LineValues lineValues(const Table &layout, const LineCells &c)
{
    LineValues v;
    v.luong = c.g;
    v.tsXnk = c.j;
    if (layout.layout == Layout::First) {
        // The duty paid is known; the values are worked back from it through the rates.
        v.dgiaKb = rounded(quotient(c.h * 100, c.j * c.g * c.i));
        v.trigiaKb = rounded(quotient(c.h * 100, c.i * c.j));
        v.trigiaTt = quotient(c.h * 100, c.j);
        v.tgkbVnd = v.trigiaTt;
        v.dgiaTt = rounded(quotient(v.trigiaTt, c.g));
        v.thueXnk = c.h;
    } else {
        bool ok = true;
        v.dgiaKb = c.enteredH.isEmpty() ? 0 : checkNumber(c.enteredH.trimmed(), &ok);
        if (!ok) {
            throw Error(kTypeMismatch, QStringLiteral("OpeningStockImport"),
                        QStringLiteral("Type mismatch: DGIA_KB = ") + c.enteredH);
        }
        v.trigiaKb = c.i * v.dgiaKb == 0 ? 0 : rounded(v.dgiaKb * v.luong);
        v.trigiaTt = v.trigiaKb * c.i;
        v.tgkbVnd = v.trigiaTt;
        v.tsTtdb = rateOf(c.enteredK);
        v.tsVat = rateOf(c.enteredL);
        v.dgiaTt = v.luong == 0 ? 0 : rounded(v.trigiaTt / c.g);
        v.thueXnk = rounded(v.trigiaTt * v.tsXnk / 100);
    }
    v.thueTtdb = (v.trigiaTt + v.thueXnk) * v.tsTtdb / 100;
    v.thueVat = (v.trigiaTt + v.thueXnk + v.thueTtdb) * v.tsVat / 100;
    return v;
}

Totals provisionalTotals(const LineCells &opening)
{
    Totals t;
    t.tgkb = rounded(quotient(opening.h * 100, opening.i * opening.j));
    t.tgtt = rounded(quotient(opening.h * 100, opening.j));
    t.tax = rounded(opening.h);
    return t;
}

Totals lineTotals(const QList<LineValues> &lines)
{
    Totals t;
    for (const LineValues &v : lines) {
        t.tgkb += v.trigiaKb;
        t.tgtt += v.trigiaTt;
        t.tax += v.thueXnk + v.thueTtdb + v.thueVat;
    }
    return t;
}

} // namespace OpeningStockLayout
