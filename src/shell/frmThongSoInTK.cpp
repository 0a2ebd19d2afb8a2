#include "frmThongSoInTK.h"

#include "ShellForms.h"
#include "common/Global.h"
#include "mdShell.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormIcons.h"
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

bool isNumber(const QString &text)
{
    bool number = false;
    text.trimmed().toDouble(&number);
    return number;
}

} // namespace

frmThongSoInTK::frmThongSoInTK(QWidget *parent)
    : FormBase(parent)
{
    VnText::setWindowTitle(this, QStringLiteral("Th«ng sè in"));
    auto *layout = new QGridLayout(this);
    const auto row = [&](const QString &name, const QString &caption) {
        QLineEdit *box = Controls::lineEdit(this, name);
        const int at = layout->rowCount();
        layout->addWidget(Controls::label(this, caption), at, 0);
        layout->addWidget(box, at, 1);
        connect(box, &QLineEdit::textEdited, this, [this] { m_changed = true; });
        return box;
    };
    m_txtTenHangNhap = row(QStringLiteral("txtTenHangNhap"), QStringLiteral("Tªn hµng nhËp"));
    m_txtTenHangXuat = row(QStringLiteral("txtTenHangXuat"), QStringLiteral("Tªn hµng xuÊt"));
    m_txtDVTL = row(QStringLiteral("txtDVTL"), QStringLiteral("§¬n vÞ TL"));
    m_txtSHTrenPL = row(QStringLiteral("txtSHTrenPL"), QStringLiteral("Sè hµng trªn 1 PL"));
    m_txtSHTrenDM = row(QStringLiteral("txtSHTrenDM"), QStringLiteral("Sè hµng trªn b¶ng §M"));
    m_txtatFoldername = row(QStringLiteral("txtatFoldername"), QStringLiteral("Th\u00ad môc file t¹m"));
    m_txtTangX = row(QStringLiteral("txtTangX"), QStringLiteral("T¨ng lÒ tr¸i"));
    m_txtTangY = row(QStringLiteral("txtTangY"), QStringLiteral("T¨ng lÒ trªn"));
    m_chkDungPhiKhac = Controls::checkBox(this, QStringLiteral("chkDungPhiKhac"),
                                          QStringLiteral("Cã môc phi kh¸c trªn tê khai nhËp"));
    m_chkInTen_EN_VN_TruocSau
        = Controls::checkBox(this, QStringLiteral("chkInTen_EN_VN_TruocSau"),
                             QStringLiteral("In danh s¸ch hµng: tªn tiÕng anh sau tªn tiÕng viÖt"));
    layout->addWidget(m_chkDungPhiKhac, layout->rowCount(), 0, 1, 2);
    layout->addWidget(m_chkInTen_EN_VN_TruocSau, layout->rowCount(), 0, 1, 2);
    auto *cmdGhi = Controls::button(this, QStringLiteral("cmdGhi"), QStringLiteral("Ghi"));
    auto *cmDDong = Controls::button(this, QStringLiteral("cmDDong"), QStringLiteral("§ãng"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdGhi);
    buttons->addWidget(cmDDong);
    layout->addLayout(buttons, layout->rowCount(), 0, 1, 2);

    connect(m_chkDungPhiKhac, &QCheckBox::clicked, this, [this] { m_changed = true; });
    // The goods-list order takes effect at once, for the prints of this run, saved or not.
    connect(m_chkInTen_EN_VN_TruocSau, &QCheckBox::clicked, this, [this](bool checked) {
        Global::state().glbInTen_EN_VN_TruocSau = checked ? QStringLiteral("1") : QStringLiteral("0");
        m_changed = true;
    });
    connect(cmdGhi, &QPushButton::clicked, this, [this] { save(); });
    connect(cmDDong, &QPushButton::clicked, this, &QWidget::close);
}

frmThongSoInTK::~frmThongSoInTK() = default;

void frmThongSoInTK::loadForm()
{
    FormIcons::setProgramIcon(this);
    mdShell::centreInMainWindow(this);
    const QString app = CommonSettings::appKey();
    const std::pair<QLineEdit *, const char *> boxes[] = {
        {m_txtTenHangNhap, "TenHangNhap"},
        {m_txtTenHangXuat, "TenHangXuat"},
        {m_txtDVTL, "DVTL"},
        {m_txtSHTrenPL, "SHTPL"},
        {m_txtSHTrenDM, "SHTDM"},
        {m_txtatFoldername, "FOLDER"},
        {m_txtTangX, "TangX"},
        {m_txtTangY, "TangY"},
    };
    for (const auto &[box, name] : boxes) {
        VnText::setText(box, GetSettingHKLM(app, kSection, QString::fromLatin1(name)));
    }
    const GlobalState &gs = Global::state();
    m_chkDungPhiKhac->setChecked(gs.glsDungPhiKhac == QStringLiteral("Yes"));
    m_chkInTen_EN_VN_TruocSau->setChecked(gs.glbInTen_EN_VN_TruocSau == QStringLiteral("1"));
    m_changed = false;
}

bool frmThongSoInTK::save()
{
    const auto text = [](const QLineEdit *box) { return VnText::text(box); };
    const QString dungPhiKhac = m_chkDungPhiKhac->isChecked() ? QStringLiteral("Yes") : QStringLiteral("No");
    const QString inTen = m_chkInTen_EN_VN_TruocSau->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    GlobalState &gs = Global::state();
    gs.glsDungPhiKhac = dungPhiKhac;
    gs.glbInTen_EN_VN_TruocSau = inTen;
    QList<ShellForms::Setting> values{
        {QStringLiteral("TenHangNhap"), text(m_txtTenHangNhap)},
        {QStringLiteral("TenHangXuat"), text(m_txtTenHangXuat)},
        {QStringLiteral("DVTL"), text(m_txtDVTL)},
        {QStringLiteral("SHTPL"), text(m_txtSHTrenPL)},
        {QStringLiteral("SHTDM"), text(m_txtSHTrenDM)},
        {QStringLiteral("glsDungPhiKhac"), dungPhiKhac},
        {QStringLiteral("glbInTen_EN_VN_TruocSau"), inTen},
    };
    // A margin that is not a number keeps the one stored before, without a word.
    if (isNumber(text(m_txtTangX))) {
        values.append({QStringLiteral("TangX"), text(m_txtTangX)});
    }
    if (isNumber(text(m_txtTangY))) {
        values.append({QStringLiteral("TangY"), text(m_txtTangY)});
    }
    if (!ShellForms::storeMachineSettings(kSection, values)) {
        return false;
    }
    const QString app = CommonSettings::appKey();
    const QString tangX = GetSettingHKLM(app, kSection, QStringLiteral("TangX"));
    if (!tangX.isEmpty()) {
        gs.TangX = tangX.trimmed().toDouble();
    }
    const QString tangY = GetSettingHKLM(app, kSection, QStringLiteral("TangY"));
    if (!tangY.isEmpty()) {
        gs.TangY = tangY.trimmed().toDouble();
    }
    const QString folder = text(m_txtatFoldername);
    if (folder.trimmed().contains(QLatin1Char(' '))) {
        ShellForms::attention(QStringLiteral("Tªn th­ môc kh«ng ®­îc ®Ó dÊu c¸ch"));
        return false;
    }
    if (!ShellForms::storeMachineSettings(kSection, {{QStringLiteral("FOLDER"), folder}})) {
        return false;
    }
    m_changed = false;
    StandardMessages::notice(QStringLiteral("§· ghi xong   "));
    return true;
}

bool frmThongSoInTK::queryUnload()
{
    if (!StandardMessages::confirmClose(m_changed, [this] { return save(); })) {
        return false;
    }
    m_changed = false;
    return true;
}
