#include "frmThietLapThongSoNganDinhX.h"

#include "ThongSoNgamDinhPro.h"
#include "platform/forms/ComboList.h"
#include "platform/forms/WindowCatalog.h"
#include "platform/text/VnText.h"
#include "shell/ShellForms.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

ComboList *list(QWidget *parent, const char *name)
{
    auto *combo = new ComboList(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setMinimumWidth(200);
    return combo;
}

} // namespace

frmThietLapThongSoNganDinhX::frmThietLapThongSoNganDinhX(QWidget *parent)
    : FormBase(parent)
{
    setObjectName(QStringLiteral("frmThietLapThongSoNganDinhX"));
    VnText::setWindowTitle(this, QStringLiteral("ThiÕt lËp th«ng sè ngÇm ®Þnh"));
    auto *frame = new QGroupBox(this);
    VnText::setText(frame, QStringLiteral("Th«ng tin trªn tê khai tê khai xuÊt"));
    m_txtMaLoaiHinhXK = ShellForms::lineEdit(frame, QStringLiteral("txtMaLoaiHinhXK"));
    m_cmbLoaiHinhXK = list(frame, "cmbLoaiHinhXK");
    m_cmbPhuongTienVT = list(frame, "cmbPhuongTienVT");
    m_txtMaCuaKhau = ShellForms::lineEdit(frame, QStringLiteral("txtMaCuaKhau"));
    m_cmbCuaKhau = list(frame, "cmbCuaKhau");
    m_cmbDieuKienGH = list(frame, "cmbDieuKienGH");
    m_txtMaNguyenTe = ShellForms::lineEdit(frame, QStringLiteral("txtMaNguyenTe"));
    m_cmbNguyenTe = list(frame, "cmbNguyenTe");
    m_cmbPhuongThucTT = list(frame, "cmbPhuongThucTT");

    auto *grid = new QGridLayout(frame);
    const auto row = [&](const QString &caption, QWidget *first, QWidget *second = nullptr) {
        const int at = grid->rowCount();
        grid->addWidget(ShellForms::label(frame, caption), at, 0);
        grid->addWidget(first, at, 1);
        if (second) {
            grid->addWidget(second, at, 2);
        }
    };
    row(QStringLiteral("-- Lo¹i h×nh xuÊt khÈu:"), m_txtMaLoaiHinhXK, m_cmbLoaiHinhXK);
    row(QStringLiteral("9.Ph\u00ad¬ng tiÖn vËn t¶i :"), m_cmbPhuongTienVT);
    row(QStringLiteral("13.C¶ng,®Þa ®iÓm xÕp hµng :"), m_txtMaCuaKhau, m_cmbCuaKhau);
    row(QStringLiteral("14.§iÒu kiÖn giao hµng :"), m_cmbDieuKienGH);
    row(QStringLiteral("15.§ång tiÒn thanh to¸n"), m_txtMaNguyenTe, m_cmbNguyenTe);
    row(QStringLiteral("16.Ph\u00ad¬ng thøc thanh to¸n :"), m_cmbPhuongThucTT);

    m_cmdThietLap = ShellForms::button(this, QStringLiteral("cmdThietLap"), QStringLiteral("ThiÕt lËp"));
    m_cmdDong = ShellForms::button(this, QStringLiteral("cmdDong"), QStringLiteral("§ãng"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cmdThietLap);
    buttons->addWidget(m_cmdDong);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);

    connect(m_cmdThietLap, &QPushButton::clicked, this,
            [this] { ThongSoNgamDinhPro::SaveThongSoNgamDinhX(this); });
    connect(m_cmdDong, &QPushButton::clicked, this, &QWidget::close);
}

frmThietLapThongSoNganDinhX::~frmThietLapThongSoNganDinhX() = default;

void frmThietLapThongSoNganDinhX::loadForm()
{
    ShellForms::setProgramIcon(this);
    ThongSoNgamDinhPro::LoadThongSoNgamDinhX(this);
}

PARV_REGISTER_WINDOW(frmThietLapThongSoNganDinhX)
