#include "LayoutTwoExport.h"

#include "LayoutTwoPrinter.h"
#include "clsInTKNHapvaXuat.h"
#include "common/TablePro.h"
#include "common/mdFormatNumber.h"
#include "platform/core/Rounding.h"
#include "platform/data/Recordset.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookBorder.h"
#include "platform/workbooks/WorkbookFont.h"
#include "platform/workbooks/WorkbookSheet.h"

#include <vector>

namespace LayoutTwoExport {

namespace {

QDate &fixedToday()
{
    static QDate date;
    return date;
}

QDate today()
{
    return fixedToday().isValid() ? fixedToday() : QDate::currentDate();
}

QString wholeNumber(double value)
{
    return FormatNumberVN(Rounding::text(value, 0), 0);
}

} // namespace

QString packageText(const QVariant &soKien, const QVariant &trLuong, const QVariant &trLuongNet,
                    const QVariant &phiBH, const QVariant &phiVC)
{
    QString packages;
    if (!soKien.isNull()) {
        packages = QStringLiteral("S\u00e8 ki\u00d6n: ") + LayoutTwo::number(soKien);
    }
    // The separators follow the package count alone, not the text built so far.
    QString weights;
    const struct
    {
        const QVariant &value;
        QString label;
        QString suffix;
    } items[] = {
        {trLuong, QStringLiteral(" G.W: "), QStringLiteral(" kg ")},
        {trLuongNet, QStringLiteral(" N.W: "), QStringLiteral(" kg ")},
        {phiBH, QStringLiteral(" I: "), QString()},
        {phiVC, QStringLiteral(" F: "), QString()},
    };
    for (const auto &item : items) {
        if (item.value.isNull()) {
            continue;
        }
        if (!packages.isEmpty()) {
            weights += QStringLiteral("; ");
        }
        weights += item.label + LayoutTwo::number(item.value) + item.suffix;
    }
    return packages + weights;
}

void setToday(const QDate &date)
{
    fixedToday() = date;
}

namespace {

const QString kLocation = QStringLiteral("Class:clsInTKNHapvaXuat\\Sub:InTKXKKDasExcel30()\\");

// The unit's and the country's names come with the line, so a long declaration asks once.
// Unnumbered lines first, as the stored order puts them; ties keep the order they were stored in.
const QString kGoodsSql = QStringLiteral(
    "SELECT h.MA_NPL_SP, h.TEN_HANG, h.MA_HANGKB, h.LUONG, h.DGIA_KB, h.TRIGIA_KB, h.TRIGIA_TT, "
    "h.TS_XNK, h.THUE_XNK, h.TS_TTDB, h.THUE_TTDB, h.TS_VAT, h.THUE_VAT, h.TYLE_THUKHAC, "
    "h.TRIGIA_THUKHAC, u.TEN_DVT, n.TEN_NUOC "
    "FROM DHANGMDDK h LEFT JOIN SDVT u ON u.MA_DVT = h.MA_DVT "
    "LEFT JOIN SNUOC n ON n.MA_NUOC = h.NUOC_XX "
    "WHERE h._DToKhaiMDID = ? "
    "ORDER BY CASE WHEN h.STTHANG IS NULL THEN 0 ELSE 1 END, h.STTHANG, h.DHangMDDKID");

enum Field {
    MA_NPL_SP,
    TEN_HANG,
    MA_HANGKB,
    LUONG,
    DGIA_KB,
    TRIGIA_KB,
    TRIGIA_TT,
    TS_XNK,
    THUE_XNK,
    TS_TTDB,
    THUE_TTDB,
    TS_VAT,
    THUE_VAT,
    TYLE_THUKHAC,
    TRIGIA_THUKHAC,
    TEN_DVT,
    TEN_NUOC,
    FieldCount
};

using Line = std::vector<QVariant>;

bool bearsExcise(const Line &line)
{
    return !line[THUE_TTDB].isNull() && line[THUE_TTDB].toDouble() > 0;
}

// A declared value as the totals take it: four decimals; a null value counts as nothing.
double value4(const QVariant &value)
{
    return value.isNull() ? 0.0 : Rounding::round(value.toDouble(), 4);
}

QString number(const QVariant &value)
{
    return LayoutTwo::number(value);
}

QString wholeNumber(const QVariant &value)
{
    return LayoutTwo::number(value, 0);
}

// A null code is looked up nowhere: its name is empty.
QString name(const char *key, const char *result, const char *table, const QVariant &code)
{
    if (code.isNull()) {
        return {};
    }
    return LayoutTwo::lookup(QLatin1String(table), QLatin1String(key), QLatin1String(result), code);
}

void put(WorkbookApplication &excel, const char *column, int row, const QVariant &value)
{
    LayoutTwo::put(excel, QLatin1String(column) + QString::number(row), value);
}

class ExportForm
{
public:
    ExportForm(clsInTKNHapvaXuat &printer, WorkbookApplication &excel, Workbook &book,
               const LayoutTwo::Sheets &sheets, const Recordset &header)
        : m_printer(printer)
        , m_excel(excel)
        , m_book(book)
        , m_sheets(sheets)
        , m_header(header)
    {}

