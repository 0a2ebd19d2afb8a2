#include "ClerkDialogs.h"
#include "EngineRunner.h"
#include "ReportSet.h"
#include "RunDossier.h"
#include "Sandbox.h"
#include "SmallYear.h"
#include "TestRegistry.h"
#include "platform/reports/ReportDocument.h"
#include "platform/text/Tcvn3.h"
#include "reports/circular79/Form18Fast.h"
#include "settlement/dossier/DossierCommands.h"
#include "tst_tiefixture.h"

#include <algorithm>

#include <QDir>
#include <QLocale>
#include <QTest>

using namespace Tie;

namespace {

/// How a column's figures add up to a line's.
enum class Take {
    Sum,    ///< each row adds its part
    Once,   ///< printed on the first row of the line's rows: every printing is the line's figure
    Totals, ///< a running figure: only the report's own totals rows are the line's figures
    /// The stock a line keeps, on the last of its rows; a line overdrawn shows it below 0 (its
    /// shortage went on).
    Last,
    /// As Last, but what the allocation held back of a line it met stands apart.
    LastAllocated,
};

struct Binding
{
    Measure measure;
    const char *caption; ///< "Parent>Child" for a caption under another
    Take take = Take::Sum;
    /// The report lists every line the run has a figure of (else only the lines it lists for
    /// other figures are checked).
    bool every = true;
    /// How many amounts each printed amount is rounded from, each to whole VND: a difference of
    /// two rounded amounts is up to 1 VND off the run's.
    int roundings = 1;
};

/// One report as the tie reads it: the columns naming the import declaration (its registration
/// date where the declaration's text has no year) and the raw material (none for a report per
/// declaration), and the columns holding figures of the run.
struct Layout
{
    const char *control;
    const char *declaration;
    const char *registered;
    const char *material;
    QList<Binding> columns;
};

constexpr const char *kMaterial59 = "Tên/mã nguyên liệu";
constexpr const char *kDeclaration59 = "Tờ khai nhập/Loại hình, ngày đăng ký";
constexpr const char *kMaterial929 = "Tên, mã nguyên liệu, vật tư";

// The reports by raw material with a row per allocation: form 18 and its kin. The first engine's
// print the stock taken into the batch, the second engine's what the allocation started from.
QList<Binding> stockMovements(Measure taken)
{
    return {{taken, "Lượng đưa vào thanh lý", Take::Once},
            {Measure::Used, "Lượng nguyên liệu sử dụng"},
            {Measure::ReExported, "Lượng tái xuất"},
            {Measure::Left, "Lượng tồn", Take::Totals}};
}

// The second engine's forms of this kind: the last row of each line shows the stock it keeps.
QList<Binding> stockLeftPerLine(Take take)
{
    QList<Binding> all = stockMovements(Measure::Allocated);
    all.last().take = take;
    return all;
}

const QList<Layout> &firstEngineLayouts()
{
    static const QList<Layout> all{
        {"cmdBC92903",
         "Số, ký hiệu tờ khai nhập khẩu",
         "Ngày đăng ký",
         kMaterial929,
         {{Measure::Imported, "Lượng nhập khẩu", Take::Once}, {Measure::Used, "Lượng nguyên liệu sử dụng"}}},
        {"cmdBC92903B",
         "Số, ký hiệu tờ khai nhập khẩu",
         "Ngày đăng ký",
         kMaterial929,
         {{Measure::Imported, "Lượng nhập khẩu", Take::Once}, {Measure::Used, "Lượng nguyên liệu sử dụng"}}},
        {"cmdBC92904",
         "Số tờ khai nhập khẩu",
         "Ngày đăng ký",
         kMaterial929,
         {{Measure::Imported, "Lượng nhập khẩu"},
          {Measure::Used, "Lượng sử dụng"},
          {Measure::ReExported, "Lượng tái xuất"},
          {Measure::Left, "Lượng tồn"}}},
        {"cmdBC92904B",
         "Số tờ khai nhập khẩu",
         "Ngày đăng ký",
         kMaterial929,
         {{Measure::Imported, "Lượng nhập khẩu"},
          {Measure::Used, "Lượng sử dụng"},
          {Measure::ReExported, "Lượng tái xuất"},
          {Measure::Left, "Lượng tồn"}}},
        {"cmdBC92905",
         "Số, ngày tờ khai nhập khẩu",
         nullptr,
         kMaterial929,
         {{Measure::Used, "Lượng sử dụng"}, {Measure::AllTaxes, "Thuế không thu/ được hoàn"}}},
        {"cmdBC92905B",
         "Số, ngày tờ khai nhập khẩu",
         nullptr,
         kMaterial929,
         {{Measure::Used, "Lượng sử dụng"}, {Measure::AllTaxes, "Thuế không thu/ được hoàn"}}},
        {"cmdBC92905B+chkBC92905TheoMauDN",
         "Số tờ khai nhập",
         "Ngày đăng ký",
         kMaterial929,
         {{Measure::Used, "Lượng sử dụng"}, {Measure::AllTaxes, "Thuế không thu/ được hoàn"}}},
        {"cmdBC92905A",
         "Số, ngày tờ khai nhập khẩu",
         nullptr,
         kMaterial929,
         {{Measure::Used, "Lượng sử dụng"}, {Measure::AllTaxesInUsd, "Thuế không thu/ được hoàn"}}},
        {"cmdBC59_04", kDeclaration59, nullptr, kMaterial59, stockMovements(Measure::Imported)},
        {"cmdBC59_04_PhanTrang", kDeclaration59, nullptr, kMaterial59, stockMovements(Measure::Imported)},
        {"cmdBC59_05",
         kDeclaration59,
         nullptr,
         kMaterial59,
         {{Measure::AllTaxes, "Thuế không thu, được hoàn"}}},
        {"cmdBC59_05_PhanTrang",
         kDeclaration59,
         nullptr,
         kMaterial59,
         {{Measure::AllTaxes, "Thuế không thu, được hoàn"}}},
        {"cmdBC04CX", kDeclaration59, nullptr, kMaterial59, stockMovements(Measure::Imported)},
        {"cmdBCTT79_18", kDeclaration59, nullptr, kMaterial59, stockMovements(Measure::Imported)},
        {"cmdBCTT79_19",
         kDeclaration59,
         nullptr,
         kMaterial59,
         {{Measure::Allocated, "Lượng nhập", Take::Once, false},
          {Measure::AllTaxes, "Thuế không thu, được hoàn"}}},
        {"cmdBC19A",
         kDeclaration59,
         nullptr,
         kMaterial59,
         {{Measure::Allocated, "Lượng nhập", Take::Once, false},
          {Measure::Duty, "Thuế không thu, được hoàn"}}},
        {"cmdBCNPLTON_TL",
         "Tờ khai nhập/Loại hình",
         "Ngày đăng ký",
         "Mã nguyên liệu",
         {{Measure::Left, "Lượng tồn"}}},
        {"cmdBCNPLTON_TL_PhanTrang",
         "Tờ khai nhập/Loại hình",
         "Ngày đăng ký",
         "Mã nguyên liệu",
         {{Measure::Left, "Lượng tồn"}}},
        {"cmdBK16.cmdBCMR02",
         "Số/loại hình tờ khai nhập",
         "Ngày đăng ký",
         nullptr,
         {{Measure::Duty, "Thuế được hoàn>Nhập khẩu"},
          {Measure::Duty, "Thuế không thu>Nhập khẩu"},
          {Measure::AllTaxes, "Thuế được hoàn>Nhập khẩu"},
          {Measure::AllTaxes, "Thuế được hoàn>TTĐB"},
          {Measure::AllTaxes, "Thuế được hoàn>GTGT"},
          {Measure::AllTaxes, "Thuế được hoàn>Chênh lệch giá"},
          {Measure::AllTaxes, "Thuế không thu>Nhập khẩu"},
          {Measure::AllTaxes, "Thuế không thu>TTĐB"},
          {Measure::AllTaxes, "Thuế không thu>GTGT"},
          {Measure::AllTaxes, "Thuế không thu>Chênh lệch giá"}}},
        {"cmdBK16.cmdBCMR11",
         "Số tờ khai/Loại hình",
         nullptr,
         "Mã NPL",
         {{Measure::Imported, "Lượng tồn đầu"},
          {Measure::Used, "Lượng sử dụng"},
          {Measure::Left, "Lượng tồn"}}},
        {"cmdBK16.cmdBCMR10",
         "Số tờ khai/Loại hình",
         nullptr,
         "Mã NPL",
         {{Measure::Imported, "Lượng tồn đầu"},
          {Measure::Used, "Lượng sử dụng"},
          {Measure::Left, "Lượng tồn"}}},
        {"form18fast", kDeclaration59, nullptr, kMaterial59, stockMovements(Measure::Imported)},
    };
    return all;
}

const QList<Layout> &secondEngineLayouts()
{
    static const QList<Layout> all{
        {"cmdBCTT79_18_v2", kDeclaration59, nullptr, kMaterial59, stockLeftPerLine(Take::LastAllocated)},
        {"cmdBCTT194_16", kDeclaration59, nullptr, kMaterial59, stockLeftPerLine(Take::LastAllocated)},
        {"cmdBCE_CX03", kDeclaration59, nullptr, kMaterial59, stockLeftPerLine(Take::Last)},
        {"cmdBCTT79_19_v2",
         kDeclaration59,
         nullptr,
         kMaterial59,
         {{Measure::Duty, "Thuế không thu/ được hoàn"}}},
        {"cmdBCTT194_17",
         kDeclaration59,
         nullptr,
         kMaterial59,
         {{Measure::Duty, "Thuế không thu, được hoàn"}}},
        {"cmdBCTT79_18_v2_2",
         "Số tờ khai nhập khẩu",
         "Ngày đăng ký",
         "Tên, mã nguyên liệu",
         // Each line closes with a row of its sums, each declaration with one ("TK ..."). The
         // duty on the quantity used is the line's duty less the duty on its stock left, each
         // rounded, so that the columns add up.
         {{Measure::Allocated, "Lượng đưa vào thanh lý", Take::Once},
          {Measure::Duty, "Thuế không thu, được hoàn", Take::Sum, true, 2}}},
        {"cmdBCTT79_NPLTON_v2",
         "Tờ khai nhập/Loại hình",
         "Ngày đăng ký",
         "Mã nguyên liệu",
         {{Measure::Left, "Lượng tồn"}}},
        {"CmdBC_THU_HKT",
         "Tờ khai nhập/Loại hình",
         "Ngày đăng ký",
         nullptr,
         {{Measure::AllTaxes, "Thuế được hoàn/không thu"}}},
        {"cmdBC92904_v2",
         "Số tờ khai nhập khẩu",
         "Ngày đăng ký",
         kMaterial929,
         {{Measure::Imported, "Lượng nhập khẩu"},
          {Measure::Used, "Lượng sử dụng"},
          {Measure::ReExported, "Lượng tái xuất"},
          {Measure::Left, "Lượng tồn"}}},
        {"cmdBCMR11",
         "Số tờ khai/Loại hình",
         "Ngày đăng ký",
         "Mã NPL",
         {{Measure::Imported, "Lượng tồn đầu"},
          {Measure::Used, "Lượng sử dụng"},
          {Measure::Left, "Lượng tồn"}}},
    };
    return all;
}

bool isTotalsRow(const QVariantList &row)
{
    for (const QVariant &v : row) {
        if (v.typeId() == QMetaType::QString) {
            const QString t = v.toString().toLower();
            if (t.contains(QStringLiteral("tổng")) || t.contains(QStringLiteral("cộng"))) {
                return true;
            }
        }
    }
    return false;
}

double tolerance(Measure m, int printedRows, double value, int roundings = 1)
{
    // Each printed amount may be rounded to whole VND (a dollar amount to cents), each quantity to
    // six decimals.
    if (m == Measure::AllTaxesInUsd) {
        return 0.005 * roundings * std::max(printedRows, 1) + 1e-9 * std::abs(value);
    }
    return isMoney(m) ? 0.5 * roundings * std::max(printedRows, 1) + 1e-9 * std::abs(value)
                      : 1e-6 * (printedRows + 1) + 1e-9 * std::abs(value);
}

/// What a report printed of one measure: per line (or declaration), per raw material and per
/// declaration from its totals rows, and what it printed more than once of a line.
struct Read
{
    Figures lines;
    Figures materialTotals, declarationTotals;
    QStringList problems;
};

class ReportTie
{
public:
    ReportTie(const Run &run, const Layout &layout, const Printed &printed)
        : m_run(run)
        , m_layout(layout)
        , m_printed(printed)
    {}

