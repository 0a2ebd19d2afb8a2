#pragma once

#include "DeclarationFormController.h"

#include <QString>
#include <QVariant>

class frmToKhaiXuat;

/// Controller of the export declaration window: what the declaration controllers share
/// (DeclarationFormController) with the export's own header boxes, its export kind (products or
/// re-exported raw materials), its checks and tax computation and its goods lines from the
/// product and raw-material catalogues. The rules are the ExportDeclaration* modules.
class clsToKhaiXuatForm : public DeclarationFormController
{
public:
    clsToKhaiXuatForm();
    ~clsToKhaiXuatForm() override;

    /// Export kind: "S" products (SSP), "N" re-exported raw materials (SNPL); kept into the next
    /// new declaration of the window until CloseForm.
    QString XuatSP_NPL;

    // Set-up
    void LoadForm() override;
    void InitForm() override;

    /// Shows the stored export declaration of that key (of the current enterprise). A row that is
    /// missing or cannot be shown leaves the window as it was and says so; false then.
    bool LoadToKhaiXuat(qint32 key);
    /// Asks about unsaved changes before a declaration (nothing calls it).
    void KhaibaoTK();
    void InHangAsEXCEL() { openLink(QStringLiteral("cmdInHang")); }
    /// The configurable export form in a workbook, which no window calls.
    void InTKXKKDasExcel() { runLink(QStringLiteral("InTKXKKDasExcel")); }

    // Checks and saving
    bool SaveToKhaiXuat();
    bool save() override { return SaveToKhaiXuat(); }
    bool IsToKhaiXuatValid();
    bool IsValidHangDK();
    /// The values and taxes of every goods line; false when the computation refused (said).
    bool TinhThue();
    static bool IsHaiQuan_DaNang(const QString &office);

    // Goods lines
    /// The code is a declared product (kind "S") or raw material (kind "N") of the enterprise
    /// at the office.
    bool IsValidMa_SP(const QString &code);
    /// TinhGiaTriHang: the dependent cells of the current line after `column` was accepted.
    void TinhGiaTriHang(int column);
    void DrdDVT_Close(const QVariant &code);
    void DrdDVT_HTS_Close(const QVariant &code);
    void AddOneSPByMa(const QString &code);
    void AddOneNPLByMa(const QString &code);
    RecordsetPtr GetoRsSPTKListClone();
    RecordsetPtr GetoRsNPLTKListClone();
    void SPSelectedPro();
    void NPLSelectedPro();
    /// The goods-code list of the grid: the declared products or raw materials by export kind.
    void LoadNPL_SP_Drd();
    /// A code chosen or typed in the goods-code column.
    void DrdSSP_NPL_Close(const QVariant &code);
    /// The option buttons: the export kind and its goods-code list.
    void setExportKind(const QString &kind);
    /// F9: the product picker (kind "S") or the raw-material picker; F10: the raw-material picker.
    void ChonSP();
    void ChonNPL();
    /// "->Excel" and F2, as on the import window (built with the declaration workbooks).
    void KhaiBaoByExcel();
    void ImportToKhai();
    /// A re-exported raw-material line and a product line from a worksheet row
    /// (WorkbookGoodsLine); a failure is raised.
    void AddOneNPLByExcel(QString code, QString country, double quantity, double price, double value,
                          double TS_XNK, double TS_TTDB, double TS_VAT, double TYLE_THUKHAC);
    void AddOneSPByExcel(QString code, double quantity, double price, double value, QString remark);

    double TongTriGiaHang() const { return m_tongTriGiaHang; }

    /// The registration message of key_ToKhaiID for the queue model (the window's declaring and
    /// the batch sending); empty after an error, which is reported.
    QString KDT_Create_SXXK_TKX_DK();

protected:
    DeclarationFormWindow *form() const override;
    void clearFields() override;
    void showHeader(const Recordset &row) override;
    bool checkAndCompute() override;
    void fillHeaderParameters(Command &cmd, bool insert) override;
    void stampLine(Recordset &line, const QVariant &key) override;
    QStringList stampedFields() const override;
    void completeHeader(const QVariant &key) override;
    QStringList completedColumns() const override;
    void showStored() override;
    const char *storeMember(bool insert) const override
    {
        return insert ? "InsertToKhaiXuat()" : "UpdateToKhaiXuat()";
    }
    void forgetDeclaration() override;
    QString registrationMessage(ExchangeModel model) override;

private:
    frmToKhaiXuat *window() const;
    /// The registration message of key_ToKhaiID for the direct model; empty after an error.
    QString Create_SXXK_TKX_DK();
    void InitThongTinChung();
    /// Shows the export kind on the option buttons.
    void showExportKind();

    double m_tongTriGiaHang = 0;
    double m_totalKB = 0;
    double m_totalTT = 0;
    double m_totalLuong = 0;
    double m_rate = 0;
    RecordsetPtr m_goodsCodes;
};
