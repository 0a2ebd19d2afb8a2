#pragma once

#include "platform/data/Recordset.h"
#include "platform/forms/FormBase.h"
#include "platform/forms/FormController.h"
#include "platform/forms/WindowOfKind.h"

#include <QString>
#include <QVariantList>
#include <memory>

class DataGrid;
class NumberInput;
class QLineEdit;
class QPushButton;
class QToolButton;
class ItemHistoryWindow;

/// The two item histories as instances of one design: what differs between the import history
/// of a raw material and the export history of a product.
struct ItemHistoryKind
{
    bool imports;
    QString window;
    QString controller;
    QString caption;
    QString itemFrame;
    QString codeBox;
    QString codeLabel;
    QString nameBox;
    QString nameLabel;
    QString totalBox;
    QString totalLabel;
    QString historyFrame;
    QString grid;
    QString actualDateCaption;
    QString quantityCaption;
    QString templateName;

    static const ItemHistoryKind &of(bool imports);
};

namespace ItemHistory {

struct Query
{
    QString sql;
    QVariantList params;
};

/// One row per declaration of the current enterprise and office that carries the item on its
/// inspection-stage lines, the quantities added up, by number then registration date.
Query rows(const ItemHistoryKind &kind, const QString &code, const QString &enterprise,
           const QString &office);
/// The last row of the ruled block of a print of n rows (from row 7): never above row 42.
int lastRuledRow(int rows);

} // namespace ItemHistory

/// The controller of an item history.
class clsItemHistoryForm : public FormController
{
public:
    explicit clsItemHistoryForm(ItemHistoryWindow *window);

    QString Key_MA;
    QString Key_TEN;

    void LoadForm();
    void InitForm();
    /// Reads the history of the keys in force.
    void LoadData();
    void UbcFetch(const QVariant &bookmark, int column, QVariant &value);
    void CloseForm();
    void TKDetail();
    void InBC();

    RecordsetPtr rows() const { return m_rows; }
    double total() const { return m_total; }

private:
    ItemHistoryWindow *m_window;
    const ItemHistoryKind &m_kind;
    RecordsetPtr m_rows;
    double m_total = 0;
};

/// The history of one catalogue item over the declarations: its code, name and total, one row
/// per declaration; a double click opens the declaration, the print fills the template.
class ItemHistoryWindow : public FormBase
{
    Q_OBJECT

public:
    ~ItemHistoryWindow() override;
    const ItemHistoryKind &kind() const { return m_kind; }
    clsItemHistoryForm &objForm() { return *m_controller; }

    /// Opens the window for an item; an open window loads that item.
    static void open(bool imports, const QString &code, const QString &name);

    QLineEdit *codeBox() const { return m_code; }
    QLineEdit *nameBox() const { return m_name; }
    NumberInput *totalBox() const { return m_total; }
    DataGrid *grid() const { return m_grid; }
    QPushButton *cmdIN() const { return m_cmdIN; }
    QToolButton *cmdExportExcel2() const { return m_cmdExportExcel2; }
    QPushButton *cmdDong() const { return m_cmdDong; }

protected:
    explicit ItemHistoryWindow(const ItemHistoryKind &kind, QWidget *parent = nullptr);
    void loadForm() override;
    void activateForm() override;

private:
    const ItemHistoryKind &m_kind;
    std::unique_ptr<clsItemHistoryForm> m_controller;
    QLineEdit *m_code = nullptr;
    QLineEdit *m_name = nullptr;
    NumberInput *m_total = nullptr;
    DataGrid *m_grid = nullptr;
    QPushButton *m_cmdIN = nullptr;
    QToolButton *m_cmdExportExcel2 = nullptr;
    QPushButton *m_cmdDong = nullptr;
};

/// "Theo dâi NPL nhËp": the imports of one raw material.
class frmTheoDoiNPLNhap : public WindowOfKind<ItemHistoryWindow, &ItemHistoryKind::of, true>
{
    Q_OBJECT
};

/// "Theo dâi SP xuÊt": the exports of one product.
class frmTheoDoiSPXuat : public WindowOfKind<ItemHistoryWindow, &ItemHistoryKind::of, false>
{
    Q_OBJECT
};
