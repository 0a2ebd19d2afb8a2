#include "ThanhLyECX_BC.h"

#include "reports/frame/ReportRows.h"
#include "reports/frame/ReportSheet.h"
#include "reports/frame/SettlementReport.h"
#include "reports/frame/SignatureFooter.h"

#include "common/PrintKit.h"

#include "common/GetDetailByKeyPro.h"
#include "common/NameLookups.h"
#include "common/TablePro.h"
#include "common/WorkProgress.h"
#include "common/WorkbookOutput.h"
#include "common/core/ProgramConnections.h"
#include "platform/core/Error.h"
#include "platform/core/ValueTypes.h"
#include "platform/data/RowReader.h"
#include "platform/text/Tcvn3.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookCellWriter.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookFont.h"
#include "platform/workbooks/WorkbookInterior.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "platform/workbooks/WorkbookSheets.h"

#include <QDate>
#include <QElapsedTimer>
#include <QHash>
#include <QScopeGuard>
#include <QSet>

#include <algorithm>
#include <vector>

namespace ThanhLyECX_BC {

namespace {

using namespace PrintKit;

thread_local Phases t_phases;

// The milliseconds since the timer last started, starting it again.
double lap(QElapsedTimer &timer)
{
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    timer.restart();
    return ms;
}

const QString kLocation = QStringLiteral("Module:ThanhLyECX_BC\\Sub:InBCTT194_10_ECX()\\");
constexpr int kHeadingRow = 12;
constexpr int kLeastLastRow = 47;
// Finished rows packed at a time: a year's sheet never holds all its rows as cells.
constexpr int kPackedRows = 4096;
// The cells a raw material's header, an import and an export write.
constexpr qint64 kHeaderCells = 8;
constexpr qint64 kImportCells = 4;
constexpr qint64 kExportCells = 7;

// Every value goes in as the clerk would type it (numbers stay numbers, TCVN3 texts in Unicode,
// as Shown gives them). `column` is one letter: a year's cells are not addressed by text.
void write(WorkbookSheet &sheet, int row, const char *column, const QVariant &value)
{
    put(sheet.Cells(row, column[0] - 'A' + 1), value);
}

// The detail cells of a sheet, written as write() writes them: its numbers, nearly half of a
// year's cells, straight into their cells, nothing to read in them.
class DetailCells
{
public:
    explicit DetailCells(WorkbookSheet &sheet)
        : m_sheet(&sheet)
        , m_numbers(std::make_unique<WorkbookCellWriter>(sheet))
    {}
    void moveTo(WorkbookSheet &sheet)
    {
        m_sheet = &sheet;
        m_numbers = std::make_unique<WorkbookCellWriter>(sheet);
    }
    void operator()(int row, const char *column, const QVariant &value)
    {
        if (ValueTypes::isNumber(value.typeId())) {
            m_numbers->write(row, column[0] - 'A' + 1, value, {});
        } else {
            write(*m_sheet, row, column, value);
        }
    }

private:
    WorkbookSheet *m_sheet;
    std::unique_ptr<WorkbookCellWriter> m_numbers;
};

// The cell values of the report, its TCVN3 texts in Unicode: a year's report shows a few
// thousand products, units and declarations over millions of cells, each converted once and
// then shared by its cells.
class Shown
{
public:
    QVariant operator()(const QVariant &value)
    {
        return value.typeId() == QMetaType::QString && !value.isNull() ? QVariant((*this)(value.toString()))
                                                                       : cellValue(value);
    }
    QString operator()(const QString &text)
    {
        auto found = m_texts.constFind(text);
        if (found == m_texts.constEnd()) {
            found = m_texts.insert(text, shown(text));
        }
        return *found;
    }

private:
    QHash<QString, QString> m_texts;
};

// Declaration types' short names by their trimmed code, each looked up once.
using TypeNames = QHash<QString, QString>;

const QString &typeName(TypeNames &types, const QVariant &code)
{
    const QString type = text(code).trimmed();
    auto found = types.constFind(type);
    if (found == types.constEnd()) {
        found = types.insert(type, GetTenVTLHByMa(type));
    }
    return *found;
}

// "SOTK/short type name dd/mm/yyyy", in TCVN3
QString declaration(const QVariant &number, const QVariant &type, const QVariant &day, TypeNames &types)
{
    return numberText(number) + QStringLiteral("/") + typeName(types, type).trimmed() + QStringLiteral(" ")
           + dateText(day);
}

void grid(WorkbookSheet &sheet, int lastRow)
{
    frame(sheet.Range(QStringLiteral("A%1:Q%2").arg(kHeadingRow).arg(lastRow)), xl::Continuous, xl::Thin);
}

void header(WorkbookSheet &sheet, int row, int number, const Recordset &g)
{
    WorkbookRange serial = sheet.Range(QStringLiteral("A%1").arg(row));
    serial.setValue(number);
    WorkbookFont serialFont = serial.Font();
    serialFont.setSize(8);
    serialFont.setBold(true);
    serialFont.setColorIndex(2);
    serial.Interior().setColorIndex(1);
    serial.Interior().setPattern(xl::PatternSolid);

    WorkbookRange name = sheet.Range(QStringLiteral("B%1:D%1").arg(row));
    name.Merge();
    name.setValue(QString(shown(g.value(QStringLiteral("TEN_NPL1"))) + QStringLiteral("(")
                          + shown(g.value(QStringLiteral("MA_NPL"))) + QStringLiteral(")")));
    name.Font().setBold(true);
    sheet.Range(QStringLiteral("B%1:Q%1").arg(row)).Interior().setColorIndex(15);
    for (const auto &[column, field] :
         {std::pair{"E", "NHAP"}, std::pair{"F", "TON_DAU"}, std::pair{"K", "LUONG_SP"},
          std::pair{"N", "LUONG_SD"}, std::pair{"P", "LUONG_TX"}, std::pair{"Q", "TON"}}) {
        write(sheet, row, column, cellValue(g.value(QLatin1String(field))));
        sheet.Range(QLatin1String(column) + QString::number(row)).Font().setBold(true);
    }
}

RecordsetPtr open(const QString &sql, const QVariantList &params)
{
    RecordsetPtr rs = OpenRs(sql, params);
    if (!rs) {
        // OpenRs has shown the provider's notice; the report ends here.
        throw Error(-1, QStringLiteral("ThanhLyECX_BC"),
                    QStringLiteral("Kh«ng ®äc ®\u00adîc sè liÖu b¸o c¸o"));
    }
    return rs;
}

// The sheet after `page`. The template's last sheet is the pattern of every page after it: as it
// is reached, a clean copy of it goes to the end, so a long year never runs out of sheets.
WorkbookSheet &nextPage(Workbook &book, WorkbookSheet &page, bool &spare)
{
    if (page.Index() >= book.Worksheets().Count()) {
        // Only a template with no page sheet at all gets here.
        throw Error(-1, QStringLiteral("ThanhLyECX_BC"),
                    QStringLiteral("MÉu b¸o c¸o kh«ng cã trang tiÕp theo"));
    }
    WorkbookSheet &next = book.Worksheets(page.Index() + 1);
    if (next.Index() == book.Worksheets().Count()) {
        next.Copy(nullptr, &next);
        spare = true;
    }
    return next;
}

// The cells of an import row, columns C, D and E, as they are written.
struct ImportCells
{
    QString declaration;
    QString arrival;
    QVariant quantity;
};

// The cells of an export row, columns H to N, as they are written.
struct ExportCells
{
    QString product;
    QString declaration;
    QString shipped;
    QVariant quantity;
    QVariant unit;
    QVariant norm;
    QVariant used;
};

// The dossier's import rows of its raw materials, each material's in the report's order. One
// read for the dossier: a statement per material would go through all its rows each time.
QHash<QString, std::vector<ImportCells>> importsOf(const QVariantList &dossier, TypeNames &types,
                                                   Shown &shown)
{
    const RecordsetPtr rows
        = open(QStringLiteral("SELECT MA_NPL, SOTK, MA_LH, NGAY_DK, NGAY_THN_THX, LUONG FROM ECX_NPLNHAP_TL "
                              "WHERE MA_DV = ? AND MA_HQ = ? AND LAN_TL = ? "
                              "ORDER BY MA_NPL, NGAY_DK, SOTK, ECX_NPLNHAP_TLID"),
               dossier);
    QHash<QString, std::vector<ImportCells>> imports;
    std::vector<ImportCells> *list = nullptr;
    QString last;
    for (; !rows->eof(); rows->moveNext()) {
        const QString material = text(rows->value(QStringLiteral("MA_NPL")));
        if (!list || material != last) {
            list = &imports[material];
            last = material;
        }
        list->push_back(
            {shown(declaration(rows->value(QStringLiteral("SOTK")), rows->value(QStringLiteral("MA_LH")),
                               rows->value(QStringLiteral("NGAY_DK")), types)),
             dateText(rows->value(QStringLiteral("NGAY_THN_THX"))),
             shown(rows->value(QStringLiteral("LUONG")))});
    }
    return imports;
}

// The short names of the types of the export rows of the raw materials shown, looked up before
// those rows are read: nothing else may be asked of the database while they come.
void exportTypes(const QVariantList &dossier, const QSet<QString> &materials, TypeNames &types)
{
    const RecordsetPtr rows = open(QStringLiteral("SELECT DISTINCT MA_NPL, MA_LH FROM ECX_NPLXUAT_TL "
                                                  "WHERE MA_DV = ? AND MA_HQ = ? AND LAN_TL = ?"),
                                   dossier);
    for (; !rows->eof(); rows->moveNext()) {
        if (materials.contains(text(rows->value(QStringLiteral("MA_NPL"))))) {
            typeName(types, rows->value(QStringLiteral("MA_LH")));
        }
    }
}

// About the cells the report writes: every export row of the dossier counts, a raw material
// left out of it or not. `exportRows` is their number when it is known, else -1.
qint64 cellsAbout(const QVariantList &dossier, const QSet<QString> &materials,
                  const QHash<QString, std::vector<ImportCells>> &imports, qint64 exportRows)
{
    qint64 cells = qint64(materials.size()) * kHeaderCells;
    for (auto it = imports.cbegin(); it != imports.cend(); ++it) {
        if (materials.contains(it.key())) {
            cells += qint64(it->size()) * kImportCells;
        }
    }
    if (exportRows < 0) {
        const RecordsetPtr exports
            = open(QStringLiteral("SELECT COUNT(*) FROM ECX_NPLXUAT_TL WHERE MA_DV = ? "
                                  "AND MA_HQ = ? AND LAN_TL = ?"),
                   dossier);
        exportRows = exports->eof() ? 0 : exports->value(0).toLongLong();
    }
    return cells + exportRows * kExportCells;
}

// The dossier's export rows of the raw materials shown, read plainly and put in the order the
// statement of the streamed path sorts them (day, number, product, row), each raw material's
// apart: the database's sort of a year's rows with their products joined costs more than the
// report's cells. Where that order cannot be sure to be the database's (a Null day or number, days
// whose stored texts would sort otherwise than their moments, products told apart by their
// codes' collation), read() says so and the streamed path is taken.
class ExportRows
{
public:
    struct Row
    {
        qint64 id = 0;
        double number = 0;
        quint32 day = 0;
        quint32 product = 0;
        quint32 type = 0;
        quint32 shipped = 0;
        ReportSheet::PackedValues::Value quantity;
        ReportSheet::PackedValues::Value norm;
        ReportSheet::PackedValues::Value used;
    };
    struct Product
    {
        QVariant code;
        QString shownName; // "name/code", as shown
        QVariant unit;     // as shown
        bool plain = false;
        int rank = 0;
    };

