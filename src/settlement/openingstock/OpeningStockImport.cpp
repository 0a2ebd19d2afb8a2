#include "OpeningStockImport.h"

#include "OpeningStockLayout.h"
#include "OpeningStockStages.h"
#include "common/ConnectionPro.h"
#include "common/ErrorReport.h"
#include "common/Function.h"
#include "common/GetDetailByKeyPro.h"
#include "common/Global.h"
#include "common/ImportProgress.h"
#include "common/TablePro.h"
#include "common/TableWait.h"
#include "common/core/ErrorText.h"
#include "common/core/GlobalState.h"
#include "common/core/constants.h"
#include "database/procedures/DeclarationProcedures.h"
#include "declarations/finder/DeclarationWorkbook.h"
#include "declarations/finder/DeclarationWorkbookImport.h"
#include "exchange/ToKhaiPro.h"
#include "platform/core/Error.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/data/RowWriter.h"
#include "platform/data/ValueMisfit.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/workbooks/WorkbookAddress.h"
#include "platform/workbooks/WorkbookRowReader.h"
#include "platform/workbooks/WorkbookText.h"

#include <QDate>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QSqlQuery>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace OpeningStockImport {

namespace {

using namespace OpeningStockLayout;

const QString kSource = QStringLiteral("OpeningStockImport");
constexpr long kTypeMismatch = 13;

namespace Text {
const QString failedHead = QStringLiteral("Import tê khai kh«ng thµnh c«ng.");
const QString failed
    = failedHead
      + QStringLiteral("\r\nH·y tham kh¶o file EXCEL mÉu cña ch\u00ad¬ng tr×nh tr\u00adíc khi "
                       "thùc hiÖn");
const QString cell = QStringLiteral("¤ %1 cña trang \"%2\": %3.");
const QString cellEmpty = QStringLiteral("¤ %1 cña trang \"%2\" ch\u00ada nhËp (%3).");
const QString allStored
    = QStringLiteral("C¸c tê khai trong file ®· cã trong c¬ së d÷ liÖu, cã thÓ mét m¸y kh¸c "
                     "võa nhËp file nµy. H·y t¶i l¹i danh s¸ch ®Ó xem.");
const QString storedMeanwhile
    = QStringLiteral("Tê khai trong file võa ®\u00adîc mét m¸y kh¸c nhËp vµo c¬ së d÷ liÖu, kh«ng cã g× "
                     "®\u00adîc ghi. H·y t¶i l¹i danh s¸ch ®Ó xem.");
const QString heldElsewhere
    = QStringLiteral("Mét m¸y kh¸c ®ang ghi d÷ liÖu tê khai, kh«ng cã g× ®\u00adîc ghi. "
                     "H·y nhËp l¹i file sau Ýt phót.");
const QString notWritten = QStringLiteral("Kh«ng ghi ®\u00adîc d÷ liÖu vµo c¬ së d÷ liÖu, kh«ng cã g× "
                                          "®\u00adîc ghi. Chi tiÕt lçi ë th«ng b¸o lçi.");
const QString twoSheets = QStringLiteral("File Excel ph¶i cã hai trang: trang hµng vµ trang tê khai.");
const QString missingHead = QStringLiteral("Import d÷ liÖu kh«ng thµnh c«ng do lçi sau:\r\nNPL cã m·:[");
const QString missingTail
    = QStringLiteral("] ch\u00ada cã, h·y ®¨ng ký NPL nµy tr\u00adíc khi thùc hiÖn import tê khai");
const QString imported = QStringLiteral("Import tê khai thµnh c«ng");
const QString progress = QStringLiteral("§ang nhËp d÷ liÖu tõ file Excel: dßng %1 / %2");
const QString saving = QStringLiteral("§ang ghi tê khai vµo c¬ së d÷ liÖu");
const QString title = QStringLiteral("Chän file Excel");
} // namespace Text

// Goods-sheet columns A to N and header-sheet columns up to AZ.
constexpr int kGoodsColumns = 14;
constexpr int kHeaderColumns = 52;
constexpr int kAG = 33;
constexpr int kAZ = 52;

enum Goods { B = 2, C, D, E, F, G, H, I, J, K, L, M, N };

// What the import needs of one goods row, kept until its line is made and then let go: a
// workbook of many thousand rows held every cell's text and value twice over.
struct GoodsCells
{
    int row = 0;
    // As entered: B, C, D, E and the layout's HS, origin, price and rate columns.
    std::array<QString, 9> enteredText;
    QVariant valueB, valueC, valueF;
    // G, H, I and J as numbers; of the first that is no number, its column and text as entered.
    std::array<double, 4> number{};
    int misfitColumn = 0;
    QString misfitText;
    bool emptyI = false;

