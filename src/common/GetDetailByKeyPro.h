#pragma once

#include "platform/data/Recordset.h"

#include <QString>

class QComboBox;

/// One-row catalogue lookups by code or by name, the drop-down list helpers, and storing a file
/// in a field. Values are compared by the database's text comparison and travel as parameters.

// Name lookups: the empty text on a miss; a failure is reported and gives the empty text.
/// "Côc H¶i quan " + the department name of a customs office code (its characters 2 and 3).
QString GetTenCucHQ(const QString &maHQ);
/// The department name alone.
QString GetTenTinhHQ(const QString &maHQ);
/// Name of a customs office.
QString GetTenCCHQ(const QString &maHQ);
/// Code of a unit by its name. After reporting a failure it raises the error again.
QString GetMaDVTByTen(const QString &tenDVT);
QString GetTenNuoc(const QString &maNuoc);
QString GetMaNuocByTen(const QString &tenNuoc);
QString GetTenDVT(const QString &maDVT);
QString GetTenCK(const QString &maCK);

// Generic lookups (failures raise Error to the caller). Table and column names must be the
// program's own constants.
/// The value column of the first row whose code column equals code, as a 32-bit integer; 0 when
/// there is no row.
qint32 GetIDByMa(const QString &table, const QString &codeColumn, const QString &valueColumn,
                 const QString &code);
/// The same as text; "0" when there is no row.
QString GetFieldByMa(const QString &table, const QString &codeColumn, const QString &valueColumn,
                     const QString &code);
/// S_DonViHQID of the office whose MaDVHQ is the trimmed code; 0 when none.
qint32 GetIDHQByMa(const QString &maHQ);
/// Ten_HQ of the office whose MA_HQ is the code; "0" when none.
QString GetTenHQByMa(const QString &maHQ);

// Drop-down lists (a ComboList's item datum, or a plain combo box's Qt::UserRole data).
/// Item datum of the chosen item; 0 when none is chosen.
qint32 GetComboItemData(const QComboBox *combo);
/// Chooses the first item carrying value; 0 first clears the choice. When no item carries it
/// the choice is left as it was.
void SetComboItemData(QComboBox *combo, qint32 value);
/// Fills the list from the recordset's rows (text field, data field as a 32-bit integer),
/// leaves nothing chosen and the recordset at its end. Raises Error for a Null text or datum.
void FillComboFromRs(QComboBox *combo, Recordset &rs, const QString &textField, const QString &dataField);

/// Stores the whole content of a file in a long text or long binary field of the current row:
/// in one piece up to threshold bytes, else in pieces of 16,384 appended in turn. A field of
/// another type is left alone. Raises Error when the file cannot be read.
void SaveFileToField(const QString &filePath, Recordset &rs, const QString &field, qint64 threshold);
