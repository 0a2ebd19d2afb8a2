#include "NormImport.h"

#include "NormHooks.h"
#include "common/ColumnImport.h"
#include "frmImportDMFromExcel.h"
#include "frmImportDMFromExcel1.h"
#include "frmImportDMFromExcellAll.h"

#include "common/ConnectionPro.h"
#include "common/Convert2Unicode.h"
#include "common/ErrorReport.h"
#include "common/Function.h"
#include "common/Global.h"
#include "common/ImportProgress.h"
#include "common/NameLookups.h"
#include "common/TableWait.h"
#include "common/core/GlobalState.h"
#include "common/core/constants.h"
#include "database/Schema.h"
#include "database/TableDefinition.h"
#include "platform/core/Error.h"
#include "platform/data/RowWriter.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/dialogs/WaitCursor.h"
#include "platform/forms/Forms.h"
#include "platform/settings/RegPrg.h"
#include "platform/workbooks/WorkbookAddress.h"
#include "platform/workbooks/WorkbookText.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <exception>
#include <memory>
#include <optional>

namespace {

namespace Text {
const QString layoutIncomplete = QStringLiteral("B¹n ch\u00ada thiÕt lËp ®Çy ®ñ th«ng sè import");
const QString productPrefix = QStringLiteral("S¶n phÈm cã m·:");
const QString productMissing = QStringLiteral(" kh«ng cã trong danh môc.");
const QString productHasNorm = QStringLiteral(" ®· cã ®Þnh møc");
const QString materialPrefix = QStringLiteral("Nguyªn phô liÖu cã m·:");
const QString materialNotRegistered = QStringLiteral(" ch\u00ada ®¨ng ký.");
const QString normRowPrefix = QStringLiteral("§Þnh møc trªn dßng:");
const QString normNotNumber = QStringLiteral(" kh«ng ph¶i lµ sè!");
const QString duplicateProduct = QStringLiteral("§Þnh møc cã m· [");
const QString duplicateMaterial = QStringLiteral("] cã NPL trïng nhau [");
const QString duplicateRow = QStringLiteral("] t¹i dßng ");
const QString duplicateEnd = QStringLiteral(", h·y kiÓm tra l¹i!");
const QString doneFor = QStringLiteral("§· nhËp xong cho:");
const QString doneProducts = QStringLiteral(" m· s¶n phÈm");
const QString normRow = QStringLiteral("§Þnh møc trªn hµng ");
const QString normNotPositive = QStringLiteral(" ph¶i nhËp lín h¬n kh«ng");
const QString lossRow = QStringLiteral("Tû lÖ HH trªn hµng ");
const QString lossNegative = QStringLiteral(" ph¶i nhËp lín h¬n kh«ng hoÆc b»ng 0");
const QString done = QStringLiteral("§· nhËp xong");
const QString openNormFailed
    = QStringLiteral("Kh«ng nhËp ®\u00adîc,H·y kiÓm tra l¹i th«ng sè import vµ cÊu tróc file Excel ! ");
const QString noProductOpen = QStringLiteral("B¹n ch\u00ada chän s¶n phÈm ®Ó nhËp ®Þnh møc tõ file Excel.");
const QString normLocked = QStringLiteral("§Þnh møc cña s¶n phÈm nµy ®· khai b¸o, ®· ®\u00adîc duyÖt hoÆc ®· "
                                          "thanh kho¶n nªn kh«ng thÓ nhËp thªm nguyªn phô liÖu.");
const QString cleanupFailed = QStringLiteral("Kh«ng xo¸ ®\u00adîc c¸c b¶n ®Þnh møc kh«ng cã dßng nguyªn phô "
                                             "liÖu nµo, nªn ch\u00ada nhËp g× tõ file Excel.");
const QString progress = QStringLiteral("§ang nhËp ®Þnh møc tõ file Excel: dßng %1 / %2");
} // namespace Text

const QString manyProductsLocation = QStringLiteral("Class:clsDinhMucForm\\Sub:ImportDMFromExcel()\\");

// Registry value names of the layout.
const QString keySheet = QStringLiteral("DM_SN");
const QString keyFirstRow = QStringLiteral("DM_HD");
const QString keyProduct = QStringLiteral("DM_MASP");
const QString keyMaterial = QStringLiteral("DM_MANPL");
const QString keyNorm = QStringLiteral("DM_DM");
const QString keyLossRate = QStringLiteral("DM_HH");
const QString keyNote = QStringLiteral("DM_GhiChu");
const QString keySupplyKind = QStringLiteral("LOAI_CU");

void inform(const QString &text, int icon = MsgStyle::Information)
{
    Dialogs::messageBox(text, MsgStyle::OkOnly + icon, CommonText::notice);
}

// The first data row of the layout: a row number of a sheet ("2.5" and "1e3" are none).
std::optional<qint32> firstRowOf(const QString &text)
{
    const int row = WorkbookAddress::rowNumber(text);
    if (row == 0) {
        return std::nullopt;
    }
    return row;
}

// The cells of the layout's columns from one sheet, read once through the column-mapped
// reader: from the first row down to the row before the first whose key cell is empty.
class SheetReader
{
public:
    SheetReader(ColumnImport::Sheet &book, int sheet, qint32 firstRow, const QString &keyColumn, bool trimmed,
                const QStringList &columns)
        : m_book(book)
    {
        m_book.read(sheet, firstRow, keyColumn, filled(columns),
                    trimmed ? ColumnImport::Sheet::EndTest::Trimmed : ColumnImport::Sheet::EndTest::AsIs,
                    WorkbookAddress::MaxRows);
    }
    QVariant value(qint32 row, const QString &column) const { return m_book.value(row, column); }
    QString text(qint32 row, const QString &column) const { return m_book.text(row, column); }
    /// The text of an optional column: empty when the layout names none.
    QString optionalText(qint32 row, const QString &column) const
    {
        return column.trimmed().isEmpty() ? QString() : text(row, column);
    }
    qint32 rowCount() const { return m_book.rowCount(); }
    /// The refusal of a text too long for the norm lines' column, naming its cell.
    std::optional<QString> tooLong(qint32 row, const QString &column, const QString &text,
                                   const QString &field) const
    {
        return m_book.tooLong(row, column, text, lineColumnWidth(field), field);
    }

private:
    static QStringList filled(QStringList columns)
    {
        columns.removeIf([](const QString &column) { return column.trimmed().isEmpty(); });
        return columns;
    }
    // Imported and domestic norm lines have the same columns.
    static int lineColumnWidth(const QString &field)
    {
        if (const TableDefinition *table = Schema::program().table(QStringLiteral("DDINHMUC"))) {
            for (const TableDefinition::Column &column : table->columns()) {
                if (column.column.name.compare(field, Qt::CaseInsensitive) == 0) {
                    return column.column.type == SqlType::Text ? column.column.size : 0;
                }
            }
        }
        return 0;
    }

