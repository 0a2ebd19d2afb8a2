#include "frmThietLapThongSoNganDinhX.h"

#include "DefaultsFormLayout.h"
#include "ThongSoNgamDinhPro.h"
#include "platform/forms/ComboList.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormIcons.h"
#include "platform/widgets/VnText.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

frmThietLapThongSoNganDinhX::frmThietLapThongSoNganDinhX(QWidget *parent)
    : FormBase(parent)
{
    setObjectName(QStringLiteral("frmThietLapThongSoNganDinhX"));
    VnText::setWindowTitle(this, QStringLiteral("ThiÕt lËp th«ng sè ngÇm ®Þnh"));
    auto *frame = new QGroupBox(this);
    VnText::setText(frame, QStringLiteral("Th«ng tin trªn tê khai tê khai xuÊt"));
    m_txtMaLoaiHinhXK = Controls::lineEdit(frame, QStringLiteral("txtMaLoaiHinhXK"));
    m_cmbLoaiHinhXK = DefaultsFormLayout::list(frame, "cmbLoaiHinhXK");
    m_cmbPhuongTienVT = DefaultsFormLayout::list(frame, "cmbPhuongTienVT");
    m_txtMaCuaKhau = Controls::lineEdit(frame, QStringLiteral("txtMaCuaKhau"));
    m_cmbCuaKhau = DefaultsFormLayout::list(frame, "cmbCuaKhau");
    m_cmbDieuKienGH = DefaultsFormLayout::list(frame, "cmbDieuKienGH");
    m_txtMaNguyenTe = Controls::lineEdit(frame, QStringLiteral("txtMaNguyenTe"));
    m_cmbNguyenTe = DefaultsFormLayout::list(frame, "cmbNguyenTe");
    m_cmbPhuongThucTT = DefaultsFormLayout::list(frame, "cmbPhuongThucTT");

    DefaultsFormLayout::layOut(
        this, frame,
        {
            {QStringLiteral("-- Lo¹i h×nh xuÊt khÈu:"), m_txtMaLoaiHinhXK, m_cmbLoaiHinhXK},
            {QStringLiteral("9.Ph\u00ad¬ng tiÖn vËn t¶i :"), m_cmbPhuongTienVT},
            {QStringLiteral("13.C¶ng,®Þa ®iÓm xÕp hµng :"), m_txtMaCuaKhau, m_cmbCuaKhau},
            {QStringLiteral("14.§iÒu kiÖn giao hµng :"), m_cmbDieuKienGH},
            {QStringLiteral("15.§ång tiÒn thanh to¸n"), m_txtMaNguyenTe, m_cmbNguyenTe},
            {QStringLiteral("16.Ph\u00ad¬ng thøc thanh to¸n :"), m_cmbPhuongThucTT},
        },
        m_cmdThietLap, m_cmdDong);

    connect(m_cmdThietLap, &QPushButton::clicked, this,
            [this] { ThongSoNgamDinhPro::SaveThongSoNgamDinhX(this); });
}

frmThietLapThongSoNganDinhX::~frmThietLapThongSoNganDinhX() = default;

void frmThietLapThongSoNganDinhX::loadForm()
{
    FormIcons::setProgramIcon(this);
    ThongSoNgamDinhPro::LoadThongSoNgamDinhX(this);
}
