#pragma once

#include "CodeCounts.h"
#include "PartnerHandOver.h"
#include "platform/forms/FormController.h"

class frmS_NhaNhapKhau;

/// Controller of the trading-partner catalogue frmS_NhaNhapKhau: one list of partners for the
/// whole database (SNhaNhapKhau), edited in place and written in one batch, filtered by name,
/// and, when an opener set Key_SelectDM, the picker that hands the current partner to it.
class clsSNhaNhapKhauForm : public FormController
{
public:
    clsSNhaNhapKhauForm();

    /// Who asked for a partner ("N", "X", "PN", "PX"; see PartnerHandOver). Set before the
    /// window is shown; cleared after each hand-over and when the window unloads.
    QString Key_SelectDM;

    /// First activation after a load: reads every partner.
    void InitForm();
    /// Centring, icon, both flags cleared; Select only for a choice key.
    void LoadForm();
    /// Validates and writes the pending additions, changes and deletions in one batch. True when
    /// the list is in the table afterwards ("§· ghi xong !" only when something was written).
    bool Save();
    /// Column 0 ("STT") gets the row's bookmark.
    void UbcFetch(const QVariant &bookmark, int column, QVariant &value);
    /// The standard question when the data changed; true when the window may close.
    bool CloseForm();
    /// Appends an empty row and puts the cursor on its code.
    void AddNew();
    /// Deletes the current row from the list (the table loses it at the next save).
    void Delete();
    /// False, with the duplicate message, when another row of the list has the code (trimmed;
    /// letter case does not count).
    bool IsUnique(const QVariant &bookmark, const QString &code);
    /// Every row has a code, unique in the list, and a name; the first refused row is made
    /// current with its column and message.
    bool IsValidate();
    /// Lists the partners whose name contains the filter text (every partner for no text);
    /// pending edits are first offered for saving.
    void Find();
    void FindChange();
    /// Hands the current partner to the receiver of Key_SelectDM and closes the window.
    void SelectDanhMuc();

    RecordsetPtr list() const { return m_rsList; }
    /// The current row as the hand-over gives it.
    PartnerChoice currentChoice() const;

private:
    void openList(const QString &nameFilter);
    /// The codes of the list, counted once for a whole validation.
    CodeCounts listedCodes() const;
    /// IsUnique against counted codes; ownCode is the code the given row holds in the list.
    bool isUniqueIn(const CodeCounts &codes, int bookmark, const QString &code, const QString &ownCode);
    /// Puts the cursor on a refused row and column after its message.
    void refuseRow(int bookmark, int column, const QString &message);

    RecordsetPtr m_rsList;
};
