#include "ThanhLyECX_BC.h"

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
#include "platform/data/RowReader.h"
#include "platform/text/Tcvn3.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookFont.h"
#include "platform/workbooks/WorkbookInterior.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "platform/workbooks/WorkbookSheets.h"

#include <QDate>
#include <QHash>
#include <QScopeGuard>
#include <QSet>

#include <vector>

namespace ThanhLyECX_BC {

namespace {

using namespace PrintKit;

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
// left out of it or not.
qint64 cellsAbout(const QVariantList &dossier, const QSet<QString> &materials,
                  const QHash<QString, std::vector<ImportCells>> &imports)
{
    qint64 cells = qint64(materials.size()) * kHeaderCells;
    for (auto it = imports.cbegin(); it != imports.cend(); ++it) {
        if (materials.contains(it.key())) {
            cells += qint64(it->size()) * kImportCells;
        }
    }
    const RecordsetPtr exports = open(
        QStringLiteral("SELECT COUNT(*) FROM ECX_NPLXUAT_TL WHERE MA_DV = ? AND MA_HQ = ? AND LAN_TL = ?"),
        dossier);
    return cells + (exports->eof() ? 0 : exports->value(0).toLongLong()) * kExportCells;
}

void fill(WorkbookApplication &excel, const DossierKey &dossier, int lastHeaderRow, WorkProgress &progress)
{
    const QString &maDV = dossier.enterprise;
    const QString &maHQ = dossier.office;
    const qint32 lanTL = dossier.number;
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
    for (; !groups->eof(); groups->moveNext()) {
        materials.insert(text(groups->value(QStringLiteral("MA_NPL"))));
    }
    groups->moveFirst();
    TypeNames types;
    Shown shownValue;
    QHash<QString, std::vector<ImportCells>> imports = importsOf(key, types, shownValue);
    exportTypes(key, materials, types);
    // A report as large as those whose plans are packed keeps its finished rows packed as it
    // goes; below that, packing would cost time and save memory no report needs.
    const bool packing = cellsAbout(key, materials, imports) >= SettlementReport::packedFrom();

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
                write(*sheet, row, "C", in[k].declaration);
                write(*sheet, row, "D", in[k].arrival);
                write(*sheet, row, "E", in[k].quantity);
                write(*sheet, row, "G", unit);
            }
            if (k < exports.size()) {
                const ExportCells &e = exports[k];
                write(*sheet, row, "H", e.product);
                write(*sheet, row, "I", e.declaration);
                write(*sheet, row, "J", e.shipped);
                write(*sheet, row, "K", e.quantity);
                write(*sheet, row, "L", e.unit);
                write(*sheet, row, "M", e.norm);
                write(*sheet, row, "N", e.used);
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
    // The dossier's export rows in one read, by raw material in the groups' order; the sheet is
    // written as they come, so a year's rows are never held. The products' names are joined
    // once a product, not looked up again for every row.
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
    finish(excel, *sheet, false);
}

} // namespace

void InBCTT194_10_ECX(const DossierKey &dossier, int lastHeaderRow)
{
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

} // namespace ThanhLyECX_BC
