#pragma once

#include "clsHANGMDLIDTDetailForm.h"
#include "platform/forms/FormBase.h"
#include "platform/forms/Forms.h"

class DataGrid;
class QLineEdit;
class QPushButton;
class QToolButton;

/// "Chi tiÕt dßng hµng": the goods-list window (F12 in a goods grid), shown modally. Every event
/// goes to objForm.
class frmHANGMDLISTDetail : public FormBase
{
    Q_OBJECT

public:
    /// The import declaration window's goods-list key (F12) leads here (the declarations' install()).
    static void installLinks();

    explicit frmHANGMDLISTDetail(QWidget *parent = nullptr);
    ~frmHANGMDLISTDetail() override;

    /// Shows the lines of one goods code of a declaration in a stage copy ("DK" declared,
    /// "KH" inspected, "TH" adjusted), modally; the inspection editor's F12 calls it too.
    static void open(qint32 key, const QString &goodsCode, const QString &from);

    Lazy<clsHANGMDLIDTDetailForm> objForm;

    DataGrid *grdHangKB() const { return m_grid; }
    QLineEdit *txtTongLuong() const { return m_total; }
    QToolButton *cmdExportExcel2() const { return m_export; }
    QPushButton *cmdDong() const { return m_close; }
    /// Shows the lines; a column whose field the stage's table lacks (the declared lines alone
    /// hold the English name, remark and yard figures) is hidden.
    void showLines(const RecordsetPtr &lines);

protected:
    void loadForm() override;
    void activateForm() override;

private:
    DataGrid *m_grid;
    QLineEdit *m_total;
    QToolButton *m_export;
    QPushButton *m_close;
};
