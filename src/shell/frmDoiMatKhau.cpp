#include "frmDoiMatKhau.h"

#include "UserPassword.h"
#include "common/ConnectionPro.h"
#include "common/ErrorReport.h"
#include "common/Global.h"
#include "common/TablePro.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormIcons.h"
#include "platform/forms/StandardMessages.h"
#include "platform/widgets/VnText.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

frmDoiMatKhau::frmDoiMatKhau(QWidget *parent)
    : FormBase(parent)
{
    VnText::setWindowTitle(this, QStringLiteral("§æi mËt khÈu"));
    m_txtOldPassWord = Controls::lineEdit(this, QStringLiteral("txtOldPassWord"), true);
    m_txtPassWord = Controls::lineEdit(this, QStringLiteral("txtPassWord"), true);
    m_txtRePassWord = Controls::lineEdit(this, QStringLiteral("txtRePassWord"), true);
    auto *cmdGhi = Controls::button(this, QStringLiteral("cmdGhi"), QStringLiteral("Ghi"));
    auto *cmdDong = Controls::button(this, QStringLiteral("cmdDong"), QStringLiteral("§ãng"));

    auto *layout = new QGridLayout(this);
    layout->addWidget(Controls::label(this, QStringLiteral("MËt khÈu cò:")), 0, 0);
    layout->addWidget(m_txtOldPassWord, 0, 1);
    layout->addWidget(Controls::label(this, QStringLiteral("MËt khÈu míi:")), 1, 0);
    layout->addWidget(m_txtPassWord, 1, 1);
    layout->addWidget(Controls::label(this, QStringLiteral("NhËp l¹i:")), 2, 0);
    layout->addWidget(m_txtRePassWord, 2, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdGhi);
    buttons->addWidget(cmdDong);
    layout->addLayout(buttons, 3, 0, 1, 2);

    connect(cmdGhi, &QPushButton::clicked, this, [this] { save(); });
    connect(cmdDong, &QPushButton::clicked, this, &QWidget::close);
}

frmDoiMatKhau::~frmDoiMatKhau() = default;

void frmDoiMatKhau::loadForm()
{
    FormIcons::setProgramIcon(this);
    VnText::setWindowTitle(this, QStringLiteral("§æi mËt khÈu:") + Global::state().gsUserName);
    m_txtOldPassWord->clear();
    m_txtPassWord->clear();
    m_txtRePassWord->clear();
}

bool frmDoiMatKhau::save()
{
    try {
        const QString userName = Global::state().gsUserName;
        m_sql = QStringLiteral("Select UserName, PassWord From SYSAPPUSER Where UserName = ?");
        RecordsetPtr rs = OpenRs(m_sql, {userName});
        if (!rs) {
            return false;
        }
        if (rs->recordCount() == 0) {
            StandardMessages::notice(QStringLiteral("User nµy ®· bÞ xã, hay liªn hÖ víi qu¶n trÞ"));
            return false;
        }
        rs->moveFirst();
        // The old password is checked exactly as typed.
        if (!UserPassword::verifyPassword(VnText::text(m_txtOldPassWord),
                                          rs->value(QStringLiteral("PassWord")).toString())) {
            StandardMessages::notice(QStringLiteral("MËt khÈu cò kh«ng ®óng"));
            m_txtOldPassWord->setFocus();
            return false;
        }
        const QString password = VnText::text(m_txtPassWord).trimmed();
        if (password != VnText::text(m_txtRePassWord).trimmed()) {
            StandardMessages::notice(QStringLiteral("NhËp l¹i mËt khÈu kh«ng ®óng"));
            m_txtPassWord->setFocus();
            return false;
        }
        m_sql = QStringLiteral("Update SYSAPPUSER Set PassWord = ? Where UserName = ?");
        if (!ExecuteSQL(m_sql, {UserPassword::hashPassword(password), userName})) {
            return false;
        }
        StandardMessages::notice(QStringLiteral("§æi mËt khÈu thµnh c«ng"));
        close();
        return true;
    } catch (...) {
        ReportCurrentError(QStringLiteral("form:frmDoiMatKhau\\Sub:cmdGhi_Click()\\"));
        return false;
    }
}
