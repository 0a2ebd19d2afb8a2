// Form 18 and form 04/HSTK-CX: the re-exports of raw materials the batch used for nothing, then
// per raw material its own re-exports, its import declarations with the exports that used them
// and its totals row; a sheet that passed the row limit goes on, after a totals row, on the next.
#include "Form18.h"

#include "common/PrintKit.h"
#include "common/core/ProgramConnections.h"
#include "platform/core/Error.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/text/Tcvn3.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "platform/workbooks/WorkbookSheets.h"
#include "reports/frame/KeptCells.h"
#include "reports/frame/StockRows.h"
#include "reports/frame/Tt59Cells.h"
#include "reports/frame/UseTexts.h"

#include <QHash>
#include <QScopeGuard>
#include <QSqlQuery>

#include <algorithm>
#include <array>
#include <memory>
#include <tuple>
#include <utility>

namespace Form18 {

using namespace ReportSheet;
using namespace ThanhLyBCTT59::Cells;
namespace StockRows = ThanhLyBCTT59::StockRows;
using SettlementReport::Form;
using SettlementReport::HeaderValue;
using SettlementReport::Outcome;
using SettlementReport::UseTexts;
using SettlementReport::WhenEmpty;

namespace {

constexpr int kFirstRow = 13;
constexpr int kContinuationRow = 11;

const QString kTotal = QStringLiteral("T\u00e6ng c\u00e9ng:");

// The norm lines of the enterprise and office of a batch (BCTT79_18_DM), read once: a narrower
// read's product row's norm with its loss as BC01_SUBREPORT gives them.
class Norms
{
public:
    explicit Norms(const SettlementReport::Source &source)
        : m_source(source)
    {}

    /// The norm and loss by product of the lines with a norm, of one raw material.
    using Products = QHash<QString, std::pair<double, double>>;

    /// The lines of raw material MA_NPL of the enterprise and office; null for none.
    const Products *of(const QVariant &MA_DV, const QVariant &MA_HQ, const QVariant &MA_NPL)
    {
        // A Null code joins no row.
        if (MA_NPL.isNull()) {
            return nullptr;
        }
        const QHash<QString, Products> &lines = linesOf(MA_DV, MA_HQ);
        const auto found = lines.constFind(MA_NPL.toString());
        return found == lines.constEnd() ? nullptr : &*found;
    }

    /// The norm with its loss of product MA_SP by `lines`; without a norm the allocation's own
    /// (DM_CHUNG) and no loss; Null counting 0.
    static double withLoss(const Products *lines, const QVariant &MA_SP, const QVariant &DM_CHUNG)
    {
        double norm = DM_CHUNG.toDouble();
        double loss = 0;
        if (lines && !MA_SP.isNull()) {
            const auto found = lines->constFind(MA_SP.toString());
            if (found != lines->constEnd()) {
                std::tie(norm, loss) = *found;
            }
        }
        return norm * (loss / 100 + 1);
    }

private:
    // The rows of a report are of one enterprise and office: read for the first and kept.
    const QHash<QString, Products> &linesOf(const QVariant &MA_DV, const QVariant &MA_HQ)
    {
        if (m_read && MA_DV == m_enterprise && MA_DV.isNull() == m_enterprise.isNull() && MA_HQ == m_office
            && MA_HQ.isNull() == m_office.isNull()) {
            return m_lines;
        }
        m_read = true;
        m_enterprise = MA_DV;
        m_office = MA_HQ;
        m_lines.clear();
        const Fields f({QStringLiteral("MA_NPL"), QStringLiteral("MA_SP"), QStringLiteral("DM_SD"),
                        QStringLiteral("TL_HH")});
        for (const SourceRow &row :
             m_source.details(QStringLiteral("BCTT79_18_DM"),
                              {{QStringLiteral("@MA_DV"), MA_DV}, {QStringLiteral("@MA_HQ"), MA_HQ}})) {
            // A Null code joins no row; a line without a norm counts as none.
            if (!f.isNull(row, 0) && !f.isNull(row, 1) && !f.isNull(row, 2)) {
                m_lines[f.value(row, 0).toString()].insert(f.value(row, 1).toString(),
                                                           {f.number(row, 2), f.number(row, 3)});
            }
        }
        return m_lines;
    }

    const SettlementReport::Source &m_source;
    bool m_read = false;
    QVariant m_enterprise;
    QVariant m_office;
    // By raw material, then product.
    QHash<QString, Products> m_lines;
};

class Report
{
public:
    Report(const SettlementReport::Source &source, const ThanhLyBCTT59::Lookups &lookups,
           const Layout &layout, qint32 part)
        : m_source(source)
        , m_lookups(lookups)
        , m_layout(layout)
        , m_part(part)
    {}

