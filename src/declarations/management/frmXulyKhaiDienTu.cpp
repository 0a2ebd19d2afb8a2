#include "frmXulyKhaiDienTu.h"

#include "platform/forms/Controls.h"
#include "platform/forms/DateInput.h"
#include "platform/widgets/VnText.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmXulyKhaiDienTu::frmXulyKhaiDienTu(QWidget *parent)
    : FormBase(parent)
{
    setObjectName(QStringLiteral("frmXulyKhaiDienTu"));
    VnText::setWindowTitle(this, QStringLiteral("Xö lý th«ng tin khai ®iÖn tö cña tê khai"));
    m_txtSoTT = Controls::lineEdit(this, QStringLiteral("txtSoTT"));
    m_txtTenDonViHQ = Controls::lineEdit(this, QStringLiteral("txtTenDonViHQ"));
    m_txtSoTiepNhan = Controls::lineEdit(this, QStringLiteral("txtSoTiepNhan"));
    m_txtNamTN = Controls::lineEdit(this, QStringLiteral("txtNamTN"));
    m_txtNgayTN = new DateInput(this);
    m_txtNgayTN->setObjectName(QStringLiteral("txtNgayTN"));
    // The declaration and its office are only shown; the year follows the date.
    for (QLineEdit *box : {m_txtSoTT, m_txtTenDonViHQ, m_txtNamTN}) {
        box->setReadOnly(true);
    }
    m_txtTenDonViHQ->setMinimumWidth(m_txtTenDonViHQ->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 40);
    m_optDaTruyen
        = Controls::option(this, QStringLiteral("OptDaTruyen"), QStringLiteral("§· truyÒn sè liÖu "));
    m_optChuaTruyen
        = Controls::option(this, QStringLiteral("OptChuaTruyen"), QStringLiteral("Ch­a truyÒn sè liÖu"));
    m_cmdThucHien = Controls::button(this, QStringLiteral("cmdThucHien"), QStringLiteral("&Thùc hiÖn"));
    m_cmdBoQua = Controls::button(this, QStringLiteral("cmdBoQua"), QStringLiteral("Bá qua"));

    auto *fields = new QGridLayout;
    const auto row = [&](int at, const QString &caption, QWidget *box) {
        fields->addWidget(Controls::label(this, caption), at, 0);
        fields->addWidget(box, at, 1);
    };
    row(0, QStringLiteral("Sè thø tù tê khai:"), m_txtSoTT);
    row(1, QStringLiteral("H¶i quan tiÕp nhËn:"), m_txtTenDonViHQ);
    row(2, QStringLiteral("Sè tiÕp nhËn: "), m_txtSoTiepNhan);
    row(3, QStringLiteral("Ngµy tiÕp nhËn: "), m_txtNgayTN);
    row(4, QStringLiteral("N¨m tiÕp nhËn: "), m_txtNamTN);
    fields->setColumnStretch(1, 1);
    auto *options = new QHBoxLayout;
    options->addWidget(m_optDaTruyen);
    options->addWidget(m_optChuaTruyen);
    options->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cmdThucHien);
    buttons->addWidget(m_cmdBoQua);
    auto *main = new QVBoxLayout(this);
    main->addLayout(fields);
    main->addLayout(options);
    main->addLayout(buttons);

    connect(m_txtNgayTN, &DateInput::changed, this, [this] { objForm->NgayTN_Change(); });
    connect(m_cmdThucHien, &QPushButton::clicked, this, [this] { objForm->SaveTiepNhan(); });
    connect(m_cmdBoQua, &QPushButton::clicked, this, [this] { objForm->CloseForm(); });
}

frmXulyKhaiDienTu::~frmXulyKhaiDienTu() = default;

std::optional<clsXulyKhaiDienTuForm::Written>
frmXulyKhaiDienTu::open(const clsXulyKhaiDienTuForm::Opening &opening, clsXulyKhaiDienTuForm::Refresh refresh)
{
    frmXulyKhaiDienTu *w = Forms::instance<frmXulyKhaiDienTu>();
    clsXulyKhaiDienTuForm &c = w->objForm.get();
    c.setOpening(opening);
    c.RefreshOpener = std::move(refresh);
    c.LastWritten.reset();
    w->showModal();
    // The opener's refresh holds its references only while the dialog is up.
    c.RefreshOpener = {};
    return c.LastWritten;
}

void frmXulyKhaiDienTu::loadForm()
{
    objForm->LoadForm();
}
