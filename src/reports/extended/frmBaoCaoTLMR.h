#pragma once

#include "platform/forms/FormBase.h"
#include "settlement/engine/DossierKey.h"

#include <QList>
#include <QString>

class QGroupBox;
class QLabel;
class QPushButton;

/// One report of the menu: its button, the title beside it and the writer it calls.
struct TlmrButton
{
    QString control;
    QString caption;
    QString labelName;
    QString label;  // TCVN3
    QString writer; // the report's hook name
    int top = 0;    // twips
};

/// "Báo cáo thanh lý mở rộng": the further reports of one second-engine batch (Key_LAN_TL, set by
/// the dossier before it shows the window), one button each. A button waits, disabled, until its
/// report is built; each press writes its report again, and the window stays open.
class frmBaoCaoTLMR : public FormBase
{
    Q_OBJECT
    Q_PROPERTY(int Key_LAN_TL READ keyLanTL WRITE setKeyLanTL)

public:
    explicit frmBaoCaoTLMR(QWidget *parent = nullptr);
    ~frmBaoCaoTLMR() override;

    static const QList<TlmrButton> &buttons();

    /// The window by name for the dossier's button.
    static void install();

    int keyLanTL() const { return m_dossier.number; }
    /// Opened by number: the current enterprise's dossier of it, made here once.
    void setKeyLanTL(int lanTL);

    QGroupBox *Frame1() const { return m_Frame1; }
    QPushButton *cmDDong() const { return m_cmDDong; }
    QPushButton *button(const QString &control) const;
    QLabel *label(const QString &labelName) const;

protected:
    void loadForm() override;

private:
    void runReport(const TlmrButton &b);

    DossierKey m_dossier;
    QGroupBox *m_Frame1;
    QPushButton *m_cmDDong;
    QList<QPushButton *> m_buttons;
    QList<QLabel *> m_labels;
};
