#pragma once

#include "ColumnImportWindow.h"

#include <QHash>
#include <QSet>

/// The raw-material catalogue's import: rows of a workbook appended, unsaved, to the grid of
/// frmNPLNhapKhau through AddOneNPL. Its twin frmSPFromEXcel fills the product catalogue.
class frmNPLFromEXcel : public ColumnImportWindow
{
    Q_OBJECT

public:
    explicit frmNPLFromEXcel(QWidget *parent = nullptr);

    /// The enterprises (Key_MADN) whose names are kept as typed when converted from Unicode:
    /// the machine setting "NameCleanupExemptCodes", codes separated by commas, semicolons or
    /// blanks; empty unless filled in.
    static QSet<QString> nameCleanupExemptCodes();

protected:
    frmNPLFromEXcel(bool rawMaterials, QWidget *parent);

    void startRun() override;
    void receive(const ColumnImport::Record &record) override;

private:
    bool m_rawMaterials;
    QHash<QString, QString> m_unitCodes; ///< unit name to its first code
};

class frmSPFromEXcel : public frmNPLFromEXcel
{
    Q_OBJECT

public:
    explicit frmSPFromEXcel(QWidget *parent = nullptr);
};
