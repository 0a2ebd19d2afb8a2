#pragma once

#include "StockDeclarationList.h"
#include "StockViewController.h"

#include "platform/forms/FormBase.h"

#include <QList>
#include <memory>

class DataGrid;
class QLabel;
class QPushButton;
class QTabWidget;

/// The stock of chosen raw materials, computed from the declarations ticked on three lists
/// (imports outside a settlement, imports in one, exports) without a settlement run. The two
/// views (with and without the settlement's stock) are instances of this window; its controller
/// (objForm) holds the lists and the logic.
class StockViewWindow : public FormBase
{
    Q_OBJECT

public:
    ~StockViewWindow() override;

    StockViewController &objForm() { return *m_controller; }

    /// Starts the view for the raw materials of `materials` (NPLID), ticked in `chooser`.
    void startFor(const QList<qint32> &materials, QWidget *chooser)
    {
        objForm().startFor(materials, chooser);
    }
    /// Starts the view for the raw materials of a declaration (the export declaration window).
    void startForDeclaration(qint32 declaration) { objForm().startForDeclaration(declaration); }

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
    QLabel *countLabel(int list) const { return m_counts[list]; }

protected:
    /// The window as `kind` describes it; the derived window hands over its controller.
    StockViewWindow(const StockViewKind &kind, QWidget *parent);
    void setController(std::unique_ptr<StockViewController> controller);

    void loadForm() override;
    void activateForm() override;
    void unloadForm() override;

private:
    std::unique_ptr<StockViewController> m_controller;
    bool m_maximised;
    QTabWidget *m_tabs;
    DataGrid *m_grdDSNPL;
    StockDeclarationList *m_lists[3];
    QLabel *m_counts[4];
    QPushButton *m_cmdCaculate;
    QPushButton *m_cmdPrint;
    QPushButton *m_cmdNew = nullptr;
    QPushButton *m_cmdDong;
    QLabel *m_lblThongBao;
};
