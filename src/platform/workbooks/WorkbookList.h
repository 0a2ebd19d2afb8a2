#pragma once

#include <QString>

class Workbook;
class WorkbookApplication;

/// The open workbooks of an application: new ones, opened ones, by number or name.
class WorkbookList
{
public:
    explicit WorkbookList(WorkbookApplication *application);

    int Count() const;
    /// Raises Error 9 when there is no such workbook.
    Workbook &Item(int index) const;
    Workbook &Item(const QString &name) const;
    Workbook &operator()(int index) const { return Item(index); }
    Workbook &operator()(const QString &name) const { return Item(name); }
    /// A new workbook ("Book1", ...) with the application's number of sheets, made from the
    /// default template "Book.xlsx" of the "Template" folder when there is one.
    Workbook &Add();
    /// A new workbook made from a template file; the template is only read.
    Workbook &Add(const QString &templatePath);
    /// Opens a workbook (.xlsx, or a legacy .xls read as it is); a ".xls" name whose file is
    /// kept as .xlsx opens that. A workbook already open under that path is activated instead.
    /// updateLinks is accepted for the callers' sake: this layer keeps no links.
    Workbook &Open(const QString &path, int updateLinks = 0, bool readOnly = false);

private:
    WorkbookApplication *m_application;
};
