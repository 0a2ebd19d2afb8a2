// Form 04/HSTK-CX on the second engine's results.
#include "ThanhLyE_BC_CX.h"

#include "platform/core/Rounding.h"
#include "reports/frame/Tt59Cells.h"

#include <memory>

namespace ThanhLyE_BC_CX {

using namespace ReportSheet;
using namespace ThanhLyBCTT59::Cells;
using SettlementReport::Form;
using SettlementReport::HeaderValue;
using SettlementReport::Outcome;

namespace {

constexpr int kFirstRow = 13;

const QString kStockLocation = QStringLiteral("Module:ThanhLyE_BC_CX\\Sub:GetLuongNPLTonTLV2()\\");

// A running stock keeps the quantities' own decimals: a binary remainder of 1e-14 is no stock.
double kept(double stock)
{
    return Rounding::round(stock, 9);
}

class Report
{
public:
    Report(const SourceRows &rows, const Lookups &lookups, const std::function<void(qsizetype)> &planned)
        : m_rows(rows)
        , m_lookups(lookups)
        , m_planned(planned)
    {}

    Plan plan()
    {
        qsizetype i = 0;
        // The raw material of the rows being totalled, in upper case: codes differing in case only
        // are one block.
        QString current = m_rows.isEmpty() ? QString() : code(m_rows.constFirst()).toUpper();
        while (i < m_rows.size()) {
            const SourceRow &line = m_rows.at(i);
            lineCells(line);
            double stock = m_fields.number(line, Nhap);
            int x = m_r;
            bool first = true;
            qsizetype j = i;
            for (; j < m_rows.size() && AllocationRows::sameLine(m_rows.at(j), line); ++j) {
                const SourceRow &e = m_rows.at(j);
                if (!AllocationRows::hasExport(e)) {
                    continue;
                }
                const bool used = !m_fields.isNull(e, LuongSd);
                // A later use without a quantity gives its sheet row up to what follows: it is
                // not written at all, so nothing of it stays under the next row.
                if (!first && !used) {
                    continue;
                }
                first = false;
                if (used) {
                    stock = kept(stock - m_fields.number(e, LuongSd));
                }
                exportCells(x, e, stock);
                ++x;
            }
            // A line nothing used keeps its own row.
            m_r = std::max(x, m_r + 1);
            ++m_n;
            const bool last = j == m_rows.size();
            if (last || code(m_rows.at(j)).toUpper() != current) {
                total(code(line));
                if (!last) {
                    current = code(m_rows.at(j)).toUpper();
                }
                ++m_r;
                ++m_n;
                m_g = m_r;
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
    QString code(const SourceRow &row) const { return m_fields.value(row, MaNpl).toString(); }

    void lineCells(const SourceRow &line) { m_cells.line(m_r, m_n, line); }

    void exportCells(int x, const SourceRow &e, double stock)
    {
        m_cells.exportGroup(x, e, [this, &e](const QString &) {
            AllocationRows::Cells::Figures figures;
            figures.quantity = number(m_fields.value(e, LuongSp));
            figures.norm = number(m_fields.value(e, DmChung));
            // A use that found no stock on the line took nothing of it: its need (quantity times
            // norm) is no quantity used.
            figures.used = number(m_fields.value(e, LuongSd));
            return figures;
        });
        // A line used up shows the stock the engine recorded after the use.
        m_cells.put(x, "Q", stock == 0 ? number(m_fields.value(e, Ton)) : QVariant(stock));
    }

    void total(const QString &material) { m_cells.total(m_r, m_g, material, m_lookups.stock(material)); }

    const SourceRows &m_rows;
    const Lookups &m_lookups;
    const std::function<void(qsizetype)> &m_planned;
    Plan m_plan{kFirstRow};
    AllocationRows::Cells m_cells{m_plan, *m_lookups.names};
    int m_r = kFirstRow;
    int m_n = 1;
    int m_g = kFirstRow;
    enum Field { Nhap, LuongSd, MaNpl, LuongSp, DmChung, Ton };
    const Fields m_fields{{QStringLiteral("NHAP"), QStringLiteral("LUONG_SD"), QStringLiteral("MA_NPL"),
                           QStringLiteral("LUONG_SP"), QStringLiteral("DM_CHUNG"), QStringLiteral("TON")}};
};

} // namespace

Lookups Lookups::of(const DossierKey &dossier, AllocationRows::Names &names)
{
    Lookups l;
    l.names = &names;
    auto known = std::make_shared<std::optional<QHash<QString, double>>>();
    l.stock = [dossier, known](const QString &material) {
        if (!*known) {
            *known = AllocationRows::stocks(dossier, kStockLocation, true);
        }
        // A block holds the codes differing in case only; so does its stock.
        return (*known)->value(material.toUpper());
    };
    return l;
}

Form formInBCE_CX_04()
{
    Form form;
    form.module = QStringLiteral("ThanhLyE_BC_CX");
    form.operation = QStringLiteral("InBCE_CX_04");
    form.templateName = QStringLiteral("BCTT6690_04.xls");
    form.header = {{QStringLiteral("A6"), QStringLiteral("(MaDN)"), HeaderValue::EnterpriseCode},
                   {QStringLiteral("A5"), QStringLiteral("(TenDN)"), HeaderValue::EnterpriseName},
                   {QStringLiteral("I5"), {}, HeaderValue::EnterpriseAddress}};
    form.firstRow = kFirstRow;
    form.lastColumn = QStringLiteral("Q");
    form.rightFooter = QStringLiteral("K%1:O%1");
    form.preview = false;
    // Its rows read and planned are the most it holds: at four times a year packed rows saved a
    // few megabytes of 760 and took the sheet and its finish twice as long.
    form.packsRows = false;
    return form;
}

Plan planInBCE_CX_04(const SourceRows &rows, const Lookups &lookups,
                     const std::function<void(qsizetype row)> &planned)
{
    return Report(rows, lookups, planned).plan();
}

Outcome InBCE_CX_04(const DossierKey &dossier, qint32 ID)
{
    Form form = formInBCE_CX_04();
    form.mainRows = [ID](const DossierKey &dossier) {
        AllocationRows::Query query;
        if (ID > 0) {
            query.part = PagedPlan::partOf(ID, dossier);
        }
        return AllocationRows::read(dossier, query);
    };
    return SettlementReport::write(form, dossier, [](const SettlementReport::Source &source) {
        AllocationRows::Names names(source.dossier);
        // A year's rows are let go as they are planned, not held beside the whole plan.
        return planInBCE_CX_04(source.main, Lookups::of(source.dossier, names),
                               [&source](qsizetype row) { source.release(row); });
    });
}

double GetLuongNPLTonTLV2(const QString &MA_NPL, const DossierKey &dossier)
{
    return AllocationRows::stock(dossier, MA_NPL, kStockLocation, true);
}

} // namespace ThanhLyE_BC_CX
