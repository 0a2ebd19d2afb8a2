#pragma once

#include <QString>

/// One declaration between the database and its XML file: ExportToKhai writes the declaration
/// of a key into a file, ImportToKhai reads a file into a new declaration.
class clsExportToKhai
{
public:
    /// The key of the declaration the last successful ImportToKhai created, else 0.
    qint32 key_ToKhaiID = 0;

    void InitForm();
    /// Empty on success, else the reason the file was not imported.
    QString ImportToKhai(const QString &filename);
    /// True when the file was saved; false after a reported error (no file is left then).
    bool ExportToKhai(qint32 KEY_DTokhaiID, const QString &filename);

private:
    bool m_initialised = false;
};
