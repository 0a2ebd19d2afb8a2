#include "frmConfigYard.h"

#include "ShellForms.h"
#include "common/Global.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormIcons.h"
#include "platform/forms/StandardMessages.h"
#include "platform/widgets/VnText.h"

#include "common/core/constants.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

frmConfigYard::frmConfigYard(QWidget *parent)
    : FormBase(parent)
{
    VnText::setWindowTitle(this, QStringLiteral("ThiÕt lËp nhËp Yard ®æi ra M2 trªn TK vµ §M"));
    m_txtHeSoDoiM2 = Controls::lineEdit(this, QStringLiteral("txtHeSoDoiM2"));
    m_chkYard = Controls::checkBox(this, QStringLiteral("chkYard"), QStringLiteral("NhËp theo YARD"));
    auto *cmdGhi = Controls::button(this, QStringLiteral("cmdGhi"), QStringLiteral("Ghi"));
    auto *cmDDong = Controls::button(this, QStringLiteral("cmDDong"), QStringLiteral("§ãng"));

    auto *layout = new QGridLayout(this);
    layout->addWidget(Controls::label(this, QStringLiteral("L­îng(M2) =L­îng(Yard)  * Khæ *")), 0, 0);
    layout->addWidget(m_txtHeSoDoiM2, 0, 1);
    layout->addWidget(m_chkYard, 1, 0, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdGhi);
    buttons->addWidget(cmDDong);
    layout->addLayout(buttons, 2, 0, 1, 2);

    connect(m_txtHeSoDoiM2, &QLineEdit::textEdited, this, [this] { m_changed = true; });
    connect(m_chkYard, &QCheckBox::clicked, this, [this] { m_changed = true; });
    connect(cmdGhi, &QPushButton::clicked, this, [this] {
        if (save()) {
            close();
        }
    });
    connect(cmDDong, &QPushButton::clicked, this, &QWidget::close);
}

frmConfigYard::~frmConfigYard() = default;

void frmConfigYard::loadForm()
{
    FormIcons::setProgramIcon(this);
    const GlobalState &gs = Global::state();
    VnText::setText(m_txtHeSoDoiM2, QString::number(gs.HeSoDoiM2));
    m_chkYard->setChecked(gs.IsYard == QStringLiteral("Yes"));
    m_changed = false;
}

bool frmConfigYard::save()
{
    bool number = false;
    const double factor = VnText::text(m_txtHeSoDoiM2).trimmed().toDouble(&number);
    if (!number) {
        StandardMessages::notice(QStringLiteral("HÖ sè quy ®æi ph¶i lµ sè "));
        m_txtHeSoDoiM2->setFocus();
        return false;
    }
    const QString isYard = m_chkYard->isChecked() ? QStringLiteral("Yes") : QStringLiteral("No");
    if (!ShellForms::storeMachineSettings(
            QStringLiteral("UserInfo"),
            {{QStringLiteral("HeSoDoiM2"), QString::number(factor)}, {QStringLiteral("IsYard"), isYard}})) {
        return false;
    }
    GlobalState &gs = Global::state();
    gs.HeSoDoiM2 = factor;
    gs.IsYard = isYard;
    m_changed = false;
    StandardMessages::notice(CommonText::saved);
    return true;
}

bool frmConfigYard::queryUnload()
{
    if (!StandardMessages::confirmClose(m_changed, [this] { return save(); })) {
        return false;
    }
    m_changed = false;
    return true;
}
