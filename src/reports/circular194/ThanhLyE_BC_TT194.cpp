// BC16 and BC17 per circular 194 on the second engine's results.
#include "ThanhLyE_BC_TT194.h"

#include "reports/frame/KeptCells.h"
#include "reports/frame/ReportRows.h"
#include "reports/frame/SecondEngineLeft.h"
#include "reports/frame/SummaryOrder.h"

#include "common/core/ProgramConnections.h"
#include "common/core/constants.h"
#include "platform/core/Error.h"
#include "platform/core/Rounding.h"
#include "platform/data/RowReader.h"
#include "platform/settings/RegPrg.h"
#include "platform/text/Tcvn3.h"
#include "reports/frame/Tt59Cells.h"

#include <QHash>
#include <QLocale>
#include <QSqlRecord>

#include <algorithm>
#include <array>
#include <bit>
#include <deque>
#include <memory>
#include <numeric>
#include <tuple>

namespace ThanhLyE_BC_TT194 {

using namespace ReportSheet;
using namespace ThanhLyBCTT59::Cells;
using SettlementReport::Form;
using SettlementReport::HeaderValue;
using SettlementReport::Outcome;

namespace {

const QString kTotal = QStringLiteral("T\u00e6ng c\u00e9ng:");
const QString kStockLocation = QStringLiteral("Module:ThanhLyE_BC_TT194\\Sub:GetLuongTonNPL_TL()\\");

QString text(const SourceRow &row, const char *field)
{
    return row.value(QLatin1String(field)).toString();
}

// BC16: the stock forms' rows with the products' figures as the allocation gives them.
class Report16
{
public:
    static constexpr int kFirstRow = 13;
    // The template's further sheets carry their headings down to row 10.
    static constexpr int kContinuationRow = 11;

    Report16(const SourceRows &rows, const Lookups16 &lookups, const std::function<void(qsizetype)> &planned)
        : m_rows(rows)
        , m_lookups(lookups)
        , m_planned(planned)
    {}

    Plan plan()
    {
        qsizetype i = 0;
        QString current = m_rows.isEmpty() ? QString() : text(m_rows.constFirst(), "MA_NPL");
        while (i < m_rows.size()) {
            const SourceRow &line = m_rows.at(i);
            lineCells(line);
            int x = m_r;
            qsizetype j = i;
            for (; j < m_rows.size() && AllocationRows::sameLine(m_rows.at(j), line); ++j) {
                if (AllocationRows::hasExport(m_rows.at(j))) {
                    exportCells(x, m_rows.at(j));
                    ++x;
                }
            }
            // A declaration nothing used keeps its own row.
            m_r = std::max(x, m_r + 1);
            ++m_n;
            const bool last = j == m_rows.size();
            if (last || text(m_rows.at(j), "MA_NPL") != current) {
                total(current);
                ++m_r;
                ++m_n;
                m_g = m_r;
                // Carried figures belong to their raw material.
                m_lastQuantity.reset();
                m_lastNorm.reset();
                if (!last) {
                    current = text(m_rows.at(j), "MA_NPL");
                    if (m_r > rowLimit()) {
                        m_plan.setRow(m_r);
                        m_plan.newSheet();
                        m_r = m_plan.row();
                        m_n = 1;
                        m_g = m_r;
                    }
                }
            }
            for (; m_planned && i < j; ++i) {
                m_planned(i);
            }
            i = j;
        }
        m_plan.setRow(m_r);
        // Moved, not copied: a year's plan is not held twice.
        return std::move(m_plan);
    }

private:
    void lineCells(const SourceRow &line) { m_cells.line(m_r, m_n, line); }

    // A figure of the row, or the last one this raw material gave; empty when it gave none.
    static QVariant carried(const SourceRow &e, const char *field, std::optional<double> &last)
    {
        const QVariant value = number(e.value(QLatin1String(field)));
        if (!value.isNull()) {
            last = value.toDouble();
            return value;
        }
        return last ? QVariant(*last) : QVariant();
    }

