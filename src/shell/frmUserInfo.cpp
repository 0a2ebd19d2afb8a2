#include "frmUserInfo.h"

#include "ShellForms.h"
#include "common/ConnectionPro.h"
#include "common/Global.h"
#include "common/TablePro.h"
#include "platform/forms/Controls.h"
#include "platform/forms/StandardMessages.h"
#include "platform/settings/RegPrg.h"
#include "platform/widgets/VnText.h"

#include "common/core/constants.h"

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

    for (QLineEdit *box : {m_txtMaDN, m_txtTenDN, m_txtDCDN, m_txtDT}) {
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
    const QString app = CommonSettings::appKey();
    const QString code = GetSettingHKLM(app, kSection, QStringLiteral("Key_MADN"));
    // An installation that has no enterprise yet (a first start) takes its code here, once.
    m_registering = code.trimmed().isEmpty();
    m_txtMaDN->setReadOnly(!m_registering);
    m_txtMaDN->setStyleSheet(m_registering ? QString() : QStringLiteral("background: #d4d0c8"));
    VnText::setText(m_txtMaDN, code);
    VnText::setText(m_txtTenDN, GetSettingHKLM(app, kSection, QStringLiteral("Key_TenDN")));
    VnText::setText(m_txtDCDN, GetSettingHKLM(app, kSection, QStringLiteral("DiaChiDNGC")));
    VnText::setText(m_txtDT, GetSettingHKLM(app, kSection, QStringLiteral("DTFAXDNGC")));
    m_chkLaDaiLy->setChecked(GetSettingHKLM(app, kSection, QStringLiteral("LaDaiLy")) == QStringLiteral("1"));
    m_filled = true;
}

bool frmUserInfo::save()
{
    const QString laDaiLy = m_chkLaDaiLy->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    const QString code = VnText::text(m_txtMaDN).trimmed();
    const QString name = VnText::text(m_txtTenDN).trimmed();
    const QString address = VnText::text(m_txtDCDN);
    const QString phone = VnText::text(m_txtDT);
    if (m_registering && (code.isEmpty() || name.isEmpty())) {
        StandardMessages::notice(QStringLiteral("H\u00b7y nh\u00cbp m\u00b7 s\u00e8 v\u00b5 t\u00aan doanh "
                                                "nghi\u00d6p."));
        (code.isEmpty() ? m_txtMaDN : m_txtTenDN)->setFocus();
        return false;
    }
    // The enterprise of a first start is in the enterprises catalogue at once, so that it can
    // be chosen as the declaring one.
    if (m_registering && !addToCatalogue(code, name, address, phone)) {
        return false;
    }
    if (!ShellForms::storeMachineSettings(
            kSection, {{QStringLiteral("Key_MADN"), m_registering ? code : VnText::text(m_txtMaDN)},
                       {QStringLiteral("Key_TenDN"), VnText::text(m_txtTenDN)},
                       {QStringLiteral("DiaChiDNGC"), address},
                       {QStringLiteral("DTFAXDNGC"), phone},
                       {QStringLiteral("LaDaiLy"), laDaiLy}})) {
        return false;
    }
    // The agent flag takes effect at once; the enterprise's details at the next start, except
    // for the first enterprise, which the program has to work for from now on.
    GlobalState &gs = Global::state();
    gs.LaDaiLy = laDaiLy;
    if (m_registering) {
        gs.Key_MADN = code;
        gs.Key_TenDN = VnText::text(m_txtTenDN);
        gs.DiaChiDNGC = address;
        gs.DTFAXDNGC = phone;
        m_registering = false;
        m_txtMaDN->setReadOnly(true);
        m_txtMaDN->setStyleSheet(QStringLiteral("background: #d4d0c8"));
        VnText::setText(m_txtMaDN, code);
    }
    m_changed = false;
    StandardMessages::notice(CommonText::saved);
    return true;
}

bool frmUserInfo::addToCatalogue(const QString &code, const QString &name, const QString &address,
                                 const QString &phone)
{
    RecordsetPtr rs = OpenRsRoot(QStringLiteral("SELECT MA_DV FROM SDONVI WHERE MA_DV = ?"), {code});
    if (!rs) {
        return false; // reported
    }
    const bool missing = rs->eof();
    CloseTable(rs);
    if (!missing) {
        return true; // the catalogue's own row keeps its details
    }
    return ExecuteSQLRoot(
        QStringLiteral("INSERT INTO SDONVI (MA_DV, TEN_DV, DiaChi, DienThoai) VALUES (?, ?, ?, ?)"),
        {code, name, address, phone});
}

bool frmUserInfo::queryUnload()
{
    if (!StandardMessages::confirmClose(m_changed, [this] { return save(); })) {
        return false;
    }
    m_changed = false;
    return true;
}
