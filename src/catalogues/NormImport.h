#pragma once

#include <QString>
#include <QStringList>

class OpenNorm;
class QWidget;

/// The two norm imports from a user's workbook, started from the norms window through their
/// layout forms: F6 (ImportDMFromExcel) writes the norms of several products straight to the
/// database, F12 (ImportNPLFromExcelALL) adds lines to the norm open in the window. Both read
/// the column layout from the machine-wide settings, section "INV"; texts read from the
/// workbook are stored as TCVN3 whether the file held Unicode or TCVN3.
namespace NormImport {

/// Where each layout keeps its values: "ORIM_X" for F6, "PARV_SX" for F12.
QString manyProductsApp();
QString openNormApp();
/// "INV".
QString layoutSection();

/// The labels of the layout's boxes (TCVN3), as the layout window shows them and its checks name them.
namespace LayoutLabel {
inline const QString firstRow = QStringLiteral("Hµng ®Çu");
inline const QString product = QStringLiteral("M· SP");
inline const QString material = QStringLiteral("M· NPL");
inline const QString norm = QStringLiteral("Cét §M");
inline const QString lossRate = QStringLiteral("Tû lÖ HH");
inline const QString note = QStringLiteral("Ghi chó");
inline const QString supplyKind = QStringLiteral("Lo¹i CU");
} // namespace LayoutLabel

/// The column layout as stored, each value exactly as typed (column letters, the first row as
/// digits); an absent value reads as empty.
struct Layout
{
    QString sheet;            // DM_SN
    QString firstRow;         // DM_HD
    QString productColumn;    // DM_MASP (F6 only)
    QString materialColumn;   // DM_MANPL
    QString normColumn;       // DM_DM
    QString lossRateColumn;   // DM_HH
    QString noteColumn;       // DM_GhiChu (optional)
    QString supplyKindColumn; // LOAI_CU (optional): a non-blank cell makes a domestic line

    static Layout read(const QString &app);
    /// Writes all eight values, empty ones included.
    void write(const QString &app) const;
    /// What is wrong with a box typed in, naming it as the window does (TCVN3): a first row that
    /// is no whole row number of a sheet, a column that is no column letters (A to XFD). Empty
    /// boxes are not judged here; empty when nothing is wrong.
    QString problem() const;
};

/// F6: the norms of the products of the workbook, one product code per row, for products that
/// have no norm lines yet, with a norm header per new product, in one transaction (the removal
/// of headers without lines included). A refused row shows its message and stores nothing.
/// `open` (may be null) hears dataChanged() after each line read. While the Unicode box of
/// frmImportDMFromExcel is ticked, product codes, raw-material codes and notes are converted from
/// Unicode. True when the lines were committed; `committed` then lists the product codes stored
/// (TCVN3).
bool ImportDMFromExcel(const QString &fileName, OpenNorm *open = nullptr, QStringList *committed = nullptr);

/// F12: lines for the product open in the norms window, added through OpenNorm::addLine and
/// stored when the window is saved. A refused row stops the import; lines added before it stay.
/// Nothing is added while no product is open or its norm may not change.
void ImportNPLFromExcelALL(const QString &fileName, OpenNorm &open);

/// False, after telling the user why, while no product is open or its norm is locked.
bool openNormAcceptsLines(const OpenNorm &open);

/// The two hooks of the norms window (NormHooks): they show the layout forms modally. Installed
/// when the program starts; tests call it again after clearing the hooks.
void installHooks();

} // namespace NormImport