    Plan plan()
    {
        if (m_part <= 1) {
            reexportBlock();
        }
        mainRows();
        m_plan.setRow(m_r);
        // Moved, not copied: a year's plan is not held twice.
        return std::move(m_plan);
    }

private:
    // A DTLNPLTX row; answers its stock (imported less re-exported).
    double reexportRow(const SourceRow &x, bool unit)
    {
        const double left = StockRows::reexportCells(m_plan, m_r, m_n, x, m_lookups, unit, m_fields);
        ++m_r;
        ++m_n;
        return left;
    }

    void totalLabel(const QString &caption, bool unicode)
    {
        m_plan.merge(m_r, columnNumber(QStringLiteral("B")), m_r, columnNumber(QStringLiteral("E")));
        Cell &b = m_plan.put(m_r, "B", caption);
        b.unicode = unicode;
        b.bold = true;
        b.horizontal = Align::Right;
    }

    // Sums from the group's first row; a total over no rows is 0, never a sum through itself.
    void sumOrZero(const char *column)
    {
        if (m_r > m_g) {
            m_plan
                .formula(m_r, column,
                         QStringLiteral("=SUM(%1%2:%1%3)").arg(QLatin1String(column)).arg(m_g).arg(m_r - 1))
                .bold
                = true;
        } else {
            m_plan.put(m_r, column, 0).bold = true;
        }
    }

    void reexportBlock()
    {
        const SourceRows rows = m_lookups.reexportsOnly ? m_lookups.reexportsOnly() : SourceRows{};
        double stock = 0;
        for (const SourceRow &x : rows) {
            m_reexportFlag = true;
            stock += reexportRow(x, true);
        }
        if (rows.isEmpty()) {
            return;
        }
        // Only the block's last raw material is named, however many it holds.
        const QVariant code = rows.constLast().value(QStringLiteral("MA_NPL"));
        totalLabel(Tcvn3::toUnicode(kTotal) + m_lookups.materialName(code) + QLatin1Char('/')
                       + Tcvn3::toUnicode(plain(code)),
                   true);
        sumOrZero("F");
        m_plan.put(m_r, "Q", stock).bold = true;
        m_plan.formula(m_r, "R", QStringLiteral("=Q%1").arg(m_r)).bold = true;
        ++m_r;
        // The total row takes a number it does not show.
        ++m_n;
        m_g = m_r;
        m_totalFlag = true;
    }

    QString groupKey(const QString &key) const { return m_layout.caseBlindGroups ? key.toUpper() : key; }

    void groupStart(const SourceRow &row)
    {
        if (m_lookups.reexportsOf) {
            for (const SourceRow &x : m_lookups.reexportsOf(row.value(QStringLiteral("MA_NPL")))) {
                if (m_layout.rowFlags) {
                    m_reexportFlag = true;
                }
                reexportRow(x, m_layout.reexportUnit);
            }
        }
        // A raw material's own re-exports stay out of its sums.
        m_g = m_r;
    }

    // A main row beside its first product row; the products fill H to N and Q.
    void declarationRow(const SourceRow &row)
    {
        if (m_layout.rowFlags) {
            m_totalFlag = false;
            m_reexportFlag = false;
        }
        StockRows::importCells(m_plan, m_r, m_n, row, m_lookups, m_fields);
        const SourceRows products
            = m_source.details(m_layout.subProcedure, StockRows::productKeys(row, m_fields));
        int k = m_r;
        if (m_layout.plainProducts) {
            const QVariant enterprise = m_fields.imports.value(row, StockRows::MA_DV);
            const QVariant office = m_fields.imports.value(row, StockRows::MA_HQ);
            const Norms::Products *norms
                = m_norms.of(enterprise, office, m_fields.imports.value(row, StockRows::MA_NPL));
            const Fields &f = m_fields.products;
            for (const SourceRow &p : products) {
                const QVariant code = m_plainFields.value(p, PlainMA_SP);
                const UseTexts::Product &product = m_texts.product(enterprise, office, code);
                StockRows::productCells(m_plan, k, p, m_fields, plain(product.TEN_MA_SP), exportCell(p, f),
                                        plain(product.DVT_SP),
                                        Norms::withLoss(norms, code, m_plainFields.value(p, PlainDM_CHUNG)));
                ++k;
            }
        } else {
            for (const SourceRow &p : products) {
                StockRows::productCells(m_plan, k, p, m_fields);
                ++k;
            }
        }
        m_r = std::max(m_r, k - 1) + 1;
        ++m_n;
    }

