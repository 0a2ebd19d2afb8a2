#pragma once

#include "ScheduleLinks.h"
#include "shell/TwoListPicker.h"

#include <QDate>
#include <QStringList>
#include <QVariantList>
#include <functional>

class DeclarationPickerWindow;

/// One declaration picker of the settlement schedules as a table entry (texts TCVN3).
struct DeclarationPickerKind
{
    /// Tab order of the window: A starts in the chosen list's quick find, B in the not-chosen grid.
    enum class TabOrder { A, B };

    QString className;  ///< controller, named in the error locations
    QString windowName; ///< the window's object name
    QString caption;
    /// Number and year (or date) columns of the lists and grids.
    QString numberField;
    QString yearField;
    QString yearCaption;
    QString yearFormat;
    /// The not-chosen list: the statement and its bound values (the batch key is handed in).
    QString notChosenSql;
    std::function<QVariantList(qint32 batchKey)> notChosenParams;
    /// Where the date bounds go (before the order); empty for pickers without a date filter.
    QString dateField;
    QString notChosenOrder;
    /// The empty chosen list with the same columns.
    QString chosenSql;
    /// The owner's declarations are read from DTOKHAIMD by key into the chosen list (BK01, BK02)
    /// instead of being found in the not-chosen list; the statement gets "IN (?, ...)" appended.
    QString ownerRowsSql;
    /// The list the picker edits (its owner).
    ScheduleList list = ScheduleList::BK01Declarations;
    /// Brings DTOKHAIMD's copy of the row key (_DToKhaiMDIDTempt), which the lists read as the
    /// key, up to date before loading (BK01, BK02): a declaration stored without it is offered.
    bool refreshesKeyCopy = false;
    /// Find-box keys of the not-chosen and the chosen grid.
    QString notChosenKey;
    QString chosenKey;
    TabOrder tabOrder = TabOrder::A;
    /// Object names of the two date boxes of the filter; empty: no filter.
    QString fromDateBox;
    QString toDateBox;

    bool hasDateFilter() const { return !fromDateBox.isEmpty(); }
    /// "X" when the number column is SoTKX, else empty (the quick finds' suffix).
    QString numberSuffix() const;
};

/// Controller side of the declaration pickers of the settlement schedules, one table entry per
/// instance. The not-chosen list comes from the entry's query; the chosen list starts with the
/// owner's current declarations (ScheduleLinks::ownerClone), and SaveChon hands it back through
/// ScheduleLinks::ownerTake. Nothing is written to the database: the lists read the key copy
/// _DToKhaiMDIDTempt, which the declaration save keeps equal to the key.
class DeclarationPicker : public TwoListPicker
{
public:
    /// _DLanThanhLyID of the batch; the owner sets it before every opening (not read by the BK01
    /// and BK02 pickers, whose lists are the enterprise's declarations).
    qint32 Key_LanThanhLyID = 0;

    const DeclarationPickerKind &kind() const { return m_kind; }

    void LoadData() override;
    /// Find by code or name, which nothing calls: the number column is the code, the type's short
    /// name the name.
    void FindTKChuaChon(const QString &code, const QString &name);
    void FindTKCHon(const QString &code, const QString &name);

    /// The chosen list (the owner reads it while the window is loaded).
    RecordsetPtr chosen() const { return chosenList(); }
    RecordsetPtr notChosen() const { return notChosenList(); }

    /// LoadDataByDate of the pickers with a date filter: the not-chosen list again within the
    /// window's dates (an empty box adds no bound), less the chosen declarations.
    void loadByDate();

protected:
    explicit DeclarationPicker(const DeclarationPickerKind &kind);

    virtual void setLists(RecordsetPtr notChosen, RecordsetPtr chosen) = 0;
    virtual void setNotChosen(RecordsetPtr notChosen) = 0;
    /// The instance's window (its program-wide instance).
    virtual DeclarationPickerWindow *pickerWindow() const = 0;
    QWidget *window() const override;
    void handBack() override;

    /// AddOneTKRemove: drops the current not-chosen row without moving it.
    void dropCurrent();
    /// Searches the number in one list; not found tells the user and goes back to the row.
    void findNumber(Side side, qint32 number, const char *member);

private:
    RecordsetPtr openNotChosen(const QDate &from, const QDate &to);
    /// The owner's declarations read by key, in the owner's order; keys that no longer read
    /// (declaration gone, type not in SLHINHMD) are left out.
    void readOwnerDeclarations(const RecordsetPtr &ownerRows);
    /// Drops from the not-chosen list every declaration the chosen list holds.
    void dropChosenFromNotChosen();

    const DeclarationPickerKind &m_kind;
};

/// The import-declaration lists (oRsToKhaiN, oRsToKhaiNChon).
class ImportDeclarationPicker : public DeclarationPicker
{
public:
    RecordsetPtr oRsToKhaiN;
    RecordsetPtr oRsToKhaiNChon;

protected:
    using DeclarationPicker::DeclarationPicker;
    RecordsetPtr notChosenList() const override { return oRsToKhaiN; }
    RecordsetPtr chosenList() const override { return oRsToKhaiNChon; }
    void setLists(RecordsetPtr notChosen, RecordsetPtr chosen) override
    {
        oRsToKhaiN = std::move(notChosen);
        oRsToKhaiNChon = std::move(chosen);
    }
    void setNotChosen(RecordsetPtr notChosen) override { oRsToKhaiN = std::move(notChosen); }
};

/// The export-declaration lists (oRsToKhaiX, oRsToKhaiXChon).
class ExportDeclarationPicker : public DeclarationPicker
{
public:
    RecordsetPtr oRsToKhaiX;
    RecordsetPtr oRsToKhaiXChon;

protected:
    using DeclarationPicker::DeclarationPicker;
    RecordsetPtr notChosenList() const override { return oRsToKhaiX; }
    RecordsetPtr chosenList() const override { return oRsToKhaiXChon; }
    void setLists(RecordsetPtr notChosen, RecordsetPtr chosen) override
    {
        oRsToKhaiX = std::move(notChosen);
        oRsToKhaiXChon = std::move(chosen);
    }
    void setNotChosen(RecordsetPtr notChosen) override { oRsToKhaiX = std::move(notChosen); }
};

/// The text of a declaration number typed into a find: a number (signs, decimals, blanks around)
/// rounded half to even to a 32-bit whole number; false for anything else, out-of-range included.
bool declarationNumber(const QString &text, qint32 *number);
