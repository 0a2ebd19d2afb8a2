#pragma once

#include "platform/data/Recordset.h"
#include "platform/forms/FormBase.h"
#include "platform/forms/FormController.h"
#include "platform/forms/Forms.h"

class DataGrid;
class QPushButton;
class QRadioButton;
class QToolButton;

/// Controller of the norm declaration history window: the norm lists of the current enterprise
/// and customs office, newest first, by state; it opens them in the norm list window.
class clsQuaTrinhKBDMForm : public FormController
{
public:
    clsQuaTrinhKBDMForm();

    void InitForm();
    void LoadForm();
    /// 0, 1 or 2: the lists of that state; 3: every list.
    void LoadKBDMList(qint16 state);
    void KhaiBaoDMSelected();
    /// "&Khai b¸o míi": a new norm list.
    void newList();
    /// The kept selection again; nothing before the first list was read.
    void RefrestKBList();
    QVariant UbcFetch(int bookmark, int column);

    RecordsetPtr lists() const { return m_lists; }

private:
    RecordsetPtr m_lists;
    QString m_selection;
    QVariantList m_params;
};

/// "Qóa tr×nh khai b¸o ®Þnh møc": the history of the norm lists.
class frmQuaTrinhKBDM : public FormBase
{
    Q_OBJECT

public:
    explicit frmQuaTrinhKBDM(QWidget *parent = nullptr);
    ~frmQuaTrinhKBDM() override;

    Lazy<clsQuaTrinhKBDMForm> objForm;

    QRadioButton *Option1() const { return m_options[0]; }
    QRadioButton *Option2() const { return m_options[1]; }
    QRadioButton *Option3() const { return m_options[2]; }
    QRadioButton *Option4() const { return m_options[3]; }
    DataGrid *grdQTKBDM() const { return m_grid; }
    QPushButton *cmdKhaiBaoMoi() const { return m_newList; }
    QPushButton *cmdXemChiTiet() const { return m_detail; }
    QPushButton *cmdLayPhanHoiChoDS() const { return m_replies; }
    QToolButton *cmdExportExcel2() const { return m_export; }
    QPushButton *cmDDong() const { return m_close; }

protected:
    void loadForm() override;
    void activateForm() override;
    void keyDown(QKeyEvent *event) override;

private:
    QRadioButton *m_options[4];
    DataGrid *m_grid;
    QPushButton *m_newList;
    QPushButton *m_detail;
    QPushButton *m_replies;
    QToolButton *m_export;
    QPushButton *m_close;
};
