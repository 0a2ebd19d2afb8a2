// BC19 of the set for customs offices without machine settlement: per import declaration its
// lines with what the batch's exports used of them, the duty refunded or not collected and the
// duty left, a declaration total with the declaration's tax left, and a closing total.
#include "EDtCells.h"
#include "ThanhLyE_BC_DT.h"

#include "common/Function.h"
#include "common/NameLookups.h"
#include "common/core/ProgramConnections.h"
#include "platform/core/Rounding.h"
#include "platform/data/Recordset.h"
#include "platform/data/RowReader.h"
#include "platform/text/Tcvn3.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "platform/workbooks/WorkbookSheets.h"
#include "reports/frame/PagedPlan.h"
#include "reports/frame/SecondEngineLeft.h"

#include <QHash>
#include <QSqlRecord>

#include <array>
#include <memory>
#include <optional>

namespace ThanhLyE_BC_DT {

using namespace ReportSheet;
using namespace Cells;
using SettlementReport::Form;
using SettlementReport::HeaderValue;
using SettlementReport::Outcome;

namespace {

constexpr int kFirstRow = 10;

const QStringList kDeclarationKey{QStringLiteral("SOTKN"), QStringLiteral("MA_LHN"), QStringLiteral("NAMDKN"),
                                  QStringLiteral("MA_HQ")};

// Duty in whole dong, a half to the even dong.
double duty(double value)
{
    return Rounding::round(value, 0, Rounding::Mode::HalfToEven);
}

QString field(const SourceRow &row, const QString &name)
{
    return row.value(name).toString();
}

// The fields a row is planned from, found by name once for the rows of one result.
enum Field {
    SOTKN,
    MA_LHN,
    NGAY_DKN,
    NGAY_THN,
    MA_NPL,
    NHAP,
    DGIA_TT,
    TYGIA_VND,
    TS_XNK,
    SOTKX,
    MA_LHX,
    NGAY_DKX,
    NGAY_THUC_XN,
    NGAY_THX,
    LUONG_SD,
    THUE_XNK,
    THUE_XNK_TKT,
    NPL_TON,
    GHI_CHU,
    NAMDKN,
    MA_HQ,
    kFieldCount
};

// A row handed over whole.
struct ListedRow
{
    const Fields &fields;
    const SourceRow &row;

    QVariant value(Field f) const { return fields.value(row, f); }
    bool isNull(Field f) const { return fields.isNull(row, f); }
    bool repeated(Field) const { return false; }
    SourceRow key() const { return row; }
};

// The reader's current row, its values read in place rather than copied into a row of their own:
// a year's rows are hundreds of thousands.
struct ReadRow
{
    const RowReader &reader;
    const std::array<int, kFieldCount> &places;

    const QVariant &value(Field f) const
    {
        static const QVariant none;
        const int at = places[size_t(f)];
        return at < 0 ? none : reader.value(size_t(at));
    }
    bool isNull(Field f) const { return value(f).isNull(); }
    // The very value of the row before: what was made of it still holds.
    bool repeated(Field f) const
    {
        const int at = places[size_t(f)];
        return at >= 0 && reader.repeated(size_t(at));
    }
    // The declaration's key alone: all the look-ups and the key's comparison read of a row.
    SourceRow key() const
    {
        return SourceRow{{QStringLiteral("SOTKN"), value(SOTKN)},
                         {QStringLiteral("MA_LHN"), value(MA_LHN)},
                         {QStringLiteral("NAMDKN"), value(NAMDKN)},
                         {QStringLiteral("MA_HQ"), value(MA_HQ)}};
    }
};

class Report
{
public:
    Report(const Bc19Lookups &lookups, const std::function<void(qsizetype)> &planned)
        : m_lookups(lookups)
        , m_planned(planned)
    {}

    Bc19Sheet plan(const SourceRows &rows)
    {
        for (qsizetype i = 0; i < rows.size(); ++i) {
            row(rows.at(i));
            // Planned: the row is let go, not held beside the plan.
            if (m_planned) {
                m_planned(i);
            }
        }
        return finish();
    }