    static int slot(int column)
    {
        // B C D E - - H - - K L M N
        constexpr std::array<int, kGoodsColumns + 1> places{-1, -1, 0,  1, 2, 3, -1, -1,
                                                            4,  -1, -1, 5, 6, 7, 8};
        return column >= 0 && column <= kGoodsColumns ? places[size_t(column)] : -1;
    }
    const QString &entered(int column) const
    {
        static const QString none;
        const int at = slot(column);
        return at < 0 ? none : enteredText[size_t(at)];
    }
};

struct Sheets
{
    std::vector<std::unique_ptr<GoodsCells>> goods; // from row 5 to the last before an empty B
    std::array<QString, kHeaderColumns + 1> enteredRow5;
    std::array<QVariant, kHeaderColumns + 1> valueRow5;
    QHash<int, QVariant> ag, az;   // by row
    QString goodsName, headerName; // TCVN3, for naming cells
};

// How the database refused the import: a declaration another workstation stored meanwhile (the
// unique index of declaration keys), a lock it holds, or anything else.
enum class Refusal { Duplicate, Locked, Other };

Refusal refusalOf(const Error &error)
{
    for (const ProviderError &p : error.providerErrors()) {
        const QString state = p.sqlState.isEmpty() ? p.nativeError : p.sqlState;
        if (state == QLatin1String("23505")
            || p.description.contains(QLatin1String("UNIQUE constraint failed"))) {
            return Refusal::Duplicate;
        }
        if (state == QLatin1String("55P03") || state == QLatin1String("40001")
            || state == QLatin1String("40P01")
            || p.description.contains(QLatin1String("database is locked"))) {
            return Refusal::Locked;
        }
    }
    return Refusal::Other;
}

// A cell the import cannot take, named as the column-mapped imports name cells: the run stops
// and the clerk is told which cell and why.
class CellRefusal : public Error
{
public:
    explicit CellRefusal(const QString &text)
        : Error(kTypeMismatch, kSource, text)
    {}
};

QString cellName(int row, int column)
{
    return WorkbookAddress::cellName(row, column);
}

[[noreturn]] void refuseCell(const QString &sheet, int row, int column, const QString &why)
{
    throw CellRefusal(Text::cell.arg(cellName(row, column), sheet, why));
}

[[noreturn]] void emptyCell(const QString &sheet, int row, int column, const QString &field)
{
    throw CellRefusal(Text::cellEmpty.arg(cellName(row, column), sheet, field));
}

[[noreturn]] void notANumber(const QString &sheet, int row, int column, const QString &text)
{
    refuseCell(sheet, row, column,
               ValueMisfit(ValueMisfit::Reason::NotANumber, QString(), WorkbookText::toStored(text), text)
                   .reasonText());
}

// Why a column refused a cell's value, in the words of the recordsets' own refusals.
QString reasonFor(const Recordset &rs, const QString &field, const QVariant &value)
{
    const int index = rs.fieldIndex(field);
    const QString text = WorkbookText::toStored(
        value.typeId() == QMetaType::Double ? DeclarationWorkbook::numberText(value) : value.toString());
    using Reason = ValueMisfit::Reason;
    switch (rs.fieldType(index).id()) {
    case QMetaType::QString: {
        ValueMisfit misfit(Reason::TooLong, field, text, text);
        misfit.length = int(text.size());
        misfit.width = rs.fieldSize(index);
        return misfit.reasonText();
    }
    case QMetaType::QDateTime:
        return ValueMisfit(Reason::NotADate, field, text, text).reasonText();
    default: {
        bool ok = false;
        const double number = checkNumber(text.trimmed(), &ok);
        if (!ok || !std::isfinite(number)) {
            return ValueMisfit(Reason::NotANumber, field, text, text).reasonText();
        }
        if (number != std::trunc(number)) {
            return ValueMisfit(Reason::NotWhole, field, text, text).reasonText();
        }
        ValueMisfit misfit(Reason::OutOfRange, field, text, text);
        misfit.low = std::numeric_limits<qint32>::min();
        misfit.high = std::numeric_limits<qint32>::max();
        return misfit.reasonText();
    }
    }
}

// A cell's value for a column of `rs`: the column's refusal names the cell.
QVariant cellValue(const Recordset &rs, const QString &field, const QVariant &value, const QString &sheet,
                   int row, int column)
{
    try {
        return DeclarationWorkbookImport::columnValue(rs, field, value);
    } catch (const Error &error) {
        if (error.number() != kTypeMismatch) {
            throw;
        }
        refuseCell(sheet, row, column, reasonFor(rs, field, value));
    }
}

// The layouts name their columns by upper-case letters; read without making a text each time.
constexpr int columnOf(const char *letters)
{
    int column = 0;
    for (; *letters; ++letters) {
        column = column * 26 + (*letters - 'A' + 1);
    }
    return column;
}

// A value where text is wanted: numbers in the workbook's plain form, dates kept for the column.
QVariant valueText(const QVariant &value)
{
    if (!value.isValid() || value.isNull()) {
        return QVariant(QMetaType::fromType<QString>());
    }
    if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime) {
        return value;
    }
    const QString text
        = value.typeId() == QMetaType::Double ? DeclarationWorkbook::numberText(value) : value.toString();
    return StrToNull(text);
}

