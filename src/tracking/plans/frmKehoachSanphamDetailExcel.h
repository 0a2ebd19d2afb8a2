#pragma once

#include "platform/forms/FormBase.h"

#include <QString>

class QCheckBox;
class QLineEdit;
class QPushButton;

/// What differs between the yearly and the monthly import of product lines from a workbook.
struct ProductImportKind
{
    /// Sample layout in "Template".
    QString sampleFile;
    /// Columns C to H stand for the optional fields whose boxes are empty.
    bool defaultColumns = true;
    /// Error location of the import.
    QString location;
};

/// Reads product lines from a workbook into the open product plan editor
/// ("NhËp danh s¸ch S¶n phÈm tõ Excel"): one line per row from the first data row down to the first
/// row without a product code. Nothing is written to the database here; the editor saves.
class frmKehoachSanphamDetailExcel : public FormBase
{
    Q_OBJECT

public:
    explicit frmKehoachSanphamDetailExcel(QWidget *parent = nullptr);
    ~frmKehoachSanphamDetailExcel() override;

    QLineEdit *txtFileName() const { return m_file; }
    QLineEdit *txtTenSheet() const { return m_sheet; }
    QLineEdit *txtHangDau() const { return m_firstRow; }
    QLineEdit *txtCotMaSP() const { return m_code; }
    QLineEdit *txtCotTenSP() const { return m_name; }
    QLineEdit *txtCotDVT() const { return m_unit; }
    QLineEdit *txtCotSL_Noi() const { return m_domestic; }
    QLineEdit *txtCotSL_XK() const { return m_export; }
    QLineEdit *txtCotTong_Luong() const { return m_total; }
    QLineEdit *txtCotGhiChu() const { return m_note; }
    QCheckBox *chkUnicode() const { return m_unicode; }
    QPushButton *cmdGhi() const { return m_import; }

    /// The import; true when every row up to the end went into the editor.
    bool cmdGhi_Click();

protected:
    void loadForm() override;
    void activateForm() override;

private:
    bool parametersPass();
    void browse();
    void openSample();

    const ProductImportKind &m_kind;
    QLineEdit *m_file;
    QLineEdit *m_sheet;
    QLineEdit *m_firstRow;
    QLineEdit *m_code;
    QLineEdit *m_name;
    QLineEdit *m_unit;
    QLineEdit *m_domestic;
    QLineEdit *m_export;
    QLineEdit *m_total;
    QLineEdit *m_note;
    QCheckBox *m_unicode;
    QPushButton *m_browse;
    QPushButton *m_import;
    QPushButton *m_close;
};
