#include "frmShowError.h"

#include "common/core/CommonHooks.h"
#include "platform/forms/MdiHost.h"
#include "platform/settings/Registry.h"
#include "platform/widgets/VnText.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QLabel *label(QWidget *parent, const char *name, const QString &tcvn3)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    VnText::setText(l, tcvn3);
    return l;
}

// The maker's support lines are settings of the installation, not texts of the program.
QString supportLine(const QString &name)
{
    return Registry::read(Registry::Hive::LocalMachine, QStringLiteral("PARV_SX"), QStringLiteral("Support"),
                          name);
}
} // namespace

frmShowError::frmShowError(QWidget *parent)
    : FormBase(parent)
{
    setObjectName(QStringLiteral("frmShowError"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    VnText::setWindowTitle(this, QStringLiteral("Th\u00abng tin l\u00e7i"));
    setKeyPreview(true);

    auto *layout = new QVBoxLayout(this);

    auto *picture1 = new QWidget(this);
    picture1->setObjectName(QStringLiteral("Picture1"));
    picture1->setAutoFillBackground(true);
    QPalette white = picture1->palette();
    white.setColor(QPalette::Window, Qt::white);
    picture1->setPalette(white);
    auto *band = new QHBoxLayout(picture1);
    QLabel *label3
        = label(picture1, "Label3", QStringLiteral("\u00a7\u00b7 c\u00e3 l\u00e7i khi thao t\u00b8c"));
    QFont bold = label3->font();
    bold.setBold(true);
    label3->setFont(bold);
    m_lblMessage = new QLabel(picture1);
    m_lblMessage->setObjectName(QStringLiteral("lblMessage"));
    m_lblMessage->setWordWrap(true);
    m_lblMessage->hide();
    auto *headline = new QVBoxLayout;
    headline->addWidget(label3);
    headline->addWidget(m_lblMessage);
    band->addLayout(headline, 1);
    layout->addWidget(picture1);

    auto *frame2 = new QGroupBox(this);
    frame2->setObjectName(QStringLiteral("Frame2"));
    VnText::setText(frame2, QStringLiteral("Th\u00abng tin m\u00ab t\u00b6 l\u00e7i:"));
    auto *frame2Layout = new QVBoxLayout(frame2);
    m_txtError = new QPlainTextEdit(frame2);
    m_txtError->setObjectName(QStringLiteral("txtError"));
    m_txtError->setReadOnly(true);
    m_txtError->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette darkRed = m_txtError->palette();
    darkRed.setColor(QPalette::Text, QColor(0x80, 0, 0));
    darkRed.setColor(QPalette::Base, darkRed.color(QPalette::Button));
    m_txtError->setPalette(darkRed);
    frame2Layout->addWidget(m_txtError);
    layout->addWidget(frame2);
    m_details = frame2;

    auto *frame1 = new QGroupBox(this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    VnText::setText(frame1, QStringLiteral("Th\u00abng tin h\u00e7 tr\u00ee k\u00fc thu\u00cbt"));
    auto *contacts = new QGridLayout(frame1);
    contacts->addWidget(label(frame1, "Label7", QStringLiteral("H\u00b5 N\u00e9i:")), 0, 0);
    contacts->addWidget(label(frame1, "Label6", supportLine(QStringLiteral("HaNoi"))), 0, 1);
    contacts->addWidget(label(frame1, "Label10", QStringLiteral("TPHCM:")), 1, 0);
    contacts->addWidget(label(frame1, "Label9", supportLine(QStringLiteral("TPHCM"))), 1, 1);
    contacts->setColumnStretch(1, 1);
    layout->addWidget(frame1);

    m_question
        = label(this, "Label2",
                QStringLiteral("B\u00b9n c\u00e3 mu\u00e8n g\u00f6i m\u00b5n h\u00d7nh l\u00e7i t\u00edi "
                               "nh\u00b5 cung c\u00cap kh\u00abng?"));
    QPalette red = m_question->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    m_question->setPalette(red);
    layout->addWidget(m_question);

    auto *buttons = new QHBoxLayout;
    m_cmdChiTiet = new QPushButton(this);
    m_cmdChiTiet->setObjectName(QStringLiteral("cmdChiTiet"));
    VnText::setText(m_cmdChiTiet, QStringLiteral("Chi &ti\u00d5t"));
    m_cmdChiTiet->setCheckable(true);
    buttons->addWidget(m_cmdChiTiet);
    buttons->addStretch();
    m_cmdOK = new QPushButton(this);
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    VnText::setText(m_cmdOK, QStringLiteral("\u00a7\u00e5n&g \u00fd"));
    m_cmdDong = new QPushButton(this);
    m_cmdDong->setObjectName(QStringLiteral("cmdDong"));
    VnText::setText(m_cmdDong, QStringLiteral("&Kh\u00abng"));
    buttons->addWidget(m_cmdOK);
    buttons->addWidget(m_cmdDong);
    layout->addLayout(buttons);
    setTabOrder(m_cmdOK, m_cmdDong);

    connect(m_cmdOK, &QPushButton::clicked, this, [this] { answer(6); });
    connect(m_cmdDong, &QPushButton::clicked, this, [this] { answer(7); });
    connect(m_cmdChiTiet, &QPushButton::toggled, this, [this](bool shown) {
        m_details->setVisible(shown);
        adjustSize();
    });
    resize(480, 360);
}

frmShowError::~frmShowError() = default;

void frmShowError::loadForm()
{
    result = 7;
    MdiHost::centreOverArea(this);
    QString text = VnText::toScreen(ErrorDescription);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    m_txtError->setPlainText(text);
    VnText::setText(m_lblMessage, ErrorMessage);
    const bool refusal = !ErrorMessage.isEmpty();
    m_lblMessage->setVisible(refusal);
    // A refusal says what to do itself: no report to send, and the provider's text only on asking.
    m_question->setVisible(!refusal);
    m_cmdOK->setVisible(!refusal);
    VnText::setText(m_cmdDong, refusal ? QStringLiteral("\u00a7\u00e3&ng") : QStringLiteral("&Kh\u00abng"));
    m_cmdChiTiet->setVisible(refusal);
    m_cmdChiTiet->setChecked(false);
    m_details->setVisible(!refusal);
    // Sending waits for the window that sends the report.
    m_cmdOK->setEnabled(!refusal && bool(CommonHooks::sendErrorReport()));
    (m_cmdOK->isEnabled() ? m_cmdOK : m_cmdDong)->setFocus();
    if (refusal) {
        adjustSize();
    } else {
        resize(480, 360);
    }
}

void frmShowError::keyDown(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        answer(7);
    }
}

void frmShowError::answer(qint16 value)
{
    result = value;
    close();
}
