#include "frmKhachHangDetail.h"

#include "platform/forms/Controls.h"
#include "platform/forms/StandardMessages.h"
#include "platform/widgets/VnText.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

frmKhachHangDetail::frmKhachHangDetail(QWidget *parent)
    : FormBase(parent)
{
    VnText::setWindowTitle(this, QStringLiteral("Kh¸ch hµng"));
    m_txtMaDN = Controls::lineEdit(this, QStringLiteral("txtMaDN"));
    m_txtTenDN = Controls::lineEdit(this, QStringLiteral("txtTenDN"));
    m_txtDCDN = Controls::lineEdit(this, QStringLiteral("txtDCDN"));
    m_txtDT = Controls::lineEdit(this, QStringLiteral("txtDT"));
    // The catalogue's values are only shown: nothing of them is stored here.
    for (QLineEdit *box : {m_txtTenDN, m_txtDCDN, m_txtDT}) {
        box->setReadOnly(true);
    }
    m_cmdThemDNTheoMa
        = Controls::button(this, QStringLiteral("cmdThemDNTheoMa"), QStringLiteral("Thªm DN theo m·"));
    m_cmdGhiTN = Controls::button(this, QStringLiteral("cmdGhiTN"), QStringLiteral("Ghi"));
    auto *cmdXoa = Controls::button(this, QStringLiteral("cmdXoa"), QStringLiteral("Xo¸"));
    cmdXoa->setVisible(false);
    auto *cmdDong = Controls::button(this, QStringLiteral("cmdDong"), QStringLiteral("§ãng"));

    auto *layout = new QGridLayout(this);
    layout->addWidget(Controls::label(this, QStringLiteral("M· DN")), 0, 0);
    layout->addWidget(m_txtMaDN, 0, 1);
    layout->addWidget(m_cmdThemDNTheoMa, 0, 2);
    layout->addWidget(Controls::label(this, QStringLiteral("Tªn DN")), 1, 0);
    layout->addWidget(m_txtTenDN, 1, 1, 1, 2);
    layout->addWidget(Controls::label(this, QStringLiteral("§Þa chØ")), 2, 0);
    layout->addWidget(m_txtDCDN, 2, 1, 1, 2);
    layout->addWidget(Controls::label(this, QStringLiteral("§T/Fax")), 3, 0);
    layout->addWidget(m_txtDT, 3, 1, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cmdGhiTN);
    buttons->addWidget(cmdXoa);
    buttons->addWidget(cmdDong);
    layout->addLayout(buttons, 4, 0, 1, 3);
    resize(480, 200);

    connect(m_txtMaDN, &QLineEdit::textEdited, this, [this] { objForm->ChangeMa(); });
    connect(m_cmdThemDNTheoMa, &QPushButton::clicked, this, [this] { objForm->AddDNByMa(); });
    connect(m_cmdGhiTN, &QPushButton::clicked, this, [this] { objForm->SaveTN(); });
    connect(cmdXoa, &QPushButton::clicked, this, [this] { objForm->Xoa(); });
    connect(cmdDong, &QPushButton::clicked, this, [this] { objForm->CloseForm(); });
}

frmKhachHangDetail::~frmKhachHangDetail() = default;

void frmKhachHangDetail::loadForm()
{
    objForm->LoadForm();
}

void frmKhachHangDetail::activateForm()
{
    objForm->InitForm();
}

bool frmKhachHangDetail::queryUnload()
{
    if (!StandardMessages::confirmClose(objForm->isChanged(), [this] { return objForm->SaveTN(); })) {
        return false;
    }
    objForm->clearChanged();
    return true;
}
