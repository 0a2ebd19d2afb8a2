#include "frmChonDNKB.h"

#include "CodeChoiceList.h"
#include "ShellForms.h"
#include "common/ConnectionPro.h"
#include "common/ErrorReport.h"
#include "common/Global.h"
#include "common/TablePro.h"
#include "frmOPBkGround.h"
#include "frmUserInfo.h"
#include "mdShell.h"
#include "platform/forms/ComboList.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormIcons.h"
#include "platform/forms/Forms.h"
#include "platform/forms/StandardMessages.h"
#include "platform/forms/WindowCatalog.h"
#include "platform/widgets/VnText.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace {

QString where(const char *member)
{
    return QStringLiteral("form:ChonDNKB\\Sub:") + QString::fromLatin1(member) + QStringLiteral("()\\");
}

const QString kCode = QStringLiteral("Ma_DV");
const QString kName = QStringLiteral("Ten_DV");

} // namespace

frmChonDNKB::frmChonDNKB(QWidget *parent)
    : FormBase(parent)
{
    // No close box: the dialog ends through its own buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    VnText::setWindowTitle(this, QStringLiteral("Chän doanh nghiÖp khai b¸o"));
    m_cmbSDonVi = new ComboList(this);
    m_cmbSDonVi->setObjectName(QStringLiteral("cmbSDonVi"));
    m_txtMaDN = Controls::lineEdit(this, QStringLiteral("txtMaDN"));
    m_txtDCDN = Controls::lineEdit(this, QStringLiteral("txtDCDN"));
    m_txtDT = Controls::lineEdit(this, QStringLiteral("txtDT"));
    m_cmdChon = Controls::button(this, QStringLiteral("cmdChon"), QStringLiteral("&Chän"));
    m_cmDDong = Controls::button(this, QStringLiteral("cmDDong"), QStringLiteral("§ãng"));
    m_cmdTenTruyNhapKhac
        = Controls::button(this, QStringLiteral("cmdTenTruyNhapKhac"), QStringLiteral("Tªn truy nhËp kh¸c"));

    auto *layout = new QGridLayout(this);
    layout->addWidget(m_cmbSDonVi, 0, 0, 1, 2);
    layout->addWidget(Controls::label(this, QStringLiteral("M· DN:")), 1, 0);
    layout->addWidget(m_txtMaDN, 1, 1);
    layout->addWidget(Controls::label(this, QStringLiteral("§Þa chØ")), 2, 0);
    layout->addWidget(m_txtDCDN, 2, 1);
    layout->addWidget(Controls::label(this, QStringLiteral("§iÖn tho¹i/Fax")), 3, 0);
    layout->addWidget(m_txtDT, 3, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_cmdTenTruyNhapKhac);
    buttons->addStretch();
    buttons->addWidget(m_cmdChon);
    buttons->addWidget(m_cmDDong);
    layout->addLayout(buttons, 4, 0, 1, 2);
    setFixedSize(480, 200);

    m_list = std::make_unique<CodeChoiceList>(m_cmbSDonVi, m_txtMaDN, kCode, kName);
    m_list->rowShown = [this](const QString &code) { refreshAddress(code); };

    connect(m_cmdChon, &QPushButton::clicked, this, &frmChonDNKB::Chon);
    connect(m_cmDDong, &QPushButton::clicked, this, &frmChonDNKB::leave);
    connect(m_cmdTenTruyNhapKhac, &QPushButton::clicked, this, &frmChonDNKB::otherUser);
    connect(m_txtMaDN, &QLineEdit::editingFinished, this, &frmChonDNKB::MADN_LostFocus);
    connect(m_cmbSDonVi, &QComboBox::activated, this, &frmChonDNKB::SDonVi_Close);
}

frmChonDNKB::~frmChonDNKB() = default;

void frmChonDNKB::loadForm()
{
    FormIcons::setProgramIcon(this);
    mdShell::centreInMainWindow(this);
    m_setUp = false;
    m_leaving = false;
    m_chosen = false;
    ++m_showing;
    for (QLineEdit *box : {m_txtMaDN, m_txtDCDN, m_txtDT}) {
        box->clear();
    }
    LoadDanhMuc();
}

void frmChonDNKB::LoadDanhMuc()
{
    guarded(where("LoadDanhMuc"), [&] {
        m_list->setRows(nullptr);
        const GlobalState &gs = Global::state();
        m_sql = QStringLiteral("Select Ma_DV, Ten_DV, DiaChi, DienThoai, Fax From SDONVI "
                               "Where (Ma_DV In (Select Ma_DN From SYSDNUSER) Or Ma_DV = ?)");
        QVariantList params{gs.Key_MADN};
        // "root" may work for every enterprise; anyone else only for those given to him.
        if (gs.gsUserName.toUpper() != QStringLiteral("ROOT")) {
            m_sql += QStringLiteral(" And Ma_DV In (Select Ma_DN From SYSAPPU_KH Where UserName = ?)");
            params << gs.gsUserName;
        }
        m_list->setRows(OpenRsRoot(m_sql, params));
    });
}

