#pragma once

#include "DeclarationFormWindow.h"
#include "clsToKhaiXuatForm.h"
#include "platform/forms/Forms.h"

class QCheckBox;

/// "Tê khai xuÊt khÈu": one export declaration, its header on page 0, its goods lines (products
/// or re-exported raw materials) on page 1 and its processing commands on page 2. Every event
/// goes to objForm; its own controls are the typed members below, those it shares with the
/// import window are DeclarationFormWindow's.
class frmToKhaiXuat : public DeclarationFormWindow
{
    Q_OBJECT

public:
    explicit frmToKhaiXuat(QWidget *parent = nullptr);
    ~frmToKhaiXuat() override;

    Lazy<clsToKhaiXuatForm> objForm;

    /// Shows the stored export declaration of that key in the window (the finder's way in). The
    /// declaration shown before is left only after its unsaved changes were asked about; false
    /// when it stays or the key cannot be shown.
    static bool openDeclaration(qint32 key);

    QTabWidget *SSTabTKX() const { return tabs(); }
    QRadioButton *OptXuatSP() const { return m_optProducts; }
    QRadioButton *OptXuatNPL() const { return m_optMaterials; }
    QCheckBox *chkIsCoThue() const { return m_taxed; }
    QCheckBox *Check2() const { return m_untaxed; }
    TotalBoxes totalBoxes() const override;

    QLineEdit *txtMA_MID = nullptr;
    QPushButton *cmdKiemTraTonNPL = nullptr;
    NumberInput *txtTongLuong = nullptr;
    NumberInput *txtTongTGKB = nullptr;
    NumberInput *txtTongTGTT = nullptr;

protected:
    DeclarationFormController &controller() override { return objForm.get(); }
    void goodsCodeEntered(const QVariant &code) override;
    void goodsCellAccepted(int column) override;
    const QSet<QString> &enterMovesOn() const override;
    QString helpTopic() const override { return QStringLiteral("5ToKhaiXuat.htm"); }
    void gridKeyOwn(QKeyEvent *event) override;
    QString workbookLinesLink() const override;

private:
    QWidget *buildHeaderPage();
    QWidget *buildGoodsPage();
    void connectEvents();

    QRadioButton *m_optProducts = nullptr;
    QRadioButton *m_optMaterials = nullptr;
    QCheckBox *m_taxed = nullptr;
    QCheckBox *m_untaxed = nullptr;
};
