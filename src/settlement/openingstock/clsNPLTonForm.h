#pragma once

#include "platform/forms/FormController.h"

#include <QString>
#include <optional>

/// Controller of the opening-stock window frmNPLTon: the opening-stock declarations (SoHSTK
/// "Import") of the current enterprise and customs office, newest registration first, narrowed by
/// a raw-material code; the ticks for deletion, which live in the loaded list only and start
/// cleared at every load; the deletion, the templates and imports of both workbook layouts, and
/// the declaration workbook of one declaration.
class clsNPLTonForm : public FormController
{
public:
    clsNPLTonForm();

    /// How the detail was asked for; the detail button sets "ToKhai".
    QString Key_OpenFor;

    /// Every activation: the list again, through the search box's code.
    void InitForm();
    /// Centres the window and gives it the program's icon.
    void LoadForm();
    /// The whole list, every tick cleared.
    void LoadData();
    /// Opens the template of layout 1 or 2 with the desktop's spreadsheet program; a missing
    /// template opens nothing.
    void OpenFile();
    void OpenFile2();
    /// The imports of layout 1 and 2; a list to show again is loaded.
    void ImportToKhai();
    void ImportToKhai2();
    /// Writes the declaration into the declaration workbook and shows it (nothing in the window
    /// calls it). False after a reported failure.
    bool KhaiBaoByExcel(qint32 key);
    /// The current declaration in the import declaration window.
    void ChosedTK();
    /// The list of declarations with a declared line of the box's code (the whole code, blanks
    /// trimmed); the whole list when the box is empty.
    void Search_NPL();
    /// After the clerk agrees, deletes each ticked declaration, last row first, and drops it from
    /// the list; a refused or failed one keeps its row and tick.
    void Delete();
    /// Ticks (chkAll ticked) or unticks every row of the list.
    void chkCheckAllClick();
    /// Deletes one declaration with its lines at every stage, in its own transaction. Refused,
    /// naming the batch, while a batch's BK01 holds it. False when nothing was deleted.
    bool XoaToKhai(const QString &key);

    /// The list shown; nullptr after a failed load.
    RecordsetPtr list() const { return m_list; }

private:
    void loadList(const std::optional<QString> &code);
    void openTemplate(const QString &name);
    void import(int layout);

    RecordsetPtr m_list;
    bool m_deleting = false;
};