Sheets readSheets(const QString &path, const Table &layout)
{
    // The entered texts a layout reads; the other columns are only read as numbers or values.
    QList<int> enteredColumns{B, C, D, E, columnOf(layout.hsColumn), columnOf(layout.originColumn)};
    if (layout.ratesFromSheet) {
        enteredColumns << H << K << L;
    }
    WorkbookRowReader reader(path);
    if (reader.sheetCount() < 2) {
        throw CellRefusal(Text::twoSheets);
    }
    Sheets s;
    s.goodsName = WorkbookText::toStored(reader.sheetName(1));
    s.headerName = WorkbookText::toStored(reader.sheetName(2));
    int expected = kFirstRow;
    reader.readRows(1, [&](const WorkbookRowReader::Row &row) {
        if (row.number() < kFirstRow) {
            return true;
        }
        // A row without cells, or with an empty B, ends the data.
        if (row.number() != expected || row.formulaR1C1(B).isEmpty()) {
            return false;
        }
        auto cells = std::make_unique<GoodsCells>();
        cells->row = row.number();
        for (int c : std::as_const(enteredColumns)) {
            if (const int at = GoodsCells::slot(c); at >= 0) {
                cells->enteredText[size_t(at)] = row.formulaR1C1(c);
            }
        }
        cells->valueB = row.value(B);
        cells->valueC = row.value(C);
        cells->valueF = row.value(F);
        const int numbers[] = {G, H, I, J};
        for (size_t k = 0; k < 4; ++k) {
            const QVariant value = row.value(numbers[k]);
            bool ok = false;
            const double number = checkNumber(value, &ok);
            cells->number[k] = number;
            if ((!ok || !std::isfinite(number)) && cells->misfitColumn == 0) {
                cells->misfitColumn = numbers[k];
                cells->misfitText = row.formulaR1C1(numbers[k]);
            }
            if (numbers[k] == I) {
                cells->emptyI = valueText(value).isNull();
            }
        }
        s.goods.push_back(std::move(cells));
        ++expected;
        return true;
    });
    if (s.goods.empty()) {
        return s;
    }
    reader.readRows(2, [&](const WorkbookRowReader::Row &row) {
        if (row.number() == kFirstRow) {
            for (int c = 1; c <= kHeaderColumns; ++c) {
                s.enteredRow5[size_t(c)] = row.formulaR1C1(c);
                s.valueRow5[size_t(c)] = row.value(c);
            }
        }
        if (row.number() >= kFirstRow) {
            s.ag.insert(row.number(), row.value(kAG));
            s.az.insert(row.number(), row.value(kAZ));
        }
        return true;
    });
    return s;
}

LineCells lineCellsOf(const GoodsCells &cells, const QString &sheet)
{
    // G, H, I and J are read in that order: the first that is no number is refused.
    if (cells.misfitColumn != 0) {
        notANumber(sheet, cells.row, cells.misfitColumn, cells.misfitText);
    }
    LineCells c;
    c.g = cells.number[0];
    c.h = cells.number[1];
    c.i = cells.number[2];
    c.j = cells.number[3];
    c.enteredH = cells.entered(H);
    c.enteredK = cells.entered(K);
    c.enteredL = cells.entered(L);
    return c;
}

struct Line
{
    int row = 0;
    qint32 position = 0;
    QString code; // TCVN3
    QVariant name, hsCode, origin, unit;
    QString enteredNumber;
    LineValues values;
};

struct Declaration
{
    int openingRow = 0;
    qint32 number = 0;
    QDate date;
    qint32 lineCount = 0;
    LineCells opening;
    bool rateEmpty = false; // an empty I on the opening row
    QVariant kindCell;      // XUAT_NPL_SP as read, Null when blank
    QVariant receiptDate;
    QList<Line> lines;
    qint32 key = 0;
};

class Importer
{
public:
    Importer(Layout layout, const QString &path)
        : m_table(table(layout))
        , m_path(path)
    {}

    Result run();

private:
    std::optional<QString> prepare(Sheets &sheets, Recordset &header);
    void writeHeader(Recordset &header, const Declaration &d, const Sheets &sheets);
    void writeLines(const Recordset &shape, QList<Declaration> &declarations);
    void tell(const QString &text);
    void fail(const Error &error);
    const QString &stored(const QString &text);
    void findStored(const QList<SheetRow> &rows);