    void exportCells(int x, const SourceRow &e)
    {
        m_cells.exportGroup(x, e, [this, &e](const QString &product) {
            AllocationRows::Cells::Figures figures;
            const QVariant quantity = carried(e, "LUONG_SP", m_lastQuantity);
            // Goods processed for others show no product quantity.
            if (product != QLatin1String("XGC")) {
                figures.quantity = quantity;
            }
            figures.norm = carried(e, "DM_CHUNG", m_lastNorm);
            figures.used = number(e.value(QStringLiteral("LUONG_SD")));
            return figures;
        });
        // A line no export used shows its own stock, not the raw material's running one.
        m_plan.put(x, "Q",
                   number(e.value(e.isNull(QStringLiteral("TON_TK")) ? QStringLiteral("TON")
                                                                     : QStringLiteral("TON_TK"))));
    }

    void total(const QString &material)
    {
        m_cells.total(m_r, m_g, material, m_lookups.stock(material));
        m_plan.formula(m_r, "R", QStringLiteral("=Q%1").arg(m_r)).bold = true;
    }

    const SourceRows &m_rows;
    const Lookups16 &m_lookups;
    const std::function<void(qsizetype)> &m_planned;
    Plan m_plan{kFirstRow, kContinuationRow};
    AllocationRows::Cells m_cells{m_plan, *m_lookups.names};
    int m_r = kFirstRow;
    int m_n = 1;
    int m_g = kFirstRow;
    std::optional<double> m_lastQuantity;
    std::optional<double> m_lastNorm;
};

double noNegative(double stock)
{
    return stock < 0 ? 0 : stock;
}

// A column by its letter, known when built rather than read from text for each cell.
constexpr int columnOf(char letter)
{
    return letter - 'A' + 1;
}

// BC17: per import declaration its summary rows, a sub-total, and the grand total. The rows are
// planned one by one as they come: a declaration's sub-total is known once the next row shows
// another declaration, so only the row before is kept.
class Report17
{
public:
    static constexpr int kFirstRow = 10;
    static constexpr int kLeastTotalRow = 37;

    explicit Report17(const Lookups17 &lookups)
        : m_lookups(lookups)
        , m_names(*lookups.names)
    {}

    void add(SourceRow row)
    {
        // Each row's declaration text is made once: it heads the row and closes its group, and
        // the rows of one declaration come one after another.
        QString text = m_before && m_import.same(row, *m_before) ? m_group : importText(row);
        if (m_before && text != m_group) {
            closeGroup();
        }
        detail(m_r, m_n, row, text);
        ++m_n;
        ++m_r;
        m_group = std::move(text);
        m_before = std::move(row);
    }

    Plan finish()
    {
        if (m_before) {
            closeGroup();
        }
        const int g = std::max(m_r, kLeastTotalRow);
        m_plan.merge(g, columnNumber(QStringLiteral("B")), g, columnNumber(QStringLiteral("N")));
        m_plan.put(g, "B", kTotal).bold = true;
        m_plan.put(g, "O", m_duty).bold = true;
        m_plan.put(g, "P", m_taxLeft).bold = true;
        m_plan.setRow(g);
        // Moved, not copied: a year's plan is not held twice.
        return std::move(m_plan);
    }

private:
    // The fields a row shows, found once for the rows of one result.
    enum Field {
        Sotkn,
        MaLhn,
        NgayDkn,
        NgayThn,
        MaNpl,
        Nhap,
        TygiaVnd,
        DgiaTt,
        TsXnk,
        Sotkx,
        MaLhx,
        NgayDkx,
        NgayTkXuat,
        NgayThx,
        LuongSd,
        NplTon,
        ThueXnk,
        ThueXnkTon
    };

