#pragma once

#include "platform/forms/FormBase.h"

class QFrame;
class QLabel;
class chameleonButton;

/// The updater's product information: name and version, the maker, and a link to the maker's
/// web site. A fixed dialog of the tray menu, shown modally.
class frmThongtinSP : public FormBase
{
    Q_OBJECT

public:
    explicit frmThongtinSP(QWidget *parent = nullptr);
    ~frmThongtinSP() override;

    /// The maker's web site as the link shows it (empty when no site is set).
    static QString makerWebSite();

    void cmDDong_Click();
    void Label4_Click();

    QFrame *Frame1 = nullptr;
    QLabel *Picture1 = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    chameleonButton *cmDDong = nullptr;

protected:
    void loadForm() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};
