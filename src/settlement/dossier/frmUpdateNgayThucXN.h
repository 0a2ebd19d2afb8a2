#pragma once

#include "common/DeclarationColumnWindow.h"
#include "platform/forms/Forms.h"

#include <QString>

class QLineEdit;

/// Controller of frmUpdateNgayThucXN: the completed declarations of one kind of the current
/// enterprise and office, with or without an actual import or export date, narrowed by number
/// and serial-number prefixes and a dossier's schedule; only the actual date is typed, and the
/// list is written back in one batch.
class clsUpdateNgayThucXNFrom : public DeclarationColumnController
{
public:
    clsUpdateNgayThucXNFrom();
    ~clsUpdateNgayThucXNFrom() override;

    /// "N" import declarations, "X" export declarations.
    QString Key_XorN = QStringLiteral("X");
    /// Above 0: only the declarations of that dossier's schedule (BK01 for imports, BK02 for
    /// exports); 0 or less: no dossier filter.
    qint16 Key_LAN_TL = 0;

    void InitForm();
    void LoadForm();
    void CloseForm();
    /// The standard question over unsaved dates; true when the list may be dropped.
    bool IsPassDataChanged();
    void LoadData();
    /// A filter box changed: over unsaved dates the standard question first; on Cancel the box
    /// gets its text back and the list stays. True when the list was read again.
    bool FilterChanged(QLineEdit *box);
    void ReloadWithOpt(bool withActualDate);
    /// The date being typed is read; a list with rows and the dates the grid took may be written.
    bool IsValidate() override;

    bool withActualDate() const { return m_withActualDate; }

private:
    bool m_withActualDate = false;
    /// The filter texts the list was read with.
    QString m_soTK;
    QString m_soTKTuSinh;
};

/// "CËp nhËt ngµy thùc N/X": the actual import or export dates of declarations, typed in a grid.
class frmUpdateNgayThucXN : public DeclarationColumnWindow
{
    Q_OBJECT

public:
    explicit frmUpdateNgayThucXN(QWidget *parent = nullptr);
    ~frmUpdateNgayThucXN() override;

    /// The menu's opening: export declarations, no dossier filter, modally.
    static void openForExports();

    Lazy<clsUpdateNgayThucXNFrom> objForm;

    /// Grid columns by position.
    enum Column { Stt, SoTTTK, SoTK, MaLH, NgayDK, NgayHT, NgayThucXN };

protected:
    void loadForm() override;
    void activateForm() override;
    bool queryUnload() override;
};