    bool fill()
    {
        m_book.Worksheets(1).Activate();
        if (!readGoods()) {
            return false;
        }
        headerBoxes();
        firstSheetGoods();
        if (m_rows > kFirstSheetRows) {
            annex();
        } else {
            for (const int sheet : {2, 3, 5}) {
                m_book.Worksheets(sheet).setVisible(false);
            }
        }
        return true;
    }

private:
    QVariant column(const char *name) const { return m_header.value(QLatin1String(name)); }

    bool readGoods()
    {
        const RecordsetPtr rs = OpenRs(kGoodsSql, {m_printer.key_ToKhaiID});
        if (!rs) {
            return false; // reported; the copy stays unfilled
        }
        m_lines.reserve(size_t(rs->recordCount()));
        for (; !rs->eof(); rs->moveNext()) {
            Line line(FieldCount);
            for (int f = 0; f < FieldCount; ++f) {
                line[size_t(f)] = rs->value(f);
            }
            m_lines.push_back(std::move(line));
        }
        for (const Line &line : m_lines) {
            m_twoSlots.append(bearsExcise(line));
        }
        m_rows = LayoutTwo::goodsRows(m_twoSlots);
        return true;
    }

    void box(const char *columnFrom, qint16 row, const QVariant &code)
    {
        if (code.isNull()) {
            return;
        }
        m_printer.FillMDN(QLatin1String(columnFrom), row, code.toString(), m_book.Worksheets(1));
    }

    void headerBoxes()
    {
        WorkbookApplication &x = m_excel;
        const QVariant office = column("MA_HQ");
        put(x, "F", 6, name("ma_HQ", "Ten_HQ", "SHAIQUAN", office));
        put(x, "W", 4, office);
        const QString department = office.toString().trimmed().mid(1, 2);
        put(x, "E", 5, department.isEmpty() ? QString() : name("ma_CUC", "Ten_CUC", "SCUCHQ", department));
        put(x, "Q", 4, column("SOTK"));
        put(x, "R", 5, LayoutTwo::date(column("NGAY_DK"), QStringLiteral("dd/MM/yyyy")));
        if (!column("_SoTN").isNull()) {
            LayoutTwo::writeReceipt(x, QStringLiteral("AH2"), column("_SoTN").toString());
        }
        const QString partner = LayoutTwo::name(column("DV_DT"));
        put(x, "B", 11, partner);
        put(x, "T", 12, column("MA_LH"));
        put(x, "AC", 9, LayoutTwo::text(column("So_GP")));
        put(x, "AC", 10, LayoutTwo::date(column("Ngay_GP"), QStringLiteral("dd/MM/yyyy")));
        put(x, "AE", 11, LayoutTwo::date(column("Ngay_HHGP"), QStringLiteral("dd/MM/yyyy")));
        put(x, "U", 14, LayoutTwo::text(column("So_HD")));
        put(x, "U", 15, LayoutTwo::date(column("Ngay_HD"), QStringLiteral("dd/MM/yyyy")));
        put(x, "W", 16, LayoutTwo::date(column("Ngay_HHHD"), QStringLiteral("dd/MM/yyyy")));
        box("F", 8, column("MA_DV"));
        put(x, "A", 9, LayoutTwo::name(column("_TEN_DV_L1")));
        put(x, "A", 18, LayoutTwo::name(column("_TEN_DVUT")));
        const QVariant agent = column("MA_DVKT");
        put(x, "F", 21, agent);
        box("F", 21, agent);
        put(x, "A", 23, LayoutTwo::name(column("_TEN_DVKT")));
        put(x, "A", 14, partner);
        box("AG", 16, column("NUOC_NK"));
        put(x, "AB", 14, name("MA_NUOC", "TEN_NUOC", "SNUOC", column("NUOC_NK")));
        box("W", 20, column("MA_CK"));
        put(x, "S", 18, name("Ma_CK", "Ten_CK", "SCUAKHAU", column("MA_CK")));
        put(x, "AA", 18, LayoutTwo::text(column("MA_GH")));
        const QVariant currency = column("Ma_NT");
        box("X", 21, currency.isNull() ? currency : QVariant(LayoutTwo::text(currency)));
        put(x, "AF", 21, LayoutTwo::text(column("MA_PTTT")));
        put(x, "W", 24, LayoutTwo::number(column("TYGIA_VND"), 4));
        put(x, "Y", 40, LayoutTwo::dateLine(today()));
        put(x, "J", 39, column("_CT_HDTM_BC").toString());
        put(x, "O", 39, column("_CT_HDTM_BS").toString());
        put(x, "J", 40, column("_CT_BK_BC").toString());
        put(x, "O", 40, column("_CT_BK_BS").toString());
    }