    const Table &m_table;
    QString m_path;
    QString m_type;                    // MA_LH of every declaration
    QString m_direction;               // _XorN as entered
    QString m_goodsName, m_headerName; // the sheets' names, TCVN3
    bool m_allStored = false;          // every declaration of the workbook is stored already
    QList<Declaration> m_declarations;
    QHash<QPair<qint32, int>, bool> m_stored;
    QHash<QPair<QString, QString>, bool> m_codes;
    QHash<QString, QVariant> m_units;
    QHash<QString, QString> m_storedTexts; // TCVN3 of the codes, names and units seen so far
    std::optional<ImportProgress> m_progress;
    struct HeaderField
    {
        QString name;
        int index = -1;
    };
    // A header has some forty fields and a year thousands of headers: each field's name and
    // index are found once a batch's recordset, by the literal naming the field.
    QHash<const char *, HeaderField> m_fields;
};

std::optional<QString> Importer::prepare(Sheets &sheets, Recordset &header)
{
    const GlobalState &g = Global::state();
    std::vector<std::unique_ptr<GoodsCells>> &goods = sheets.goods;
    m_type = sheets.enteredRow5[size_t(columnOf("D"))];
    m_direction = sheets.enteredRow5[size_t(columnOf("AX"))];
    if (m_type.isEmpty()) {
        emptyCell(sheets.headerName, kFirstRow, columnOf("D"), QStringLiteral("MA_LH"));
    }
    if (m_direction.isEmpty() && !m_table.blankKindFails) {
        emptyCell(sheets.headerName, kFirstRow, columnOf("AX"), QStringLiteral("_XorN"));
    }
    const bool import = m_direction.trimmed() == QLatin1String("N");

    QList<SheetRow> rows;
    rows.reserve(goods.size());
    for (const auto &held : goods) {
        const GoodsCells &cells = *held;
        SheetRow row;
        row.row = cells.row;
        row.enteredNumber = cells.entered(B);
        const QVariant number = cellValue(header, QStringLiteral("SOTK"), valueText(cells.valueB),
                                          sheets.goodsName, cells.row, B);
        const QVariant date = cellValue(header, QStringLiteral("NGAY_DK"), valueText(cells.valueC),
                                        sheets.goodsName, cells.row, C);
        if (number.isNull()) {
            emptyCell(sheets.goodsName, cells.row, B, QStringLiteral("SOTK"));
        }
        if (date.isNull()) {
            emptyCell(sheets.goodsName, cells.row, C, QStringLiteral("NGAY_DK"));
        }
        if (!date.toDate().isValid()) {
            refuseCell(
                sheets.goodsName, cells.row, C,
                ValueMisfit(ValueMisfit::Reason::NotADate, QString(), cells.entered(C), cells.entered(C))
                    .reasonText());
        }
        row.number = qint32(number.toLongLong());
        row.year = date.toDate().year();
        rows << row;
    }
    findStored(rows);
    const QList<PlannedDeclaration> planned = plan(m_table, rows, [&](qint32 number, int year) {
        const QPair<qint32, int> key{number, year};
        auto it = m_stored.find(key);
        if (it == m_stored.end()) {
            it = m_stored.insert(key, IsExistToKhai(number, year, m_type, g.MaHQ));
        }
        return *it;
    });
    m_allStored = planned.isEmpty() && !m_stored.isEmpty()
                  && std::all_of(m_stored.cbegin(), m_stored.cend(), [](bool stored) { return stored; });
    rows = QList<SheetRow>(); // planned: its room goes to the lines

    // Each row belongs to one declaration at most: it is let go once its declaration is made.
    const auto rowAt = [&goods](int index) -> const GoodsCells & {
        if (!goods[size_t(index)]) {
            throw Error(ErrorNumber::DatabaseFailure, kSource, QStringLiteral("goods row read twice"));
        }
        return *goods[size_t(index)];
    };
    // Sized once: grown a line at a time, the lists of a year's lines kept spare room.
    m_declarations.reserve(planned.size());
    for (const PlannedDeclaration &p : planned) {
        const GoodsCells &first = rowAt(p.opening);
        m_progress->step(p.opening + 1);
        Declaration d;
        d.lines.reserve(p.lines.size());
        d.openingRow = first.row;
        d.number = p.number;
        d.date = DeclarationWorkbookImport::columnValue(header, QStringLiteral("NGAY_DK"),
                                                        valueText(first.valueC))
                     .toDate();
        d.lineCount = p.lineCount;
        d.opening = lineCellsOf(first, sheets.goodsName);
        d.rateEmpty = first.emptyI;
        const QVariant kind = valueText(sheets.az.value(first.row));
        d.kindCell = kind.toString().trimmed().isEmpty() ? QVariant() : kind;
        d.receiptDate = valueText(sheets.ag.value(first.row));
        QString codeKind;
        if (import) {
            codeKind = QStringLiteral("N");
        } else if (m_table.blankKindFails && !p.lines.isEmpty()
                   && (m_direction.isEmpty() || d.kindCell.isNull())) {
            // Without a direction, or an export without its kind of goods, no catalogue applies.
            if (m_direction.isEmpty()) {
                emptyCell(sheets.headerName, kFirstRow, columnOf("AX"), QStringLiteral("_XorN"));
            }
            emptyCell(sheets.headerName, first.row, kAZ, QStringLiteral("XUAT_NPL_SP"));
        } else if (!d.kindCell.isNull()) {
            codeKind = d.kindCell.toString();
        }
        for (int k = 0; k < p.lines.size(); ++k) {
            const GoodsCells &cells = rowAt(p.lines[k]);
            Line line;
            line.row = cells.row;
            line.position = p.positions[k];
            line.code = stored(cells.entered(D));
            const QPair<QString, QString> codeKey{line.code, codeKind};
            auto known = m_codes.find(codeKey);
            if (known == m_codes.end()) {
                known = m_codes.insert(codeKey, IsExistMaNPLSP(line.code, codeKind));
            }
            if (!*known) {
                return line.code;
            }
            line.enteredNumber = cells.entered(B);
            line.name = StrToNull(stored(cells.entered(E)));
            line.hsCode = StrToNull(cells.entered(columnOf(m_table.hsColumn)));
            line.origin = StrToNull(cells.entered(columnOf(m_table.originColumn)));
            // Unit names are looked up as the catalogue keeps them, whichever text the file held.
            const QString unitName = stored(valueText(cells.valueF).toString());
            auto unit = m_units.find(unitName);
            if (unit == m_units.end()) {
                unit = m_units.insert(unitName, unitName.isEmpty() ? QVariant(QMetaType::fromType<QString>())
                                                                   : StrToNull(GetMaDVTByTen(unitName)));
            }
            line.unit = *unit;
            try {
                line.values = lineValues(m_table, lineCellsOf(cells, sheets.goodsName));
            } catch (const CellRefusal &) {
                throw;
            } catch (const Error &error) {
                // The layout's own check of the entered price (a formula, a text).
                if (error.number() != kTypeMismatch) {
                    throw;
                }
                notANumber(sheets.goodsName, cells.row, H, cells.entered(H));
            }
            d.lines << line;
        }
        m_declarations << std::move(d);
        for (int index : p.lines) {
            goods[size_t(index)].reset();
        }
        goods[size_t(p.opening)].reset();
    }
    return std::nullopt;
}

