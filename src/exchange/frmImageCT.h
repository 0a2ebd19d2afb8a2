#pragma once

#include "clsImageCTForm.h"
#include "platform/forms/FormBase.h"
#include "platform/forms/Forms.h"

class DataGrid;
class QPushButton;
class QToolButton;

/// "Chøng tõ göi kÌm": the document files attached to a record, shown modally by the
/// declarations' attach command. The opener sets the three keys first; without the right to
/// update the list can only be looked at and exported.
class frmImageCT : public FormBase
{
    Q_OBJECT

public:
    explicit frmImageCT(QWidget *parent = nullptr);
    ~frmImageCT() override;

    QString Key_LCT;
    qint32 Key_CTID = 0;
    bool Key_AllowUpdate = false;
    /// The list has changes that are not saved.
    bool isDataChange = false;

    Lazy<clsImageCTForm> objForm;

    /// The attach command of a declaration window: a stored declaration (id not 0) opens its
    /// document files modally, updatable while it may still be declared; an unsaved one is told
    /// to save first.
    static void showForDeclaration(qint32 id, bool allowUpdate);

    DataGrid *TDBGridCTGList() const { return m_grid; }
    QPushButton *cmdThem() const { return m_add; }
    QPushButton *cmdXua() const { return m_replace; }
    QPushButton *cmdXoa() const { return m_delete; }
    QPushButton *cmdGhi() const { return m_save; }
    QPushButton *cmdDong() const { return m_close; }
    QToolButton *cmdExportExcel2() const { return m_export; }

protected:
    void loadForm() override;
    void activateForm() override;
    bool queryUnload() override;

private:
    QString chooseFile();

    DataGrid *m_grid;
    QPushButton *m_add;
    QPushButton *m_replace;
    QPushButton *m_delete;
    QPushButton *m_save;
    QPushButton *m_close;
    QToolButton *m_export;
    bool m_listLoaded = false;
};
