#include "frmXuLyDangKy.h"

#include "platform/forms/Controls.h"
#include "platform/forms/DateInput.h"
#include "platform/widgets/VnText.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmXuLyDangKy::frmXuLyDangKy(QWidget *parent)
    : FormBase(parent)
{
    setObjectName(QStringLiteral("frmXuLyDangKy"));
    VnText::setWindowTitle(this, QStringLiteral("CËp nhËt sè tê khai chÝnh thøc"));
    m_txtSoTT = Controls::lineEdit(this, QStringLiteral("txtSoTT"));
    m_txtSoTT->setReadOnly(true);
    m_txtSoTK = Controls::lineEdit(this, QStringLiteral("txtSoTK"));
    m_txtNgayDK = new DateInput(this);
    m_txtNgayDK->setObjectName(QStringLiteral("txtNgayDK"));
    m_cmdThucHien = Controls::button(this, QStringLiteral("cmdThucHien"), QStringLiteral("&Thùc hiÖn"));
    m_cmdBoQua = Controls::button(this, QStringLiteral("cmdBoQua"), QStringLiteral("Bá qua"));

    auto *fields = new QGridLayout;
    fields->addWidget(Controls::label(this, QStringLiteral("Sè thø tù tê khai:")), 0, 0);
    fields->addWidget(m_txtSoTT, 0, 1);
    fields->addWidget(Controls::label(this, QStringLiteral("Sè tê khai chÝnh thøc: ")), 1, 0);
    fields->addWidget(m_txtSoTK, 1, 1);
    fields->addWidget(Controls::label(this, QStringLiteral("Ngµy ®¨ng ký chÝnh thøc: ")), 2, 0);
    fields->addWidget(m_txtNgayDK, 2, 1);
    fields->setColumnStretch(1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cmdThucHien);
    buttons->addWidget(m_cmdBoQua);
    auto *main = new QVBoxLayout(this);
    main->addLayout(fields);
    main->addLayout(buttons);

    connect(m_cmdThucHien, &QPushButton::clicked, this, [this] { objForm->SaveDangKy(); });
    connect(m_cmdBoQua, &QPushButton::clicked, this, [this] { objForm->CloseForm(); });
}

frmXuLyDangKy::~frmXuLyDangKy() = default;

std::optional<clsXuLyDangKyForm::Registered> frmXuLyDangKy::open(const clsXuLyDangKyForm::Opening &opening,
                                                                 clsXuLyDangKyForm::Refresh refresh)
{
    frmXuLyDangKy *w = Forms::instance<frmXuLyDangKy>();
    clsXuLyDangKyForm &c = w->objForm.get();
    c.setOpening(opening);
    c.RefreshOpener = std::move(refresh);
    c.LastRegistered.reset();
    w->showModal();
    // The opener's refresh holds its references only while the dialog is up.
    c.RefreshOpener = {};
    return c.LastRegistered;
}

void frmXuLyDangKy::loadForm()
{
    objForm->LoadForm();
}