    /// The disagreements of one measure, one line each.
    QStringList check(Measure m) const
    {
        QStringList out;
        QList<int> columns;
        Take take = Take::Sum;
        bool every = true;
        int roundings = 1;
        for (const Binding &b : m_layout.columns) {
            if (b.measure != m) {
                continue;
            }
            const int c = m_printed.column(QString::fromUtf8(b.caption));
            if (c < 0) {
                return {QStringLiteral("no column \"%1\"").arg(QString::fromUtf8(b.caption))};
            }
            columns.append(c);
            take = b.take;
            every = b.every;
            roundings = b.roundings;
        }
        if (columns.isEmpty()) {
            return {};
        }
        const bool perDeclaration = m_layout.material == nullptr;
        const Read read = readOf(columns, take, perDeclaration, &out);
        const Figures run = perDeclaration ? m_run.per(m, declarationOf) : m_run.lines.value(m);
        QHash<QString, int> rowsUnder;
        for (auto it = read.lines.cbegin(); it != read.lines.cend(); ++it) {
            rowsUnder[materialOf(it.key())] += it.value().rows;
            rowsUnder[declarationOf(it.key())] += it.value().rows;
        }
        const auto compare = [&](const QString &what, const Figures &printed, const Figures &expected,
                                 bool allExpected) {
            QSet<QString> keys(printed.keyBegin(), printed.keyEnd());
            if (allExpected) {
                for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
                    if (std::abs(it.value().value) > tolerance(m, 0, 0)) {
                        keys.insert(it.key());
                    }
                }
            }
            QStringList sorted(keys.cbegin(), keys.cend());
            sorted.sort();
            for (const QString &key : sorted) {
                Figure p = printed.value(key);
                // Each printed amount may stand for several allocation rows, rounded once or each.
                if (isMoney(m)) {
                    p.rows = std::max(p.rows, expected.value(key).rows);
                }
                // A total adds up the amounts printed above it, each rounded on its own.
                if (const auto rows = rowsUnder.constFind(key); rows != rowsUnder.cend()) {
                    p.rows = std::max(p.rows, *rows);
                }
                const double e = expected.value(key).value;
                if (!printed.contains(key)) {
                    out << QStringLiteral("%1 %2: not printed, run %3").arg(what, key).arg(e, 0, 'f', 6);
                } else if (std::abs(p.value - e) > tolerance(m, p.rows, e, roundings)) {
                    out << QStringLiteral("%1 %2: printed %3, run %4")
                               .arg(what, key)
                               .arg(p.value, 0, 'f', 6)
                               .arg(e, 0, 'f', 6);
                }
            }
        };
        if (take == Take::Last || take == Take::LastAllocated) {
            Figures printed = read.lines;
            for (Figure &f : printed) {
                f.value = std::max(0.0, f.value);
            }
            Figures kept = run;
            for (auto it = kept.begin(); it != kept.end() && take == Take::LastAllocated; ++it) {
                it.value().value -= m_run.heldBack.value(it.key()).value;
            }
            compare(QStringLiteral("line"), printed, kept, every);
        } else if (take != Take::Totals) {
            compare(perDeclaration ? QStringLiteral("declaration") : QStringLiteral("line"), read.lines, run,
                    every);
        }
        compare(QStringLiteral("total of material"), read.materialTotals, m_run.per(m, materialOf), false);
        compare(QStringLiteral("total of declaration"), read.declarationTotals, m_run.per(m, declarationOf),
                false);
        out << read.problems;
        return out;
    }

