#pragma once

#include <QString>

/// Keeps a reference catalogue in step with the maker's catalogue service: fetches the table's
/// rows and adds those whose key the table lacks; writes a whole table to a catalogue file.
class clsImportDanhMuc
{
public:
    /// True once an exchange of this object failed; only the exchange sets it.
    bool isError = false;

    /// The result text for the user.
    QString importDanhMuc(const QString &TableName, const QString &key_field);
    /// True when the file was written, false after a reported error.
    bool ExportDanhMuc(const QString &TableName, const QString &filename);
};
