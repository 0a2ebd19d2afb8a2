#include "Forms04.h"

#include "settlement/dossier/DossierCommands.h"

#include "UseCells.h"

#include <optional>

namespace ThanhLyBC929 {

using namespace ReportSheet;
using SettlementReport::Outcome;
using SettlementReport::Source;

namespace {

SettlementReport::Form form(const char *operation)
{
    SettlementReport::Form f;
    f.module = QStringLiteral("ThanhLyBC929");
    f.operation = QLatin1String(operation);
    f.procedure = QStringLiteral("BC05");
    f.templateName = QStringLiteral("BCQD929_04.xls");
    f.header
        = {{QStringLiteral("B3"), QStringLiteral("(TenDN)"), SettlementReport::HeaderValue::EnterpriseName},
           {QStringLiteral("B4"), QStringLiteral("(MaDN)"), SettlementReport::HeaderValue::EnterpriseCode}};
    f.firstRow = 10;
    f.lastColumn = QStringLiteral("K");
    f.rightFooter = QStringLiteral("H%1:K%1");
    f.preview = true;
    return f;
}

void materialRow(Plan &plan, int row, const SourceRow &m, int serial, bool clamped)
{
    const auto shown = [clamped](const QVariant &value) {
        const QVariant q = UseCells::quantity(value);
        return clamped ? clampToZero(q) : q;
    };
    plan.put(row, "A", serial);
    plan.put(row, "B", m.value(QStringLiteral("TEN_MA_NPL")));
    plan.put(row, "C", m.value(QStringLiteral("SOTK")));
    plan.put(row, "D", UseCells::day(m.value(QStringLiteral("NGAY_DK"))));
    plan.put(row, "E", shown(m.value(QStringLiteral("NHAP"))));
    plan.put(row, "F", m.value(QStringLiteral("DVT_NPL")));
    plan.put(row, "G", UseCells::quantity(m.value(QStringLiteral("LUONG_SD"))));
    plan.put(row, "H", UseCells::quantity(m.value(QStringLiteral("LUONG_TX"))));
    const QVariant left = shown(m.value(QStringLiteral("TON")));
    plan.put(row, "I", left);
    plan.put(row, "J", left);
}

// Imported, used and left are summed; the unit and the re-exported quantity are not.
void materialTotals(Plan &plan, int row, int first, const QString &material)
{
    plan.merge(row, 2, row, 4);
    Cell &caption = plan.put(row, "B", UseCells::totalsCaption(material));
    caption.horizontal = Align::Right;
    caption.bold = true;
    for (const char *column : {"E", "G", "I", "J"}) {
        const QString c = QLatin1String(column);
        plan.formula(row, column, QStringLiteral("=SUM(%1%2:%1%3)").arg(c).arg(first).arg(row - 1)).bold
            = true;
    }
}

} // namespace

Plan planForm04(const Source &source, bool withTotals)
{
    Plan plan(10);
    int serial = 1;
    int first = plan.firstRow();
    bool written = false;
    // The run's raw material; a row without a name stays in the run it comes in.
    std::optional<QString> material;
    for (const SourceRow &row : source.main) {
        if (row.isNull(QStringLiteral("NHAP"))) {
            continue;
        }
        const QVariant name = row.value(QStringLiteral("TEN_MA_NPL"));
        if (withTotals && !name.isNull()) {
            if (material && name.toString() != *material) {
                materialTotals(plan, plan.row(), first, *material);
                first = plan.nextRow();
            }
            material = name.toString();
        }
        materialRow(plan, plan.row(), row, serial, withTotals);
        plan.nextRow();
        ++serial;
        written = true;
    }
    if (withTotals && written) {
        materialTotals(plan, plan.row(), first, material.value_or(QString()));
        plan.nextRow();
    }
    return plan;
}

Outcome InBC929_04(const DossierKey &dossier)
{
    return SettlementReport::write(form("InBC929_04"), dossier,
                                   [](const Source &source) { return planForm04(source, false); });
}

Outcome InBC929_04B(const DossierKey &dossier)
{
    return SettlementReport::write(form("InBC929_04B"), dossier,
                                   [](const Source &source) { return planForm04(source, true); });
}

Outcome InBC929_04B(qint32 LAN_TL)
{
    return InBC929_04B(DossierCommands::currentDossier(LAN_TL));
}

} // namespace ThanhLyBC929
