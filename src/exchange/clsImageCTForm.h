#pragma once

#include "platform/forms/FormController.h"

/// The attachment list of the document-file window: the CTImages rows of one record, edited in
/// memory (add, replace, delete, descriptions typed in the grid) and written in one batch by the
/// save. Each routine reports its own failure and answers false.
class clsImageCTForm : public FormController
{
public:
    clsImageCTForm();

    /// The attachment list (all columns of CTImages for the record), bound to the window's grid.
    RecordsetPtr rsCTImages;

    /// Opens the list of the record (kind, id); later additions belong to it.
    bool LoadCTImages(const QString &kind, qint32 id);
    /// Adds a row for the file: its name, its whole content, an empty description. A missing file
    /// is said to the user and adds nothing.
    bool AddCTImageFile(const QString &path);
    /// Puts the file's name and content into the current row; nothing without a current row.
    bool ReplaceCTImageFile(const QString &path);
    /// Deletes the current row and moves to the next one (or the previous one at the end).
    void DeleteCTImage();
    /// Writes every pending change in one batch and says "§· ghi xong"; after a failure nothing
    /// is said and the changes stay pending.
    bool SaveCTImages();

private:
    /// Reads the file into the current row; false (the user told) when there is no file there.
    bool putFile(const QString &path, const char *member);

    QString m_kind;
    qint32 m_id = 0;
};
