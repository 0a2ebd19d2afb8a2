#include "frmUserDetail.h"

#include "common/Function.h"
#include "common/Grid2EXCEL.h"
#include "platform/forms/Controls.h"
#include "platform/forms/StandardMessages.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmUserDetail::frmUserDetail(QWidget *parent)
    : FormBase(parent)
{
    VnText::setWindowTitle(this, QStringLiteral("Ng­êi sö dông"));

    auto *details = new QGroupBox(this);
    VnText::setText(details, QStringLiteral("Th«ng tin chi tiÕt"));
    m_txtFullName = Controls::lineEdit(details, QStringLiteral("txtFullName"));
    m_txtUserName = Controls::lineEdit(details, QStringLiteral("txtUserName"));
    QFont bold = m_txtUserName->font();
    bold.setBold(true);
    m_txtUserName->setFont(bold);
    m_txtUserName->setStyleSheet(QStringLiteral("color: #000080"));
    m_txtPassWord = Controls::lineEdit(details, QStringLiteral("txtPassWord"), true);
    m_txtPassWord->setReadOnly(true);
    m_txtPassWord->setStyleSheet(QStringLiteral("color: grey"));
    m_cmdSetPassWord
        = Controls::button(details, QStringLiteral("cmdSetPassWord"), QStringLiteral("§Æt mËt khÈu"));
    m_txtGhiChu = Controls::lineEdit(details, QStringLiteral("txtGhiChu"));
    m_chkActive = Controls::checkBox(details, QStringLiteral("chkActive"), QStringLiteral("KÝch ho¹t"));
    m_optQT = Controls::option(details, QStringLiteral("optQT"),
                               QStringLiteral("Qu¶n trÞ (Qu¶n trÞ toµn bé hÖ thèng)"));
    m_optC1 = Controls::option(details, QStringLiteral("optC1"),
                               QStringLiteral("Ng­êi sö dông cÊp 1 (Lµm thñ tôc vµ Thanh lý)"));
    m_optC2 = Controls::option(details, QStringLiteral("optC2"),
                               QStringLiteral("Ng­êi sö dông cÊp 2 (ChØ lµm thñ tôc)"));

    auto *grid = new QGridLayout(details);
    grid->addWidget(Controls::label(details, QStringLiteral("Hä tªn:")), 0, 0);
    grid->addWidget(m_txtFullName, 0, 1, 1, 2);
    grid->addWidget(Controls::label(details, QStringLiteral("Tªn truy cËp:")), 1, 0);
    grid->addWidget(m_txtUserName, 1, 1, 1, 2);
    grid->addWidget(Controls::label(details, QStringLiteral("MËt khÈu:")), 2, 0);
    grid->addWidget(m_txtPassWord, 2, 1);
    grid->addWidget(m_cmdSetPassWord, 2, 2);
    grid->addWidget(Controls::label(details, QStringLiteral("Ghi chó:")), 3, 0);
    grid->addWidget(m_txtGhiChu, 3, 1, 1, 2);
    grid->addWidget(m_chkActive, 4, 1, 1, 2);
    grid->addWidget(m_optQT, 5, 1, 1, 2);
    grid->addWidget(m_optC1, 6, 1, 1, 2);
    grid->addWidget(m_optC2, 7, 1, 1, 2);

    auto *customers = new QGroupBox(this);
    VnText::setText(customers, QStringLiteral("Danh s¸ch kh¸c hµng ®­îc truy cËp"));
    m_grdDN = new DataGrid(customers);
    m_grdDN->setObjectName(QStringLiteral("grdDN"));
    m_grdDN->setColumns({
        GridColumn{.caption = QStringLiteral("STT"), .width = 40, .readOnly = true},
        GridColumn{.caption = QStringLiteral("M· DN"), .dataField = QStringLiteral("Ma_DN"), .width = 110},
        GridColumn{.caption = QStringLiteral("Tªn DN"), .width = 260, .readOnly = true},
    });
    m_grdDN->setAllowUpdate(false);
    m_grdDN->setFetchCallback([this](int bookmark, int column) {
        QVariant value;
        objForm->UbcFetch(bookmark, column, value);
        return value;
    });
    m_grdDN->setRowStyleCallback(
        [](int bookmark, int, RowStyle &style) { SetGridRowColor(bookmark, style); });
    m_cmdThemXoaKH
        = Controls::button(customers, QStringLiteral("cmdThemXoaKH"), QStringLiteral("Thªm/Xo¸ KH"));
    auto *cmdExportExcel
        = Controls::button(customers, QStringLiteral("cmdExportExcel2"), QStringLiteral("XuÊt Excel"));
    auto *customerButtons = new QHBoxLayout;
    customerButtons->addWidget(m_cmdThemXoaKH);
    customerButtons->addWidget(cmdExportExcel);
    customerButtons->addStretch();
    auto *customerLayout = new QVBoxLayout(customers);
    customerLayout->addWidget(m_grdDN, 1);
    customerLayout->addLayout(customerButtons);

    m_cmdGhi = Controls::button(this, QStringLiteral("cmdGhi"), QStringLiteral("Ghi"));
    m_cmdXoa = Controls::button(this, QStringLiteral("cmdXoa"), QStringLiteral("Xo¸"));
    m_cmdDong = Controls::button(this, QStringLiteral("cmdDong"), QStringLiteral("§ãng"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cmdGhi);
    buttons->addWidget(m_cmdXoa);
    buttons->addWidget(m_cmdDong);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(details);
    layout->addWidget(customers, 1);
    layout->addLayout(buttons);
    resize(520, 560);

    // Only what the user does marks the user as changed; filling the boxes from code does not.
    for (QLineEdit *box : {m_txtFullName, m_txtUserName, m_txtGhiChu}) {
        connect(box, &QLineEdit::textEdited, this, [this] { objForm->DataChange(); });
    }
    connect(m_chkActive, &QCheckBox::clicked, this, [this] { objForm->DataChange(); });
    const std::pair<QRadioButton *, QString> levels[]
        = {{m_optQT, QStringLiteral("C0")}, {m_optC1, QStringLiteral("C1")}, {m_optC2, QStringLiteral("C2")}};
    for (const auto &[optionButton, level] : levels) {
        connect(optionButton, &QRadioButton::clicked, this, [this, level] {
            objForm->Leve = level;
            objForm->DataChange();
        });
    }
    connect(m_cmdSetPassWord, &QPushButton::clicked, this, [this] { objForm->SetPassWord(); });
    connect(m_cmdThemXoaKH, &QPushButton::clicked, this, [this] { objForm->ChonKH(); });
    connect(cmdExportExcel, &QPushButton::clicked, this, [this] { Grid2EXCEL(*m_grdDN); });
    connect(m_cmdGhi, &QPushButton::clicked, this, [this] { objForm->SaveData(); });
    connect(m_cmdXoa, &QPushButton::clicked, this, [this] { objForm->Xoa(); });
    connect(m_cmdDong, &QPushButton::clicked, this, [this] { objForm->CloseForm(); });
}

frmUserDetail::~frmUserDetail() = default;

void frmUserDetail::loadForm()
{
    objForm->LoadForm();
}

void frmUserDetail::activateForm()
{
    objForm->InitForm();
}

bool frmUserDetail::queryUnload()
{
    if (!StandardMessages::confirmClose(objForm->isChanged(), [this] { return objForm->SaveData(); })) {
        return false;
    }
    objForm->clearChanged();
    return true;
}
