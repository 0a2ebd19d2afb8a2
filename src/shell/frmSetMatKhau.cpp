#include "frmSetMatKhau.h"

#include "UserPassword.h"
#include "common/ConnectionPro.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormIcons.h"
#include "platform/forms/StandardMessages.h"
#include "platform/widgets/VnText.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

frmSetMatKhau::frmSetMatKhau(QWidget *parent)
    : FormBase(parent)
{
    VnText::setWindowTitle(this, QStringLiteral("§Æt mËt khÈu"));
    m_txtPassWord = Controls::lineEdit(this, QStringLiteral("txtPassWord"), true);
    m_txtRePassWord = Controls::lineEdit(this, QStringLiteral("txtRePassWord"), true);
    auto *cmdGhi = Controls::button(this, QStringLiteral("cmdGhi"), QStringLiteral("Ghi"));
    auto *cmdDong = Controls::button(this, QStringLiteral("cmdDong"), QStringLiteral("§ãng"));

    auto *layout = new QGridLayout(this);
    layout->addWidget(Controls::label(this, QStringLiteral("MËt khÈu:")), 0, 0);
    layout->addWidget(m_txtPassWord, 0, 1);
    layout->addWidget(Controls::label(this, QStringLiteral("NhËp l¹i:")), 1, 0);
    layout->addWidget(m_txtRePassWord, 1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdGhi);
    buttons->addWidget(cmdDong);
    layout->addLayout(buttons, 2, 0, 1, 2);

    connect(cmdGhi, &QPushButton::clicked, this, [this] { save(); });
    connect(cmdDong, &QPushButton::clicked, this, &QWidget::close);
}

frmSetMatKhau::~frmSetMatKhau() = default;

void frmSetMatKhau::loadForm()
{
    FormIcons::setProgramIcon(this);
    // A password typed for the last user must not wait in the boxes for the next one.
    m_txtPassWord->clear();
    m_txtRePassWord->clear();
}

bool frmSetMatKhau::save()
{
    const QString password = VnText::text(m_txtPassWord).trimmed();
    if (password != VnText::text(m_txtRePassWord).trimmed()) {
        StandardMessages::notice(QStringLiteral("NhËp l¹i mËt khÈu ch­a ®óng"));
        m_txtPassWord->setFocus();
        return false;
    }
    m_sql = QStringLiteral("Update SYSAPPUSER Set PassWord = ? Where UserName = ?");
    if (!ExecuteSQL(m_sql, {UserPassword::hashPassword(password), Key_UserName})) {
        return false; // reported; the old password stays
    }
    StandardMessages::notice(QStringLiteral("§· ®Æt xong mËt khÈu"));
    close();
    return true;
}