    /// Type names printed against the run's.
    QStringList checkTypes() const
    {
        QStringList out;
        const int dc = m_printed.column(QString::fromUtf8(m_layout.declaration));
        if (dc < 0) {
            return {QStringLiteral("no column \"%1\"").arg(QString::fromUtf8(m_layout.declaration))};
        }
        for (int r = 0; r < m_printed.rows.size(); ++r) {
            const std::optional<Declaration> d = declarationIn(m_printed.rows.at(r).value(dc).toString());
            if (!d || d->type.isEmpty() || isTotalsRow(m_printed.rows.at(r))) {
                continue;
            }
            const int year = d->year ? d->year : yearOfRow(r);
            const QString expected = m_run.typeOf.value(declarationKey(d->number, year));
            if (d->type != expected) {
                out << QStringLiteral("%1: declaration %2 of %3 printed as type %4, run %5")
                           .arg(m_printed.where.at(r))
                           .arg(d->number)
                           .arg(year)
                           .arg(d->type, expected);
            }
        }
        return out;
    }

private:
    // True when the row holds figures only, no text: a total without a caption.
    static bool onlyFigures(const QVariantList &row)
    {
        for (const QVariant &v : row) {
            if (!Printed::simplified(v).isEmpty() && !numberIn(v)) {
                return false;
            }
        }
        return true;
    }