    QString importText(const SourceRow &row)
    {
        return declaration(m_fields.value(row, Sotkn), m_names.type(m_fields.value(row, MaLhn)),
                           QStringLiteral(" "), m_fields.value(row, NgayDkn));
    }

    void detail(int r, int n, const SourceRow &row, const QString &declarationText)
    {
        const QVariant material = m_fields.value(row, MaNpl);
        m_plan.put(r, columnOf('A'), n);
        m_plan.put(r, columnOf('B'), declarationText);
        m_plan.put(r, columnOf('C'), day(m_fields.value(row, NgayThn)));
        m_plan.put(r, columnOf('D'), m_cells.material(material)).unicode = true;
        m_plan.put(r, columnOf('E'), m_names.materialUnit(material));
        m_plan.put(r, columnOf('F'), number(m_fields.value(row, Nhap)));
        // A price or rate the line lacks leaves the foreign price empty.
        const double rate = m_fields.number(row, TygiaVnd);
        if (!m_fields.isNull(row, DgiaTt) && rate != 0) {
            m_plan.put(r, columnOf('G'), m_fields.number(row, DgiaTt) / rate);
        }
        m_plan.put(r, columnOf('H'), number(m_fields.value(row, TygiaVnd)));
        m_plan.put(r, columnOf('I'), number(m_fields.value(row, TsXnk)));
        // Formulas made by joining, not by arg(): a year has two a row.
        const QString at = QString::number(r);
        m_plan.formula(r, "J",
                       QLatin1String("=F") + at + QLatin1String("*G") + at + QLatin1String("*H") + at
                           + QLatin1String("*(I") + at + QLatin1String("/100)"));
        if (!m_fields.isNull(row, Sotkx)) {
            // K and L come of these fields alone, and a year's rows name each export many times.
            const auto &shown
                = m_exports.of(row, m_fields, {Sotkx, MaLhx, NgayDkx, NgayTkXuat, NgayThx}, [&] {
                      // An export declaration the program does not hold shows the row's own export date.
                      return ReportSheet::TextAndDay{
                          declaration(m_fields.value(row, Sotkx), m_names.type(m_fields.value(row, MaLhx)),
                                      QStringLiteral("/"), m_fields.value(row, NgayDkx)),
                          day(m_fields.value(row, m_fields.isNull(row, NgayTkXuat) ? NgayThx : NgayTkXuat))};
                  });
            m_plan.put(r, columnOf('K'), shown.text);
            m_plan.put(r, columnOf('L'), shown.day);
        }
        m_plan.put(r, columnOf('M'), number(m_fields.value(row, LuongSd)));
        if (m_fields.number(row, NplTon) > 0) {
            m_plan.put(r, columnOf('N'),
                       number(m_fields.value(row, m_fields.isNull(row, LuongSd) ? Nhap : NplTon)));
        } else {
            m_plan.put(r, columnOf('N'), 0);
        }
        if (!m_fields.isNull(row, ThueXnk)) {
            const double duty = Rounding::round(m_fields.number(row, ThueXnk), 0, Rounding::Mode::HalfToEven);
            m_plan.put(r, columnOf('O'), duty);
            m_duty += duty;
        }
        if (m_lookups.taxLeftFormula) {
            m_plan.formula(r, "P", QLatin1String("=J") + at + QLatin1String("-O") + at);
        } else {
            const double left = m_fields.number(row, ThueXnkTon);
            m_plan.put(r, columnOf('P'), left > 0 ? number(m_fields.value(row, ThueXnkTon)) : QVariant(0));
        }
    }

