#pragma once

#include <QString>
#include <QVariant>

class Recordset;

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

/// Imports the workbook at `path`, telling the user of a refusal or failure. Asks nothing else.
Result importFile(const QString &path);

/// ImportToKhai: chooses the file, imports it and offers to open the new declaration.
Result ImportToKhai();

} // namespace DeclarationWorkbookImport
