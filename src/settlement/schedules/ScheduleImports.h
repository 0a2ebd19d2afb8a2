#pragma once

#include "platform/data/Recordset.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <functional>

/// Which list of a schedule window an import fills.
enum class ImportList {
    Imports,   ///< the import-declaration list (F6, kind "N")
    Exports,   ///< the export-declaration list (F6, kind "X"); BK05/BK08's re-export rows (F7)
    Materials, ///< the raw-material list (F6); the raw-material rows of BK03/BK04/BK07 (F7)
    Products,  ///< BK06's product rows (F6, "SP")
};

/// The three import windows that read a user's workbook into a schedule.
enum class ImportRoute {
    Declarations, ///< frmImportExcelToToKhai
    Materials,    ///< frmImportExcelToNPL
    Second,       ///< F7: frmImportExcelToBK03 (BK03, BK04, BK07), frmImportExcelToBK05 (BK05, BK08)
    PaidTaxes,    ///< F6 in BK09's raw-material grid: frmImportExcelToBK09
};

/// What the import reads of the schedule window's current rows.
struct ImportSelection
{
    qint32 declarationKey = 0;
    QVariant soTK{};
    QString maLH{};
    QVariant namDK{};
    QString maHQ{};
    QString material{};
    /// BK06's export declaration.
    QVariant soTKX{};
    QString maLHX{};
    QVariant namDKX{};
    QString maHQX{};
};

/// A schedule window's half of an import: its list, its current rows, and its own save (with the
/// batch-state check), through which every imported row reaches the database.
struct ScheduleImportOwner
{
    std::function<RecordsetPtr()> list;
    std::function<void(RecordsetPtr)> setList;
    std::function<ImportSelection()> current;
    /// The batch may still be edited (state 0).
    std::function<bool()> editable;
    /// Unsaved edits that the save would store with the imported rows; the list's own pending
    /// changes when not given.
    std::function<bool()> pending;
    std::function<void()> dataChange;
    std::function<bool()> save;
    /// Reads the lists again after the save; empty where the list is a working list that the
    /// reload would drop.
    std::function<void()> reload;
};

namespace ScheduleImportLinks {

/// Registers the owner of a schedule's list ("BK01".."BK09").
void setDefaultOwner(const QString &code, ImportList list, ScheduleImportOwner owner);
/// Replaces it for a while (tests); clearOwners() goes back to the defaults.
void setOwner(const QString &code, ImportList list, ScheduleImportOwner owner);
void clearOwners();
const ScheduleImportOwner *owner(const QString &code, ImportList list);

} // namespace ScheduleImportLinks

/// The column letters the user names for one schedule and list: the sheet, the first row, and
/// one column per field (keys below), as section "INHANG" keeps them.
struct ImportLayout
{
    QString sheet{};
    QString firstRow{};
    QHash<QString, QString> columns{};

    QString column(const QString &field) const { return columns.value(field).trimmed(); }
};

/// Field keys of ImportLayout::columns.
namespace ImportField {
inline const QString Number = QStringLiteral("SOTK");
inline const QString Type = QStringLiteral("MA_LH");
inline const QString Year = QStringLiteral("NAMDK");
inline const QString Code = QStringLiteral("MA_NPL");
inline const QString Quantity = QStringLiteral("LUONG");
inline const QString Price = QStringLiteral("DONGIA");
inline const QString Report = QStringLiteral("BBHUY");
inline const QString Date = QStringLiteral("NGAY");
inline const QString Name = QStringLiteral("TENNPL");
inline const QString Unit = QStringLiteral("TENDVT");
inline const QString ExportNumber = QStringLiteral("SOTKTX");
inline const QString ExportType = QStringLiteral("MA_LHTX");
inline const QString ExportYear = QStringLiteral("NAMDKTX");
/// BK09: the taxes paid (its date of payment is Date).
inline const QString DutyPaid = QStringLiteral("NOP_NK");
inline const QString VatPaid = QStringLiteral("NOP_VAT");
inline const QString ExcisePaid = QStringLiteral("NOP_TTDB");
inline const QString LevyPaid = QStringLiteral("NOP_CLGIA");
} // namespace ImportField

/// One row of the import table: the schedule, its list and route, and the layout boxes it shows
/// (in order) with the registry value name of each.
struct ScheduleImportSpec
{
    QString code{};
    ImportRoute route = ImportRoute::Declarations;
    ImportList list = ImportList::Imports;
    /// Layout boxes: field key and value name in section "INHANG" (the schedule code follows).
    QList<std::pair<QString, QString>> boxes{};
    QString sheetName{};
    QString firstRowName{};
    /// Sample workbook in the "Template" folder; empty for none.
    QString sample{};
};

/// The batch an import runs for.
struct ImportKeys
{
    QString enterprise{};
    qint32 batchKey = 0;
    qint32 batchNumber = 0;
};

/// How a run ended.
struct ImportOutcome
{
    enum class End { Written, NothingTaken, Refused, Failed };
    End end = End::Refused;
    int taken = 0;
    int skipped = 0;
    /// The message shown (TCVN3); empty when none.
    QString message{};
};

namespace ScheduleImports {

/// The table's row of a schedule, list and route; nullptr when the route does not serve it.
const ScheduleImportSpec *spec(const QString &code, ImportList list, ImportRoute route);
/// Every row of the table.
const QList<ScheduleImportSpec> &table();

/// The layout stored for the row (empty boxes where nothing is stored).
ImportLayout readLayout(const ScheduleImportSpec &spec);
void writeLayout(const ScheduleImportSpec &spec, const ImportLayout &layout);

/// The boxes' check before anything is read: the message of the first empty or wrong box, or
/// an empty text.
QString layoutError(const ScheduleImportSpec &spec, const QString &fileName, const ImportLayout &layout);

/// One import run: refuses a batch that may no longer be edited and a list with unsaved edits,
/// checks the owner's current rows, reads and checks every row of the sheet (stopping at the
/// first faulty row with its message), and hands the accepted rows to the owner's list and its
/// save in one go, then reloads the owner. Shows its messages through the dialog seam.
ImportOutcome run(const ScheduleImportSpec &spec, const ImportKeys &keys, const QString &fileName,
                  const ImportLayout &layout);

/// Opens the sample workbook of the row through the desktop; nothing when it is missing.
void openSample(const ScheduleImportSpec &spec);

/// The refusal of an import into a list that holds unsaved edits.
QString pendingEditsText();
/// The message of a run that took no row.
QString nothingTakenText();

/// F6 in a schedule's declaration grid (`exports`: the export list); F6 in its raw-material or
/// product grid; F7. Each refuses a closed batch with schedulesClosedText(), else shows the
/// import window for the schedule window's batch.
void openF6Declarations(const QString &code, bool exports, const ImportKeys &keys);
void openF6Materials(const QString &code, bool products, const ImportKeys &keys);
void openF7(const QString &code, const ImportKeys &keys);
/// F6 in BK09's raw-material grid: the paid-tax rows of the current declaration.
void openPaidTaxes(const QString &code, const ImportKeys &keys);

/// The window openers (the windows register them).
void setWindowOpener(ImportRoute route,
                     std::function<void(const ScheduleImportSpec &, const ImportKeys &)> opener);
/// The opener of one list of a route, where two windows share the route (F7).
void setWindowOpener(ImportRoute route, ImportList list,
                     std::function<void(const ScheduleImportSpec &, const ImportKeys &)> opener);

} // namespace ScheduleImports