    void subTotal(int s, int f, const QString &group, const SourceRow &last)
    {
        m_plan.merge(s, columnNumber(QStringLiteral("B")), s, columnNumber(QStringLiteral("N")));
        Cell &b = m_plan.put(s, "B",
                             QString(QStringLiteral("T\u00e6ng ti\u00d2n thu\u00d5 kh\u00abng thu/ "
                                                    "\u00ae\u00ad\u00eec ho\u00b5n c\u00f1a t\u00ea khai: ")
                                     + group));
        b.bold = true;
        b.horizontal = Align::Right;
        m_plan.formula(s, "O", QStringLiteral("=SUM(O%1:O%2)").arg(f).arg(s - 1)).bold = true;
        const QVariant left = numberText(m_lookups.taxLeft(last));
        // A declaration the batch has no tax result for shows none and adds nothing.
        if (!left.isNull()) {
            m_plan.put(s, "P", left).bold = true;
            if (left.typeId() == QMetaType::Double) {
                m_taxLeft += left.toDouble();
            }
        }
    }

    void closeGroup()
    {
        subTotal(m_r, m_f, m_group, *m_before);
        ++m_r;
        m_f = m_r;
    }

    const Lookups17 &m_lookups;
    AllocationRows::Names &m_names;
    Plan m_plan{kFirstRow};
    // Its raw materials' "name/code" texts, each made once.
    AllocationRows::Cells m_cells{m_plan, m_names};
    // K and L of each export met, by its fields as the rows' result packs them.
    ReportSheet::KeptCells<5> m_exports;
    int m_r = kFirstRow;
    int m_f = kFirstRow;
    int m_n = 1;
    const Fields m_fields{{QStringLiteral("SOTKN"), QStringLiteral("MA_LHN"), QStringLiteral("NGAY_DKN"),
                           QStringLiteral("NGAY_THN"), QStringLiteral("MA_NPL"), QStringLiteral("NHAP"),
                           QStringLiteral("TYGIA_VND"), QStringLiteral("DGIA_TT"), QStringLiteral("TS_XNK"),
                           QStringLiteral("SOTKX"), QStringLiteral("MA_LHX"), QStringLiteral("NGAY_DKX"),
                           QStringLiteral("NGAY_TK_XUAT"), QStringLiteral("NGAY_THX"),
                           QStringLiteral("LUONG_SD"), QStringLiteral("NPL_TON"), QStringLiteral("THUE_XNK"),
                           QStringLiteral("THUE_XNK_TON")}};
    // What makes a row's import declaration text.
    const Fields m_import{{QStringLiteral("SOTKN"), QStringLiteral("MA_LHN"), QStringLiteral("NGAY_DKN")}};
    // The row planned last and its declaration's text.
    std::optional<SourceRow> m_before;
    QString m_group;
    double m_duty = 0;
    double m_taxLeft = 0;
};

} // namespace

Lookups16 Lookups16::of(const DossierKey &dossier, AllocationRows::Names &names, const SourceRows *part)
{
    Lookups16 l;
    l.names = &names;
    auto known = std::make_shared<std::optional<QHash<QString, double>>>();
    // A part's totals are of its own raw materials.
    const QVariantList codes = part ? distinctTexts(*part, QStringLiteral("MA_NPL")) : QVariantList{};
    l.stock = [dossier, known, codes, whole = !part](const QString &material) {
        if (!*known) {
            *known = whole ? AllocationRows::stocks(dossier, kStockLocation)
                           : AllocationRows::stocks(dossier, kStockLocation, codes);
        }
        return noNegative((*known)->value(material));
    };
    return l;
}

Form formInBCTT194_16_E1()
{
    Form form;
    form.module = QStringLiteral("ThanhLyE_BC_TT194");
    form.operation = QStringLiteral("InBCTT194_16_E1");
    form.templateName = QStringLiteral("BCTT194_16.xls");
    form.header = {{QStringLiteral("A6"), QStringLiteral("(MaDN)"), HeaderValue::EnterpriseCode},
                   {QStringLiteral("A5"), QStringLiteral("(TenDN)"), HeaderValue::EnterpriseName},
                   {QStringLiteral("I5"), {}, HeaderValue::EnterpriseAddress}};
    form.firstRow = Report16::kFirstRow;
    form.lastColumn = QStringLiteral("S");
    form.rightFooter = QStringLiteral("K%1:O%1");
    form.preview = false;
    return form;
}

Plan planInBCTT194_16_E1(const SourceRows &rows, const Lookups16 &lookups,
                         const std::function<void(qsizetype row)> &planned)
{
    return Report16(rows, lookups, planned).plan();
}

Outcome InBCTT194_16_E1(const DossierKey &dossier, qint32 ID, bool KhongInLuongAm)
{
    Form form = formInBCTT194_16_E1();
    form.mainRows = [ID, KhongInLuongAm](const DossierKey &dossier) {
        AllocationRows::Query query;
        query.byMaterial = true;
        query.leaveOutNegative = KhongInLuongAm;
        if (ID > 0) {
            query.part = PagedPlan::partOf(ID, dossier);
        }
        return AllocationRows::read(dossier, query);
    };
    return SettlementReport::write(form, dossier, [ID](const SettlementReport::Source &source) {
        AllocationRows::Names names(source.dossier);
        // A year's rows are let go as they are planned, not held beside the whole plan.
        return planInBCTT194_16_E1(source.main,
                                   Lookups16::of(source.dossier, names, ID > 0 ? &source.main : nullptr),
                                   [&source](qsizetype row) { source.release(row); });
    });
}

double GetLuongTonNPL_TL(const DossierKey &dossier, const QString &MA_NPL)
{
    return noNegative(AllocationRows::stock(dossier, MA_NPL, kStockLocation));
}

QString taxLeftFormulaEnterprise()
{
    return GetSettingHKLM(CommonSettings::appKey(), QStringLiteral("ThanhLyV2"),
                          QStringLiteral("BC17TaxLeftFormulaEnterprise"))
        .trimmed();
}

Lookups17 Lookups17::of(const DossierKey &dossier, AllocationRows::Names &names)
{
    Lookups17 l;
    l.names = &names;
    const QString formulaFor = taxLeftFormulaEnterprise();
    l.taxLeftFormula = !formulaFor.isEmpty() && formulaFor == dossier.enterprise;
    struct Known
    {
        QHash<QString, QString> texts;
        // The batch's figures read at once; looked up one by one where that read failed.
        std::optional<QHash<QString, std::optional<QString>>> batch;
        bool batchFailed = false;
    };
    auto known = std::make_shared<Known>();
    l.taxLeft = [dossier, known](const SourceRow &row) {
        const qint32 sotk = row.value(QStringLiteral("SOTKN")).toInt();
        const QString type = text(row, "MA_LHN");
        const qint32 year = row.value(QStringLiteral("NAMDKN")).toInt();
        const QString office = text(row, "MA_HQ");
        const QString key = ThanhLyE_BC::thueTonKey(sotk, type, year, office);
        auto found = known->texts.constFind(key);
        if (found != known->texts.constEnd()) {
            return *found;
        }
        // A key part the row lacks is asked as the single look-up binds it.
        const bool keyed = !row.isNull(QStringLiteral("SOTKN")) && !row.isNull(QStringLiteral("MA_LHN"))
                           && !row.isNull(QStringLiteral("NAMDKN")) && !row.isNull(QStringLiteral("MA_HQ"));
        if (keyed && !known->batch && !known->batchFailed) {
            try {
                known->batch = ThanhLyE_BC::thueTonTKNByDeclaration(dossier);
            } catch (const Error &) {
                known->batchFailed = true;
            }
        }
        QString left;
        if (keyed && known->batch) {
            const auto figure = known->batch->constFind(key);
            // No row gives no text; a Null figure is reported by the single look-up.
            if (figure != known->batch->constEnd()) {
                left = figure->has_value() ? **figure
                                           : ThanhLyE_BC::GetThueTonTKN(sotk, type, year, office, dossier);
            }
        } else {
            left = ThanhLyE_BC::GetThueTonTKN(sotk, type, year, office, dossier);
        }
        // The look-up writes the figure in the regional form.
        bool ok = false;
        const double value = QLocale().toDouble(left, &ok);
        if (ok) {
            left = QString::number(value, 'g', 17);
        }
        return *known->texts.insert(key, left);
    };
    return l;
}

Form formInBCTT194_17_E()
{
    Form form;
    form.module = QStringLiteral("ThanhLyE_BC_TT194");
    form.operation = QStringLiteral("InBCTT194_17_E");
    form.templateName = QStringLiteral("BCTT194_17.xls");
    form.header = {{QStringLiteral("B3"), QStringLiteral("(TenDN)"), HeaderValue::EnterpriseName},
                   {QStringLiteral("B4"), QStringLiteral("(MaDN)"), HeaderValue::EnterpriseCode}};
    form.firstRow = Report17::kFirstRow;
    form.lastColumn = QStringLiteral("Q");
    form.leastLastRow = Report17::kLeastTotalRow;
    form.rightFooter = QStringLiteral("I%1:L%1");
    form.preview = false;
    return form;
}

namespace {

// The summary rows' statement from its FROM on, for the dossier's enterprise and office, the
// part's declarations only when one is given.
struct Rows17
{
    Rows17(const DossierKey &dossier, qint32 ID)
        : params{dossier.number, dossier.enterprise, dossier.office, QStringLiteral("DT")}
    {
        if (ID > 0) {
            const PagedPlan::Range part = PagedPlan::partOf(ID, dossier);
            where += QStringLiteral(" AND T.STT_TK >= ? AND T.STT_TK <= ?");
            params << part.from << part.to;
        }
    }

