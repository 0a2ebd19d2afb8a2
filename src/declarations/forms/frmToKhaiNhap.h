#pragma once

#include "DeclarationFormWindow.h"
#include "clsToKhaiNhapForm.h"
#include "platform/forms/Forms.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;

/// "Tê khai nhËp khÈu": one import declaration, its header on page 0, its goods lines on page 1
/// and its processing commands on page 2. Every event goes to objForm; controls are reached by
/// their names.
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
