#pragma once

#include "platform/data/Recordset.h"
#include "platform/grid/GridColumn.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>

class QComboBox;
class QWidget;
class StockDeclarationList;
class StockViewWindow;
struct StockMarks;

/// What tells the two stock views apart: the window's look and the controller's figures.
struct StockViewKind
{
    QString caption;
    const StockMarks &marks;
    bool withoutSettlement; ///< the settlement's stock and the declarations to come
    QList<GridColumn> quantities;
    QString controller; ///< the name its error reports go under
    bool maximised = false;

    /// A quantity column of the raw-material list, read only, in the views' number format.
    static GridColumn quantity(const QString &caption, const char *field);
};

/// The controller design of the two stock views (clsTheoDoiTonNPL, clsTheoDoiTonNPLKhongCanTLForm):
/// the chosen raw materials, the three declaration lists of its window, the marks it keeps in
/// work tables of the connection (dropped again when the view closes) and the computation.
class StockViewController
{
public:
    StockViewController(const StockViewKind &kind, StockViewWindow &form);
    virtual ~StockViewController();

    const StockViewKind &kind() const { return m_kind; }

    /// The declaration the view was opened for, 0 when opened from a choice window.
    qint32 key_ToKhaiID = 0;
    /// Ticks or filters changed since the last computation.
    bool isDataTKChanged = false;

    RecordsetPtr oRsDSTKNhap() const;
    RecordsetPtr oRsDSTKThanhLy() const;
    RecordsetPtr oRsDSTKXuat() const;
    RecordsetPtr oRsDSNPL() const { return m_materials; }
    /// The choice window's list as it handed it over.
    RecordsetPtr oRsListNPL() const { return m_listNPL; }
    /// The view has started since the window was last loaded.
    bool isInitDone() const { return m_started; }

    /// Starts the view for the raw materials of `materials` (NPLID), ticked in `chooser`, whose
    /// list is read again when the view closes. A view already started only comes forward.
    void startFor(const QList<qint32> &materials, QWidget *chooser);
    /// Starts the view for the raw materials of a declaration (the export declaration window).
    void startForDeclaration(qint32 declaration);

    /// Each activation: the first starts the view; later ones store the older view's choice.
    void InitForm();
    /// The window loads: icon, place, fresh marks.
    void LoadForm();
    /// Closes the window (its close button); once it is unloading (its unload), drops this view's
    /// marks only, the other view's and other clerks' stay, and lets the choice window read its
    /// list again.
    void CloseForm();
    QVariant UnFetchNhap(int bookmark, int column) const;
    QVariant UnFetchXuat(int bookmark, int column) const;
    QVariant UnFetchThanhLy(int bookmark, int column) const;
    /// Row numbers of the raw-material list.
    QVariant UnFetchNPL(int bookmark, int column) const;
    /// Reads the chosen raw materials again, quantities as before a computation.
    bool LoadDSNPL();
    /// Writes the ticks and computes every row of the raw-material list; false, after
    /// reporting, when something failed.
    bool TinhToan();
    /// Moves each list to the declaration whose number its find box holds.
    bool TimNhanhToKhaiNhap();
    bool TimNhanhToKhaiThanhLy();
    bool TimNhanhToKhaiXuat();
    /// Each list's state filter changed: the list is read again, every row ticked.
    void TTTKN_Close();
    void TTTKTL_Close();
    void TTTKXuat_Close();
    /// Ticks or unticks every row of a list as its "Chän tÊt c¶" says.
    void CheckAllNClick();
    void CheckAllTLClick();
    void CheckAllXClick();
    /// The raw-material list into its workbook.
    void EportEXCEL();
    /// Opens the current declaration of `list` in its editor, or says none is chosen.
    void ChosedTK(StockDeclarationList *list);
    /// The per-line stock of the current declaration in a settlement.
    void cmdXemTon_Click();

    /// The older view's ten declaration states, "TÊt c¶" at index 0 (no window of this program
    /// asks for them).
    static void InitComboTTTK(QComboBox &box);
    /// The state letter of the box's chosen entry; empty for "TÊt c¶" or any other index.
    static QString GetTTTKByIndex(const QComboBox &box);

private:
    StockDeclarationList *list(int which) const;
    void start();
    bool storeChoice();
    void loadList(int list, bool keepTicks = false);
    void showCounts();
    void filterChanged(int list);
    void checkAll(int list);
    bool find(int list);

    const StockViewKind &m_kind;
    StockViewWindow &m_form;
    RecordsetPtr m_materials;
    QList<qint32> m_chosen;
    QPointer<QWidget> m_chooser;
    RecordsetPtr m_listNPL;
    bool m_pending = false; // a start waits for the first activation
    bool m_started = false;
    bool m_marksReady = false;
};