    QString where = QStringLiteral(
        " WHERE T.LAN_TL = ? AND T.MA_DV = ? AND T.MA_HQ = ? AND (T.GHI_CHU <> ? OR T.GHI_CHU IS NULL)");
    QVariantList params;
};

// Only the columns the report shows or keys by: a year's report has hundreds of thousands of
// rows. In the report's order, Nulls first on both databases; unordered, the row's key follows.
QString rowsSql(const Rows17 &rows, bool ordered = true)
{
    return QStringLiteral(
               "SELECT T.SOTKN, T.MA_LHN, T.NAMDKN, T.MA_HQ, T.NGAY_DKN, T.NGAY_THN, T.MA_NPL, T.NHAP, "
               "T.DGIA_TT, T.TYGIA_VND, T.TS_XNK, T.SOTKX, T.MA_LHX, T.NGAY_DKX, T.NGAY_THX, T.LUONG_SD, "
               "T.NPL_TON, T.THUE_XNK, T.THUE_XNK_TON, T.MA_HQX, T.NAMDKX")
           + (ordered ? QString() : QStringLiteral(", T.ETLNPLSD_THID"))
           + QStringLiteral(" FROM ETLNPLSD_TH T") + rows.where
           + (ordered ? QStringLiteral(
                  " ORDER BY CASE WHEN T.NGAY_THN IS NULL THEN 0 ELSE 1 END, T.NGAY_THN, T.SOTKN, "
                  "T.MA_LHN, T.NAMDKN, T.MA_NPL, CASE WHEN T.NGAY_THX IS NULL THEN 0 ELSE 1 END, "
                  "T.NGAY_THX, CASE WHEN T.SOTKX IS NULL THEN 0 ELSE 1 END, T.SOTKX, T.ETLNPLSD_THID")
                      : QString());
}

// The key an export declaration is matched by, as the database's equality matches it: numbers
// as numbers, texts exactly, no key with a Null part.
struct ExportKey
{
    qint64 number = 0;
    QString type;
    QString office;
    qint64 year = 0;

