#pragma once

#include "platform/forms/FormBase.h"

#include <QHash>
#include <memory>

class ClsProfileForm;
class ComboList;
class DateInput;
class QCheckBox;
class QPushButton;
class QRadioButton;
class QTabWidget;

/// The declaration defaults window ("ThiÕt lËp tham sè ngÇm ®Þnh cho tê khai"): the user's
/// defaults of new import declarations, export declarations and bills of lading, and the colouring
/// of list rows. Modal, opened from the main menu. Every event goes to its controller
/// ClsProfileForm; the controls are reached by the names the controller uses (txt..., cmb...).
class frmProfile : public FormBase
{
    Q_OBJECT

public:
    explicit frmProfile(QWidget *parent = nullptr);
    ~frmProfile() override;

    /// The window's one controller, created on first use.
    ClsProfileForm &objForm();

    /// A text box (single or multi-line) by name; nullptr when there is none.
    QWidget *textBox(const QString &name) const;
    DateInput *dateBox(const QString &name) const;
    ComboList *combo(const QString &name) const;
    QRadioButton *option(const QString &name) const;
    QCheckBox *checkBox(const QString &name) const;
    /// Names of the text boxes the user may edit, in the order of the tabs.
    QStringList editableTextBoxes() const { return m_editable; }
    /// Names of the date boxes.
    QStringList dateBoxes() const { return m_dates; }

    QTabWidget *SSTab1() const { return m_tabs; }
    QPushButton *cmdReset() const { return m_cmdReset; }
    QPushButton *cmdGhi() const { return m_cmdGhi; }
    QPushButton *cmdDong() const { return m_cmdDong; }

protected:
    void loadForm() override;
    void activateForm() override;
    bool queryUnload() override;
    void unloadForm() override;
    void keyDown(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildImportTab();
    QWidget *buildBillOfLadingTab();
    QWidget *buildExportTab();
    QWidget *buildOtherTab();
    void wireEvents();
    void choosePartner(const QString &key, const QString &box);
    void chooseEnterprise(const QString &key, const QString &codeBox, const QString &nameBox);

    std::unique_ptr<ClsProfileForm> m_objForm;
    QHash<QString, QWidget *> m_controls;
    QHash<QObject *, std::function<void()>> m_lostFocus;
    QStringList m_editable;
    QStringList m_dates;
    QTabWidget *m_tabs;
    QPushButton *m_cmdReset;
    QPushButton *m_cmdGhi;
    QPushButton *m_cmdDong;
    friend class ProfileFormBuilder;
};