// Which numbers and years of the rows are stored already, a few hundred numbers a statement as
// IsExistToKhai() asks for one: a year's workbook has tens of thousands. A group that cannot be
// read is left to IsExistToKhai(), which reports the failure.
void Importer::findStored(const QList<SheetRow> &rows)
{
    constexpr qsizetype kGroup = 500;
    const GlobalState &g = Global::state();
    QMap<int, QList<qint32>> numbersByYear;
    QSet<QPair<qint32, int>> seen;
    for (const SheetRow &row : rows) {
        if (!seen.contains({row.number, row.year})) {
            seen.insert({row.number, row.year});
            numbersByYear[row.year] << row.number;
        }
    }
    Connection &connection = gConn();
    for (auto it = numbersByYear.cbegin(); it != numbersByYear.cend(); ++it) {
        for (qsizetype start = 0; start < it->size(); start += kGroup) {
            const QList<qint32> numbers = it->mid(start, kGroup);
            QString sql = QStringLiteral("SELECT SOTK FROM DTOKHAIMD WHERE NAMDK = ? AND TRIM(MA_LH) = ? AND "
                                         "TRIM(MA_HQ) = ? AND SOTK IN (?");
            QVariantList params{it.key(), m_type.trimmed(), g.MaHQ.trimmed(), numbers.first()};
            for (qsizetype k = 1; k < numbers.size(); ++k) {
                sql += QStringLiteral(", ?");
                params << numbers[k];
            }
            std::optional<QSqlQuery> found = connection.select(sql + QStringLiteral(")"), params);
            if (!found) {
                continue;
            }
            for (const qint32 number : numbers) {
                m_stored.insert({number, it.key()}, false);
            }
            while (found->next()) {
                m_stored.insert({qint32(found->value(0).toLongLong()), it.key()}, true);
            }
        }
    }
}

// Codes, names and units repeat down a sheet: each distinct text is converted once.
const QString &Importer::stored(const QString &text)
{
    auto it = m_storedTexts.find(text);
    if (it == m_storedTexts.end()) {
        it = m_storedTexts.insert(text, WorkbookText::toStored(text));
    }
    return *it;
}