    int yearOfRow(int r) const
    {
        if (!m_layout.registered) {
            return 0;
        }
        const int c = m_printed.column(QString::fromUtf8(m_layout.registered));
        return c < 0 ? 0 : yearIn(m_printed.rows.at(r).value(c));
    }

    Read readOf(const QList<int> &columns, Take take, bool perDeclaration, QStringList *problems) const
    {
        Read read;
        const int dc = m_printed.column(QString::fromUtf8(m_layout.declaration));
        const int mc = perDeclaration ? -1 : m_printed.column(QString::fromUtf8(m_layout.material));
        if (dc < 0 || (!perDeclaration && mc < 0)) {
            *problems << QStringLiteral("no column \"%1\" or \"%2\"")
                             .arg(QString::fromUtf8(m_layout.declaration),
                                  QString::fromUtf8(m_layout.material ? m_layout.material : ""));
            return read;
        }
        QString declaration;
        QString material;
        QMap<QString, QList<double>> once;
        for (int r = 0; r < m_printed.rows.size(); ++r) {
            const QVariantList &row = m_printed.rows.at(r);
            std::optional<double> value;
            for (int c : columns) {
                if (const std::optional<double> v = numberIn(row.value(c))) {
                    value = value.value_or(0) + *v;
                }
            }
            if (isTotalsRow(row)) {
                if (!value) {
                    continue;
                }
                QString totalOf;
                for (const QVariant &cell : row) {
                    const QString text = cell.toString();
                    if (const QString code = materialIn(text, m_run.materials); !code.isEmpty()) {
                        read.materialTotals[code].add(*value);
                        totalOf = code;
                        break;
                    }
                }
                if (totalOf.isEmpty()) {
                    for (const QVariant &cell : row) {
                        const QString text = cell.toString();
                        const std::optional<Declaration> d = declarationIn(text);
                        if (d && d->year && !d->type.isEmpty()) {
                            read.declarationTotals[declarationKey(d->number, d->year)].add(*value);
                            break;
                        }
                    }
                }
                continue;
            }
            // A total without a caption: nothing but figures.
            if (value && onlyFigures(row)) {
                continue;
            }
            const QString declarationText = row.value(dc).toString().simplified();
            // A declaration's sums, named "TK" and its number.
            if (declarationText.startsWith(QLatin1String("TK "))) {
                const std::optional<Declaration> d = declarationIn(declarationText);
                if (d && value) {
                    read.declarationTotals[declarationKey(d->number, d->year ? d->year : yearOfRow(r))].add(
                        *value);
                }
                continue;
            }
            if (!declarationText.isEmpty()) {
                const std::optional<Declaration> d = declarationIn(declarationText);
                const int year = d ? (d->year ? d->year : yearOfRow(r)) : 0;
                if (!d || year == 0) {
                    if (value) {
                        *problems << QStringLiteral("%1: no declaration in \"%2\"")
                                         .arg(m_printed.where.at(r), declarationText);
                    }
                    continue;
                }
                declaration = declarationKey(d->number, year);
            }
            if (mc >= 0) {
                const QString materialText = row.value(mc).toString().simplified();
                if (!materialText.isEmpty()) {
                    material = materialIn(materialText, m_run.materials);
                    if (material.isEmpty() && value) {
                        *problems << QStringLiteral("%1: no raw material in \"%2\"")
                                         .arg(m_printed.where.at(r), materialText);
                    }
                }
            }
            if (!value || declaration.isEmpty() || (mc >= 0 && material.isEmpty())) {
                continue;
            }
            const QString key = mc >= 0 ? declaration + QLatin1Char('/') + material : declaration;
            if (take == Take::Once) {
                once[key].append(*value);
            } else if (take == Take::Sum) {
                read.lines[key].add(*value);
            } else if (take == Take::Last || take == Take::LastAllocated) {
                read.lines[key] = Figure{*value, 1};
            }
        }
        for (auto it = once.cbegin(); it != once.cend(); ++it) {
            read.lines[it.key()].add(it.value().constFirst());
            for (double v : it.value()) {
                if (v != it.value().constFirst()) {
                    *problems << QStringLiteral("line %1: printed %2 and %3 as its one figure")
                                     .arg(it.key())
                                     .arg(it.value().constFirst(), 0, 'f', 6)
                                     .arg(v, 0, 'f', 6);
                }
            }
        }
        return read;
    }

