#include "frmUserInfo.h"

#include "ShellForms.h"
#include "common/Global.h"
#include "common/RegPrg.h"
#include "platform/forms/Controls.h"
#include "platform/widgets/VnText.h"

#include "common/constants.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kSection = QStringLiteral("UserInfo");

} // namespace

frmUserInfo::frmUserInfo(QWidget *parent)
    : FormBase(parent)
{
    VnText::setWindowTitle(this, QStringLiteral("Th«ng tin doanh nghiÖp"));
    m_txtMaDN = Controls::lineEdit(this, QStringLiteral("txtMaDN"));
    m_txtMaDN->setReadOnly(true);
    m_txtMaDN->setStyleSheet(QStringLiteral("background: #d4d0c8"));
    m_txtTenDN = Controls::lineEdit(this, QStringLiteral("txtTenDN"));
    m_txtDCDN = Controls::lineEdit(this, QStringLiteral("txtDCDN"));
    m_txtDT = Controls::lineEdit(this, QStringLiteral("txtDT"));
    m_chkLaDaiLy = Controls::checkBox(this, QStringLiteral("chkLaDaiLy"),
                                      QStringLiteral("Lµ ®¹i lý khai b¸o H¶i quan"));
    auto *cmdGhi = Controls::button(this, QStringLiteral("cmdGhi"), QStringLiteral("&Ghi"));
    auto *cmddong = Controls::button(this, QStringLiteral("cmddong"), QStringLiteral("§ãng"));

    auto *layout = new QGridLayout(this);
    layout->addWidget(Controls::label(this, QStringLiteral("M· sè")), 0, 0);
    layout->addWidget(m_txtMaDN, 0, 1);
    layout->addWidget(Controls::label(this, QStringLiteral("Tªn")), 1, 0);
    layout->addWidget(m_txtTenDN, 1, 1);
    layout->addWidget(Controls::label(this, QStringLiteral("§Þa chØ")), 2, 0);
    layout->addWidget(m_txtDCDN, 2, 1);
    layout->addWidget(Controls::label(this, QStringLiteral("§iÖn tho¹i/Fax")), 3, 0);
    layout->addWidget(m_txtDT, 3, 1);
    layout->addWidget(m_chkLaDaiLy, 4, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdGhi);
    buttons->addWidget(cmddong);
    layout->addLayout(buttons, 5, 0, 1, 2);
    resize(480, 220);

    for (QLineEdit *box : {m_txtTenDN, m_txtDCDN, m_txtDT}) {
        connect(box, &QLineEdit::textEdited, this, [this] { m_changed = true; });
    }
    connect(m_chkLaDaiLy, &QCheckBox::clicked, this, [this] { m_changed = true; });
    connect(cmdGhi, &QPushButton::clicked, this, [this] { save(); });
    connect(cmddong, &QPushButton::clicked, this, &QWidget::close);
}

frmUserInfo::~frmUserInfo() = default;

void frmUserInfo::loadForm()
{
    m_filled = false;
    m_changed = false;
}

void frmUserInfo::activateForm()
{
    if (m_filled) {
        return;
    }
    const QString app = ShellForms::appKey();
    VnText::setText(m_txtMaDN, GetSettingHKLM(app, kSection, QStringLiteral("Key_MADN")));
    VnText::setText(m_txtTenDN, GetSettingHKLM(app, kSection, QStringLiteral("Key_TenDN")));
    VnText::setText(m_txtDCDN, GetSettingHKLM(app, kSection, QStringLiteral("DiaChiDNGC")));
    VnText::setText(m_txtDT, GetSettingHKLM(app, kSection, QStringLiteral("DTFAXDNGC")));
    m_chkLaDaiLy->setChecked(GetSettingHKLM(app, kSection, QStringLiteral("LaDaiLy")) == QStringLiteral("1"));
    m_filled = true;
}

bool frmUserInfo::save()
{
    const QString laDaiLy = m_chkLaDaiLy->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    if (!ShellForms::storeMachineSettings(kSection, {{QStringLiteral("Key_MADN"), VnText::text(m_txtMaDN)},
                                                     {QStringLiteral("Key_TenDN"), VnText::text(m_txtTenDN)},
                                                     {QStringLiteral("DiaChiDNGC"), VnText::text(m_txtDCDN)},
                                                     {QStringLiteral("DTFAXDNGC"), VnText::text(m_txtDT)},
                                                     {QStringLiteral("LaDaiLy"), laDaiLy}})) {
        return false;
    }
    // The agent flag takes effect at once; the enterprise's details at the next start.
    Global::state().LaDaiLy = laDaiLy;
    m_changed = false;
    ShellForms::notice(CommonText::saved);
    return true;
}

bool frmUserInfo::queryUnload()
{
    if (!ShellForms::confirmClose(m_changed, [this] { return save(); })) {
        return false;
    }
    m_changed = false;
    return true;
}