    // I of a product row comes of its export's number, type and day alone: the very values met
    // before, as the row's result holds them, give the very text made then. A year's exports each
    // come back in row after row.
    QString exportCell(const SourceRow &p, const Fields &f)
    {
        return m_shownExports.of(p, f, kExportFields, [&] {
            return StockRows::exportCell(
                p, m_fields,
                plain(m_texts.exportText(f.value(p, StockRows::SOTKX), f.value(p, StockRows::MA_LHX))));
        });
    }

    void groupTotal(bool last)
    {
        totalLabel(kTotal + m_key, false);
        sumOrZero("F");
        if (m_r == m_g) {
            m_plan.put(m_r, "Q", 0).bold = true;
        } else if (m_reexportFlag && m_layout.rowFlags) {
            sumOrZero("Q");
        } else {
            m_plan.formula(m_r, "Q", QStringLiteral("=Q%1").arg(m_r - 1)).bold = true;
        }
        if (last || m_layout.changeTotalR) {
            m_plan.formula(m_r, "R", QStringLiteral("=Q%1").arg(m_r)).bold = true;
        }
        ++m_r;
        m_g = m_r;
    }

    void mainRows()
    {
        const SourceRows &rows = m_source.main;
        for (qsizetype i = 0; i < rows.size(); ++i) {
            // Each row is let go once planned: only the next one is looked at past it.
            const auto planned = qScopeGuard([this, i] { m_source.release(i); });
            const SourceRow &row = rows.at(i);
            const QString key = row.value(QStringLiteral("TEN_MA_NPL")).toString();
            const bool start = i == 0 || groupKey(key) != groupKey(m_key);
            if (start) {
                groupStart(row);
            }
            if (start || m_layout.keyFromEveryRow) {
                m_key = key;
            }
            // A row the settlement took no quantity from writes nothing.
            if (!row.isNull(QStringLiteral("NHAP"))) {
                m_key = key;
                declarationRow(row);
            }
            if (i + 1 == rows.size()) {
                if (m_layout.lastTotalAlways || !m_totalFlag) {
                    groupTotal(true);
                }
                break;
            }
            const SourceRow &next = rows.at(i + 1);
            const QString nextKey = next.value(QStringLiteral("TEN_MA_NPL")).toString();
            const bool change = m_layout.caseBlindGroups
                                    ? groupKey(nextKey) != groupKey(m_key)
                                    : !next.isNull(QStringLiteral("TEN_MA_NPL")) && nextKey != m_key
                                          && !m_totalFlag && m_r > m_g;
            if (change) {
                groupTotal(false);
                // Only between raw materials: the next one starts on the following sheet.
                if (m_r > rowLimit()) {
                    nextSheet();
                }
            }
        }
    }

    void nextSheet()
    {
        m_plan.setRow(m_r);
        m_plan.newSheet();
        m_r = m_plan.row();
        m_n = 1;
        m_g = m_r;
    }