    const Run &m_run;
    const Layout &m_layout;
    const Printed &m_printed;
};

/// The texts of a laid-out page, row by row from the top, each row's from the left.
QList<ReportOp> pageTexts(const ReportDocument &document, int page)
{
    QList<ReportOp> texts;
    for (const ReportOp &op : document.pages.at(page).ops) {
        if (op.kind == ReportOp::Kind::Text) {
            texts.append(op);
        }
    }
    std::stable_sort(texts.begin(), texts.end(), [](const ReportOp &a, const ReportOp &b) {
        return a.rect.top() < b.rect.top() - 0.05
               || (std::abs(a.rect.top() - b.rect.top()) <= 0.05 && a.rect.left() < b.rect.left());
    });
    return texts;
}

/// The group totals per raw material a run print shows under the column headed `caption`, read
/// from its laid-out pages: each group's heading names the raw material, its "Cộng" row the sums.
Figures printedGroupTotals(Report &print, const QString &caption, QStringList *problems)
{
    Figures totals;
    const ReportDocument &document = print.render();
    const QString groupPrefix = QStringLiteral("Nguyên phụ liệu: ");
    QString material;
    for (int page = 0; page < document.pageCount(); ++page) {
        const QList<ReportOp> texts = pageTexts(document, page);
        const auto heading = std::find_if(texts.cbegin(), texts.cend(), [&](const ReportOp &op) {
            return op.text.simplified() == caption;
        });
        if (heading == texts.cend()) {
            *problems << QStringLiteral("page %1: no column \"%2\"").arg(page + 1).arg(caption);
            continue;
        }
        for (const ReportOp &op : texts) {
            if (op.text.startsWith(groupPrefix)) {
                material = op.text.mid(groupPrefix.size()).section(QStringLiteral(" - "), 0, 0).trimmed();
            } else if (op.text.simplified() == QStringLiteral("Cộng")) {
                for (const ReportOp &cell : texts) {
                    if (std::abs(cell.rect.top() - op.rect.top()) <= 0.05
                        && std::abs(cell.rect.center().x() - heading->rect.center().x()) < 0.5) {
                        // The prints write numbers the Vietnamese way: "6.595,337".
                        bool ok = false;
                        const double number
                            = QLocale(QLocale::Vietnamese).toDouble(cell.text.simplified(), &ok);
                        const std::optional<double> v = ok ? std::optional<double>(number) : std::nullopt;
                        if (!v) {
                            *problems
                                << QStringLiteral("%1: total \"%2\" is no number").arg(material, cell.text);
                        } else {
                            totals[material].add(*v);
                        }
                    }
                }
            }
        }
    }
    return totals;
}