    /// The next row in the report's order: a declaration's total is planned once a row of
    /// another declaration, or the end, shows its rows are done.
    void row(const SourceRow &row) { planRow(ListedRow{m_fields, row}); }
    void row(const RowReader &reader) { planRow(ReadRow{reader, m_places}); }

    /// The fields of the rows the reader hands over, found by name once, a later name winning.
    void fieldsOf(const QSqlRecord &record)
    {
        QHash<QString, int> names;
        for (int i = 0; i < record.count(); ++i) {
            names.insert(record.fieldName(i).toUpper(), i);
        }
        for (size_t f = 0; f < m_places.size(); ++f) {
            m_places[f] = names.value(m_fields.names().at(qsizetype(f)), -1);
        }
    }

    Bc19Sheet finish()
    {
        if (m_previous) {
            closeDeclaration();
        }
        closingTotal();
        m_ends.append(m_row);
        QList<Shade> shades = m_cells.shades();
        Bc19Sheet out{std::move(m_cells).plan(m_ends), std::move(shades), {m_row}};
        return out;
    }

private:
    template<typename Row>
    void planRow(const Row &row)
    {
        // The very key of the row before is its declaration still: nothing to compare.
        if (!m_previous || !keyRepeated(row)) {
            SourceRow key = row.key();
            if (m_previous && !sameKey(*m_previous, key, kDeclarationKey)) {
                closeDeclaration();
            }
            m_previous = std::move(key);
        }
        if (m_line == 1) {
            if (m_row > rowLimit() && m_row > kFirstRow) {
                m_ends.append(m_row - 1);
                m_cells.closeSheet(m_ends.constLast());
                ++m_sheet;
                m_row = kFirstRow;
            }
            m_text = declarationText(row);
            // A declaration writes only rows of its own.
            m_cells.settle(m_sheet, m_row);
        }
        m_declarationDuty += dataRow(row, m_line, m_text);
        ++m_line;
        ++m_row;
    }

    // Whether every part of the key is the very value of the row before; a real is compared as
    // sameKey() compares it.
    template<typename Row>
    static bool keyRepeated(const Row &row)
    {
        for (Field f : {SOTKN, MA_LHN, NAMDKN, MA_HQ}) {
            if (!row.repeated(f) || row.value(f).typeId() == QMetaType::Double) {
                return false;
            }
        }
        return true;
    }

    void closeDeclaration()
    {
        declarationTotal(*m_previous, m_declarationDuty, m_text);
        m_declarationDuty = 0;
        m_line = 1;
        ++m_row;
    }

    // Columns by number: a year puts a million cells, each letter read again otherwise.
    enum Column { A = 1, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P };

    Cell &put(Column column, const QVariant &value)
    {
        return m_cells.put(m_sheet, m_row, int(column), value);
    }

    Shade shade(const char *first, const char *last) const
    {
        Shade s;
        s.sheet = m_sheet;
        s.row = m_row;
        s.firstColumn = columnNumber(QLatin1String(first));
        s.lastColumn = columnNumber(QLatin1String(last));
        return s;
    }

    template<typename Row>
    QString declarationText(const Row &row) const
    {
        return QString(plain(row.value(SOTKN)) + QLatin1Char('/') + m_lookups.typeName(row.value(MA_LHN))
                       + QLatin1Char(' ') + dateText(row.value(NGAY_DKN)))
            .trimmed();
    }

    // A year's rows name a few hundred raw materials: each one's text is made once.
    QString materialText(const QVariant &material)
    {
        const QString code = material.toString();
        auto found = m_materialTexts.constFind(code);
        if (found == m_materialTexts.constEnd()) {
            found = m_materialTexts.insert(code, m_lookups.materialName(material) + QLatin1Char('/')
                                                     + Tcvn3::toUnicode(code.trimmed()));
        }
        return *found;
    }