    friend bool operator==(const ExportKey &, const ExportKey &) = default;
    friend size_t qHash(const ExportKey &k, size_t seed = 0)
    {
        return qHashMulti(seed, k.number, k.type, k.office, k.year);
    }
};

std::optional<ExportKey> exportKey(const QVariant &number, const QVariant &type, const QVariant &office,
                                   const QVariant &year)
{
    if (number.isNull() || type.isNull() || office.isNull() || year.isNull()) {
        return std::nullopt;
    }
    return ExportKey{number.toLongLong(), type.toString(), office.toString(), year.toLongLong()};
}

// The export date of each export declaration of the enterprise, from its first row of the
// version the reports read: read once, a few thousand rows, instead of joined to every summary
// row. A declaration without a date is held with a Null one.
QHash<ExportKey, QVariant> exportDates(const DossierKey &dossier)
{
    QHash<ExportKey, QVariant> dates;
    const SourceRows rows = readRows(
        gConn(),
        QStringLiteral("SELECT SOTK, MA_LH, MA_HQ, NAMDK, COALESCE(NGAY_THUC_XN, NGAY_THN_THX) AS "
                       "NGAY_TK_XUAT FROM DTOKHAIMD WHERE (PhienBan_TK = ? OR PhienBan_TK IS NULL) AND "
                       "MA_DV = ? ORDER BY _DToKhaiMDID"),
        {QStringLiteral("CT"), dossier.enterprise});
    for (const SourceRow &r : rows) {
        const std::optional<ExportKey> key
            = exportKey(r.valueAt(0), r.valueAt(1), r.valueAt(2), r.valueAt(3));
        if (key && !dates.contains(*key)) {
            dates.insert(*key, r.valueAt(4));
        }
    }
    return dates;
}

// What the rows' look-ups ask, each once: the import declaration and the export's type.
SourceRows keys17(const Rows17 &rows)
{
    return readRows(
        gConn(),
        QStringLiteral("SELECT DISTINCT T.SOTKN, T.MA_LHN, T.NAMDKN, T.MA_HQ, CASE WHEN T.SOTKX IS "
                       "NULL THEN NULL ELSE T.MA_LHX END AS MA_LHX FROM ETLNPLSD_TH T")
            + rows.where,
        rows.params);
}

const QString kReading17 = QStringLiteral("Reading the rows of BC17");

// The statement's places of the export declaration's key.
enum ExportAt { AtSotkx = 11, AtMaLhx = 12, AtMaHqx = 19, AtNamdkx = 20 };

// Each row of the statement as it is read, none held, with its export declaration's date
// (NGAY_TK_XUAT) from `dates`, Null where the program does not hold the declaration.
void each17(const Rows17 &rows, const QHash<ExportKey, QVariant> &dates,
            const std::function<void(SourceRow row)> &each)
{
    SourceRow::Names names;
    size_t columns = 0;
    eachRow(
        gConn(), rowsSql(rows), rows.params, kReading17,
        [&](const RowReader &reader) {
            QVariantList values;
            values.reserve(qsizetype(columns) + 1);
            for (size_t f = 0; f < columns; ++f) {
                values.append(reader.value(f));
            }
            const std::optional<ExportKey> key
                = exportKey(values.at(AtSotkx), values.at(AtMaLhx), values.at(AtMaHqx), values.at(AtNamdkx));
            const auto found = key ? dates.constFind(*key) : dates.constEnd();
            values.append(found != dates.constEnd() ? *found : QVariant());
            each(SourceRow(names, std::move(values)));
        },
        [&](const QSqlRecord &record) {
            for (int i = 0; i < record.count(); ++i) {
                names.insert(record.fieldName(i).toUpper(), i);
            }
            names.insert(QStringLiteral("NGAY_TK_XUAT"), record.count());
            columns = size_t(record.count());
        });
}

// The rows of BC17 sorted by the program, each export with its export date.
SummaryOrder sorted17(const QHash<ExportKey, QVariant> &dates)
{
    return SummaryOrder(true, QStringLiteral("NGAY_TK_XUAT"), [&dates](const RowReader &r) {
        const std::optional<ExportKey> key
            = exportKey(r.value(AtSotkx), r.value(AtMaLhx), r.value(AtMaHqx), r.value(AtNamdkx));
        const auto found = key ? dates.constFind(*key) : dates.constEnd();
        return found != dates.constEnd() ? *found : QVariant();
    });
}

// Each row of BC17 in the report's order: sorted here where that is sure, else by the statement.
void inOrder17(const Rows17 &rows, const QHash<ExportKey, QVariant> &dates,
               const std::function<void(SourceRow row)> &each)
{
    SummaryOrder sorted = sorted17(dates);
    if (sorted.read(rowsSql(rows, false), rows.params, kReading17)) {
        sorted.each(each);
    } else {
        each17(rows, dates, each);
    }
}

} // namespace

SourceRows rowsInBCTT194_17_E(const DossierKey &dossier, qint32 ID)
{
    const Rows17 rows(dossier, ID);
    const QHash<ExportKey, QVariant> dates = exportDates(dossier);
    SourceRows all;
    inOrder17(rows, dates, [&all](SourceRow row) { all.append(std::move(row)); });
    return all;
}

std::optional<SourceRows> sortedRowsInBCTT194_17_E(const DossierKey &dossier, qint32 ID)
{
    const Rows17 rows(dossier, ID);
    const QHash<ExportKey, QVariant> dates = exportDates(dossier);
    SummaryOrder sorted = sorted17(dates);
    if (!sorted.read(rowsSql(rows, false), rows.params, kReading17)) {
        return std::nullopt;
    }
    SourceRows all;
    sorted.each([&all](SourceRow row) { all.append(std::move(row)); });
    return all;
}

Plan planInBCTT194_17_E(const SourceRows &rows, const Lookups17 &lookups,
                        const std::function<void(qsizetype row)> &planned)
{
    Report17 report(lookups);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        report.add(rows.at(i));
        // A row is done with once the next one has shown whether its declaration goes on.
        if (planned && i > 0) {
            planned(i - 1);
        }
    }
    Plan plan = report.finish();
    if (planned && !rows.isEmpty()) {
        planned(rows.size() - 1);
    }
    return plan;
}

