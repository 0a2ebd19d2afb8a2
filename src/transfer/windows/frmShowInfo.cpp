#include "frmShowInfo.h"

#include "platform/forms/Controls.h"
#include "platform/forms/FormIcons.h"
#include "platform/forms/Forms.h"
#include "platform/widgets/VnText.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmShowInfo::frmShowInfo(QWidget *parent)
    : FormBase(parent)
{
    setObjectName(QStringLiteral("frmShowInfo"));
    VnText::setWindowTitle(this, QStringLiteral("Th«ng b¸o"));
    resize(620, 420);
    auto *frame = new QGroupBox(this);
    auto *inner = new QVBoxLayout(frame);
    inner->addWidget(Controls::label(frame, QStringLiteral("KÕt qu¶ thùc hiÖn"), QStringLiteral("Label3")));
    m_text = new QPlainTextEdit(frame);
    m_text->setObjectName(QStringLiteral("txtMsg"));
    m_text->setReadOnly(true);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_text->setStyleSheet(
        QStringLiteral("QPlainTextEdit { background: rgb(192, 192, 255); color: rgb(0, 0, 192); }"));
    inner->addWidget(m_text, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    m_close = Controls::button(frame, QStringLiteral("cmdDong"), QStringLiteral("&§ãng"));
    buttons->addWidget(m_close);
    inner->addLayout(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
}

frmShowInfo::~frmShowInfo() = default;

void frmShowInfo::showText(const QString &text)
{
    frmShowInfo *w = Forms::instance<frmShowInfo>();
    w->strInfo = text;
    w->showModal();
}

void frmShowInfo::loadForm()
{
    FormIcons::setProgramIcon(this);
    // CR LF lines show as plain lines.
    QString text = strInfo;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    VnText::setText(m_text, text);
}
