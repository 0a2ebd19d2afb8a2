#pragma once

#include "platform/forms/FormController.h"

#include <utility>

class QWidget;

/// Controller side of the two-list picker: the not-chosen list on the left, the chosen list on
/// the right, rows moved between them in memory only (nothing is ever written back), and the
/// owner's current list taken over as the starting choice.
///
/// An instance names its two lists, builds them in LoadData (calling preloadFromOwner and then
/// binding the grids; the initialised flag stands for the window being prepared) and hands the
/// chosen list back in handBack(). Every operation reports its own error and ends there.
class TwoListPicker : public FormController
{
public:
    enum class Side { NotChosen, Chosen };

    ~TwoListPicker() override;

    /// First activation after a load: the program icon, the default pointer, the prepared flag.
    virtual void InitForm();
    /// Builds both lists and binds them to the grids. Clears the prepared flag first.
    virtual void LoadData() = 0;
    /// Moves the current row of the not-chosen list to the end of the chosen list.
    void AddOneTK();
    /// Moves the current row of the chosen list to the end of the not-chosen list.
    void RemoveOneTK();
    /// Moves every row: the current one and those after it, then those before it, nearest first.
    void AddTKAll();
    void RemoveTKAll();
    /// Hands the chosen list to the owner (handBack) under the hourglass.
    void SaveChon();
    /// Value of an unbound column of one of the grids; an invalid value leaves the cell empty.
    virtual QVariant fetch(Side side, int bookmark, int column);

    /// Moves the current row of source to the end of target, copying the fields target has.
    /// False, with nothing moved, when source has no current row.
    static bool moveCurrentRow(Recordset &source, Recordset &target);
    /// Repeats moveCurrentRow until source is past its end; stops at the first move that fails.
    static void moveAllRows(Recordset &source, Recordset &target);

protected:
    explicit TwoListPicker(QString className);

    virtual RecordsetPtr notChosenList() const = 0;
    virtual RecordsetPtr chosenList() const = 0;
    /// The picker's window (for its icon).
    virtual QWidget *window() const = 0;
    /// Calls the owner's callback, which reads the chosen list.
    virtual void handBack() = 0;

    /// For each row of the owner's list, in order, finds its key among the not-chosen rows (from
    /// the first) and moves it across; rows not found stay in neither list. The key is compared
    /// as text without regard to case, or as a number when numericKey.
    void preloadFromOwner(const RecordsetPtr &ownerRows, const QString &keyField, bool numericKey = false);

    /// What the F5 find of a list looks in, and what it says when nothing is found (TCVN3; the
    /// text sought follows).
    struct FindFields
    {
        QString codeField;
        QString nameField;
        QString codeNotFound;
        QString nameNotFound;
    };
    /// The F5 find: the row whose code equals `code` (without regard to case), else the first whose
    /// name holds `name`, becomes the list's current row. The column found (0 code, 1 name); -1 when
    /// the list is empty, nothing was asked or nothing was found (the user is told, and the list
    /// goes back to its row).
    int findInList(Side side, const QString &code, const QString &name, const FindFields &fields);

private:
    /// The list rows leave and the list they go to; raises Error when either is not open.
    std::pair<RecordsetPtr, RecordsetPtr> sourceAndTarget(Side from) const;
    void moveOne(Side from, const char *member);
    void moveAll(Side from, const char *member);
};
