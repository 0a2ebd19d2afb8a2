#pragma once

#include "platform/data/Recordset.h"
#include "platform/forms/FormBase.h"

#include <QList>

class DataGrid;
class QLabel;
class QPushButton;
class QToolButton;

/// "Danh s¸ch c¸c file tr­íc khi thùc hiÖn Import": the XML files of a folder, each checked
/// against the database before anything is written; the ticked ones are imported one by one.
class frmShowImport : public FormBase
{
    Q_OBJECT

public:
    explicit frmShowImport(QWidget *parent = nullptr);
    ~frmShowImport() override;

    /// Shows the window for a folder without waiting; an open window is only brought forward.
    static void open(const QString &folder);

    /// One file found in the folder.
    struct FileEntry
    {
        QString name;      // without its extension
        QString extension; // from the last dot on, dot included; empty without a dot
        QString folder;    // ending in a separator
    };

    /// The folder to list, set before the window is shown.
    QString pathImport;
    /// The work list: one row per XML file checked; never written back.
    RecordsetPtr oRsFile;

    /// The files directly in the folder (no subfolders), by name.
    void GetDirList(const QString &folder);
    const QList<FileEntry> &fileList() const { return m_files; }
    /// Checks one file and adds its row; false when it does not load or its check stopped.
    bool CheckFile(const QString &path);
    /// The import run of "&ChÊp nhËn".
    void importRun();
    /// Opens the declaration the current row imported.
    void ShowToKhai();
    /// Whether a listing or an import run is under way.
    bool isBusy() const { return m_busy; }

    DataGrid *grdData() const { return m_grid; }
    QPushButton *cmdChapNhan() const { return m_accept; }
    QPushButton *cmdChiTietTK() const { return m_detail; }
    QPushButton *cmdExit() const { return m_exit; }
    QLabel *labTrangThai() const { return m_status; }

protected:
    void loadForm() override;
    bool queryUnload() override;
    void unloadForm() override;

private:
    void buildWindow();
    void currentRowChanged();

    DataGrid *m_grid = nullptr;
    QPushButton *m_accept = nullptr;
    QPushButton *m_detail = nullptr;
    QPushButton *m_exit = nullptr;
    QToolButton *m_gridExport = nullptr;
    QLabel *m_status = nullptr;
    QList<FileEntry> m_files;
    bool m_busy = false;
};
