#pragma once

#include "DeclarationFormController.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

class frmToKhaiNhap;
class WorkbookSheet;

/// Controller of the import declaration window: what the declaration controllers share
/// (DeclarationFormController) with the import's own header boxes, its CIF factors, its checks
/// and tax computation, and its raw-material goods lines. It reaches the rules through the
/// ImportDeclaration* modules.
class clsToKhaiNhapForm : public DeclarationFormController
{
public:
    clsToKhaiNhapForm();
    ~clsToKhaiNhapForm() override;

    bool isToKhaiImportEXCEL = false;
    double HeSoCIF = 1;
    double HeSoCIFDN = 1;
    qint16 isUseHeSoCIFDN = 1;
    qint16 isUseHeSoI = 0;

    // Set-up and lists
    void LoadForm() override;
    void InitForm() override;

    // Header record
    /// Shows the stored declaration of that key (of the current enterprise) in the window, which is
    /// shown first (its load prepares a new declaration). A row that is missing or cannot be shown
    /// leaves the window as it was and says so; false then.
    bool LoadToKhaiNhap(qint32 ToKhaiID);
    /// Shows a registration without sending anything (nothing calls it).
    void DangKyDemo();
    void InHangAsEXCEL() { openLink(QStringLiteral("cmdInHang")); }
    // The declaration forms in workbooks, which no window calls
    void InTKNKKDasExcel() { runLink(QStringLiteral("InTKNKKDasExcel")); }
    void InTKNKKDasExcel_1() { runLink(QStringLiteral("InTKNKKDasExcel_1")); }
    void InTKNSXXKExcel_CX() { runLink(QStringLiteral("InTKNSXXKExcel_CX")); }
    /// A boxed code on `wsPL`, one character a cell from column `colfrom` (its first letter) along
    /// row `rowfrom`; the trimmed text sets the count, the characters come from the text as given.
    static void FillMDN(const QString &colfrom, qint16 rowfrom, const QString &MDNGC, WorkbookSheet &wsPL);
    /// The same in the two-letter columns `Beginstr` + letter, every character of the text written.
    static void FillMDN2(const QString &Beginstr, const QString &colfrom, qint16 rowfrom,
                         const QString &MDNGC, WorkbookSheet &wsPL);

    // Validation and saving
    bool SaveToKhaiNhap();
    bool save() override { return SaveToKhaiNhap(); }
    /// Stores the declaration shown as a new one; key_ToKhaiID then holds its key. A failure is
    /// reported and leaves key_ToKhaiID as it was.
    void InsertToKhaiNhap();
    /// Stores the changes of the declaration of key_ToKhaiID; a failure is reported.
    void UpdateToKhaiNhap();
    bool IsToKhaiNhapValid();
    bool IsValidHangDK();

    // Goods lines
    void DrdNPL_Close(const QVariant &code);
    bool IsValidMA_NPL(const QString &code);
    /// TinhGiaTriHang: the dependent cells of the current line after `column` was accepted.
    void TinhGiaTriHang(int column);
    void AddOneNPLByMa(const QString &code);
    RecordsetPtr GetoRsNPLTKListClone();
    void NPLSelectedPro();
    void HangListDetail();
    /// Opens the raw-material picker (F9 in the goods grid).
    void ChonNPL();
    /// "->Excel": the declaration of key_ToKhaiID into the declaration workbook, shown unsaved;
    /// F2: a declaration workbook read into the window (header boxes, goods lines appended).
    /// Both run the links the declaration workbooks (finder) install.
    void KhaiBaoByExcel();
    void ImportToKhai();
    /// A raw-material line from a worksheet row (WorkbookGoodsLine); a failure is raised.
    void AddOneNPLByExcel(QString code, QString country, double quantity, double price, double value,
                          double TS_XNK, double TS_TTDB, double TS_VAT, double TYLE_THUKHAC);

    // Coded header fields of the import only
    void SPTVT_Init(const QString &code);
    /// The enterprise's own CIF factor switched on or off, and factor I.
    void AutoGetHSCIF();
    void chkUseHeSoCIFDN_Click();
    void chkUseHeSoI_Click();
    /// The USD rate follows the tax rate while the currency is USD.
    void TYGIA_VND_Change();

    double dTongThue() const { return m_totalTax; }
    /// The goods lines' taxes and the totals from the header's boxes (also after a goods import).
    bool TinhThue();

protected:
    DeclarationFormWindow *form() const override;
    void clearFields() override;
    void showHeader(const Recordset &row) override;
    bool checkAndCompute() override;
    bool store() override;
    void fillHeaderParameters(Command &cmd, bool insert) override;
    void stampLine(Recordset &line, const QVariant &key) override;
    void completeHeader(const QVariant &key) override;
    QStringList completedColumns() const override;
    void showStored() override;
    const char *storeMember(bool insert) const override
    {
        return insert ? "InsertToKhaiNhap()" : "UpdateToKhaiNhap()";
    }
    void applyGoodsLock(bool editable) override;

private:
    frmToKhaiNhap *window() const;
    void SetDefaultHeader();
    QHash<int, QVariant> gridCells() const;

    double m_totalTax = 0;
    double m_quantity = 0;
    /// Whether the last InsertToKhaiNhap or UpdateToKhaiNhap stored the declaration.
    bool m_stored = false;
};