namespace {

// The look-ups of the rows `keys` name, each answered ahead of them.
void answerAhead(const Lookups17 &lookups, const SourceRows &keys)
{
    // The raw materials' names are read at the first ask.
    lookups.names->material(QVariant());
    for (const SourceRow &key : keys) {
        lookups.names->type(key.value(QStringLiteral("MA_LHN")));
        if (!key.isNull(QStringLiteral("MA_LHX"))) {
            lookups.names->type(key.value(QStringLiteral("MA_LHX")));
        }
        lookups.taxLeft(key);
    }
}

} // namespace

Outcome InBCTT194_17_E(const DossierKey &dossier, qint32 ID)
{
    Form form = formInBCTT194_17_E();
    // The frame is handed what the rows' look-ups ask, not the rows: those are planned as they
    // are read, so a year's rows are never held beside its plan.
    const auto rows = std::make_shared<std::optional<Rows17>>();
    form.mainRows = [ID, rows](const DossierKey &dossier) {
        rows->emplace(dossier, ID);
        return keys17(**rows);
    };
    return SettlementReport::write(form, dossier, [rows](const SettlementReport::Source &source) {
        AllocationRows::Names names(source.dossier);
        const Lookups17 lookups = Lookups17::of(source.dossier, names);
        // Nothing else may be asked of the database while the rows come.
        answerAhead(lookups, source.main);
        source.main = {};
        const QHash<ExportKey, QVariant> dates = exportDates(source.dossier);
        Report17 report(lookups);
        inOrder17(**rows, dates, [&report](SourceRow row) { report.add(std::move(row)); });
        return report.finish();
    });
}

} // namespace ThanhLyE_BC_TT194
