#pragma once

#include "clsThanhLyBCMoRongForm.h"

#include "platform/forms/FormBase.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;

/// One row of the window: its button, the title beside it and the controller's member it runs.
struct MoRongButton
{
    QString control;
    QString caption;
    QString labelName;
    QString label;       // TCVN3
    QString member;      // clsThanhLyBCMoRongForm's report member
    qint16 NPLorTK = -1; // InBCMR10's argument; -1 for the members that take none
    int tab = 0;         // 0 the reports, 1 the letters
};

class frmThanhLyBCMoRong;

/// The window's controller, created at its first use: a caller setting the keys or one of the
/// window's events.
class MoRongController
{
public:
    explicit MoRongController(frmThanhLyBCMoRong *form)
        : m_form(form)
    {}
    clsThanhLyBCMoRongForm *operator->() { return &get(); }
    clsThanhLyBCMoRongForm &operator*() { return get(); }
    clsThanhLyBCMoRongForm &get();
    bool isCreated() const { return m_object != nullptr; }

private:
    frmThanhLyBCMoRong *m_form;
    std::unique_ptr<clsThanhLyBCMoRongForm> m_object;
};

/// "C¸c b¸o c¸o thanh lý më réng": the first engine's extended reports of one batch, and the
/// letter about raw materials left negative. The dossier and the report chooser open it by name
/// with the batch's three keys, then modally.
class frmThanhLyBCMoRong : public FormBase
{
    Q_OBJECT
    Q_PROPERTY(int Key_LanThanhLyID READ keyLanThanhLyID WRITE setKeyLanThanhLyID)
    Q_PROPERTY(int Key_TrangThaiTL READ keyTrangThaiTL WRITE setKeyTrangThaiTL)
    Q_PROPERTY(int Key_LAN_TL READ keyLanTL WRITE setKeyLanTL)

public:
    explicit frmThanhLyBCMoRong(QWidget *parent = nullptr);
    ~frmThanhLyBCMoRong() override;

    MoRongController objForm{this};

    static const QList<MoRongButton> &buttons();
    /// The caption as designed (TCVN3); each load adds the batch to it.
    static QString designCaption();

    /// What a button press runs; by default the controller's member. Tests put a recorder here.
    using Runner
        = std::function<clsThanhLyBCMoRongForm::Outcome(clsThanhLyBCMoRongForm &, const MoRongButton &)>;
    static Runner &runner();

    /// The window by name for the dossier's button and the report chooser.
    static void install();

    int keyLanThanhLyID() { return objForm->Key_LanThanhLyID; }
    void setKeyLanThanhLyID(int key) { objForm->Key_LanThanhLyID = key; }
    int keyTrangThaiTL() { return objForm->Key_TrangThaiTL; }
    void setKeyTrangThaiTL(int state) { objForm->Key_TrangThaiTL = qint16(state); }
    int keyLanTL() { return objForm->Key_LAN_TL; }
    void setKeyLanTL(int lanTL) { objForm->Key_LAN_TL = lanTL; }

    QTabWidget *SSTab1() const { return m_SSTab1; }
    QGroupBox *Frame1() const { return m_Frame1; }
    QGroupBox *Frame2() const { return m_Frame2; }
    QPushButton *cmDDong() const { return m_cmDDong; }
    QPushButton *button(const QString &control) const;
    QLabel *label(const QString &labelName) const;

protected:
    void loadForm() override;
    void activateForm() override;

private:
    void press(const MoRongButton &b);

    QTabWidget *m_SSTab1;
    QGroupBox *m_Frame1;
    QGroupBox *m_Frame2;
    QPushButton *m_cmDDong;
    QList<QPushButton *> m_buttons;
    QList<QLabel *> m_labels;
};
