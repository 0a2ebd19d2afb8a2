#include "frmToKhaiKDAction.h"

#include "platform/forms/Controls.h"
#include "platform/forms/DateInput.h"
#include "platform/widgets/VnText.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmToKhaiKDAction::frmToKhaiKDAction(QWidget *parent)
    : FormBase(parent)
{
    setObjectName(QStringLiteral("frmToKhaiKDAction"));
    VnText::setWindowTitle(
        this, QStringLiteral("CËp nhËt sè tê khai,ngµy ®¨ng ký vµ tr¹ng th¸i xö lý cña tê khai"));
    m_sequence = Controls::lineEdit(this, QStringLiteral("txtToKhaiSo"));
    m_number = Controls::lineEdit(this, QStringLiteral("txtSoTK"));
    m_date = new DateInput(this);
    m_date->setObjectName(QStringLiteral("txtNgayDK"));
    m_state = Controls::lineEdit(this, QStringLiteral("txtTrangThai"));
    m_sql = new QPlainTextEdit(this);
    m_sql->setObjectName(QStringLiteral("txtSQL"));
    m_sql->setReadOnly(true);
    m_execute = Controls::button(this, QStringLiteral("cmdThucHien"), QStringLiteral("Thùc hiÖn"));
    m_cancel = Controls::button(this, QStringLiteral("cmdCancel"), QStringLiteral("Bá qua"));

    auto *fields = new QGridLayout;
    fields->addWidget(Controls::label(this, QStringLiteral("Sè thø tù TK")), 0, 0);
    fields->addWidget(m_sequence, 0, 1);
    fields->addWidget(Controls::label(this, QStringLiteral("Sè tê khai")), 1, 0);
    fields->addWidget(m_number, 1, 1);
    fields->addWidget(Controls::label(this, QStringLiteral("Ngµy ®¨ng ký")), 2, 0);
    fields->addWidget(m_date, 2, 1);
    fields->addWidget(Controls::label(this, QStringLiteral("Tr¹ng th¸i")), 3, 0);
    fields->addWidget(m_state, 3, 1);
    fields->addWidget(
        Controls::label(this, QStringLiteral("0:Ch\u00ada KB 1:§· khai b¸o 2:§· duyÖt 3 :Huû do nghiÖp vô")),
        3, 2);
    fields->setColumnStretch(1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_execute);
    buttons->addWidget(m_cancel);
    auto *main = new QVBoxLayout(this);
    main->addLayout(fields);
    main->addWidget(m_sql);
    main->addLayout(buttons);
    resize(520, 260);

    for (QLineEdit *box : {m_sequence, m_number, m_state}) {
        connect(box, &QLineEdit::textChanged, this, [this] { objForm->Preview(); });
    }
    connect(m_date, &DateInput::changed, this, [this] { objForm->Preview(); });
    connect(m_date, &QLineEdit::textEdited, this, [this] { objForm->Preview(); });
    connect(m_execute, &QPushButton::clicked, this, [this] { objForm->ThucHien(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { objForm->Cancel(); });
}

frmToKhaiKDAction::~frmToKhaiKDAction() = default;

void frmToKhaiKDAction::loadForm()
{
    objForm->LoadForm();
}