void Importer::writeHeader(Recordset &header, const Declaration &d, const Sheets &sheets)
{
    const GlobalState &g = Global::state();
    // A value from a cell names the cell when its column refuses it; the program's own values
    // (no cell) fail as they are.
    struct Place
    {
        const QString *sheet = nullptr;
        int row = 0;
        int column = 0;
    };
    const auto fieldOf = [this, &header](const char *field) -> const HeaderField & {
        auto it = m_fields.find(field);
        if (it == m_fields.end()) {
            const QString name = QLatin1String(field);
            it = m_fields.insert(field, HeaderField{name, header.fieldIndex(name)});
        }
        return *it;
    };
    const auto store = [&header](const HeaderField &field, const QVariant &value) {
        if (field.index < 0) {
            header.setValue(field.name, value); // refused naming the field
        } else {
            header.setValue(field.index, value);
        }
    };
    const auto set = [&](const char *field, const QVariant &value, const Place &place = {}) {
        const HeaderField &f = fieldOf(field);
        const QString &name = f.name;
        if (!place.sheet) {
            store(f, DeclarationWorkbookImport::columnValue(header, name, value));
            return;
        }
        try {
            store(f, cellValue(header, name, value, *place.sheet, place.row, place.column));
        } catch (const ValueMisfit &misfit) {
            refuseCell(*place.sheet, place.row, place.column, misfit.reasonText());
        }
    };
    const auto headerCell = [&sheets](int row, int column) { return Place{&sheets.headerName, row, column}; };
    header.addNew();
    set("SOTK", d.number, {&sheets.goodsName, d.openingRow, B});
    set("NGAY_DK", d.date);
    set("NGAY_THN_THX", d.date);
    set("NAMDK", d.date.year());
    set("_XorN", StrToNull(m_direction), headerCell(kFirstRow, columnOf("AX")));
    if (!d.kindCell.isNull()) {
        set("XUAT_NPL_SP", d.kindCell, headerCell(d.openingRow, kAZ));
    }
    for (const HeaderCell &cell : headerCells()) {
        const size_t column = size_t(columnOf(cell.column));
        QVariant value = cell.read == Read::Entered ? QVariant(sheets.enteredRow5[column])
                                                    : valueText(sheets.valueRow5[column]);
        if (cell.toTcvn3 && value.typeId() == QMetaType::QString) {
            value = WorkbookText::toStored(value.toString());
        }
        if (value.typeId() == QMetaType::QString && value.toString().isEmpty()) {
            value = cell.emptyText ? QVariant(QStringLiteral("")) : QVariant(QMetaType::fromType<QString>());
        }
        set(cell.field, value, headerCell(kFirstRow, int(column)));
    }
    const QVariant country = StrToNull(sheets.enteredRow5[size_t(columnOf("L"))]);
    const bool import = m_direction.trimmed() == QLatin1String("N");
    const Place countryCell = headerCell(kFirstRow, columnOf("L"));
    set("NUOC_XK", import ? country : QVariant(QStringLiteral("VN")), import ? countryCell : Place{});
    set("NUOC_NK", import ? QVariant(QStringLiteral("VN")) : country, import ? Place{} : countryCell);
    const QVariant rate = m_table.emptyRateIsNull && d.rateEmpty ? QVariant() : QVariant(d.opening.i);
    set("TYGIA_VND", rate, {&sheets.goodsName, d.openingRow, I});
    set("TYGia_USD", rate, {&sheets.goodsName, d.openingRow, I});
    set("Ma_HQ", g.MaHQ);
    set("_NgayTN", d.receiptDate, headerCell(d.openingRow, kAG));
    const HeaderField &receipt = fieldOf("_NgayTN");
    const QVariant received = receipt.index < 0 ? header.value(receipt.name) : header.value(receipt.index);
    if (!received.isNull()) {
        set("_NamTN", received.toDate().year());
    }
    // A declaration whose rows all failed to match keeps the totals of its opening row.
    const Totals totals = d.lines.isEmpty() ? provisionalTotals(d.opening) : [&d] {
        QList<LineValues> values;
        for (const Line &line : d.lines) {
            values << line.values;
        }
        return lineTotals(values);
    }();
    set("TongTGKB", totals.tgkb);
    set("TongTGTT", totals.tgtt);
    set("TongTienThue", totals.tax);
    set("TongTienThueKH", totals.tax);
    set("NgayDen", d.date);
    set("TTTK", QStringLiteral("K"));
    set("Ma_DV", g.Key_MADNCurr.trimmed());
    set("SoHang", d.lineCount);
    set("SoHSTK", QStringLiteral("Import"));
}

