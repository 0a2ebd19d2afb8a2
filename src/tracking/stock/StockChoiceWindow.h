#pragma once

#include "StockChoiceController.h"

#include "platform/forms/FormBase.h"

#include <memory>

class DataGrid;
class QCheckBox;
class QLineEdit;
class QPushButton;

/// A raw-material choice: the enterprise's catalogue at the office with a tick column; "&Xem Tån"
/// opens a stock view for the ticked rows. The two choice windows are instances of it, each with
/// its own view; its controller (objForm) holds the list and the logic.
class StockChoiceWindow : public FormBase
{
    Q_OBJECT

public:
    ~StockChoiceWindow() override;

    StockChoiceController &objForm() { return *m_controller; }

    DataGrid *grdData() const { return m_grdData; }
    QCheckBox *chkAll() const { return m_chkAll; }
    QLineEdit *txtMa_NPL() const { return m_txtMa_NPL; }
    QPushButton *cmbXemTon() const { return m_cmbXemTon; }
    QPushButton *cmdDong() const { return m_cmdDong; }

protected:
    /// `stateTexts`: the state column shows texts (filled by the controller), else the stored
    /// number. The derived window hands over its controller.
    StockChoiceWindow(const QString &caption, const QString &frameCaption, bool stateTexts, QWidget *parent);
    void setController(std::unique_ptr<StockChoiceController> controller);

    void loadForm() override;
    void activateForm() override;

private:
    std::unique_ptr<StockChoiceController> m_controller;
    DataGrid *m_grdData;
    QCheckBox *m_chkAll;
    QLineEdit *m_txtMa_NPL;
    QPushButton *m_cmbXemTon;
    QPushButton *m_cmdDong;
};

/// "Chän danh s¸ch nguyªn phô liÖu xem tån", for the stock view without settlement.
class frmDanhSachNPLNew : public StockChoiceWindow
{
    Q_OBJECT

public:
    explicit frmDanhSachNPLNew(QWidget *parent = nullptr);

    clsDanhSachNPLNew &objForm() { return static_cast<clsDanhSachNPLNew &>(StockChoiceWindow::objForm()); }
};

/// "Danh s¸ch nguyªn phô liÖu", for the older stock view; its size is fixed.
class frmDanhSachNPL : public StockChoiceWindow
{
    Q_OBJECT

public:
    explicit frmDanhSachNPL(QWidget *parent = nullptr);

    clsDanhSachNPLForm &objForm() { return static_cast<clsDanhSachNPLForm &>(StockChoiceWindow::objForm()); }
};
