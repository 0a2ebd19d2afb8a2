#pragma once

#include "ReferenceCatalogue.h"
#include "platform/forms/FormController.h"

#include <QString>
#include <QVariant>
#include <functional>

class ReferenceCatalogueWindow;

/// The controller of the reference catalogue editor: owns the catalogue's recordset and every
/// rule of the editor; the window only forwards its events. One class serves the eleven
/// catalogues; what differs comes from the instance (ReferenceCatalogue).
///
/// Edits, added and deleted rows stay pending in the recordset until Save writes them in one
/// batch, after IsValidate has passed every row. The changed flag is set by every operation that
/// may change the list and cleared by a load, a save and a close that is allowed.
class ReferenceCatalogueController : public FormController
{
public:
    using WindowAccess = std::function<ReferenceCatalogueWindow *()>;
    /// A window that takes the chosen row: its code and (when the key wants it) its name.
    using ChoiceReceiver = std::function<void(const QString &code, const QString &name)>;

    ReferenceCatalogueController(const ReferenceCatalogue &catalogue, WindowAccess window);
    ~ReferenceCatalogueController() override;

    const ReferenceCatalogue &catalogue() const { return m_catalogue; }
    RecordsetPtr recordset() const { return m_rs; }

    /// Unsaved changes in the list.
    bool isDataChanged() const { return m_changed; }
    /// Which window asked for a choice (see choiceKeys of the catalogue); cleared by each hand-over.
    QString Key_SelectDM;

    /// First activation after a load: opens the load query and binds the grid.
    void InitForm();
    /// Window load: position, icon, flags, the controls as a fresh window has them, the choose button.
    void LoadForm();
    /// Validates and writes every pending change in one batch. False when refused or failed.
    bool Save();
    /// Column 0 of the grid shows the row's bookmark.
    void UbcFetch(const QVariant &bookmark, int column, QVariant &value);
    /// Whether the window may close; with unsaved changes asks the standard question.
    bool CloseForm();
    /// The grid began a row of its own: it gets the new-row values.
    void DataAddNew();
    /// A new empty row at the end, the cursor in its code cell.
    void AddNew();
    /// Deletes the current row (pending until the save).
    void Delete();
    /// True when no other row of the list holds the code (blanks around it ignored). Otherwise
    /// tells the user and puts the cursor on the given row's code.
    bool IsUnique(int bookmark, const QString &code);
    /// Checks every row of the list (empty code, duplicate code, empty name, further required
    /// columns), stopping at the first that fails with the cursor on it; fills the defaults.
    bool IsValidate();
    /// Search while typing (code begins with the code box; the name box, where it searches, is
    /// contained in the name).
    void Find();
    /// The find button: code and name anywhere.
    void FindAll();
    /// The enterprises' find button: code begins with, name contained.
    void FindTen();
    /// The show-all box: every row of the list shown (-1) or not (0) in the pickers.
    void chkCheckAllClick();
    /// The list into the catalogue's workbook template, shown to the user.
    void InAsEXCEL();
    /// Hands the current row to the window the choice key names, then closes the window.
    void SelectDanhMuc();
    /// The online update button: the maker's catalogue service updates the table, then the list is
    /// read again.
    void importOnline();

    /// Registers the window that takes the choice of a catalogue (window name) under a key.
    static void setChoiceReceiver(const QString &windowName, const QString &key, ChoiceReceiver receiver);
    /// Whether the maker's catalogue service is there; until then the update buttons stay disabled.
    static bool hasOnlineUpdate();

private:
    ReferenceCatalogueWindow *window() const;
    void bind();
    void search(bool codeAnywhere, bool withName);
    void refuse(int bookmark, int column, const QString &message);
    void reportDuplicate(int bookmark, const QString &code, bool earlierRow);
    bool isEmptyValue(const QVariant &value) const;
    QString codeKey(const QVariant &code) const;

    const ReferenceCatalogue &m_catalogue;
    WindowAccess m_window;
    RecordsetPtr m_rs;
};
