#include "frmUpdateDBPro.h"

#include "constants.h"
#include "platform/forms/Controls.h"
#include "platform/widgets/VnText.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmUpdateDBPro::frmUpdateDBPro(QWidget *parent)
    : FormBase(parent)
{
    setObjectName(QStringLiteral("frmUpdateDBPro"));
    VnText::setWindowTitle(this, Shell::Text::upgradeCaption);
    setWindowFlag(Qt::Dialog, true);

    m_txtCurrDBVersion = Controls::lineEdit(this, QStringLiteral("txtCurrDBVersion"));
    m_txtDBversionRep = Controls::lineEdit(this, QStringLiteral("txtDBversionRep"));
    for (QLineEdit *box : {m_txtCurrDBVersion, m_txtDBversionRep}) {
        box->setReadOnly(true);
    }
    auto *frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    m_txtMsg = new QPlainTextEdit(frame);
    m_txtMsg->setObjectName(QStringLiteral("txtMsg"));
    m_txtMsg->setReadOnly(true);
    (new QVBoxLayout(frame))->addWidget(m_txtMsg);
    m_cmdReCheck = Controls::button(this, QStringLiteral("cmdReCheck"), Shell::Text::upgradeRecheck);
    m_cmdCapNhat = Controls::button(this, QStringLiteral("cmdCapNhat"), Shell::Text::upgradeRun);
    m_cmDDong = Controls::button(this, QStringLiteral("cmDDong"), Shell::Text::closeButton);

    auto *grid = new QGridLayout(this);
    grid->addWidget(Controls::label(this, Shell::Text::upgradeCurrent, QStringLiteral("Label1")), 0, 0);
    grid->addWidget(m_txtCurrDBVersion, 0, 1);
    grid->addWidget(Controls::label(this, Shell::Text::upgradeRequired, QStringLiteral("Label2")), 1, 0);
    grid->addWidget(m_txtDBversionRep, 1, 1);
    grid->addWidget(frame, 2, 0, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cmdReCheck);
    buttons->addWidget(m_cmdCapNhat);
    buttons->addWidget(m_cmDDong);
    grid->addLayout(buttons, 3, 0, 1, 2);
    resize(520, 300);

    connect(m_cmdCapNhat, &QPushButton::clicked, this, [this] { objForm->CapNhat(); });
    connect(m_cmdReCheck, &QPushButton::clicked, this, [this] { objForm->ShowInfo(QString()); });
    connect(m_cmDDong, &QPushButton::clicked, this, [this] {
        m_closingByButton = true;
        close();
        m_closingByButton = false;
    });
}

frmUpdateDBPro::~frmUpdateDBPro() = default;

void frmUpdateDBPro::loadForm()
{
    objForm->LoadForm();
}

void frmUpdateDBPro::activateForm()
{
    objForm->InitForm();
}

bool frmUpdateDBPro::queryUnload()
{
    return objForm->CloseForm(!m_closingByButton);
}
