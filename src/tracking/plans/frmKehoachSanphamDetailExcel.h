#pragma once

#include "PlanKind.h"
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
    /// The plans the lines go to; their later months' exports get columns of their own.
    const PlanKind *plan = nullptr;
    /// Captions of the code and name column boxes (TCVN3).
    QString codeLabel{};
    QString nameLabel{};
    /// Monthly: the name is never read, the codes must be products of the catalogue, an empty total
    /// box makes the total home sales plus this month's export, and the boxes are remembered in the
    /// settings section `remembered`.
    bool monthly = false;
    QString remembered{};
};

namespace ProductImportKinds {
const ProductImportKind &yearly();
const ProductImportKind &monthly();
} // namespace ProductImportKinds

/// Reads product lines from a workbook into the open product plan editor
/// ("NhËp danh s¸ch S¶n phÈm tõ Excel"): one line per row from the first data row down to the first
/// row without a product code. Nothing is written to the database here; the editor saves.
class frmKehoachSanphamDetailExcel : public FormBase
{
    Q_OBJECT

public:
    explicit frmKehoachSanphamDetailExcel(QWidget *parent = nullptr);
    /// The import of that kind of plan.
    frmKehoachSanphamDetailExcel(const ProductImportKind &kind, QWidget *parent);
    ~frmKehoachSanphamDetailExcel() override;

    QLineEdit *txtFileName() const { return m_file; }
    QLineEdit *txtTenSheet() const { return m_sheet; }
    QLineEdit *txtHangDau() const { return m_firstRow; }
    QLineEdit *txtCotMaSP() const { return m_code; }
    QLineEdit *txtCotTenSP() const { return m_name; }
    QLineEdit *txtCotDVT() const { return m_unit; }
    QLineEdit *txtCotSL_Noi() const { return m_domestic; }
    QLineEdit *txtCotSL_XK() const { return m_export; }
    /// The later months' exports; the monthly import only.
    QLineEdit *txtCotSL_XK1() const { return m_export1; }
    QLineEdit *txtCotSL_XK2() const { return m_export2; }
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
    /// The monthly boxes kept between openings.
    void remember();
    void recall();

    const ProductImportKind &m_kind;
    QLineEdit *m_file;
    QLineEdit *m_sheet;
    QLineEdit *m_firstRow;
    QLineEdit *m_code;
    QLineEdit *m_name;
    QLineEdit *m_unit;
    QLineEdit *m_domestic;
    QLineEdit *m_export;
    QLineEdit *m_export1 = nullptr;
    QLineEdit *m_export2 = nullptr;
    QLineEdit *m_total;
    QLineEdit *m_note;
    QCheckBox *m_unicode;
    QPushButton *m_browse;
    QPushButton *m_import;
    QPushButton *m_close;
};