void Importer::writeLines(const Recordset &shape, QList<Declaration> &declarations)
{
    static const QStringList fields{
        QStringLiteral("_DToKhaiMDID"), QStringLiteral("SOTK"),      QStringLiteral("NAMDK"),
        QStringLiteral("MA_LH"),        QStringLiteral("MA_HQ"),     QStringLiteral("TEN_HANG"),
        QStringLiteral("MA_NPL_SP"),    QStringLiteral("MA_HANGKB"), QStringLiteral("NUOC_XX"),
        QStringLiteral("MA_DVT"),       QStringLiteral("LUONG"),     QStringLiteral("DGIA_KB"),
        QStringLiteral("TRIGIA_KB"),    QStringLiteral("TRIGIA_TT"), QStringLiteral("TS_XNK"),
        QStringLiteral("TS_TTDB"),      QStringLiteral("TS_VAT"),    QStringLiteral("TYLE_THUKHAC"),
        QStringLiteral("TGKB_VND"),     QStringLiteral("MA_PHU"),    QStringLiteral("MA_DG"),
        QStringLiteral("STTHANG"),      QStringLiteral("DGia_TT"),   QStringLiteral("THUE_XNK"),
        QStringLiteral("THUE_TTDB"),    QStringLiteral("THUE_VAT"),  QStringLiteral("TriGia_ThuKhac"),
    };
    Connection &connection = gConn();
    const QString operation = QStringLiteral("Saving the changes to table DHANGMDDK");
    RowWriter writer(connection, QStringLiteral("DHANGMDDK"), fields);
    const QString &goods = m_goodsName;
    const auto text = [&shape, &goods](const char *field, const QVariant &value, int row, int column) {
        return cellValue(shape, QLatin1String(field), value, goods, row, column);
    };
    const QString &office = Global::state().MaHQ;
    for (Declaration &d : declarations) {
        for (const Line &line : std::as_const(d.lines)) {
            const LineValues &v = line.values;
            // The number and type are checked as their cells give them and stored with the office
            // as registration gives them to the lines.
            text("SOTK", StrToNull(line.enteredNumber), line.row, B);
            cellValue(shape, QStringLiteral("MA_LH"), m_type, m_headerName, kFirstRow, columnOf("D"));
            const QVariantList row{
                d.key,
                d.number,
                d.date.year(),
                m_type,
                office,
                text("TEN_HANG", line.name, line.row, E),
                text("MA_NPL_SP", line.code, line.row, D),
                text("MA_HANGKB", line.hsCode, line.row, columnOf(m_table.hsColumn)),
                text("NUOC_XX", line.origin, line.row, columnOf(m_table.originColumn)),
                DeclarationWorkbookImport::columnValue(shape, QStringLiteral("MA_DVT"), line.unit),
                v.luong,
                v.dgiaKb,
                v.trigiaKb,
                v.trigiaTt,
                v.tsXnk,
                v.tsTtdb,
                v.tsVat,
                0.0,
                v.tgkbVnd,
                subCode(d.key, line.position),
                QStringLiteral(""),
                line.position,
                v.dgiaTt,
                v.thueXnk,
                v.thueTtdb,
                v.thueVat,
                0.0,
            };
            if (!writer.addRow(row)) {
                throw connection.lastError(operation);
            }
        }
        // The writer holds what it needs: registering and inspecting a year's declarations
        // need only their keys, not every line again.
        d.lines = QList<Line>();
    }
    if (!writer.finish()) {
        throw connection.lastError(operation);
    }
}

void Importer::tell(const QString &text)
{
    m_progress.reset();
    SetMouseDefault();
    Dialogs::messageBox(text, MsgStyle::Information, CommonText::notice);
}

void Importer::fail(const Error &error)
{
    // A cell the import cannot take: the import's refusal, then which cell and why.
    if (dynamic_cast<const CellRefusal *>(&error)) {
        tell(Text::failed + QStringLiteral("\r\n") + error.description());
        if (m_table.failureDescribed) {
            ReportError(error);
        }
        return;
    }
    // What the database refused is no matter of the workbook's layout: the clerk is told what
    // happened, the database's own text goes to the report.
    if (error.number() == ErrorNumber::DatabaseFailure || !error.providerErrors().isEmpty()) {
        QString told;
        switch (refusalOf(error)) {
        case Refusal::Duplicate:
            told = Text::storedMeanwhile;
            break;
        case Refusal::Locked:
            told = Text::heldElsewhere;
            break;
        case Refusal::Other:
            told = ProviderRefusalText(error.providerErrors());
            break;
        }
        tell(Text::failedHead + QStringLiteral("\r\n") + (told.isEmpty() ? Text::notWritten : told));
        ReportError(error);
        return;
    }
    if (!m_table.failureDescribed) {
        tell(Text::failed);
        // The sample workbook does not explain a database that refused: that goes to the report.
        if (error.number() == ErrorNumber::DatabaseFailure || !error.providerErrors().isEmpty()) {
            ReportError(error);
        }
        return;
    }
    tell(Text::failed + QStringLiteral("\r\n") + WorkbookText::toStored(error.description()));
    ReportError(error);
}

