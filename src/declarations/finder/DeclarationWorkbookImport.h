#pragma once

#include "platform/workbooks/WorkbookApplication.h"

#include <QString>
#include <QVariant>

class Recordset;
class WorkbookSheet;

/// Taking a declaration workbook (the layout DeclarationWorkbook writes) in as a new declaration
/// of the current enterprise: header, declared lines and, for a numbered or inspected one, its
/// registration and inspected lines, all in one transaction. Everything is read and checked
/// before anything is written; a refusal or a failure leaves the database as it was.
namespace DeclarationWorkbookImport {

struct Result
{
    enum class Outcome {
        Cancelled, // no file chosen
        Refused,   // a goods code missing from the catalogues, or the number already stored
        Failed,    // reported with the failure text; nothing stored
        Imported,
    };
    Outcome outcome = Outcome::Cancelled;
    qint32 key = 0;
    QString direction; // _XorN of the new declaration, blanks removed
};

/// The section and value of the machine-wide setting naming the enterprise whose dossier number
/// comes from the workbook's file name.
QString dossierSettingSection();
QString dossierSettingName();

/// A value read from a user's workbook for the column `field` of `rs`, in the column's type:
/// numbers from numbers or their text, dates from dates or their text, texts stored in TCVN3
/// within the column's width, Null kept. Raises Error (13) when the column cannot take it.
QVariant columnValue(const Recordset &rs, const QString &field, const QVariant &value);

/// The sheets of a declaration workbook, by position.
enum Sheet { Declaration = 0, Declared = 1, Inspected = 2 };

/// A declaration workbook opened read-only in an application of its own that stays unseen, read
/// cell by cell as every reader of the layout reads it.
class Reader
{
public:
    /// Opens the file and takes its three sheets; raises Error when it is no workbook or has
    /// fewer than three sheets.
    void open(const QString &path);
    /// Quits the application; the workbook is not saved.
    void quit() { m_excel.Quit(); }
    /// The cell's entry: its formula in R1C1 notation, a constant as text, "" when empty.
    QString formula(int sheet, const QString &address);
    /// The entry, noted as the sheet's position for the failure message.
    QString at(int sheet, const QString &address);
    /// The cell's value: a date as a date, a number as plain decimal text, Null when empty.
    QVariant valueAt(int sheet, const QString &address);
    /// The goods rows from row 2 down to the first whose column A is empty.
    qint32 lineCount(int sheet);
    /// The goods rows of the sheet, their first `columns` columns (A on) in the types of the
    /// goods line columns of `target`: names and codes in TCVN3, a unit by its name's code,
    /// empty values and rates 0. Raises Error (13) at the first cell its column cannot take.
    QList<QVariantList> goodsLines(int sheet, const Recordset &target, int columns);
    /// Where each sheet was last read ("AC5:text"), empty once it was read through.
    const QString &position(int sheet) const { return m_position[sheet]; }
    void clearPosition(int sheet) { m_position[sheet].clear(); }

protected:
    WorkbookApplication m_excel;
    WorkbookSheet *m_sheets[3] = {nullptr, nullptr, nullptr};
    QString m_position[3];
};

/// Imports the workbook at `path`, telling the user of a refusal or failure. Asks nothing else.
Result importFile(const QString &path);

/// ImportToKhai: chooses the file, imports it and offers to open the new declaration.
Result ImportToKhai();

} // namespace DeclarationWorkbookImport
