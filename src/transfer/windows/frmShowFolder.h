#pragma once

#include "platform/forms/FormBase.h"

class QComboBox;
class QFileSystemModel;
class QLineEdit;
class QPushButton;
class QTreeView;

/// "Chon th­ môc": the folder that declarations are exported to or imported from. Opens on the
/// folder this user accepted last and hands the accepted one back in strFilePath.
class frmShowFolder : public FormBase
{
    Q_OBJECT

public:
    explicit frmShowFolder(QWidget *parent = nullptr);
    ~frmShowFolder() override;

    /// Shows the picker modally; the accepted folder ending in a separator, empty when skipped.
    static QString choose();

    /// The accepted folder ending in a separator; empty after "&Bá qua" or the close box.
    QString strFilePath;

    /// Moves the folder list to a folder (as the user opening it); false when it does not exist.
    bool setCurrentFolder(const QString &folder);
    /// The current folder of the list, without a trailing separator except at a root.
    QString currentFolder() const { return m_current; }

    QComboBox *DriveBoot() const { return m_drives; }
    QTreeView *DirDrive() const { return m_tree; }
    QLineEdit *txtFolder() const { return m_folder; }
    QPushButton *cmdChapNhan() const { return m_accept; }
    QPushButton *cmdExit() const { return m_skip; }

protected:
    void loadForm() override;

private:
    void buildWindow();
    void driveChanged();
    void accept();
    void skip();

    QComboBox *m_drives = nullptr;
    QTreeView *m_tree = nullptr;
    QFileSystemModel *m_model = nullptr;
    QLineEdit *m_folder = nullptr;
    QPushButton *m_accept = nullptr;
    QPushButton *m_skip = nullptr;
    QString m_current;
    bool m_filling = false;
};