    void firstSheetGoods()
    {
        WorkbookApplication &x = m_excel;
        double total = 0;
        for (const Line &line : m_lines) {
            total += value4(line[TRIGIA_KB]);
        }
        put(x, "AD", 37, FormatNumberVN(Rounding::text(total, 4)));
        if (m_rows > kFirstSheetRows) {
            put(x, "B", 28,
                LayoutTwo::text(QStringLiteral(
                    "(Chi ti\u00d5t h\u00b5ng theo ph\u00f4 l\u00f4c \u00ae\u00ddnh k\u00ccm)")));
            // The pages the annex really gets: a line never straddles two of them.
            m_places = LayoutTwo::annexPlaces(m_twoSlots);
            put(x, "U", 6, LayoutTwo::annexPages(m_places));
        } else {
            for (size_t i = 0; i < m_lines.size(); ++i) {
                const Line &line = m_lines[i];
                const int row = 28 + int(i);
                put(x, "A", row, int(i) + 1);
                put(x, "B", row, description(line, false));
                put(x, "N", row, line[MA_HANGKB].toString());
                put(x, "S", row, number(line[LUONG]));
                put(x, "W", row, LayoutTwo::text(line[TEN_DVT]));
                put(x, "Z", row, number(line[DGIA_KB]));
                put(x, "AD", row, number(line[TRIGIA_KB]));
            }
        }
        const QString packages = packageText(column("SO_KIEN"), column("TR_LUONG"), column("_TR_LUONG_NET"),
                                             column("Phi_BH"), column("Phi_VC"));
        put(x, "B", 37, LayoutTwo::text(packages));
    }

    QString description(const Line &line, bool annexPage) const
    {
        if (!m_printer.isSXXK) {
            return LayoutTwo::text(line[TEN_HANG]);
        }
        const QString code = annexPage
                                 ? LayoutTwo::text(line[MA_NPL_SP]) + QLatin1Char('/')
                                 : LayoutTwo::text(QString(line[MA_NPL_SP].toString() + QLatin1Char('/')));
        return code + LayoutTwo::text(line[TEN_HANG]);
    }

