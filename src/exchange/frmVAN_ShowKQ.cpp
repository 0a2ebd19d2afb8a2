#include "frmVAN_ShowKQ.h"

#include "platform/dialogs/Dialogs.h"
#include "platform/widgets/VnText.h"
#include "shell/mdShell.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmVAN_ShowKQ::frmVAN_ShowKQ(QWidget *parent)
    : QDialog(parent)
    , m_controller(std::make_unique<clsVAN_ShowKQForm>(*this))
{
    setObjectName(QStringLiteral("frmVAN_ShowKQ"));
    VnText::setWindowTitle(this, QStringLiteral("K\u00d5t qu\u00b6 giao d\u00dech"));
    auto *layout = new QVBoxLayout(this);
    auto *statusFrame = new QGroupBox(this);
    VnText::setText(statusFrame, QStringLiteral("Tr\u00b9ng  th\u00b8i "));
    m_status = new QLineEdit(statusFrame);
    m_status->setReadOnly(true);
    (new QVBoxLayout(statusFrame))->addWidget(m_status);
    auto *contentFrame = new QGroupBox(this);
    VnText::setText(contentFrame, QStringLiteral("N\u00e9i dung"));
    m_content = new QPlainTextEdit(contentFrame);
    m_content->setReadOnly(true);
    (new QVBoxLayout(contentFrame))->addWidget(m_content);
    m_close = new QPushButton(this);
    VnText::setText(m_close, QStringLiteral("\u00a7\u00e3&ng"));
    layout->addWidget(statusFrame);
    layout->addWidget(contentFrame);
    layout->addWidget(m_close, 0, Qt::AlignRight);
    connect(m_close, &QPushButton::clicked, this, [this] { m_controller->CloseForm(); });
    m_controller->LoadForm();
}

frmVAN_ShowKQ::~frmVAN_ShowKQ() = default;

void frmVAN_ShowKQ::showEvent(QShowEvent *event)
{
    // Over the main window, like the program's other modal windows.
    mdShell::centreInMainWindow(this);
    QDialog::showEvent(event);
    m_controller->InitForm();
}

void frmVAN_ShowKQ::showResult(qint32 toKhaiId, const QString &status, const QString &contentTcvn3)
{
    frmVAN_ShowKQ window;
    window.objForm().Key_Loai = QStringLiteral("TK");
    window.objForm().TrangThai = status;
    window.objForm().key_ToKhaiID = toKhaiId;
    window.objForm().NoiDung = contentTcvn3;
    Dialogs::showModal(&window);
}
