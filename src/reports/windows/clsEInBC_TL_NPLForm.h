#pragma once

#include "platform/data/Recordset.h"
#include "platform/forms/FormController.h"
#include "settlement/engine/DossierKey.h"

#include <QString>

class frmEInBC_TL_NPL;

/// Controller of frmEInBC_TL_NPL: the print-part plan of one paged report of a batch for the
/// current enterprise and office (built when there is none), the part under the grid's cursor
/// or the whole report written through the report's writer, the pages per part of the
/// enterprise and the option not to print negative quantities.
class clsEInBC_TL_NPLForm : public FormController
{
public:
    clsEInBC_TL_NPLForm();
    ~clsEInBC_TL_NPLForm() override;

    /// The window's load: the option, the plan (LoadBC(0)) and the range columns' captions.
    void LoadForm();
    /// Reads the plan of the window's report, deleted first when replan is 1, built when the
    /// report has none, and shows it with its pages.
    void LoadBC(int replan);
    /// Writes the current part and marks it printed once its workbook was written.
    void InBC();
    /// Writes the whole report; no mark changes.
    void InBCAll();
    /// Copies the plan's grid into a workbook; the current part stays the one chosen.
    void ExportGrid();
    /// Stores the typed pages per part and plans the report again.
    void ChangeTRANG_IN();
    /// Stores the option's state; at every way of closing.
    void SaveOption();

    /// The option as stored: ticked unless the text is "No" or empty. The user's own value
    /// (kept when the machine-wide key refused it) counts before the machine's.
    static bool optionStored();
    /// Stores the option machine-wide, or for the user when the machine's key refuses it.
    static void storeOption(bool ticked);

    /// Whether a writer wrote a workbook since the window loaded.
    bool written() const { return m_written; }
    RecordsetPtr plan() const { return m_plan; }

private:
    frmEInBC_TL_NPL *form() const;
    /// The window is opened by number: the current enterprise's dossier of it.
    DossierKey dossier() const;
    /// Pages per part of the enterprise: its "PagePerPrint" row by DNCODE, else the row
    /// "PagePerPrint" followed by its code, else 200.
    static int pagesPerPart(const QString &enterprise);
    void storePages(qint32 pages);

    RecordsetPtr m_plan;
    bool m_written = false;
};