Result Importer::run()
{
    Result result;
    Connection &connection = gConn();
    std::optional<Transaction> transaction;
    try {
        Sheets sheets = readSheets(m_path, m_table);
        m_goodsName = sheets.goodsName;
        m_headerName = sheets.headerName;
        m_progress.emplace(qint32(sheets.goods.size()), Text::progress);
        if (!TableWait::waitForTables(connection, {QStringLiteral("DTOKHAIMD"), QStringLiteral("DHANGMDDK"),
                                                   QStringLiteral("DHANGMDKH")})) {
            m_progress.reset();
            SetMouseDefault();
            return result; // stopped: nothing was written
        }
        transaction.emplace(connection);
        if (!transaction->isActive()) {
            throw connection.lastError(QStringLiteral("Beginning the import"));
        }
        const RecordsetPtr header = OpenRs(QStringLiteral("SELECT * FROM DTOKHAIMD WHERE 0=1"));
        const RecordsetPtr lines = OpenRs(QStringLiteral("SELECT * FROM DHANGMDDK WHERE 0=1"));
        if (!header || !lines) {
            throw Error(ErrorNumber::DatabaseFailure, kSource, QStringLiteral("DTOKHAIMD, DHANGMDDK"));
        }
        if (!sheets.goods.empty()) {
            if (const std::optional<QString> missing = prepare(sheets, *header)) {
                transaction.reset();
                const QString refusal = Text::missingHead + *missing + Text::missingTail;
                tell(m_table.refusalWithFailureLines ? Text::failed + QStringLiteral("\r\n") + refusal
                                                     : refusal);
                result.outcome = Result::Outcome::Refused;
                return result;
            }
        }
        // What the rows were read into has been made into declarations.
        sheets.goods = decltype(sheets.goods)();
        sheets.ag = QHash<int, QVariant>();
        sheets.az = QHash<int, QVariant>();
        m_progress->stage(Text::saving);
        // The headers go in batches of a bounded size, inside the one transaction; each row reads
        // its key back for its lines. One batch of a year's declarations held every header row
        // of it in the recordset at once.
        constexpr qsizetype kHeaderBatch = 1000;
        for (qsizetype start = 0; start < m_declarations.size(); start += kHeaderBatch) {
            const qsizetype end = std::min(start + kHeaderBatch, m_declarations.size());
            const RecordsetPtr batch = OpenRs(QStringLiteral("SELECT * FROM DTOKHAIMD WHERE 0=1"));
            if (!batch) {
                throw Error(ErrorNumber::DatabaseFailure, kSource, QStringLiteral("DTOKHAIMD"));
            }
            m_fields.clear();
            for (qsizetype k = start; k < end; ++k) {
                writeHeader(*batch, m_declarations[k], sheets);
            }
            batch->updateBatch();
            batch->moveFirst();
            for (qsizetype k = start; k < end; ++k) {
                Declaration &d = m_declarations[k];
                d.key = qint32(batch->value(QStringLiteral("_DToKhaiMDID")).toLongLong());
                if (d.key <= 0) {
                    throw Error(ErrorNumber::DatabaseFailure, kSource, QStringLiteral("_DToKhaiMDID"));
                }
                batch->moveNext();
            }
        }
        // The schedules' pickers find a declaration by this copy of its key.
        if (!DeclarationProcedures::refreshKeyCopies(connection)) {
            throw connection.lastError(QStringLiteral("Saving the import"));
        }
        writeLines(*lines, m_declarations);
        // Registration and inspection inside the import's transaction: a failing step takes the
        // whole workbook back.
        QList<OpeningStockStages::Stored> stored;
        stored.reserve(m_declarations.size());
        for (const Declaration &d : std::as_const(m_declarations)) {
            stored << OpeningStockStages::Stored{d.key, d.number, d.date.year()};
        }
        OpeningStockStages::registerAndInspect(connection, stored, m_type, Global::state().MaHQ);
        if (!transaction->commit()) {
            throw connection.lastError(QStringLiteral("Saving the import"));
        }
        transaction.reset();
        for (const Declaration &d : m_declarations) {
            result.keys << d.key;
        }
        if (m_declarations.isEmpty()) {
            result.outcome = Result::Outcome::Nothing;
            result.reload = m_table.nothingIsSuccess;
            // Stored already, perhaps by another workstation just now: not a matter of the layout.
            tell(m_table.nothingIsSuccess ? Text::imported
                 : m_allStored            ? Text::failedHead + QStringLiteral("\r\n") + Text::allStored
                                          : Text::failed);
            return result;
        }
        result.outcome = Result::Outcome::Imported;
        result.reload = true;
        tell(Text::imported);
        return result;
    } catch (const WorkStopped &stop) {
        // The clerk's stop: the transaction takes back whatever was written.
        transaction.reset();
        tell(stop.description());
        return result;
    } catch (const Error &error) {
        transaction.reset();
        fail(error);
    } catch (const std::exception &e) {
        transaction.reset();
        fail(Error(ErrorNumber::DatabaseFailure, kSource, QString::fromLocal8Bit(e.what())));
    }
    result.outcome = Result::Outcome::Failed;
    return result;
}

} // namespace

Result importFile(Layout layout, const QString &path)
{
    SetMouseWait();
    Importer importer(layout, path);
    return importer.run();
}

bool importWorkbook(Layout layout, QWidget *)
{
    const QString path = Dialogs::openFileName(Text::title, {},
                                               QStringLiteral("Excel (*.xlsx *.xls *.XLS *.XLSX);;All (*)"));
    if (path.isEmpty()) {
        return false;
    }
    return importFile(layout, path).reload;
}

} // namespace OpeningStockImport
