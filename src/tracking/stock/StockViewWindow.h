#pragma once

#include "StockDeclarationList.h"

#include "platform/data/Recordset.h"
#include "platform/forms/FormBase.h"
#include "platform/grid/GridColumn.h"

#include <QList>
#include <QPointer>

class DataGrid;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
struct StockMarks;

/// The stock of chosen raw materials, computed from the declarations ticked on three lists
/// (imports outside a settlement, imports in one, exports) without a settlement run. The two
/// views (with and without the settlement's stock) are instances of this window; each keeps its
/// marks in work tables of the connection, dropped again when it closes.
class StockViewWindow : public FormBase
{
    Q_OBJECT

public:
    /// Starts the view for the raw materials of `materials` (NPLID), ticked in `chooser`, whose
    /// list is read again when the view closes. A view already started only comes forward.
    void startFor(const QList<qint32> &materials, QWidget *chooser);
    /// Starts the view for the raw materials of a declaration (the export declaration window).
    void startForDeclaration(qint32 declaration);

    /// The declaration the view was opened for, 0 when opened from a choice window.
    qint32 key_ToKhaiID = 0;

    DataGrid *grdDSNPL() const { return m_grdDSNPL; }
    StockDeclarationList *imports() const { return m_lists[0]; }
    StockDeclarationList *inSettlement() const { return m_lists[1]; }
    StockDeclarationList *exports() const { return m_lists[2]; }
    QPushButton *cmdCaculate() const { return m_cmdCaculate; }
    QPushButton *cmdPrint() const { return m_cmdPrint; }
    QPushButton *cmdNew() const { return m_cmdNew; }
    QPushButton *cmdDong() const { return m_cmdDong; }
    QLabel *lblThongBao() const { return m_lblThongBao; }
    QTabWidget *tabs() const { return m_tabs; }
    RecordsetPtr oRsDSNPL() const { return m_materials; }
    QLabel *countLabel(int list) const { return m_counts[list]; }

    /// Writes the ticks and computes every row of the raw-material list (TinhToan); false, after
    /// reporting, when something failed.
    bool TinhToan();

    /// Reads the chosen raw materials again, quantities as before a computation (LoadDSNPL).
    bool LoadDSNPL();
    /// Opens the current declaration of `list` in its editor, or says none is chosen (ChosedTK).
    void ChosedTK(StockDeclarationList *list);
    /// The per-line stock of the current declaration in a settlement (cmdXemTon_Click).
    void cmdXemTon_Click();
    /// The raw-material list into its workbook (EportEXCEL).
    void EportEXCEL();

    /// The older view's ten declaration states, "TÊt c¶" at index 0 (InitComboTTTK; no window
    /// of this program asks for them).
    static void InitComboTTTK(QComboBox &box);
    /// The state letter of the box's chosen entry; empty for "TÊt c¶" or any other index.
    static QString GetTTTKByIndex(const QComboBox &box);

protected:
    /// What tells the two views apart.
    struct Kind
    {
        QString caption;
        const StockMarks &marks;
        bool withoutSettlement; ///< the settlement's stock and the declarations to come
        QList<GridColumn> quantities;
        QString controller; ///< the name its error reports go under
    };
    StockViewWindow(const Kind &kind, QWidget *parent);

    void loadForm() override;
    void activateForm() override;
    void unloadForm() override;

private:
    void start();
    bool storeChoice();
    void loadList(int list);
    void showCounts();

    Kind m_kind;
    QTabWidget *m_tabs;
    DataGrid *m_grdDSNPL;
    StockDeclarationList *m_lists[3];
    QLabel *m_counts[4];
    QPushButton *m_cmdCaculate;
    QPushButton *m_cmdPrint;
    QPushButton *m_cmdNew = nullptr;
    QPushButton *m_cmdDong;
    QLabel *m_lblThongBao;
    RecordsetPtr m_materials;
    QList<qint32> m_chosen;
    QPointer<QWidget> m_chooser;
    RecordsetPtr m_listNPL; // oRsListNPL: the choice window's list as it handed it over
    bool m_pending = false; // a start waits for the first activation
    bool m_started = false;
    bool m_changed = false; // ticks or filters changed since the last computation
    bool m_marksReady = false;
};
