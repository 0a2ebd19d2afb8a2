#pragma once

#include "platform/data/Recordset.h"

#include <QString>
#include <QVariant>
#include <functional>

class StockChoiceWindow;
class StockViewWindow;

/// The controller design of the two raw-material choice windows (clsDanhSachNPLForm,
/// clsDanhSachNPLNew): the catalogue list with its ticks, which stay in the list, never in the
/// catalogue, and the opening of the window's stock view for the ticked rows.
class StockChoiceController
{
public:
    virtual ~StockChoiceController();

    /// The first activation after a load reads the list.
    void InitForm();
    /// The window loads: icon, place, the list to be read again.
    void LoadForm();
    /// Opens the stock view for the ticked rows, or tells why not.
    void XemTonNPL();
    void CloseForm();
    /// Reads the list again, every row unticked.
    void LoadData();
    /// Row numbers, and the state text where the window shows texts.
    QVariant UbcFetch(int bookmark, int column) const;
    /// Ticks or unticks every row as chkAll says; the grid shows it at once.
    void chkCheckAllClick();
    /// Moves to the row of that code, whole codes only; false when there is none.
    bool TimNhanhNPL(const QString &code);
    /// The stock view closed: the list is read again; the newer window also unticks chkAll.
    void viewClosed();

    RecordsetPtr list() const { return m_list; }

protected:
    using ViewOf = std::function<StockViewWindow *()>;
    /// `stateTexts`: the state column shows texts, and the view's closing unticks chkAll (the
    /// newer window); else the stored number, and chkAll stays as the clerk left it. `controller`
    /// names its error reports.
    StockChoiceController(StockChoiceWindow &form, ViewOf view, bool stateTexts, const QString &controller);

private:
    StockChoiceWindow &m_form;
    ViewOf m_view;
    bool m_stateTexts;
    QString m_controller;
    RecordsetPtr m_list;
    bool m_loaded = false;
};

/// Controller of frmDanhSachNPLNew, for the stock view without settlement.
class clsDanhSachNPLNew : public StockChoiceController
{
public:
    explicit clsDanhSachNPLNew(StockChoiceWindow &form);
};

/// Controller of frmDanhSachNPL, for the older stock view.
class clsDanhSachNPLForm : public StockChoiceController
{
public:
    explicit clsDanhSachNPLForm(StockChoiceWindow &form);
};
