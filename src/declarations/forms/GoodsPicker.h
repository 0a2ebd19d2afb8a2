#pragma once

#include "shell/TwoListPicker.h"
#include "shell/TwoListPickerWindow.h"

#include <functional>

class QLabel;
class QLineEdit;

/// What a declaration window offers a goods picker: a second cursor on its current goods lines
/// (MA_NPL_SP holds each line's code; nullptr after a failure) and the take-over that reads the
/// picker's chosen list and brings the goods lines in line with it (mergeChosenGoods).
struct GoodsPickerOwner
{
    std::function<RecordsetPtr()> goodsLinesClone;
    std::function<void()> takeChosen;
    /// Who registered it: its registrations go with it (releaseOwner).
    const void *registeredBy = nullptr;
};

/// The places a goods picker hands its choice to.
enum class GoodsOwnerSlot {
    ImportRawMaterials, ///< the import declaration (raw-material picker, isToKhaiTX not "yes")
    ExportRawMaterials, ///< the export declaration re-exporting raw materials (isToKhaiTX "yes")
    ExportProducts,     ///< the export declaration (product picker)
};

/// One goods picker as a table entry (texts TCVN3).
struct GoodsPickerKind
{
    bool rawMaterials = true;
    /// Location text's class name ("clsChonNPLChoTKNhap").
    QString className;
    QString codeField;
    QString nameField;
    /// Not-found messages of the find members, followed by the text as typed.
    QString codeNotFound;
    QString nameNotFound;
};

/// Controller side of the two goods pickers of the declarations: the not-chosen list holds the
/// catalogue items of the current enterprise and customs office that are shown in pickers and
/// declared to customs; the chosen list starts with the items of the owner's goods lines, each
/// once, in line order. On OK the owner takes the chosen list over. Nothing is written.
class GoodsPicker : public TwoListPicker
{
public:
    /// Registers the declaration window that receives a picker's choice (replacing an earlier one).
    static void setOwner(GoodsOwnerSlot slot, GoodsPickerOwner owner);
    static void clearOwners();
    /// Forgets what that owner registered, so that no picker reaches it once it is gone.
    static void releaseOwner(const void *registeredBy);

    const GoodsPickerKind &kind() const { return m_kind; }

protected:
    explicit GoodsPicker(GoodsPickerKind kind);

    /// Keeps the two lists in the instance's public members.
    virtual void setLists(RecordsetPtr notChosen, RecordsetPtr chosen) = 0;
    /// Where the choice goes now.
    virtual GoodsOwnerSlot ownerSlot() const = 0;
    /// The catalogue query of the not-chosen list, bound to enterprise and office, and of the empty
    /// chosen list.
    virtual QString notChosenSql() const = 0;
    virtual QVariantList notChosenParams() const;
    virtual QString chosenSql() const = 0;
    /// Called after the lists are open (the raw-material picker sets its caption).
    virtual void loaded() {}

    void load();
    void find(Side side, const QString &code, const QString &name, const char *member);

    void handBack() override;

private:
    /// Moves the not-chosen rows of the owner's line codes across, in line order, each once.
    void preloadLines(const RecordsetPtr &lines);

    GoodsPickerKind m_kind;
};

/// Window of the goods pickers: the design's window with the catalogue quick find (code and name
/// boxes on the not-chosen list) and the find boxes on F5.
class GoodsPickerWindow : public TwoListPickerWindow
{
    Q_OBJECT

public:
    QLineEdit *quickCodeBox() const { return m_quickCode; }
    QLineEdit *quickNameBox() const { return m_quickName; }
    QLabel *lblTrangThaiTimKiem() const { return m_quickState; }

protected:
    GoodsPickerWindow(bool rawMaterials, QString notChosenKey, QString chosenKey, QWidget *parent = nullptr);
    void findRequested(TwoListPicker::Side side) override;
    /// The not-chosen list the quick find searches.
    virtual RecordsetPtr quickFindList() = 0;

private:
    void quickFind(const QString &field);

    bool m_rawMaterials;
    QString m_notChosenKey;
    QString m_chosenKey;
    QLineEdit *m_quickCode;
    QLineEdit *m_quickName;
    QLabel *m_quickState;
};