    // Answers the duty that O shows, which is all the declaration's total adds.
    template<typename Row>
    double dataRow(const Row &row, int line, const QString &declaration)
    {
        put(A, line);
        put(B, declaration);
        put(C, dateValue(row.value(NGAY_THN)));
        // A line's rows name one raw material: its texts are made once for them.
        if (!m_material || !row.repeated(MA_NPL)) {
            const QVariant material = row.value(MA_NPL);
            m_material = {materialText(material), m_lookups.materialUnit(material)};
        }
        put(D, m_material->first).unicode = true;
        put(E, m_material->second);
        put(F, number(row.value(NHAP)));
        const QVariant price = number(row.value(DGIA_TT));
        const QVariant rate = number(row.value(TYGIA_VND));
        // Without a price or a rate there is no foreign price to show.
        if (!price.isNull() && !rate.isNull() && rate.toDouble() != 0) {
            put(G, price.toDouble() / rate.toDouble());
        }
        put(H, rate);
        put(I, number(row.value(TS_XNK)));
        // Joined, not arg(): a year writes this formula on every row.
        const QString n = QString::number(m_row);
        m_cells
            .put(m_sheet, m_row, J,
                 QString(QStringLiteral("=F") + n + QStringLiteral("*G") + n + QStringLiteral("*H") + n
                         + QStringLiteral("*(I") + n + QStringLiteral("/100)")))
            .formula
            = true;
        if (!row.isNull(SOTKX)) {
            QString exportText = plain(row.value(SOTKX)) + QLatin1Char('/')
                                 + m_lookups.typeName(row.value(MA_LHX)) + QLatin1Char('/')
                                 + dateText(row.value(NGAY_DKX));
            put(K, exportText.trimmed());
            // The export declaration's actual date, else the one the row holds.
            const QVariant actual = dateValue(row.value(NGAY_THUC_XN));
            put(L, dayOf(actual).isValid() ? actual : dateValue(row.value(NGAY_THX)));
        }
        put(M, number(row.value(LUONG_SD)));

        const QVariant refunded = number(row.value(THUE_XNK));
        const QVariant left = number(row.value(THUE_XNK_TKT));
        const bool stockRow = !left.isNull();
        const bool unused
            = showsZero(row.value(LUONG_SD)) && row.value(GHI_CHU).toString() != QLatin1String("DT");
        double shown = 0;
        if (!refunded.isNull() && !stockRow && !unused) {
            shown = duty(refunded.toDouble());
            put(O, shown);
        }
        if (!stockRow) {
            put(P, 0);
        } else {
            put(N, number(row.value(NPL_TON)));
            put(P, duty(left.toDouble()));
        }
        if (unused) {
            put(N, number(row.value(NHAP)));
            m_cells.put(m_sheet, m_row, P, QString(QStringLiteral("=J") + n)).formula = true;
        }
        return shown;
    }

    void declarationTotal(const SourceRow &last, double declarationDuty, const QString &declaration)
    {
        ++m_declarations;
        put(A, m_declarations);
        Shade counter = shade("A", "A");
        counter.fontSize = 8;
        counter.bold = true;
        counter.fontColour = 2;
        counter.interior = 1;
        m_cells.shade(counter);
        m_cells.merge(m_sheet, m_row, "B", "N");
        Cell &label = put(
            B, QString(Tcvn3::toUnicode(QStringLiteral("T\u00e6ng c\u00e9ng")).toUpper() + QLatin1Char(' ')
                       + Tcvn3::toUnicode(QStringLiteral("cho TK s\u00e8:  ") + declaration).trimmed()));
        label.unicode = true;
        label.bold = true;
        label.horizontal = Align::Left;
        put(O, declarationDuty).bold = true;
        Shade band = shade("B", "O");
        band.interior = 15;
        m_cells.shade(band);
        m_duty += declarationDuty;
        // The declaration's tax left as the settlement keeps it; none shows nothing and adds nothing.
        const QString taxLeft = m_lookups.taxLeft(last);
        bool ok = false;
        const double value = taxLeft.trimmed().isEmpty() ? 0 : checkNumber(QVariant(taxLeft), &ok);
        if (ok) {
            m_taxLeft += duty(value);
            put(P, duty(value)).bold = true;
        }
        Shade tax = shade("P", "P");
        tax.bold = true;
        tax.interior = 48;
        m_cells.shade(tax);
    }