    // The fields of the rows by place, found once for each result.
    StockRows::Reading m_fields;
    const SettlementReport::Source &m_source;
    // The codes of a narrower read's rows, and the texts and norms made of them.
    enum PlainField { PlainMA_SP, PlainDM_CHUNG };
    Fields m_plainFields{{QStringLiteral("MA_SP"), QStringLiteral("DM_CHUNG")}};
    UseTexts m_texts{m_source};
    // I as made last for a product row's export fields, by those fields' packed values.
    static constexpr std::array<int, 3> kExportFields{StockRows::SOTKX, StockRows::MA_LHX,
                                                      StockRows::NGAY_DKX};
    ReportSheet::KeptCells<3, QString> m_shownExports;
    Norms m_norms{m_source};
    const ThanhLyBCTT59::Lookups &m_lookups;
    const Layout &m_layout;
    qint32 m_part;
    Plan m_plan{kFirstRow, kContinuationRow};
    int m_r = kFirstRow;
    int m_n = 1;
    int m_g = kFirstRow;
    QString m_key;
    bool m_reexportFlag = false;
    bool m_totalFlag = false;
};

Form baseForm(const char *module, const char *operation, const char *templateName)
{
    Form form;
    form.module = QLatin1String(module);
    form.operation = QLatin1String(operation);
    form.procedure = QStringLiteral("BC01");
    form.templateName = QLatin1String(templateName);
    form.header = {{QStringLiteral("A6"), QStringLiteral("(MaDN)"), HeaderValue::EnterpriseCode},
                   {QStringLiteral("A5"), QStringLiteral("(TenDN)"), HeaderValue::EnterpriseName},
                   {QStringLiteral("I5"), {}, HeaderValue::EnterpriseAddress}};
    form.firstRow = kFirstRow;
    form.lastColumn = QStringLiteral("S");
    form.rightFooter = QStringLiteral("K%1:O%1");
    form.preview = false;
    return form;
}

using PartRange = PagedPlan::Range;

// The batch's own look-ups; the re-exports of raw materials the batch used for nothing are
// compared with the result lines of this office's batch alone, which its index finds at once.
ThanhLyBCTT59::Lookups lookupsOf(const DossierKey &dossier)
{
    ThanhLyBCTT59::Lookups lookups = ThanhLyBCTT59::Lookups::of(dossier);
    const QString dv = dossier.enterprise;
    const QString hq = dossier.office;
    const qint32 batch = dossier.number;
    lookups.reexportsOnly = [=] {
        const RecordsetPtr rows = Recordset::open(
            gConn(),
            QStringLiteral(
                "SELECT X.MA_NPL, X.SOTKN, X.MA_LHN, X.NAMDKN, X.MA_HQN, X.NGAY_DKN, X.NGAY_THN, X.NHAP, "
                "X.SOTKX, X.MA_LHX, X.NGAY_DKX, X.XUAT, X.STT FROM DTLNPLTX X WHERE X.MA_DV = ? "
                "AND X.LAN_TL = ? AND X.MA_HQN = ? AND NOT EXISTS (SELECT 1 FROM DTLNPLSD S "
                "WHERE S.MA_DV = X.MA_DV AND S.MA_HQ = ? AND S.LAN_TL = X.LAN_TL "
                "AND S.MA_NPL = X.MA_NPL AND S.MA_HQN = X.MA_HQN) ORDER BY X.MA_NPL, X.STT, X.DTLNPLTXID"),
            {dv, batch, hq, hq});
        return readAll(*rows);
    };
    return lookups;
}

Outcome writeReport(Form form, const Layout &layout, const DossierKey &dossier, qint32 id)
{
    const auto part = std::make_shared<PartRange>();
    if (id > 0) {
        form.mainRows = [part, id](const DossierKey &dossier) {
            *part = PagedPlan::partOf(id, dossier);
            return SettlementReport::batchRows(
                QStringLiteral("BCTT79_18"), dossier,
                {{QStringLiteral("@STT1"), part->from}, {QStringLiteral("@STT2"), part->to}});
        };
        // A part's lines are those of its raw materials.
        form.scopeParameter = QStringLiteral("@MA_NPL");
        form.scopeField = QStringLiteral("MA_NPL");
    }
    const bool narrowClosing = form.lastColumn != QLatin1String("S");
    return SettlementReport::write(
        form, dossier,
        [&layout, part](const SettlementReport::Source &source) {
            return planReport(source, lookupsOf(source.dossier), layout, part->number);
        },
        [narrowClosing](WorkbookSheet &sheet, const Plan &plan) {
            if (!narrowClosing) {
                return;
            }
            // The full sheets keep the table's whole width.
            for (const SheetEnd &e : plan.ends()) {
                if (e.sheet + 1 < plan.sheets()) {
                    WorkbookSheet &full = sheet.Parent().Worksheets().Item(sheet.Index() + e.sheet);
                    PrintKit::frame(
                        full.Range(QStringLiteral("A%1:S%2").arg(plan.firstRow(e.sheet)).arg(e.end)),
                        xl::Continuous, xl::Thin);
                }
            }
        });
}

} // namespace

const Layout &layoutForm18()
{
    static const Layout layout{.subProcedure = QStringLiteral("BCTT79_18_SUB"), .plainProducts = true};
    return layout;
}

const Layout &layoutCX()
{
    static const Layout layout{QStringLiteral("BC01_SUBREPORT"), true, false, false, false, true, false};
    return layout;
}

Form formForm18()
{
    Form form = baseForm("ThanhLyBCTT79_V2", "InBCTT79_18_V2", "BCTT194_16.xls");
    // Re-exports alone still make a report.
    form.whenEmpty = WhenEmpty::WriteAnyway;
    return form;
}

Form formCX()
{
    Form form = baseForm("ThanhLyBC_CX_V2", "InBC_CX_04_V2", "BCTT6690_04.xls");
    form.lastColumn = QStringLiteral("Q");
    return form;
}

Plan planReport(const SettlementReport::Source &source, const ThanhLyBCTT59::Lookups &lookups,
                const Layout &layout, qint32 part)
{
    return Report(source, lookups, layout, part).plan();
}

Outcome InBCTT79_18_V2(const DossierKey &dossier, qint32 ID)
{
    return writeReport(formForm18(), layoutForm18(), dossier, ID);
}

Outcome InBC_CX_04_V2(const DossierKey &dossier, qint32 ID)
{
    return writeReport(formCX(), layoutCX(), dossier, ID);
}

} // namespace Form18