    /// Reads the rows of the materials of `index` (their place in the report's list of them).
    /// False when their order is left to the statement.
    bool read(const QVariantList &dossier, const QHash<QString, int> &index, Shown &shown);

    qint64 count() const { return m_count; }
    const std::vector<Row> &of(int material) const { return m_rows[size_t(material)]; }
    /// Gives up a material's rows once written, so the sheet grows into their room.
    void release(int material) { std::vector<Row>().swap(m_rows[size_t(material)]); }
    /// The codes of the declaration types of the rows kept.
    const std::vector<QVariant> &types() const { return m_types; }
    /// The export side of a row as it is written, the types' short names in `types`.
    ExportCells cells(const Row &row, TypeNames &types, Shown &shown) const;

private:
    void rankAndSort();
    quint32 productOf(const QVariant &code);
    void products(const QVariantList &dossier, Shown &shown);
    std::optional<quint32> dayOf(const RowReader &r, size_t f);
    quint32 shippedText(const QString &text);
    quint32 shippedOf(const RowReader &r, size_t f);

    std::vector<std::vector<Row>> m_rows;
    qint64 m_count = 0;
    bool m_sure = true;
    ReportSheet::PackedValues m_store;
    std::vector<Product> m_products;
    QHash<QString, quint32> m_productIndex;
    std::optional<quint32> m_nullProduct;
    std::vector<QVariant> m_types;
    QHash<QString, quint32> m_typeIndex;
    ReportRows::StoredDays m_days;
    std::vector<QString> m_dayTexts; // by day, as shown
    std::vector<quint32> m_dayRanks; // by day
    std::vector<QString> m_shipped;
    QHash<QByteArray, quint32> m_shippedStored;
    QHash<QString, quint32> m_shippedText;
};

quint32 ExportRows::productOf(const QVariant &code)
{
    if (code.isNull()) {
        if (!m_nullProduct) {
            m_nullProduct = quint32(m_products.size());
            m_products.push_back({code, {}, {}, false, 0});
        }
        return *m_nullProduct;
    }
    const QString text = code.toString();
    auto found = m_productIndex.constFind(text);
    if (found == m_productIndex.constEnd()) {
        found = m_productIndex.insert(text, quint32(m_products.size()));
        m_products.push_back({code, {}, {}, ReportRows::plainCode(text), 0});
    }
    return *found;
}

std::optional<quint32> ExportRows::dayOf(const RowReader &r, size_t f)
{
    const std::optional<quint32> day = m_days.of(r, f);
    if (day && *day == m_dayTexts.size()) {
        m_dayTexts.push_back(dateText(r.value(f)));
    }
    return day;
}

quint32 ExportRows::shippedText(const QString &text)
{
    auto found = m_shippedText.constFind(text);
    if (found == m_shippedText.constEnd()) {
        found = m_shippedText.insert(text, quint32(m_shipped.size()));
        m_shipped.push_back(text);
    }
    return *found;
}

quint32 ExportRows::shippedOf(const RowReader &r, size_t f)
{
    const QByteArrayView stored = r.stored(f);
    if (stored.isNull()) {
        return shippedText(dateText(r.value(f)));
    }
    const QByteArray key = stored.toByteArray();
    auto found = m_shippedStored.constFind(key);
    if (found == m_shippedStored.constEnd()) {
        found = m_shippedStored.insert(key, shippedText(dateText(r.value(f))));
    }
    return *found;
}

bool ExportRows::read(const QVariantList &dossier, const QHash<QString, int> &index, Shown &shown)
{
    enum Field : size_t {
        Material,
        ProductCode,
        Number,
        Type,
        Registered,
        Shipped,
        Quantity,
        Norm,
        Used,
        Id
    };
    m_rows.assign(size_t(index.size()), {});
    std::vector<Row> *rows = nullptr;
    Row last;
    bool stale = true;
    ReportSheet::eachRow(
        gConn(),
        QStringLiteral(
            "SELECT A.MA_NPL, A.MA_SP, A.SOTK, A.MA_LH, A.NGAY_DK, A.NGAY_THX, A.LUONG, A.DM_CHUNG, "
            "A.LUONG_NPL, A.ECX_NPLXUAT_TLID FROM ECX_NPLXUAT_TL A "
            "WHERE A.MA_DV = ? AND A.MA_HQ = ? AND A.LAN_TL = ?"),
        dossier, QStringLiteral("Reading the export rows of BC10"), [&](const RowReader &r) {
            ++m_count;
            if (!m_sure) {
                return;
            }
            if (m_count == 1 || !r.repeated(Material)) {
                const auto found = index.constFind(text(r.value(Material)));
                rows = found == index.constEnd() ? nullptr : &m_rows[size_t(*found)];
            }
            if (!rows) {
                // The next row kept may repeat this one's values, not those of the last kept.
                stale = true;
                return;
            }
            const bool first = stale;
            stale = false;
            Row row = last;
            if (first || !r.repeated(ProductCode)) {
                row.product = productOf(r.value(ProductCode));
            }
            if (first || !r.repeated(Type)) {
                const QString code = text(r.value(Type));
                auto found = m_typeIndex.constFind(code);
                if (found == m_typeIndex.constEnd()) {
                    found = m_typeIndex.insert(code, quint32(m_types.size()));
                    m_types.push_back(r.value(Type));
                }
                row.type = *found;
            }
            if (first || !r.repeated(Registered)) {
                const std::optional<quint32> day = dayOf(r, Registered);
                if (!day) {
                    m_sure = false;
                    return;
                }
                row.day = *day;
            }
            if (first || !r.repeated(Shipped)) {
                row.shipped = shippedOf(r, Shipped);
            }
            switch (r.held(Number)) {
            case RowReader::Held::Whole:
                row.number = double(r.whole(Number));
                break;
            case RowReader::Held::Real:
                row.number = r.real(Number);
                break;
            case RowReader::Held::Other: {
                const QVariant &number = r.value(Number);
                if (number.isNull() || !ValueTypes::isNumber(number.typeId())) {
                    m_sure = false;
                    return;
                }
                row.number = number.toDouble();
            }
            }
            row.id = r.held(Id) == RowReader::Held::Whole ? r.whole(Id) : r.value(Id).toLongLong();
            row.quantity = ReportSheet::packField(r, Quantity, m_store);
            row.norm = ReportSheet::packField(r, Norm, m_store);
            row.used = ReportSheet::packField(r, Used, m_store);
            rows->push_back(row);
            last = row;
        });
    if (!m_sure) {
        m_rows = {};
        return false;
    }
    products(dossier, shown);
    rankAndSort();
    if (!m_sure) {
        m_rows = {};
    }
    return m_sure;
}

void ExportRows::products(const QVariantList &dossier, Shown &shown)
{
    // The product's name and unit as the streamed statement joins them: the least of each code's.
    QHash<QString, QVariant> names;
    QHash<QString, QVariant> units;
    const QVariantList office{dossier.value(0), dossier.value(1)};
    for (const auto &[sql, into] :
         {std::pair{
              QStringLiteral("SELECT S.MA_SP, MIN(S.Ten_SP) FROM SSP S WHERE S.MA_DV = ? AND S.MA_HQ = ? "
                             "GROUP BY S.MA_SP"),
              &names},
          std::pair{
              QStringLiteral("SELECT S.MA_SP, MIN(U.TEN_DVT) FROM SSP S INNER JOIN SDVT U "
                             "ON U.MA_DVT = S.MA_DVT WHERE S.MA_DV = ? AND S.MA_HQ = ? GROUP BY S.MA_SP"),
              &units}}) {
        for (const RecordsetPtr rows = open(sql, office); !rows->eof(); rows->moveNext()) {
            if (!rows->value(0).isNull()) {
                into->insert(rows->value(0).toString(), rows->value(1));
            }
        }
    }
    for (Product &p : m_products) {
        // Null never equals a code: a product without one has no name or unit.
        const QString code = p.code.isNull() ? QString() : p.code.toString();
        const QVariant name = p.code.isNull() ? QVariant() : names.value(code);
        p.shownName = shown(QString(text(name).trimmed() + QStringLiteral("/") + text(p.code).trimmed()));
        p.unit = shown(p.code.isNull() ? QVariant() : units.value(code));
    }
}

void ExportRows::rankAndSort()
{
    std::optional<std::vector<quint32>> dayRanks = m_days.ranks();
    if (!dayRanks) {
        m_sure = false;
        return;
    }
    m_dayRanks = std::move(*dayRanks);
    std::vector<quint32> byCode(m_products.size());
    for (quint32 i = 0; i < byCode.size(); ++i) {
        byCode[i] = i;
    }
    std::sort(byCode.begin(), byCode.end(), [this](quint32 a, quint32 b) {
        return m_products[a].code.toString() < m_products[b].code.toString();
    });
    for (size_t i = 0; i < byCode.size(); ++i) {
        m_products[byCode[i]].rank = int(i);
    }
    const auto sameUpToProduct
        = [this](const Row &a, const Row &b) { return a.day == b.day && a.number == b.number; };
    for (std::vector<Row> &rows : m_rows) {
        std::sort(rows.begin(), rows.end(), [&](const Row &a, const Row &b) {
            const quint32 dayA = m_dayRanks[a.day];
            const quint32 dayB = m_dayRanks[b.day];
            if (dayA != dayB) {
                return dayA < dayB;
            }
            if (a.number != b.number) {
                return a.number < b.number;
            }
            const int productA = m_products[a.product].rank;
            const int productB = m_products[b.product].rank;
            return productA != productB ? productA < productB : a.id < b.id;
        });
        for (size_t i = 1; i < rows.size(); ++i) {
            const Row &a = rows[i - 1];
            const Row &b = rows[i];
            if (a.product != b.product && sameUpToProduct(a, b)
                && !(m_products[a.product].plain && m_products[b.product].plain)) {
                m_sure = false;
                return;
            }
        }
    }
}

ExportCells ExportRows::cells(const Row &row, TypeNames &types, Shown &shown) const
{
    const Product &product = m_products[row.product];
    const QString declaration = numberText(row.number) + QStringLiteral("/")
                                + typeName(types, m_types[row.type]).trimmed() + QStringLiteral(" ")
                                + m_dayTexts[row.day];
    return {product.shownName,
            PrintKit::shown(QVariant(declaration)),
            m_shipped[row.shipped],
            shown(m_store.unpack(row.quantity)),
            product.unit,
            shown(m_store.unpack(row.norm)),
            shown(m_store.unpack(row.used))};
}

void fill(WorkbookApplication &excel, const DossierKey &dossier, int lastHeaderRow, WorkProgress &progress)
{
    const QString &maDV = dossier.enterprise;
    const QString &maHQ = dossier.office;
    const qint32 lanTL = dossier.number;
    QElapsedTimer phase;
    phase.start();
    WorkbookSheet *sheet = &openTemplate(excel, QStringLiteral("BCTT194_10.xls"));
    Workbook &book = sheet->Parent();
    fillPlaceholders(sheet->Range(QStringLiteral("A6")), {{QStringLiteral("(MaDN)"), shown(maDV)}});
    fillPlaceholders(sheet->Range(QStringLiteral("A5")),
                     {{QStringLiteral("(TenDN)"), shown(dossier.enterpriseName)}});
    WorkbookRange address = sheet->Range(QStringLiteral("I5"));
    address.setNumberFormat(QStringLiteral("@"));
    address.setValue(shown(dossier.enterpriseAddress));

    // A raw material missing from the catalogue is left out; its unit comes with it.
    const RecordsetPtr groups = open(
        QStringLiteral("SELECT A.MA_NPL, A.NHAP, A.TON_DAU, A.LUONG_SP, A.LUONG_SD, A.LUONG_TX, A.TON, "
                       "B.TEN_NPL1, (SELECT MIN(U.TEN_DVT) FROM SDVT U WHERE U.MA_DVT = B.MA_DVT) AS TEN_DVT "
                       "FROM ECX_NPLSD_TL A INNER JOIN SNPL B ON A.MA_DV = B.MA_DV AND A.MA_HQ = B.MA_HQ "
                       "AND A.MA_NPL = B.MA_NPL WHERE A.MA_DV = ? AND A.MA_HQ = ? AND A.LAN_TL = ? "
                       "ORDER BY A.MA_NPL"),
        {maDV, maHQ, lanTL});
    const QVariantList key{maDV, maHQ, lanTL};
    QSet<QString> materials;
    // Each raw material's place among them, for its export rows.
    QHash<QString, int> places;
    // How many times each is listed: its rows are written that often.
    std::vector<int> listed;
    for (; !groups->eof(); groups->moveNext()) {
        const QString m = text(groups->value(QStringLiteral("MA_NPL")));
        materials.insert(m);
        if (!places.contains(m)) {
            places.insert(m, int(places.size()));
            listed.push_back(0);
        }
        ++listed[size_t(places.value(m))];
    }
    groups->moveFirst();
    TypeNames types;
    Shown shownValue;
    QHash<QString, std::vector<ImportCells>> imports = importsOf(key, types, shownValue);
    std::optional<ExportRows> exportRows(std::in_place);
    const bool sorted = exportRows->read(key, places, shownValue);
    if (sorted) {
        for (const QVariant &type : exportRows->types()) {
            typeName(types, type);
        }
        // All is read: the database's pages the reads left are not held beside the sheet as it
        // grows.
        gConn().releaseCache();
        ReportSheet::giveBackFreed();
    } else {
        exportTypes(key, materials, types);
    }
    // A report as large as those whose plans are packed keeps its finished rows packed as it
    // goes; below that, packing would cost time and save memory no report needs.
    const bool packing
        = cellsAbout(key, materials, imports, exportRows->count()) >= SettlementReport::packedFrom();

    t_phases.readMs = lap(phase);
    progress.stage(WorkProgress::writingReport(), groups->recordCount());
    qint64 done = 0;
    bool spare = false;
    int row = kHeadingRow;
    int number = 0;
    // The current sheet's rows from here down are still plain cells.
    int unpackedFrom = kHeadingRow + 1;
    const auto packUpTo = [&](int last) {
        if (packing) {
            sheet->edit().packRows(unpackedFrom, last);
        }
        unpackedFrom = last + 1;
    };
    const std::vector<ImportCells> none;
    DetailCells detail(*sheet);
    // The raw material at the groups' current row with its imports and `exports`.
    const auto material = [&](const std::vector<ExportCells> &exports) {
        progress.stepOrStop(++done);
        ++number;
        ++row;
        if (row > lastHeaderRow) {
            packUpTo(row);
            grid(*sheet, row);
            sheet->Range(QStringLiteral("A1")).Select();
            sheet = &nextPage(book, *sheet, spare);
            sheet->Activate();
            detail.moveTo(*sheet);
            number = 1;
            row = kHeadingRow;
            unpackedFrom = kHeadingRow + 1;
        }
        header(*sheet, row, number, *groups);
        const auto found = imports.constFind(text(groups->value(QStringLiteral("MA_NPL"))));
        const std::vector<ImportCells> &in = found == imports.constEnd() ? none : *found;
        const QVariant unit = shownValue(groups->value(QStringLiteral("TEN_DVT")));
        // The k-th import and the k-th export share a row; the longer list goes on alone.
        for (size_t k = 0; k < in.size() || k < exports.size(); ++k) {
            ++row;
            if (k < in.size()) {
                detail(row, "C", in[k].declaration);
                detail(row, "D", in[k].arrival);
                detail(row, "E", in[k].quantity);
                detail(row, "G", unit);
            }
            if (k < exports.size()) {
                const ExportCells &e = exports[k];
                detail(row, "H", e.product);
                detail(row, "I", e.declaration);
                detail(row, "J", e.shipped);
                detail(row, "K", e.quantity);
                detail(row, "L", e.unit);
                detail(row, "M", e.norm);
                detail(row, "N", e.used);
            }
        }
        if (row - unpackedFrom >= kPackedRows) {
            packUpTo(row);
        }
        groups->moveNext();
    };
    // Writes the raw materials before `next` (all that are left when none), each with the exports
    // gathered when they are its own: `next`'s exports are still coming.
    std::vector<ExportCells> gathered;
    QString gatheredFor;
    const std::vector<ExportCells> noExports;
    const auto materialsUpTo = [&](const QString *next) {
        while (!groups->eof()) {
            const QString m = text(groups->value(QStringLiteral("MA_NPL")));
            if (next && m == *next) {
                return;
            }
            if (m == gatheredFor) {
                material(gathered);
            } else {
                material(noExports);
            }
        }
    };
    if (sorted) {
        std::vector<ExportCells> cells;
        while (!groups->eof()) {
            cells.clear();
            const int place = places.value(text(groups->value(QStringLiteral("MA_NPL"))));
            for (const ExportRows::Row &r : exportRows->of(place)) {
                cells.push_back(exportRows->cells(r, types, shownValue));
            }
            material(cells);
            if (--listed[size_t(place)] == 0) {
                exportRows->release(place);
            }
        }
    }
    // Else the dossier's export rows in one read, by raw material in the groups' order; the sheet
    // is written as they come. The products' names are joined once a product, not looked up
    // again for every row.
    exportRows.reset();
    if (!sorted) {
        ReportSheet::eachRow(
            gConn(),
            QStringLiteral(
                "SELECT A.MA_NPL, A.MA_SP, A.SOTK, A.MA_LH, A.NGAY_DK, A.NGAY_THX, A.LUONG, A.DM_CHUNG, "
                "A.LUONG_NPL, P.TEN_SP, Q.TEN_DVT FROM ECX_NPLXUAT_TL A "
                "LEFT JOIN (SELECT S.MA_SP, MIN(S.Ten_SP) AS TEN_SP FROM SSP S WHERE S.MA_DV = ? "
                "AND S.MA_HQ = ? GROUP BY S.MA_SP) P ON P.MA_SP = A.MA_SP "
                "LEFT JOIN (SELECT S.MA_SP, MIN(U.TEN_DVT) AS TEN_DVT FROM SSP S INNER JOIN SDVT U "
                "ON U.MA_DVT = S.MA_DVT WHERE S.MA_DV = ? AND S.MA_HQ = ? GROUP BY S.MA_SP) Q "
                "ON Q.MA_SP = A.MA_SP "
                "WHERE A.MA_DV = ? AND A.MA_HQ = ? AND A.LAN_TL = ? "
                "ORDER BY A.MA_NPL, A.NGAY_DK, A.SOTK, A.MA_SP, A.ECX_NPLXUAT_TLID"),
            {maDV, maHQ, maDV, maHQ, maDV, maHQ, lanTL}, QStringLiteral("Reading the export rows of BC10"),
            [&](const RowReader &r) {
                const QString m = text(r.value(0));
                if (!materials.contains(m)) {
                    return;
                }
                if (m != gatheredFor) {
                    materialsUpTo(&m);
                    gathered.clear();
                    gatheredFor = m;
                }
                gathered.push_back({shownValue(QString(text(r.value(9)).trimmed() + QStringLiteral("/")
                                                       + text(r.value(1)).trimmed())),
                                    shownValue(declaration(r.value(2), r.value(3), r.value(4), types)),
                                    dateText(r.value(5)), shownValue(r.value(6)), shownValue(r.value(10)),
                                    shownValue(r.value(7)), shownValue(r.value(8))});
            });
        materialsUpTo(nullptr);
    }
    // Not held beside the workbook while it is saved, nor the database's pages the reads left.
    imports = {};
    gConn().releaseCache();
    ReportSheet::giveBackFreed();
    row = std::max(row, kLeastLastRow);
    packUpTo(row);
    grid(*sheet, row);
    writeSignatureFooter(*sheet, row, maHQ, QStringLiteral("M%1:O%1"));
    if (spare) {
        // The clean copy waiting at the end was not needed.
        book.Worksheets(book.Worksheets().Count()).Delete();
    }
    progress.finish();
    t_phases.sheetMs = lap(phase);
    finish(excel, *sheet, false);
    t_phases.finishMs = lap(phase);
}

} // namespace

void InBCTT194_10_ECX(const DossierKey &dossier, int lastHeaderRow)
{
    t_phases = {};
    WorkProgress progress(WorkProgress::readingReport(), QStringLiteral("dlgWritingReport"));
    bool stopped = false;
    const bool written = RunWorkbookOutput(kLocation, [&](WorkbookApplication &excel) {
        // Down before a failure or the stop is told.
        const auto down = qScopeGuard([&progress] { progress.finish(); });
        // A stopped report goes away unseen with the application: no file is written.
        stopped = !WorkProgress::unlessStopped([&] { fill(excel, dossier, lastHeaderRow, progress); });
    });
    if (written && stopped) {
        WorkProgress::tellStopped(WorkProgress::reportStopped());
    }
}

Phases takePhases()
{
    return std::exchange(t_phases, Phases{});
}

} // namespace ThanhLyECX_BC