    void closingTotal()
    {
        m_cells.merge(m_sheet, m_row, "A", "N");
        Cell &label = put(
            A, QString(Tcvn3::toUnicode(QStringLiteral("T\u00e6ng c\u00e9ng")).toUpper() + QLatin1Char(' ')
                       + Tcvn3::toUnicode(
                           QStringLiteral("cho to\u00b5n b\u00e9 h\u00e5 s\u00ac thanh l\u00fd"))));
        label.unicode = true;
        label.bold = true;
        label.horizontal = Align::Centre;
        Shade band = shade("A", "N");
        band.fontSize = 10;
        band.interior = 15;
        m_cells.shade(band);
        put(O, m_duty).bold = true;
        put(P, m_taxLeft).bold = true;
    }

    const Bc19Lookups &m_lookups;
    const std::function<void(qsizetype)> m_planned;
    const Fields m_fields{
        {QStringLiteral("SOTKN"),        QStringLiteral("MA_LHN"),       QStringLiteral("NGAY_DKN"),
         QStringLiteral("NGAY_THN"),     QStringLiteral("MA_NPL"),       QStringLiteral("NHAP"),
         QStringLiteral("DGIA_TT"),      QStringLiteral("TYGIA_VND"),    QStringLiteral("TS_XNK"),
         QStringLiteral("SOTKX"),        QStringLiteral("MA_LHX"),       QStringLiteral("NGAY_DKX"),
         QStringLiteral("NGAY_THUC_XN"), QStringLiteral("NGAY_THX"),     QStringLiteral("LUONG_SD"),
         QStringLiteral("THUE_XNK"),     QStringLiteral("THUE_XNK_TKT"), QStringLiteral("NPL_TON"),
         QStringLiteral("GHI_CHU"),      QStringLiteral("NAMDKN"),       QStringLiteral("MA_HQ")}};
    std::array<int, kFieldCount> m_places{};

    Sheet m_cells{kFirstRow};
    QList<int> m_ends;
    int m_sheet = 0;
    int m_row = kFirstRow;
    int m_declarations = 0;
    double m_duty = 0;
    double m_taxLeft = 0;
    QHash<QString, QString> m_materialTexts;
    // The raw material's text and unit of the row before.
    std::optional<std::pair<QString, QString>> m_material;
    // The declaration being planned: its last row, its next line's number, its duty and text.
    std::optional<SourceRow> m_previous;
    int m_line = 1;
    double m_declarationDuty = 0;
    QString m_text;
};

// Ascending with Null first, whatever the database's own rule: said so, not sorted on a flag
// beside each column.
QString nullsFirst(const QStringList &columns)
{
    QStringList order;
    for (const QString &c : columns) {
        order << QStringLiteral("T.%1 NULLS FIRST").arg(c);
    }
    return order.join(QStringLiteral(", "));
}

// The rows to write: every one of the batch, or those of the part's declarations.
struct Bc19Rows
{
    QString where;
    QVariantList params;

    Bc19Rows(const DossierKey &dossier, qint32 id)
        : where(QStringLiteral(" WHERE T.MA_DV = ? AND T.LAN_TL = ? AND T.MA_HQ = ?"))
        , params{dossier.enterprise, dossier.number, dossier.office}
    {
        if (id > 0) {
            const PagedPlan::Range part = PagedPlan::partOf(id, dossier);
            where += QStringLiteral(" AND T.STT_TK >= ? AND T.STT_TK <= ?");
            params << part.from << part.to;
        }
    }

    // What the rows' look-ups ask, each as stored once, in one walk of the rows: the declaration,
    // the raw material and the export's type.
    SourceRows keys() const
    {
        return readRows(
            gConn(),
            QStringLiteral("SELECT DISTINCT T.SOTKN, T.MA_LHN, T.NAMDKN, T.MA_HQ, T.MA_NPL, CASE WHEN "
                           "T.SOTKX IS NULL THEN NULL ELSE T.MA_LHX END AS MA_LHX FROM ETLNPLSD_TH T")
                + where,
            params);
    }

    // The look-ups of the rows, each answered ahead of them: no other statement runs while the
    // rows are read. The raw materials' names are read for the rows' raw materials only.
    static Bc19Lookups lookups(const DossierKey &dossier, const SourceRows &keys)
    {
        const Bc19Lookups l = Bc19Lookups::of(dossier, keys);
        for (const SourceRow &key : keys) {
            l.typeName(key.value(QStringLiteral("MA_LHN")));
            if (!key.isNull(QStringLiteral("MA_LHX"))) {
                l.typeName(key.value(QStringLiteral("MA_LHX")));
            }
            l.taxLeft(key);
        }
        return l;
    }

