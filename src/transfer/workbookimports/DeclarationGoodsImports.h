#pragma once

#include "ColumnImportWindow.h"

#include <QHash>
#include <functional>

/// One raw-material goods line read from a worksheet row, as the declaration takes it.
struct WorkbookMaterialLine
{
    QString code;
    QString country; ///< a country code of the catalogue, or empty
    double quantity = 0;
    double unitPrice = 0;
    double value = 0;
    double dutyRate = 0;
    double exciseRate = 0;
    double vatRate = 0;
    double otherRate = 0;
};

/// One product goods line of an export declaration read from a worksheet row.
struct WorkbookProductLine
{
    QString code;
    double quantity = 0;
    double unitPrice = 0;
    double value = 0;
    QString note;
};

/// Where the goods-line imports hand their lines: the open declaration's controller. Each
/// receiver answers whether the declaration took the line (it tells the user itself when not)
/// and raises on an error. Installed with the program; tests may replace them.
struct DeclarationGoodsReceivers
{
    std::function<bool(const WorkbookMaterialLine &line)> importMaterial;
    std::function<bool(const WorkbookMaterialLine &line)> exportMaterial;
    std::function<bool(const WorkbookProductLine &line)> exportProduct;
    /// The import declaration's closing step: its total declared value (TCVN3 box text) and the
    /// tax computation.
    std::function<double()> importTotal;
    std::function<void(double total)> setImportTotal;

    static DeclarationGoodsReceivers &instance();
};

/// F6 in a declaration's goods grid: raw-material lines from a workbook, for the import
/// declaration (Key_From "TKN") or the export declaration ("TKX"). After the rows of an import
/// declaration the lines taken are added to its total declared value and its taxes recomputed.
class frmNPLTKFromEXcel : public ColumnImportWindow
{
    Q_OBJECT

public:
    explicit frmNPLTKFromEXcel(QWidget *parent = nullptr);

    /// "TKN" or "TKX", set by the opener; any other value hands the rows to nobody.
    QString Key_From;

protected:
    void startRun() override;
    void receive(const ColumnImport::Record &record) override;
    void finishRun() override;

private:
    QHash<QString, QString> m_countryNames; ///< code to name
    QHash<QString, QString> m_countryCodes; ///< name to its first code
    double m_taken = 0;                     ///< the value of the lines the declaration took
};

/// F6 in the export declaration's goods grid when its goods are products.
class frmSPTKFromEXcel : public ColumnImportWindow
{
    Q_OBJECT

public:
    explicit frmSPTKFromEXcel(QWidget *parent = nullptr);

protected:
    void receive(const ColumnImport::Record &record) override;
};
