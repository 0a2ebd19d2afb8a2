#pragma once

#include "clsThanhLyListToKhaiForm.h"
#include "platform/forms/FormBase.h"
#include "platform/forms/Forms.h"

class DataGrid;
class QPushButton;
class QToolButton;

/// "Danh s¸ch lÇn thanh lý cã tê khai nµy": the dossiers that hold a declaration, opened modally
/// from the import and export declaration windows. Every event goes to objForm.
class frmThanhLyListToKhai : public FormBase
{
    Q_OBJECT

public:
    /// The declaration windows' settlement button leads here (the dossier's install()).
    static void installLinks();

    explicit frmThanhLyListToKhai(QWidget *parent = nullptr);
    ~frmThanhLyListToKhai() override;

    /// The dossiers holding the declaration `key` ("N" import, anything else export), modally.
    static void open(qint32 key, const QString &importOrExport);

    Lazy<clsThanhLyListToKhaiForm> objForm;

    DataGrid *grdThanhLy() const { return m_grid; }
    QToolButton *cmdExportExcel2() const { return m_export; }
    QPushButton *cmDDong() const { return m_close; }

protected:
    void loadForm() override;
    void activateForm() override;

private:
    DataGrid *m_grid;
    QToolButton *m_export;
    QPushButton *m_close;
};
