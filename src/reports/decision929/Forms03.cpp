#include "Forms03.h"

#include "settlement/dossier/DossierCommands.h"

#include "UseCells.h"
#include "reports/frame/StockRows.h"
#include "reports/frame/Tt59Cells.h"
#include "reports/frame/UseTexts.h"

#include <QScopeGuard>

#include <algorithm>
#include <optional>

namespace ThanhLyBC929 {

using namespace ReportSheet;
using namespace ThanhLyBCTT59::StockRows;
using namespace ThanhLyBCTT59::Cells;
using SettlementReport::Outcome;
using SettlementReport::Source;
using SettlementReport::UseTexts;

namespace {

// A group's raw-material columns, A to G, merged over its product rows.
const QList<int> kMaterialColumns{1, 2, 3, 4, 5, 6, 7};

SettlementReport::Form form(const char *operation, const char *lastColumn, bool preview)
{
    SettlementReport::Form f;
    f.module = QStringLiteral("ThanhLyBC929");
    f.operation = QLatin1String(operation);
    f.procedure = QStringLiteral("BC01");
    f.templateName = QStringLiteral("BCQD929_03.xls");
    f.header
        = {{QStringLiteral("B3"), QStringLiteral("(TenDN)"), SettlementReport::HeaderValue::EnterpriseName},
           {QStringLiteral("B4"), QStringLiteral("(MaDN)"), SettlementReport::HeaderValue::EnterpriseCode},
           {QStringLiteral("K4"), {}, SettlementReport::HeaderValue::EnterpriseAddress}};
    f.firstRow = 11;
    f.lastColumn = QLatin1String(lastColumn);
    f.rightFooter = QStringLiteral("K%1:O%1");
    f.preview = preview;
    return f;
}

SourceRows products(const Source &source, const SourceRow &material, const Reading &reading)
{
    // The narrower read: the columns these forms print alone, the texts made here.
    return source.details(QStringLiteral("BC929_03_SUB"), productKeys(material, reading));
}

// The product rows' fields beside Reading's, and the texts made of them.
enum PlainField { PlainMA_SP };
const QStringList kPlainFields{QStringLiteral("MA_SP")};

struct ProductReading
{
    const Reading &reading;
    Fields plain{kPlainFields};
    UseTexts &texts;
};

void materialCells(Plan &plan, int row, const SourceRow &m, int serial, const Fields &f)
{
    plan.put(row, A, serial);
    plan.put(row, B, f.value(m, TEN_MA_NPL));
    plan.put(row, C, f.value(m, SO_LH_TKN));
    plan.put(row, D, UseCells::day(f.value(m, NGAY_DKN)));
    plan.put(row, E, UseCells::day(f.value(m, NGAY_THN)));
    plan.put(row, F, UseCells::quantity(f.value(m, NHAP)));
    plan.put(row, G, f.value(m, DVT_NPL));
}

// The raw material the export used, within and past 275 days; Null when neither is known.
QVariant usedQuantity(const SourceRow &p, const Fields &f)
{
    const QVariant within = f.value(p, XUAT_TR275);
    const QVariant later = f.value(p, XUAT_NG275);
    if (within.isNull() && later.isNull()) {
        return {};
    }
    double a = 0;
    double b = 0;
    UseCells::numberOf(within, &a);
    UseCells::numberOf(later, &b);
    return UseCells::general(a + b);
}

// The enterprise and office of a main row, whose catalogues its product rows' texts come from.
struct Owner
{
    Owner(const SourceRow &material, const Reading &reading)
        : enterprise(reading.imports.value(material, MA_DV))
        , office(reading.imports.value(material, MA_HQ))
    {}
    QVariant enterprise;
    QVariant office;
};

// Columns H to P of a product row of `owner`'s; L as the product quantity given.
void productCells(Plan &plan, int row, const Owner &owner, const SourceRow &p, ProductReading &r)
{
    const Fields &f = r.reading.products;
    const UseTexts::Product &product
        = r.texts.product(owner.enterprise, owner.office, r.plain.value(p, PlainMA_SP));
    plan.put(row, H, product.TEN_MA_SP);
    plan.put(row, I, r.texts.exportText(f.value(p, SOTKX), f.value(p, MA_LHX)));
    plan.put(row, J, UseCells::day(f.value(p, NGAY_DKX)));
    plan.put(row, K, UseCells::day(f.value(p, NGAY_THX)));
    plan.put(row, L, UseCells::quantity(f.value(p, LUONG_SP)));
    plan.put(row, M, product.DVT_SP);
    plan.put(row, N, f.value(p, DM_DON_VI));
    plan.put(row, O, f.value(p, TL_HH));
    plan.put(row, P, usedQuantity(p, f));
}

// A material with its products at the cursor, on the cursor's sheet whatever its row: a section's
// sums must stay on one sheet, so sheets change only between sections.
void sectionGroup(Plan &plan, const SourceRow &material, const SourceRows &rows, int serial,
                  bool bySoldQuantity, ProductReading &r)
{
    const Reading &reading = r.reading;
    const Fields &f = reading.products;
    const int first = plan.row();
    materialCells(plan, first, material, serial, reading.imports);
    const Owner owner(material, reading);
    for (int i = 0; i < rows.size(); ++i) {
        const SourceRow &p = rows.at(i);
        const int row = first + i;
        productCells(plan, row, owner, p, r);
        if (bySoldQuantity) {
            plan.put(
                row, L,
                productQuantity(usedQuantity(p, f).toDouble(), f.value(p, DM_DON_VI), f.value(p, TL_HH)));
        }
        plan.put(row, Q, UseCells::quantity(f.value(p, TON)));
    }
    const int last = first + std::max(int(rows.size()), 1) - 1;
    plan.mergeDown(first, last, kMaterialColumns);
    plan.setRow(last + 1);
}

void sectionTotals(Plan &plan, int row, int first, const QString &material, SectionTotals totals)
{
    plan.merge(row, 2, row, 5);
    Cell &caption = plan.put(row, "B", UseCells::totalsCaption(material));
    caption.horizontal = Align::Right;
    caption.bold = true;
    plan.formula(row, "F", QStringLiteral("=SUM(F%1:F%2)").arg(first).arg(row - 1)).bold = true;
    if (totals == SectionTotals::ImportedLessUsed) {
        plan.formula(row, "P", QStringLiteral("=SUM(P%1:P%2)").arg(first).arg(row - 1)).bold = true;
        plan.formula(row, "Q", QStringLiteral("=F%1-P%1").arg(row)).bold = true;
    } else {
        plan.formula(row, "Q", QStringLiteral("=Q%1").arg(row - 1)).bold = true;
    }
}

} // namespace

double productQuantity(double used, const QVariant &norm, const QVariant &loss)
{
    double n = 0;
    double l = 0;
    if (!UseCells::numberOf(norm, &n)) {
        n = 0;
    }
    if (!UseCells::numberOf(loss, &l)) {
        l = 0;
    }
    const double perProduct = n * (l / 100 + 1);
    // A loss of -100% leaves nothing per product: no quantity, rather than a division by zero.
    if (n == 0 || perProduct == 0) {
        return 0;
    }
    return UseCells::general(used / perProduct);
}

Plan planForm03(const Source &source)
{
    Plan plan(11);
    int serial = 1;
    const Reading reading;
    UseTexts texts(source);
    ProductReading r{reading, Fields(kPlainFields), texts};
    for (qsizetype i = 0; i < source.main.size(); ++i) {
        const SourceRow &material = source.main.at(i);
        if (!reading.imports.isNull(material, NHAP)) {
            const SourceRows rows = products(source, material, reading);
            const Owner owner(material, reading);
            group(
                plan, int(rows.size()),
                [&](int row) { materialCells(plan, row, material, serial, reading.imports); },
                [&](int row, int i) { productCells(plan, row, owner, rows.at(i), r); }, kMaterialColumns);
            ++serial;
        }
        source.release(i);
    }
    return plan;
}

Plan planForm03B(const Source &source, bool bySoldQuantity, SectionTotals totals)
{
    Plan plan(11);
    int serial = 1;
    int first = plan.firstRow();
    bool reported = false;
    // The section's raw material; a row without a name stays in the section it comes in.
    std::optional<QString> material;
    const Reading reading;
    UseTexts texts(source);
    ProductReading r{reading, Fields(kPlainFields), texts};
    const Fields &f = reading.imports;
    for (qsizetype i = 0; i < source.main.size(); ++i) {
        // A year's rows are let go as they are planned, not held beside the whole plan.
        const auto planned = qScopeGuard([&source, i] { source.release(i); });
        const SourceRow &row = source.main.at(i);
        if (f.isNull(row, NHAP)) {
            continue;
        }
        const QVariant name = f.value(row, TEN_MA_NPL);
        if (!name.isNull()) {
            if (material && name.toString() != *material) {
                sectionTotals(plan, plan.row(), first, *material, totals);
                plan.nextRow();
                if (plan.row() > rowLimit()) {
                    plan.newSheet();
                    serial = 1;
                }
                first = plan.row();
            }
            material = name.toString();
        }
        sectionGroup(plan, row, products(source, row, reading), serial, bySoldQuantity, r);
        ++serial;
        reported = true;
    }
    if (reported) {
        sectionTotals(plan, plan.row(), first, material.value_or(QString()), totals);
        plan.nextRow();
    }
    return plan;
}

Outcome InBC929_03(const DossierKey &dossier)
{
    return SettlementReport::write(form("InBC929_03", "P", true), dossier, planForm03);
}

Outcome InBC929_03B(const DossierKey &dossier, bool bySoldQuantity)
{
    return SettlementReport::write(form("InBC929_03B", "Q", false), dossier, [&](const Source &source) {
        return planForm03B(source, bySoldQuantity, SectionTotals::ImportedLessUsed);
    });
}

Outcome InBC929_03B1(const DossierKey &dossier, bool bySoldQuantity)
{
    return SettlementReport::write(form("InBC929_03B1", "Q", false), dossier, [&](const Source &source) {
        return planForm03B(source, bySoldQuantity, SectionTotals::LastLeft);
    });
}

Outcome InBC929_03B1(qint32 LAN_TL, bool bySoldQuantity)
{
    return InBC929_03B1(DossierCommands::currentDossier(LAN_TL), bySoldQuantity);
}

} // namespace ThanhLyBC929