void frmChonDNKB::activateForm()
{
    // The set-up runs at the first activation of each showing; returning from a message box
    // must not start it again.
    if (m_setUp) {
        return;
    }
    m_setUp = true;
    const GlobalState &gs = Global::state();
    if (Key_From == QStringLiteral("Menu") && gs.MDataBaseName == QStringLiteral("Yes")) {
        StandardMessages::notice(
            QStringLiteral("B¹n ph¶i ®ãng tÊt c¶ c¸c chøc n¨ng ®ang më tr­íc khi chän DN kh¸c"));
    }
    if (IsMustSelect) {
        m_cmDDong->setEnabled(false);
        m_cmdTenTruyNhapKhac->setVisible(true);
    } else {
        m_cmDDong->setEnabled(true);
        m_cmdTenTruyNhapKhac->setVisible(false);
        if (!m_list->hasRows() && !registerFirstEnterprise()) {
            StandardMessages::notice(QStringLiteral("Kh«ng cã DN nµo ®Ó chän"));
            // Not while the window is being shown: a window closed then stays on the screen as
            // a modal frame that takes every click of the program.
            QMetaObject::invokeMethod(
                this,
                [this, showing = m_showing] {
                    if (showing == m_showing && isVisible()) {
                        leave();
                    }
                },
                Qt::QueuedConnection);
            return;
        }
    }
    const QString current = gs.Key_MADNCurr.trimmed();
    if (!current.isEmpty()) {
        MADN_Init(current);
    }
}

bool frmChonDNKB::registerFirstEnterprise()
{
    const GlobalState &gs = Global::state();
    if (!gs.Key_MADN.trimmed().isEmpty() || gs.gsUserLevel != QStringLiteral("C0")) {
        return false;
    }
    // A first start: the installation's own enterprise is entered, then offered for choosing.
    StandardMessages::notice(QStringLiteral(
        "C\u00ac s\u00eb d\u00f7 li\u00d6u ch\u00ada c\u00e3 doanh nghi\u00d6p n\u00b5o. Trong "
        "c\u00f6a s\u00e6 s\u00bep m\u00eb, g\u00e2 m\u00b7 s\u00e8, t\u00aan v\u00b5 \u00ae\u00dea "
        "ch\u00d8 c\u00f1a doanh nghi\u00d6p, b\u00cam \"Ghi\" r\u00e5i \"\u00a7\u00e3ng\", sau "
        "\u00ae\u00e3 b\u00cam \"Ch\u00e4n\"."));
    Forms::instance<frmUserInfo>()->showModal();
    LoadDanhMuc();
    if (!m_list->hasRows()) {
        return false;
    }
    MADN_Init(Global::state().Key_MADN.trimmed());
    return true;
}

RecordsetPtr frmChonDNKB::list() const
{
    return m_list->rows();
}

void frmChonDNKB::MADN_Init(const QString &code)
{
    guarded(where("MADN_Init"), [&] { m_list->showCode(code); });
}

void frmChonDNKB::refreshAddress(const QString &code)
{
    m_sql = QStringLiteral("Select DiaChi, DienThoai From SDONVI Where Ma_DV = ?");
    RecordsetPtr rs = OpenRsRoot(m_sql, {code});
    if (!rs || rs->recordCount() == 0) {
        return;
    }
    rs->moveFirst();
    VnText::setText(m_txtDCDN, checkNull(rs->value(QStringLiteral("DiaChi"))));
    VnText::setText(m_txtDT, checkNull(rs->value(QStringLiteral("DienThoai"))));
}

void frmChonDNKB::MADN_LostFocus()
{
    guarded(where("MADN_LostFocus"), [&] {
        if (!m_leaving) {
            m_list->followTypedCode();
        }
    });
}

void frmChonDNKB::SDonVi_Close()
{
    guarded(where("SDonVi_Close"), [&] { m_list->followPick(); });
}

void frmChonDNKB::Chon()
{
    guarded(where("Chon"), [&] {
        // Only an enterprise of the list may become current; a code typed and not yet checked
        // shows its enterprise first (its own address with it), an unknown one goes back.
        if (!m_list->selectTypedCode(false)) {
            return;
        }
        // The code as the catalogue spells it, so every later look-up by it finds the row.
        const QString code = m_list->currentCode();
        const QString name = m_list->currentName();
        const QString address = VnText::text(m_txtDCDN);
        const QString phone = VnText::text(m_txtDT);
        m_sql = QStringLiteral("Update SDONVI Set DiaChi = ?, DienThoai = ? Where Ma_DV = ?");
        if (!ExecuteSQLRoot(m_sql, {address, phone, code})) {
            return; // reported; the current enterprise stays as it was
        }
        if (!ShellForms::storeMachineSettings(QStringLiteral("UserInfo"),
                                              {{QStringLiteral("Key_MADNCurr"), code},
                                               {QStringLiteral("Key_TenDNCurr"), name},
                                               {QStringLiteral("DiaChiDNGCCurr"), address},
                                               {QStringLiteral("DTFAXDNGCCurr"), phone}})) {
            return;
        }
        GlobalState &gs = Global::state();
        gs.Key_MADNCurr = code;
        gs.Key_TenDNCurr = name;
        gs.DiaChiDNGCCurr = address;
        gs.DTFAXDNGCCurr = phone;
        VnText::setText(Forms::instance<frmOPBkGround>()->txtTenDN(), name);
        m_chosen = true;
        leave();
    });
}

void frmChonDNKB::leave()
{
    m_leaving = true;
    close();
    m_leaving = false;
}

void frmChonDNKB::otherUser()
{
    leave();
    if (auto *logon = qobject_cast<FormBase *>(WindowCatalog::create(QStringLiteral("frmLogon")))) {
        logon->showModal();
    }
}

bool frmChonDNKB::queryUnload()
{
    // In must-choose mode only a choice or another log-on leaves the dialog.
    return !IsMustSelect || m_leaving;
}