/// What the BC01 print shows of each import line, read from its laid-out pages: the "Tồn" of the
/// line's last row (its stock left), and where a declaration's type is printed other than the run has it.
struct PrintedLines
{
    Figures stockLeft;
    QSet<QString> keptBack; ///< lines whose last row is the one of a line held back whole
    QStringList problems;
};

PrintedLines printedLines(Report &print, const Run &run)
{
    PrintedLines out;
    const ReportDocument &document = print.render();
    const QString groupPrefix = QStringLiteral("Nguyên phụ liệu: ");
    const QLocale vietnamese(QLocale::Vietnamese);
    QString material;
    for (int page = 0; page < document.pageCount(); ++page) {
        const QList<ReportOp> texts = pageTexts(document, page);
        const auto middleOf = [&](const char *caption) -> std::optional<double> {
            for (const ReportOp &op : texts) {
                if (op.text.simplified() == QString::fromUtf8(caption)) {
                    return op.rect.center().x();
                }
            }
            out.problems
                << QStringLiteral("page %1: no column \"%2\"").arg(page + 1).arg(QString::fromUtf8(caption));
            return std::nullopt;
        };
        const std::optional<double> imported = middleOf("Tờ khai nhập");
        const std::optional<double> exported = middleOf("Tờ khai xuất");
        const std::optional<double> stock = middleOf("Tồn");
        const std::optional<double> note = middleOf("Ghi chú");
        if (!imported || !exported || !stock || !note) {
            continue;
        }
        for (qsizetype i = 0; i < texts.size();) {
            qsizetype end = i + 1;
            while (end < texts.size()
                   && std::abs(texts.at(end).rect.top() - texts.at(i).rect.top()) <= 0.05) {
                ++end;
            }
            const QList<ReportOp> row = texts.mid(i, end - i);
            i = end;
            if (row.constFirst().text.startsWith(groupPrefix)) {
                material = row.constFirst()
                               .text.mid(groupPrefix.size())
                               .section(QStringLiteral(" - "), 0, 0)
                               .trimmed();
                continue;
            }
            const auto cell = [&](double middle) {
                for (const ReportOp &op : row) {
                    if (std::abs(op.rect.center().x() - middle) < 0.5) {
                        return op.text.simplified();
                    }
                }
                return QString();
            };
            // Headings and totals name no declaration.
            const std::optional<Declaration> in = declarationIn(cell(*imported));
            if (!in || in->year == 0) {
                continue;
            }
            const QString where = QStringLiteral("page %1, %2").arg(page + 1).arg(cell(*imported));
            const QString inType = run.typeOf.value(declarationKey(in->number, in->year));
            if (in->type != inType) {
                out.problems
                    << QStringLiteral("%1: import type printed %2, run %3").arg(where, in->type, inType);
            }
            if (const std::optional<Declaration> x = declarationIn(cell(*exported)); x && x->year != 0) {
                const QString outType = run.exportTypeOf.value(declarationKey(x->number, x->year));
                if (x->type != outType) {
                    out.problems << QStringLiteral("%1: export %2 type printed %3, run %4")
                                        .arg(where)
                                        .arg(x->number)
                                        .arg(x->type, outType);
                }
            }
            bool ok = false;
            const double left = vietnamese.toDouble(cell(*stock), &ok);
            if (!ok) {
                out.problems << QStringLiteral("%1: stock \"%2\" is no number").arg(where, cell(*stock));
                continue;
            }
            // The rows of a line come in the allocation's order: its last has its stock left.
            const QString key = lineKey(in->number, in->year, material);
            Figure &f = out.stockLeft[key];
            f.value = left;
            ++f.rows;
            if (cell(*note) == QLatin1String("Giu lai het khong thanh ly lan nay")) {
                out.keptBack.insert(key);
            } else {
                out.keptBack.remove(key);
            }
        }
    }
    return out;
}

QString firstLines(const QStringList &lines, int count = 12)
{
    QStringList shown = lines.mid(0, count);
    if (lines.size() > count) {
        shown << QStringLiteral("... and %1 more").arg(lines.size() - count);
    }
    return shown.join(QLatin1Char('\n'));
}

} // namespace