    ColumnImport::Sheet &m_book;
};

std::optional<double> numberOf(const QVariant &value)
{
    return ColumnImport::cellNumber(value);
}

QSqlQuery select(const QString &sql, const QVariantList &params, const QString &operation)
{
    std::optional<QSqlQuery> query = gConn().select(sql, params);
    if (!query) {
        throw gConn().lastError(operation);
    }
    return std::move(*query);
}

// A raw material of the catalogue, as a norm line takes it.
struct Material
{
    bool found = false;
    QString name;
    QString unit;
    qint32 state = 0;
};

Material lookUpMaterial(const QString &code)
{
    const GlobalState &g = Global::state();
    QSqlQuery query = select(QStringLiteral("SELECT Ten_NPL, MA_DVT, TrangThai FROM SNPL "
                                            "WHERE MA_DV = ? AND MA_HQ = ? AND MA_NPL = ?"),
                             {g.Key_MADNCurr, g.MaHQ, code}, QStringLiteral("Reading a raw material"));
    Material material;
    if (query.next()) {
        material.found = true;
        material.name = checkNull(query.value(0));
        material.unit = checkNull(query.value(1));
        material.state = query.value(2).toInt();
    }
    return material;
}

bool exists(const QString &table, const QString &code)
{
    const GlobalState &g = Global::state();
    // Table names are the program's own constants.
    QSqlQuery query = select(QStringLiteral("SELECT 1 FROM ") + table
                                 + QStringLiteral(" WHERE MA_DV = ? AND MA_HQ = ? AND MA_SP = ?"),
                             {g.Key_MADNCurr, g.MaHQ, code}, QStringLiteral("Checking a product"));
    return query.next();
}

// One norm line to store.
struct NormLine
{
    QString product;
    QString material;
    double norm = 0;
    double lossRate = 0;
    QString name;
    QString unit;
    QString note;
};

// A sheet holds thousands of lines: they go through the bulk writer, inside the import's
// transaction.
void insertLines(const QString &table, const QList<NormLine> &lines)
{
    const GlobalState &g = Global::state();
    RowWriter writer(gConn(), table,
                     {QStringLiteral("MA_DV"), QStringLiteral("MA_HQ"), QStringLiteral("MA_SP"),
                      QStringLiteral("MA_NPL"), QStringLiteral("DM_SD"), QStringLiteral("TL_HH"),
                      QStringLiteral("DM_CHUNG"), QStringLiteral("Ten_NPL"), QStringLiteral("MA_DVT"),
                      QStringLiteral("GHI_CHU")});
    for (const NormLine &line : lines) {
        if (!writer.addRow({g.Key_MADNCurr, g.MaHQ, line.product, line.material, line.norm, line.lossRate,
                            Norms::withLoss(line.norm, line.lossRate), line.name, line.unit, line.note})) {
            throw gConn().lastError(QStringLiteral("Storing a norm line"));
        }
    }
    if (!writer.finish()) {
        throw gConn().lastError(QStringLiteral("Storing a norm line"));
    }
}

// The description of the error being handled.
QString currentErrorText()
{
    try {
        throw;
    } catch (const Error &error) {
        return error.description();
    } catch (const std::exception &error) {
        return QString::fromLocal8Bit(error.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

struct CellText
{
    QString column;
    QString text;
    QString field;
};

// The refusal of the first of a row's texts that is too long for its column.
std::optional<QString> longText(const SheetReader &reader, qint32 row, std::initializer_list<CellText> texts)
{
    for (const CellText &cell : texts) {
        if (!cell.column.trimmed().isEmpty()) {
            if (auto refusal = reader.tooLong(row, cell.column, cell.text, cell.field)) {
                return refusal;
            }
        }
    }
    return std::nullopt;
}

// The F6 run once the layout passed its checks; false after a refusal (already told). With
// `unicode` the codes and notes are converted from Unicode whatever they look like.
bool importManyProducts(const QString &fileName, const NormImport::Layout &layout, qint32 firstRow,
                        bool unicode, OpenNorm *open, QStringList &products)
{
    const auto stored = [unicode](const QString &cellText) {
        return unicode ? UnicodeToTCVN3(cellText.normalized(QString::NormalizationForm_C))
                       : WorkbookText::toStored(cellText);
    };
    ColumnImport::Sheet book(fileName);
    const int sheet = book.find(layout.sheet);
    const SheetReader reader(book, sheet > 0 ? sheet : 1, firstRow, layout.productColumn, true,
                             {layout.productColumn, layout.materialColumn, layout.normColumn,
                              layout.lossRateColumn, layout.noteColumn, layout.supplyKindColumn});
    ImportProgress progress(reader.rowCount(), Text::progress);

    if (!TableWait::waitForTables(gConn(), {QStringLiteral("DDINHMUC"), QStringLiteral("DDINHMUC_TT")})) {
        return false; // stopped while another workstation held the norms
    }
    Transaction transaction(gConn());
    if (!transaction.isActive()) {
        throw gConn().lastError(QStringLiteral("Beginning the norm import"));
    }
    if (!XuLyDuLieuDM_A()) {
        // The database's own error has been reported; say what it stopped.
        inform(Text::cleanupFailed, MsgStyle::Exclamation);
        return false;
    }

    QList<NormLine> imported;
    QList<NormLine> domestic;
    QSet<QString> importedPairs; // product and raw material of the imported lines
    QHash<QString, Material> materials;
    QString previous;
    for (qint32 row = firstRow;; ++row) {
        const QString product = stored(reader.text(row, layout.productColumn).trimmed());
        if (product.isEmpty()) {
            break;
        }
        const QString material = stored(reader.text(row, layout.materialColumn).trimmed());
        const QVariant normCell = reader.value(row, layout.normColumn);
        const QVariant lossCell = reader.value(row, layout.lossRateColumn);
        const QString note = stored(reader.optionalText(row, layout.noteColumn).trimmed());
        const QString supplyKind = reader.optionalText(row, layout.supplyKindColumn).trimmed();
        if (const auto refusal = longText(reader, row,
                                          {{layout.productColumn, product, QStringLiteral("MA_SP")},
                                           {layout.materialColumn, material, QStringLiteral("MA_NPL")},
                                           {layout.noteColumn, note, QStringLiteral("GHI_CHU")}})) {
            inform(*refusal);
            return false;
        }

        const bool newBlock = product != previous;
        if (newBlock) {
            if (!exists(QStringLiteral("SSP"), product)) {
                inform(Text::productPrefix + product + Text::productMissing);
                return false;
            }
            if (exists(QStringLiteral("DDINHMUC"), product)) {
                inform(Text::productPrefix + product + Text::productHasNorm);
                return false;
            }
        }
        auto known = materials.constFind(material);
        if (known == materials.constEnd()) {
            known = materials.insert(material, lookUpMaterial(material));
        }
        if (!known->found || known->state <= 0) {
            inform(Text::materialPrefix + material + Text::materialNotRegistered);
            return false;
        }
        const std::optional<double> norm = numberOf(normCell);
        if (!norm) {
            inform(Text::normRowPrefix + QString::number(row) + Text::normNotNumber);
            return false;
        }
        const double lossRate = numberOf(lossCell).value_or(0.0);

        if (newBlock && !products.contains(product)) {
            products.append(product);
        }
        previous = product;

        const NormLine line{product, material, *norm, lossRate, known->name, known->unit, note};
        if (supplyKind.isEmpty()) {
            const QString pair = product + QLatin1Char('\n') + material;
            if (importedPairs.contains(pair)) {
                inform(Text::duplicateProduct + product + Text::duplicateMaterial + material
                       + Text::duplicateRow + QString::number(row) + Text::duplicateEnd);
                return false;
            }
            importedPairs.insert(pair);
            imported.append(line);
        } else {
            domestic.append(line);
        }
        if (open) {
            open->dataChanged();
        }
        progress.step(row - firstRow + 1);
    }

    const GlobalState &g = Global::state();
    const QDate today = QDate::currentDate();
    RowWriter headers(gConn(), QStringLiteral("DDINHMUC_TT"),
                      {QStringLiteral("MA_SP"), QStringLiteral("MA_DV"), QStringLiteral("MA_HQ"),
                       QStringLiteral("SO_DM"), QStringLiteral("NGAY_DK")});
    for (const QString &product : std::as_const(products)) {
        if (!headers.addRow({product, g.Key_MADNCurr, g.MaHQ, 1, today})) {
            throw gConn().lastError(QStringLiteral("Storing a norm header"));
        }
    }
    if (!headers.finish()) {
        throw gConn().lastError(QStringLiteral("Storing a norm header"));
    }
    insertLines(QStringLiteral("DDINHMUC"), imported);
    insertLines(QStringLiteral("DDinhMuc_VN"), domestic);
    if (!transaction.commit()) {
        throw gConn().lastError(QStringLiteral("Committing the norm import"));
    }
    return true;
}

} // namespace

QString NormImport::manyProductsApp()
{
    return QStringLiteral("ORIM_X");
}

QString NormImport::openNormApp()
{
    return QStringLiteral("PARV_SX");
}

QString NormImport::layoutSection()
{
    return QStringLiteral("INV");
}

QString NormImport::Layout::problem() const
{
    if (!firstRow.trimmed().isEmpty() && WorkbookAddress::rowNumber(firstRow) == 0) {
        return LayoutLabel::firstRow + QStringLiteral(" ph¶i lµ sè nguyªn tõ 1 ®Õn ")
               + QString::number(WorkbookAddress::MaxRows) + QStringLiteral(": ") + firstRow.trimmed();
    }
    // Named by the window's labels, in its order.
    const std::pair<const QString *, const QString *> columns[] = {
        {&productColumn, &LayoutLabel::product}, {&materialColumn, &LayoutLabel::material},
        {&normColumn, &LayoutLabel::norm},       {&lossRateColumn, &LayoutLabel::lossRate},
        {&noteColumn, &LayoutLabel::note},       {&supplyKindColumn, &LayoutLabel::supplyKind},
    };
    for (const auto &[typed, label] : columns) {
        const QString text = typed->trimmed();
        if (!text.isEmpty() && WorkbookAddress::columnNumber(text) == 0) {
            return *label + QStringLiteral(" ph¶i lµ tªn cét trong file EXCEL (tõ A ®Õn XFD): ") + text;
        }
    }
    return {};
}

NormImport::Layout NormImport::Layout::read(const QString &app)
{
    const QString section = layoutSection();
    Layout layout;
    layout.sheet = GetSettingHKLM(app, section, keySheet);
    layout.firstRow = GetSettingHKLM(app, section, keyFirstRow);
    layout.productColumn = GetSettingHKLM(app, section, keyProduct);
    layout.materialColumn = GetSettingHKLM(app, section, keyMaterial);
    layout.normColumn = GetSettingHKLM(app, section, keyNorm);
    layout.lossRateColumn = GetSettingHKLM(app, section, keyLossRate);
    layout.noteColumn = GetSettingHKLM(app, section, keyNote);
    layout.supplyKindColumn = GetSettingHKLM(app, section, keySupplyKind);
    return layout;
}

void NormImport::Layout::write(const QString &app) const
{
    const QString section = layoutSection();
    SaveSettingHKLM(app, section, keySheet, sheet);
    SaveSettingHKLM(app, section, keyFirstRow, firstRow);
    SaveSettingHKLM(app, section, keyProduct, productColumn);
    SaveSettingHKLM(app, section, keyMaterial, materialColumn);
    SaveSettingHKLM(app, section, keyNorm, normColumn);
    SaveSettingHKLM(app, section, keyLossRate, lossRateColumn);
    SaveSettingHKLM(app, section, keyNote, noteColumn);
    SaveSettingHKLM(app, section, keySupplyKind, supplyKindColumn);
}

bool NormImport::ImportDMFromExcel(const QString &fileName, OpenNorm *open, QStringList *committed)
{
    if (committed) {
        committed->clear();
    }
    // The clean-up of headers without lines belongs to the import's transaction: nothing
    // happens before a file was chosen.
    if (fileName.isEmpty()) {
        return false;
    }
    const Layout layout = Layout::read(manyProductsApp());
    const std::optional<qint32> firstRow = firstRowOf(layout.firstRow);
    if (layout.sheet.isEmpty() || !firstRow || layout.materialColumn.isEmpty()
        || layout.productColumn.isEmpty() || layout.normColumn.isEmpty() || layout.lossRateColumn.isEmpty()) {
        inform(Text::layoutIncomplete, MsgStyle::Exclamation);
        return false;
    }
    if (const QString wrong = layout.problem(); !wrong.isEmpty()) {
        inform(wrong, MsgStyle::Exclamation);
        return false;
    }

    // The single-file form's box, read from its one instance whether it was shown or not.
    const bool unicode = Forms::instance<frmImportDMFromExcel>()->chkUnicode()->isChecked();
    QStringList products;
    bool stored = false;
    {
        WaitCursor wait;
        try {
            stored = importManyProducts(fileName, layout, *firstRow, unicode, open, products);
        } catch (...) {
            ReportCurrentError(manyProductsLocation);
            return false;
        }
    }
    if (!stored) {
        return false;
    }
    inform(Text::doneFor + QString::number(products.size()) + Text::doneProducts);
    if (committed) {
        *committed = products;
    }
    return true;
}

bool NormImport::openNormAcceptsLines(const OpenNorm &open)
{
    if (open.productCode().trimmed().isEmpty()) {
        inform(Text::noProductOpen, MsgStyle::Exclamation);
        return false;
    }
    if (open.isLocked()) {
        inform(Text::normLocked, MsgStyle::Exclamation);
        return false;
    }
    return true;
}

void NormImport::ImportNPLFromExcelALL(const QString &fileName, OpenNorm &open)
{
    if (!openNormAcceptsLines(open)) {
        return;
    }
    const Layout layout = Layout::read(openNormApp());
    const std::optional<qint32> firstRow = firstRowOf(layout.firstRow);
    if (layout.sheet.isEmpty() || !firstRow || layout.materialColumn.isEmpty() || layout.normColumn.isEmpty()
        || layout.lossRateColumn.isEmpty()) {
        inform(Text::layoutIncomplete, MsgStyle::Exclamation);
        return;
    }

    std::optional<QString> refusal;
    int refusalIcon = MsgStyle::Information;
    try {
        WaitCursor wait;
        ColumnImport::Sheet book(fileName);
        const int sheet = book.named(layout.sheet);
        const SheetReader reader(book, sheet, *firstRow, layout.materialColumn, false,
                                 {layout.materialColumn, layout.normColumn, layout.lossRateColumn,
                                  layout.noteColumn, layout.supplyKindColumn});
        ImportProgress progress(reader.rowCount(), Text::progress);
        QHash<QString, Material> materials;
        for (qint32 row = *firstRow;; ++row) {
            const QString code = reader.text(row, layout.materialColumn);
            if (code.isEmpty()) {
                break;
            }
            const QString material = WorkbookText::toStored(code);
            if (const auto tooLong
                = reader.tooLong(row, layout.materialColumn, material, QStringLiteral("MA_NPL"))) {
                refusal = *tooLong;
                refusalIcon = MsgStyle::Exclamation;
                break;
            }
            auto known = materials.constFind(material);
            if (known == materials.constEnd()) {
                known = materials.insert(material, lookUpMaterial(material));
            }
            if (!known->found) {
                refusal = Text::materialPrefix + material + Text::materialNotRegistered;
                break;
            }
            const std::optional<double> norm = numberOf(reader.value(row, layout.normColumn));
            if (!norm || *norm <= 0) {
                refusal = Text::normRow + QString::number(row) + Text::normNotPositive;
                refusalIcon = MsgStyle::Exclamation;
                break;
            }
            const std::optional<double> lossRate = numberOf(reader.value(row, layout.lossRateColumn));
            if (!lossRate || *lossRate < 0) {
                refusal = Text::lossRow + QString::number(row) + Text::lossNegative;
                refusalIcon = MsgStyle::Exclamation;
                break;
            }
            const bool noteColumn = !layout.noteColumn.trimmed().isEmpty();
            const bool kindColumn = !layout.supplyKindColumn.trimmed().isEmpty();
            const QString note
                = noteColumn ? WorkbookText::toStored(reader.text(row, layout.noteColumn)) + QLatin1Char(' ')
                             : QString();
            const QString kind
                = kindColumn ? reader.text(row, layout.supplyKindColumn) + QLatin1Char(' ') : QString();
            if (!open.addLine(!kind.trimmed().isEmpty(), material, known->name, known->unit, *norm, *lossRate,
                              note)) {
                throw Error(5, QStringLiteral("NormImport"),
                            QStringLiteral("The norms window did not take the line of row %1.").arg(row));
            }
            open.dataChanged();
            progress.step(row - *firstRow + 1);
        }
    } catch (...) {
        const QString description = currentErrorText();
        inform(Text::openNormFailed, MsgStyle::Critical);
        BuildErrorLog(QStringLiteral("DidOra"), QStringLiteral("ImportNPLFromExcelALL"), &gConn(),
                      description);
        return;
    }
    inform(refusal.value_or(Text::done), refusalIcon);
}

void NormImport::installHooks()
{
    NormHooks &hooks = NormHooks::instance();
    hooks.importManyProducts
        = [](QWidget *, OpenNorm *open) { return Forms::instance<frmImportDMFromExcel1>()->runFor(open); };
    hooks.importIntoOpenNorm = [](QWidget *, OpenNorm &open) {
        if (openNormAcceptsLines(open)) {
            Forms::instance<frmImportDMFromExcellAll>()->runFor(&open);
        }
    };
}

namespace {
} // namespace
