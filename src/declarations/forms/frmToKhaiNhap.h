#pragma once

#include "DeclarationFormWindow.h"
#include "clsToKhaiNhapForm.h"
#include "platform/forms/Forms.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;

/// "Tê khai nhËp khÈu": one import declaration, its header on page 0, its goods lines on page 1
/// and its processing commands on page 2. Every event goes to objForm; its own controls are the
/// typed members below, those it shares with the export window are DeclarationFormWindow's.
class frmToKhaiNhap : public DeclarationFormWindow
{
    Q_OBJECT

public:
    explicit frmToKhaiNhap(QWidget *parent = nullptr);
    ~frmToKhaiNhap() override;

    Lazy<clsToKhaiNhapForm> objForm;

    QTabWidget *SSTabTKN() const { return tabs(); }
    QCheckBox *chkUseHeSoCIFDN() const { return m_useOwnFactor; }
    QCheckBox *chkUseHeSoI() const { return m_useFactorI; }
    QGroupBox *Frame1() const { return m_frame1; }
    QGroupBox *Frame2() const { return m_frame2; }
    QLineEdit *Text72() const { return m_text72; }
    TotalBoxes totalBoxes() const override;

    // Header.
    GrowingTextBox *txtSO_HDTM = nullptr;
    DateInput *txtNGAY_HDTM = nullptr;
    ComboList *cmbPTVT = nullptr;
    QLineEdit *txtTen_PTVT = nullptr;
    DateInput *txtNGAYDEN = nullptr;
    GrowingTextBox *txtVAN_DON = nullptr;
    DateInput *txtNGAY_VANDON = nullptr;
    QLineEdit *txtCANGNN = nullptr;
    QLineEdit *txtTYGIA_USD = nullptr;

    // Goods page.
    QLineEdit *txtHeSoDoiCIF = nullptr;
    NumberInput *txtHeSoDoiCIFDN = nullptr;
    NumberInput *txtTongTienThue = nullptr;
    QLineEdit *txtTongLuong = nullptr;
    QLineEdit *txtTEN_PHI_KHAC = nullptr;
    QLineEdit *txtPHI_KHAC = nullptr;
    QLineEdit *txtTongTGKB = nullptr;
    QLineEdit *txtTongTGTT = nullptr;

    // Processing page.
    QPushButton *cmdInCV = nullptr;
    QPushButton *cmdXemTon = nullptr;

protected:
    DeclarationFormController &controller() override { return objForm.get(); }
    void goodsCodeEntered(const QVariant &code) override;
    void goodsCellAccepted(int column) override;
    const QSet<QString> &enterMovesOn() const override;
    QString helpTopic() const override { return QStringLiteral("4ToKhaiNhap.htm"); }
    void gridKeyOwn(QKeyEvent *event) override;
    QString workbookLinesLink() const override { return QStringLiteral("frmNPLTKFromEXcel"); }
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildHeaderPage();
    QWidget *buildGoodsPage();
    QWidget *buildResultPage();
    void connectEvents();

    bool m_checkingFactor = false;
    QCheckBox *m_useOwnFactor = nullptr;
    QCheckBox *m_useFactorI = nullptr;
    QGroupBox *m_frame1 = nullptr;
    QGroupBox *m_frame2 = nullptr;
    QLineEdit *m_text72 = nullptr;
};