/// The settlement reports tell one truth: on the smallest year that holds every kind of row, every
/// report of each engine's run, as a clerk writes it from the dossier, prints the quantities and
/// taxes of each import declaration and raw material the run left.
class TieYearTest : public QObject
{
    Q_OBJECT

private slots:
    void reportsTieWithTheRun_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<DatabaseKind>("kind");
        for (const int engine : {1, 2}) {
            for (const auto &[name, kind] : TestDatabase::kinds()) {
                QTest::newRow(qPrintable(QStringLiteral("engine %1 %2").arg(engine).arg(name)))
                    << engine << kind;
            }
        }
    }
    void reportsTieWithTheRun()
    {
        QFETCH(int, engine);
        QFETCH(DatabaseKind, kind);
        // The year as that engine's run left it, run once for every test program that reads it.
        PARV_TEST_DATABASE(db, kind, RunDossier::database(SmallYear::everyKind(), engine));
        Sandbox box(db);
        Sandbox::copyTemplates();
        SmallYear::logOn();
        ClerkDialogs::Scope dialogs;
        Connection &c = box.connection();
        const qint32 dossier = EngineRunner::lastDossier(c);
        const qint32 lanTL
            = box.scalar(QStringLiteral("SELECT LAN_TL FROM DLANTHANHLY WHERE _DLanThanhLyID = ?"), {dossier})
                  .toInt();
        Run run;
        try {
            run = readRun(c, engine, lanTL, SampleYear::enterpriseCode());
        } catch (const Error &e) {
            QFAIL(qPrintable(e.description()));
        }

        // The year holds every kind of row the reports treat apart.
        QVERIFY2(run.reExportOnly > 0, "no material a declaration only re-exported");
        QVERIFY2(!run.lines.value(Measure::Destroyed).isEmpty(), "nothing destroyed");
        QVERIFY2(!run.lines.value(Measure::TaxPaid).isEmpty(), "nothing tax-paid");
        QVERIFY2(run.carried > 0, "no need carried to the next declaration");
        QVERIFY2(run.shortages > 0, "no shortage");
        QVERIFY2(run.unusedLines > 0, "no import declaration no export used");

        // The run's own stock identity: taken in = used + re-exported + destroyed + tax-paid + left.
        QStringList unbalanced;
        const Figures imported = run.lines.value(Measure::Imported);
        for (auto it = imported.cbegin(); it != imported.cend(); ++it) {
            double out = 0;
            for (const Measure m :
                 {Measure::Used, Measure::ReExported, Measure::Destroyed, Measure::TaxPaid, Measure::Left}) {
                out += run.lines.value(m).value(it.key()).value;
            }
            if (std::abs(it.value().value - out) > 1e-6) {
                unbalanced
                    << QStringLiteral("%1: taken in %2, out %3").arg(it.key()).arg(it.value().value).arg(out);
            }
        }
        QVERIFY2(unbalanced.isEmpty(), qPrintable(firstLines(unbalanced)));
        // The first engine keeps the stock left twice: per dossier line and in its summary, where a
        // raw material left short shows below 0.
        QStringList twice;
        const Figures left = run.lines.value(Measure::Left);
        for (auto it = run.leftPerSummary.cbegin(); it != run.leftPerSummary.cend(); ++it) {
            if (it.value().value >= 0 && std::abs(it.value().value - left.value(it.key()).value) > 1e-6) {
                twice << QStringLiteral("%1: %2 and %3")
                             .arg(it.key())
                             .arg(it.value().value)
                             .arg(left.value(it.key()).value);
            }
        }
        QVERIFY2(twice.isEmpty(), qPrintable(firstLines(twice)));

        const QString folder = box.path(QStringLiteral("reports"));
        QVERIFY(QDir().mkpath(folder));
        const QList<ReportSet::Written> written
            = ReportSet::writeAll(engine, dossier, folder, dialogs.dialogs(), {}, true);
        // Every report is written, but those with nothing to list in this year: negative raw
        // materials, refunded declarations and their exports.
        const QStringList empty{QStringLiteral("cmdBK16.cmdBCMR01"), QStringLiteral("cmdBK16.cmdBCMR04"),
                                QStringLiteral("cmdBK16.cmdBCMR08"), QStringLiteral("cmdBK16.cmdCVDL1"),
                                QStringLiteral("cmdBCMR01")};
        QStringList unwritten;
        for (const ReportSet::Written &w : written) {
            if (!w.failure.isEmpty() && !empty.contains(w.control)) {
                unwritten << w.control + QStringLiteral(": ") + Tcvn3::toUnicode(w.failure);
            }
        }
        QVERIFY2(unwritten.isEmpty(), qPrintable(firstLines(unwritten)));
        if (engine == 1) {
            // The fast form 18 has no button of its own; it asks its groups.
            ReportSet::answerWhole(dialogs.dialogs());
            const qsizetype shown = dialogs->documents().size();
            QCOMPARE(ThanhLyBCTT79::InBCTT79_18_PhanTrang_TocDo(DossierCommands::currentDossier(lanTL)),
                     SettlementReport::Outcome::Written);
            QCOMPARE(dialogs->documents().size(), shown + 1);
            const QString fast = QDir(folder).filePath(QStringLiteral("form18fast.xlsx"));
            QVERIFY(QFile::copy(dialogs->documents().constLast(), fast));
        }

        // The run prints' group totals per raw material: use (re-exports are no production use),
        // destruction, re-export and tax paid.
        if (engine == 1) {
            const std::pair<const char *, std::pair<Measure, const char *>> prints[] = {
                {"cmdBC01", {Measure::Used, "Lượng NPL sử dụng"}},
                {"cmdBC02", {Measure::Destroyed, "Lượng huỷ, biếu tặng"}},
                {"cmdBC03", {Measure::ReExported, "Lượng tái xuất"}},
                {"cmdBC04", {Measure::TaxPaid, "Lượng nộp thuế"}},
            };
            for (const auto &[control, column] : prints) {
                const ReportSet::Written *w = ReportSet::find(written, QLatin1String(control));
                QVERIFY2(w && w->print, control);
                QStringList problems;
                const Figures printed
                    = printedGroupTotals(*w->print, QString::fromUtf8(column.second), &problems);
                const Figures expected = run.per(column.first, materialOf);
                QSet<QString> materials(printed.keyBegin(), printed.keyEnd());
                for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
                    materials.insert(it.key());
                }
                for (const QString &material : materials) {
                    const double p = printed.value(material).value;
                    const double e = expected.value(material).value;
                    if (!printed.contains(material) || std::abs(p - e) > 0.0005 + 1e-9 * std::abs(e)) {
                        problems << QStringLiteral("total of material %1: printed %2, run %3")
                                        .arg(material)
                                        .arg(p, 0, 'f', 3)
                                        .arg(e, 0, 'f', 3);
                    }
                }
                problems.sort();
                QVERIFY2(problems.isEmpty(), qPrintable(QStringLiteral("%1:\n%2").arg(QLatin1String(control),
                                                                                      firstLines(problems))));
            }

            // Each import line's stock left as BC01 prints it against the run's: an overdrawn line
            // at 0 (its shortage went on to the next declaration), and what the allocation held
            // back of a line not among its rows.
            const ReportSet::Written *bc01 = ReportSet::find(written, QStringLiteral("cmdBC01"));
            QVERIFY(bc01 && bc01->print);
            PrintedLines printed = printedLines(*bc01->print, run);
            const Figures used = run.lines.value(Measure::Used);
            QSet<QString> lines(printed.stockLeft.keyBegin(), printed.stockLeft.keyEnd());
            for (auto it = used.cbegin(); it != used.cend(); ++it) {
                lines.insert(it.key());
            }
            for (const QString &line : std::as_const(lines)) {
                // A line held back whole shows what was held back as its stock.
                const double e = left.value(line).value
                                 - (printed.keptBack.contains(line) ? 0.0 : run.heldBack.value(line).value);
                if (!printed.stockLeft.contains(line)) {
                    printed.problems
                        << QStringLiteral("line %1: not printed, run %2").arg(line).arg(e, 0, 'f', 6);
                    continue;
                }
                const double p = std::max(0.0, printed.stockLeft.value(line).value);
                if (!left.contains(line) || std::abs(p - e) > tolerance(Measure::Left, 1, e)) {
                    printed.problems << QStringLiteral("line %1: stock left printed %2, run %3")
                                            .arg(line)
                                            .arg(p, 0, 'f', 6)
                                            .arg(e, 0, 'f', 6);
                }
            }
            printed.problems.sort();
            QVERIFY2(printed.problems.isEmpty(),
                     qPrintable(QStringLiteral("cmdBC01:\n") + firstLines(printed.problems)));
        }

        for (const Layout &layout : engine == 1 ? firstEngineLayouts() : secondEngineLayouts()) {
            const QString control = QLatin1String(layout.control);
            const QString path = QDir(folder).filePath(control + QStringLiteral(".xlsx"));
            QVERIFY2(QFileInfo::exists(path), qPrintable(control));
            Printed printed;
            try {
                printed = readPrinted(path);
            } catch (const Error &e) {
                QFAIL(qPrintable(control + QStringLiteral(": ") + e.description()));
            }
            QVERIFY2(!printed.rows.isEmpty(), qPrintable(control + QStringLiteral(": no rows")));
            const ReportTie tie(run, layout, printed);
            for (const Measure m : {Measure::Imported, Measure::Allocated, Measure::Used, Measure::ReExported,
                                    Measure::Destroyed, Measure::TaxPaid, Measure::Left, Measure::Duty,
                                    Measure::AllTaxes, Measure::AllTaxesInUsd}) {
                const QStringList disagreements = tie.check(m);
                QVERIFY2(
                    disagreements.isEmpty(),
                    qPrintable(
                        QStringLiteral("%1, %2:\n%3").arg(control, nameOf(m), firstLines(disagreements))));
            }
            const QStringList types = tie.checkTypes();
            QVERIFY2(types.isEmpty(), qPrintable(control + QStringLiteral(":\n") + firstLines(types)));
        }
    }
};

PARV_TEST(TieYearTest)
#include "tst_tieyear.moc"