    void annex()
    {
        const QVariant registered = column("NGAY_DK");
        LayoutTwo::GoodsTotals totals;
        LayoutTwo::writeAnnexPages(
            m_excel, m_sheets, m_places, column("SOTK"),
            LayoutTwo::date(registered, QStringLiteral("dd/MM/yyyy HH:mm:ss")),
            LayoutTwo::date(registered, QStringLiteral("dd/MM/yyyy")),
            [&](qsizetype i, const LayoutTwo::AnnexPlace &place) {
                const Line &line = m_lines[size_t(i)];
                annexLine(line, int(i) + 1, LayoutTwo::annexTop(place.page) + 9 + place.slot);
                totals.add(line[TRIGIA_KB], line[THUE_XNK], line[THUE_VAT], line[THUE_TTDB],
                           line[TRIGIA_THUKHAC]);
            },
            [&](int page) {
                LayoutTwo::writePageTotals(m_excel, page, FormatNumberVN(Rounding::text(totals.value, 4)),
                                           totals);
                totals = {};
            });
        m_sheets[1]->Activate();
    }

    void annexLine(const Line &line, int number_, int goodsRow)
    {
        WorkbookApplication &x = m_excel;
        put(x, "A", goodsRow, number_);
        put(x, "B", goodsRow, description(line, true));
        put(x, "K", goodsRow, line[MA_HANGKB].toString());
        put(x, "O", goodsRow, LayoutTwo::text(line[TEN_NUOC]));
        put(x, "S", goodsRow, number(line[LUONG]));
        put(x, "W", goodsRow, LayoutTwo::text(line[TEN_DVT]));
        put(x, "AA", goodsRow, number(line[DGIA_KB]));
        put(x, "AE", goodsRow, number(line[TRIGIA_KB]));

        const int taxRow = goodsRow + 12;
        const QVariant &taxable = line[TRIGIA_TT];
        const QVariant &duty = line[THUE_XNK];
        const QVariant &excise = line[THUE_TTDB];
        put(x, "A", taxRow, number_);
        put(x, "B", taxRow, wholeNumber(taxable));
        put(x, "F", taxRow, number(line[TS_XNK]));
        put(x, "H", taxRow, wholeNumber(duty));
        const bool vatBase = !taxable.isNull() && !duty.isNull() && !excise.isNull();
        put(x, "N", taxRow,
            vatBase ? wholeNumber(taxable.toDouble() + duty.toDouble() + excise.toDouble()) : QString());
        put(x, "T", taxRow, number(line[TS_VAT]));
        put(x, "W", taxRow, wholeNumber(line[THUE_VAT]));
        put(x, "AB", taxRow, number(line[TYLE_THUKHAC]));
        if (!line[TRIGIA_THUKHAC].isNull()) {
            put(x, "AD", taxRow, wholeNumber(line[TRIGIA_THUKHAC]));
        }
        if (bearsExcise(line)) {
            const int exciseRow = taxRow + 1;
            WorkbookRange separator = x.Range(QStringLiteral("A%1:AH%1").arg(exciseRow));
            separator.Select();
            WorkbookBorder edge = separator.Borders(xl::EdgeTop);
            edge.setLineStyle(xl::Dot);
            edge.setWeight(xl::Thin);
            const bool exciseBase = !taxable.isNull() && !duty.isNull();
            put(x, "N", exciseRow,
                exciseBase ? wholeNumber(taxable.toDouble() + duty.toDouble()) : QString());
            put(x, "T", exciseRow, number(line[TS_TTDB]));
            put(x, "W", exciseRow, wholeNumber(excise));
        }
    }

    clsInTKNHapvaXuat &m_printer;
    WorkbookApplication &m_excel;
    Workbook &m_book;
    const LayoutTwo::Sheets &m_sheets;
    const Recordset &m_header;
    std::vector<Line> m_lines;
    QList<bool> m_twoSlots;
    QList<LayoutTwo::AnnexPlace> m_places;
    int m_rows = 0;
};

} // namespace

} // namespace LayoutTwoExport

void clsInTKNHapvaXuat::InTKXKKDasExcel30()
{
    const LayoutTwo::Form form{QStringLiteral("ToKhaiHQ2X"), LayoutTwoExport::kLocation};
    LayoutTwo::print(form, key_ToKhaiID,
                     [this](WorkbookApplication &excel, Workbook &book, const LayoutTwo::Sheets &sheets,
                            const Recordset &declaration) {
                         return LayoutTwoExport::ExportForm(*this, excel, book, sheets, declaration).fill();
                     });
}