    // The rows in the report's order, each planned as it is read: a year's rows are never held.
    void planInto(Report &report) const
    {
        const QString sql
            = QStringLiteral(
                  "SELECT T.SOTKN, T.MA_LHN, T.NAMDKN, T.MA_HQ, T.NGAY_DKN, T.NGAY_THN, T.MA_NPL, T.NHAP, "
                  "T.DGIA_TT, T.TYGIA_VND, T.TS_XNK, T.SOTKX, T.MA_LHX, T.NGAY_DKX, T.NGAY_THX, T.LUONG_SD, "
                  "T.THUE_XNK, T.THUE_XNK_TKT, T.NPL_TON, T.GHI_CHU, D.NGAY_THUC_XN FROM ETLNPLSD_TH T "
                  // The enterprise's export dates grouped once, not looked up row by row.
                  "LEFT JOIN (SELECT SOTK, MA_LH, MA_HQ, NAMDK, MAX(NGAY_THUC_XN) AS NGAY_THUC_XN FROM "
                  "DTOKHAIMD WHERE MA_DV = ? AND NGAY_THUC_XN IS NOT NULL GROUP BY SOTK, MA_LH, MA_HQ, "
                  "NAMDK) D ON D.SOTK = T.SOTKX AND D.MA_LH = T.MA_LHX AND D.MA_HQ = T.MA_HQX AND D.NAMDK = "
                  "T.NAMDKX")
              + where + QStringLiteral(" ORDER BY ")
              + nullsFirst({QStringLiteral("NGAY_THN"), QStringLiteral("SOTKN"), QStringLiteral("MA_NPL"),
                            QStringLiteral("MA_PHU"), QStringLiteral("STT"), QStringLiteral("NGAY_THX"),
                            QStringLiteral("SOTKX")})
              + QStringLiteral(", T.ETLNPLSD_THID");
        QVariantList joined{params.constFirst()};
        joined << params;
        ReportSheet::eachRow(
            gConn(), sql, joined, QStringLiteral("Reading the rows of a report"),
            [&report](const RowReader &row) { report.row(row); },
            [&report](const QSqlRecord &fields) { report.fieldsOf(fields); });
    }
};

Form bc19Form()
{
    Form form;
    form.module = QStringLiteral("ThanhLyE_BC_DT");
    form.operation = QStringLiteral("InBCTT79_19_E_DT");
    form.templateName = QStringLiteral("BCTT79_19_DT.xls");
    form.header = {{QStringLiteral("B3"), QStringLiteral("(TenDN)"), HeaderValue::EnterpriseName},
                   {QStringLiteral("B4"), QStringLiteral("(MaDN)"), HeaderValue::EnterpriseCode}};
    form.firstRow = kFirstRow;
    form.lastColumn = QStringLiteral("Q");
    // Its blocks are pasted and ruled from its own rows, each sheet of them started by the form
    // itself: the frame can not carry them on.
    form.continues = false;
    form.pagedReport
        = QStringLiteral("B\u00b8o c\u00b8o t\u00ddnh thu\u00d5 tr\u00aan nguy\u00aan li\u00d6u, "
                         "v\u00cbt t\u00ad  nh\u00cbp kh\u00c8u (BC19 Th\u00abng t\u00ad 79)");
    form.leastLastRow = 0;
    // The footer is written below, with the form's own place-and-date lines.
    form.rightFooter.clear();
    form.preview = false;
    return form;
}

} // namespace

Bc19Sheet planBc19(const SourceRows &rows, const Bc19Lookups &lookups,
                   const std::function<void(qsizetype row)> &planned)
{
    return Report(lookups, planned).plan(rows);
}

Bc19Sheet planBc19(const std::function<void(const std::function<void(const SourceRow &row)> &)> &read,
                   const Bc19Lookups &lookups)
{
    Report report(lookups, {});
    read([&report](const SourceRow &row) { report.row(row); });
    return report.finish();
}

namespace {

struct Known
{
    explicit Known(Cells::MaterialNames names)
        : materials(std::move(names))
    {}
    Cells::MaterialNames materials;
    QHash<QString, QString> types;
    QHash<QString, QString> taxes;
    std::optional<QHash<QString, std::optional<QString>>> batch;
};

Bc19Lookups lookupsOf(const DossierKey &dossier, const std::shared_ptr<Known> &known)
{
    Bc19Lookups l;
    l.materialName = [known](const QVariant &code) { return known->materials.name(code); };
    l.materialUnit = [known](const QVariant &code) { return known->materials.unit(code); };
    l.typeName = [known](const QVariant &code) {
        const QString key = code.toString().trimmed();
        auto found = known->types.constFind(key);
        return found != known->types.constEnd() ? *found : *known->types.insert(key, GetTenVTLHByMa(key));
    };
    // The tax left of the batch's declarations read at once, as GetThueTonTKN reads it; one that
    // is Null, or a row lacking a key part, is asked alone, so that the single look-up tells its error.
    l.taxLeft = [known, dossier](const SourceRow &row) {
        const qint32 sotk = row.value(QStringLiteral("SOTKN")).toInt();
        const QString type = field(row, QStringLiteral("MA_LHN"));
        const qint32 year = row.value(QStringLiteral("NAMDKN")).toInt();
        const QString office = field(row, QStringLiteral("MA_HQ"));
        const QString key = ThanhLyE_BC::thueTonKey(sotk, type, year, office);
        auto found = known->taxes.constFind(key);
        if (found != known->taxes.constEnd()) {
            return *found;
        }
        const bool keyed = !row.isNull(QStringLiteral("SOTKN")) && !row.isNull(QStringLiteral("MA_LHN"))
                           && !row.isNull(QStringLiteral("NAMDKN")) && !row.isNull(QStringLiteral("MA_HQ"));
        if (keyed) {
            if (!known->batch) {
                known->batch = ThanhLyE_BC::thueTonTKNByDeclaration(dossier);
            }
            const auto figure = known->batch->constFind(key);
            if (figure == known->batch->constEnd()) {
                return QString();
            }
            if (figure->has_value()) {
                return **figure;
            }
        }
        return *known->taxes.insert(key, GetThueTonTKN(sotk, type, year, office, dossier));
    };
    return l;
}

} // namespace

Bc19Lookups Bc19Lookups::of(const DossierKey &dossier)
{
    return lookupsOf(dossier,
                     std::make_shared<Known>(Cells::MaterialNames(dossier, QStringLiteral("ETLNPLSD_TH"))));
}

Bc19Lookups Bc19Lookups::of(const DossierKey &dossier, const SourceRows &rows)
{
    return lookupsOf(dossier, std::make_shared<Known>(Cells::MaterialNames(dossier, rows)));
}

Outcome InBCTT79_19_E_DT(const DossierKey &dossier, qint32 ID)
{
    Form form = bc19Form();
    // The frame is handed what the rows' look-ups ask, not the rows: those are planned as they
    // are read.
    const auto rows = std::make_shared<std::optional<Bc19Rows>>();
    form.mainRows = [ID, rows](const DossierKey &dossier) {
        rows->emplace(dossier, ID);
        return (*rows)->keys();
    };
    const auto planned = std::make_shared<Bc19Sheet>();
    return SettlementReport::write(
        form, dossier,
        [planned, rows](const SettlementReport::Source &source) {
            const Bc19Lookups lookups = Bc19Rows::lookups(source.dossier, source.main);
            Report report(lookups, {});
            (*rows)->planInto(report);
            *planned = report.finish();
            // Handed over, not shared: the frame lets its cells go as it writes them.
            return std::move(planned->plan);
        },
        [planned](WorkbookSheet &sheet, const Plan &plan) {
            Cells::applyShades(sheet, planned->shades);
            WorkbookSheet &last = sheet.Parent().Worksheets().Item(sheet.Index() + plan.sheets() - 1);
            Cells::footer(last, plan.ends().constLast().end + 2, QStringLiteral("B%1:D%1"),
                          QStringLiteral("L%1:O%1"));
        });
}

} // namespace ThanhLyE_BC_DT
