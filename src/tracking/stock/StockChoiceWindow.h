#pragma once

#include "platform/data/Recordset.h"
#include "platform/forms/FormBase.h"

#include <functional>

class DataGrid;
class QCheckBox;
class QLineEdit;
class QPushButton;
class StockViewWindow;

/// A raw-material choice: the enterprise's catalogue at the office with a tick column; "&Xem Tån"
/// opens a stock view for the ticked rows. The ticks stay in the list, never in the catalogue.
/// The two choice windows are instances of it, each with its own view.
class StockChoiceWindow : public FormBase
{
    Q_OBJECT

public:
    /// Reads the list again, every row unticked.
    void LoadData();
    /// The stock view closed: the list is read again; the newer window also unticks chkAll.
    void viewClosed();
    /// Opens the stock view for the ticked rows, or tells why not (XemTonNPL).
    void XemTonNPL();
    /// Moves to the row of that code, whole codes only; false when there is none.
    bool TimNhanhNPL(const QString &code);

    DataGrid *grdData() const { return m_grdData; }
    QCheckBox *chkAll() const { return m_chkAll; }
    QLineEdit *txtMa_NPL() const { return m_txtMa_NPL; }
    QPushButton *cmbXemTon() const { return m_cmbXemTon; }
    QPushButton *cmdDong() const { return m_cmdDong; }
    RecordsetPtr list() const { return m_list; }

protected:
    using ViewOf = std::function<StockViewWindow *()>;
    /// `stateTexts`: the state column shows texts, and the view's closing unticks chkAll (the
    /// newer window); else the stored number, and chkAll stays as the clerk left it. `controller`
    /// names its error reports.
    StockChoiceWindow(const QString &caption, const QString &frameCaption, ViewOf view, bool stateTexts,
                      const QString &controller, QWidget *parent);
    void loadForm() override;
    void activateForm() override;

private:
    ViewOf m_view;
    bool m_untickAllAfterView;
    QString m_controller;
    DataGrid *m_grdData;
    QCheckBox *m_chkAll;
    QLineEdit *m_txtMa_NPL;
    QPushButton *m_cmbXemTon;
    QPushButton *m_cmdDong;
    RecordsetPtr m_list;
    bool m_loaded = false;
};

/// "Chän danh s¸ch nguyªn phô liÖu xem tån", for the stock view without settlement.
class frmDanhSachNPLNew : public StockChoiceWindow
{
    Q_OBJECT

public:
    explicit frmDanhSachNPLNew(QWidget *parent = nullptr);
};

/// "Danh s¸ch nguyªn phô liÖu", for the older stock view.
class frmDanhSachNPL : public StockChoiceWindow
{
    Q_OBJECT

public:
    explicit frmDanhSachNPL(QWidget *parent = nullptr);
};
