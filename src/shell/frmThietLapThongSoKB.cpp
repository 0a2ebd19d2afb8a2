#include "frmThietLapThongSoKB.h"

#include "ShellForms.h"
#include "common/Global.h"
#include "common/Key.h"
#include "mdShell.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormIcons.h"
#include "platform/widgets/VnText.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QString yesNo(bool yes)
{
    return yes ? QStringLiteral("Yes") : QStringLiteral("No");
}

} // namespace

frmThietLapThongSoKB::frmThietLapThongSoKB(QWidget *parent)
    : FormBase(parent)
{
    VnText::setWindowTitle(this, QStringLiteral("ThiÕt lËp th«ng sè truy cËp tíi m¸y chñ"));

    auto *model = new QGroupBox(this);
    VnText::setText(model, QStringLiteral("M« h×nh khai"));
    m_option1 = Controls::option(model, QStringLiteral("Option1"), QStringLiteral("M« h×nh trùc tiÕp"));
    m_option2 = Controls::option(model, QStringLiteral("Option2"), QStringLiteral("M« h×nh qua Queue"));
    auto *modelLayout = new QHBoxLayout(model);
    modelLayout->addWidget(m_option1);
    modelLayout->addWidget(m_option2);

    m_txtIPServer = Controls::lineEdit(this, QStringLiteral("txtIPServer"));
    auto *cmdKiemTra
        = Controls::button(this, QStringLiteral("cmdKiemTra"), QStringLiteral("KiÓm tra th«ng sè"));
    // The style fits the frame to the caption, whose last accent then meets it and reads as cut:
    // a letter's room on either side.
    const QFontMetrics metrics = cmdKiemTra->fontMetrics();
    cmdKiemTra->setMinimumWidth(cmdKiemTra->sizeHint().width() + 2 * metrics.averageCharWidth());

    auto *proxy = new QGroupBox(this);
    VnText::setText(proxy, QStringLiteral("Froxy"));
    m_chkProxy = Controls::checkBox(proxy, QStringLiteral("chkProxy"), QStringLiteral("Proxy"));
    m_txtProxy = Controls::lineEdit(proxy, QStringLiteral("txtProxy"));
    m_txtPort = Controls::lineEdit(proxy, QStringLiteral("txtPort"));
    m_txtProxyUser = Controls::lineEdit(proxy, QStringLiteral("txtProxyUser"));
    m_txtProxyPassWord = Controls::lineEdit(proxy, QStringLiteral("txtProxyPassWord"), true);
    auto *proxyLayout = new QGridLayout(proxy);
    proxyLayout->addWidget(m_chkProxy, 0, 0);
    proxyLayout->addWidget(m_txtProxy, 0, 1);
    proxyLayout->addWidget(Controls::label(proxy, QStringLiteral("Port")), 0, 2);
    proxyLayout->addWidget(m_txtPort, 0, 3);
    proxyLayout->addWidget(Controls::label(proxy, QStringLiteral("UserName")), 1, 0);
    proxyLayout->addWidget(m_txtProxyUser, 1, 1);
    proxyLayout->addWidget(Controls::label(proxy, QStringLiteral("Password")), 1, 2);
    proxyLayout->addWidget(m_txtProxyPassWord, 1, 3);

    m_txtSoDT = Controls::lineEdit(this, QStringLiteral("txtSoDT"));
    m_txtTenTruyNhap = Controls::lineEdit(this, QStringLiteral("txtTenTruyNhap"));
    m_txtMaTruyNhap = Controls::lineEdit(this, QStringLiteral("txtMaTruyNhap"), true);
    m_txtTocDo = Controls::lineEdit(this, QStringLiteral("txtTocDo"));
    m_chkAuto = Controls::checkBox(this, QStringLiteral("chkAuto"), QStringLiteral("Tù ®éng kÕt nèi"));
    auto *command1 = Controls::button(this, QStringLiteral("Command1"), QStringLiteral("§ång ý "));
    auto *command2 = Controls::button(this, QStringLiteral("Command2"), QStringLiteral("Bá qua"));

    auto *fields = new QGridLayout;
    fields->addWidget(Controls::label(this, QStringLiteral("Tªn m¸y nhËn cña HQ")), 0, 0);
    fields->addWidget(m_txtIPServer, 0, 1);
    fields->addWidget(cmdKiemTra, 0, 2);
    fields->addWidget(Controls::label(this, QStringLiteral("Sè §T")), 1, 0);
    fields->addWidget(m_txtSoDT, 1, 1, 1, 2);
    fields->addWidget(Controls::label(this, QStringLiteral("Tªn truy nhËp")), 2, 0);
    fields->addWidget(m_txtTenTruyNhap, 2, 1, 1, 2);
    fields->addWidget(Controls::label(this, QStringLiteral("MËt khÈu")), 3, 0);
    fields->addWidget(m_txtMaTruyNhap, 3, 1, 1, 2);
    fields->addWidget(Controls::label(this, QStringLiteral("Tèc ®é")), 4, 0);
    fields->addWidget(m_txtTocDo, 4, 1, 1, 2);
    fields->addWidget(m_chkAuto, 5, 1, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(command1);
    buttons->addWidget(command2);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(model);
    layout->addLayout(fields);
    layout->addWidget(proxy);
    layout->addLayout(buttons);
    setKeyPreview(true);

    connect(m_chkProxy, &QCheckBox::clicked, this, &frmThietLapThongSoKB::enableProxy);
    connect(cmdKiemTra, &QPushButton::clicked, this, &frmThietLapThongSoKB::checkService);
    connect(command1, &QPushButton::clicked, this, [this] { agree(); });
    connect(command2, &QPushButton::clicked, this, &QWidget::close);
}

frmThietLapThongSoKB::~frmThietLapThongSoKB() = default;

void frmThietLapThongSoKB::loadForm()
{
    FormIcons::setProgramIcon(this);
    mdShell::centreInMainWindow(this);
    const GlobalState &gs = Global::state();
    const std::pair<QLineEdit *, QString> boxes[] = {
        {m_txtIPServer, gs.IPServer},
        {m_txtProxy, gs.gsProxyAdd},
        {m_txtPort, gs.gsProxyPort},
        {m_txtProxyUser, gs.gsProxyUser},
        {m_txtProxyPassWord, gs.gsProxyPassWord},
        {m_txtSoDT, gs.SoDT},
        {m_txtTenTruyNhap, gs.TenTruyNhap},
        {m_txtMaTruyNhap, gs.MaTruyNhap},
        {m_txtTocDo, gs.TocDo},
    };
    for (const auto &[box, value] : boxes) {
        VnText::setText(box, value);
    }
    m_chkAuto->setChecked(gs.IsAuto == QStringLiteral("Yes"));
    m_chkProxy->setChecked(gs.gsIsProxy == QStringLiteral("Yes"));
    enableProxy();
    if (gs.gsKDTMode == QStringLiteral("Mode1")) {
        m_option1->setChecked(true);
    } else {
        m_option2->setChecked(true);
    }
}

void frmThietLapThongSoKB::keyDown(QKeyEvent *event)
{
    ShowHelpTopic(this, event->key() == Qt::Key_F1 ? 112 : 0, QStringLiteral("ThietLapThongSoKhaiBao.htm"));
}

void frmThietLapThongSoKB::enableProxy()
{
    const bool on = m_chkProxy->isChecked();
    for (QLineEdit *box : {m_txtProxy, m_txtPort, m_txtProxyUser, m_txtProxyPassWord}) {
        box->setEnabled(on);
    }
}

bool frmThietLapThongSoKB::ChkValidate()
{
    const QString speed = VnText::text(m_txtTocDo).trimmed();
    bool number = true;
    if (!speed.isEmpty()) {
        speed.toDouble(&number);
    }
    if (!number) {
        ShellForms::attention(QStringLiteral("Xin nhËp l¹i tèc ®é"));
        m_txtTocDo->setFocus();
        return false;
    }
    return true;
}

bool frmThietLapThongSoKB::agree()
{
    if (!ChkValidate()) {
        return false;
    }
    const auto text = [](const QLineEdit *box) { return VnText::text(box); };
    const QString key = ShellForms::cipherKey();
    GlobalState &gs = Global::state();
    const QString isAuto = yesNo(m_chkAuto->isChecked());
    const QString isProxy = yesNo(m_chkProxy->isChecked());
    const QString mode = m_option1->isChecked() ? QStringLiteral("Mode1") : QStringLiteral("Mode2");
    // Passwords are stored enciphered; the program-wide values hold them in plain text.
    const bool stored
        = ShellForms::storeMachineSettings(
              QStringLiteral("DialUp"),
              {{QStringLiteral("SoDT"), text(m_txtSoDT)},
               {QStringLiteral("TenTruyNhap"), text(m_txtTenTruyNhap)},
               {QStringLiteral("SavePasWord"), gs.SavePasWord},
               {QStringLiteral("MaTruyNhap"), EncryptByKey(key, text(m_txtMaTruyNhap))},
               {QStringLiteral("IPServer"), text(m_txtIPServer)},
               {QStringLiteral("TocDo"), text(m_txtTocDo)},
               {QStringLiteral("IsAuto"), isAuto}})
          && ShellForms::storeMachineSettings(
              QStringLiteral("Proxy"),
              {{QStringLiteral("gsIsProxy"), isProxy},
               {QStringLiteral("gsProxyAdd"), text(m_txtProxy)},
               {QStringLiteral("gsProxyPort"), text(m_txtPort)},
               {QStringLiteral("gsProxyUser"), text(m_txtProxyUser)},
               {QStringLiteral("gsProxyPassWord"), EncryptByKey(key, text(m_txtProxyPassWord))}})
          && ShellForms::storeMachineSettings(QStringLiteral("UserInfo"),
                                              {{QStringLiteral("gsKDTMode"), mode}});
    if (!stored) {
        return false; // reported; the dialog stays open and the running values are unchanged
    }
    gs.SoDT = text(m_txtSoDT);
    gs.TenTruyNhap = text(m_txtTenTruyNhap);
    gs.MaTruyNhap = text(m_txtMaTruyNhap);
    gs.TocDo = text(m_txtTocDo);
    gs.IPServer = text(m_txtIPServer);
    gs.IsAuto = isAuto;
    gs.gsProxyAdd = text(m_txtProxy);
    gs.gsProxyPort = text(m_txtPort);
    gs.gsProxyUser = text(m_txtProxyUser);
    gs.gsProxyPassWord = text(m_txtProxyPassWord);
    gs.gsIsProxy = isProxy;
    gs.gsKDTMode = mode;
    close();
    return true;
}

void frmThietLapThongSoKB::checkService()
{
    const QString host = VnText::text(m_txtIPServer).trimmed();
    if (host.isEmpty()) {
        return;
    }
    const QString path = m_option2->isChecked() ? QStringLiteral("/KDTService/KDTService.asmx")
                                                : QStringLiteral("/SXXKService/SXXKService.asmx");
    Dialogs::openDocument(QStringLiteral("http://") + host + path);
}
