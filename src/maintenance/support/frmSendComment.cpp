#include "frmSendComment.h"

#include "SupportDocument.h"
#include "SupportPoster.h"
#include "SupportSending.h"
#include "common/Global.h"
#include "common/core/constants.h"
#include "maintenance/tools/mdMouse.h"
#include "platform/core/Error.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/FormIcons.h"
#include "platform/forms/MdiHost.h"
#include "platform/widgets/VnText.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

using namespace SupportSending;

frmSendComment::frmSendComment(QWidget *parent)
    : FormBase(parent)
{
    setObjectName(QStringLiteral("frmSendComment"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    VnText::setWindowTitle(
        this, QStringLiteral("G\u00f6i g\u00e3p \u00fd t\u00edi nh\u00b5 cung c\u00cap s\u00b6n ph\u00c8m"));

    auto *layout = new QVBoxLayout(this);
    auto *picture1 = new QWidget(this);
    picture1->setObjectName(QStringLiteral("Picture1"));
    auto *band = new QVBoxLayout(picture1);
    QLabel *label1 = label(picture1, "Label1",
                           QStringLiteral("H\u00b7y tham gia g\u00f6i th\u00abng tin g\u00e3p \u00fd, "
                                          "nh\u00f7ng c\u00a9u h\u00e1i li\u00aan quan \u00ae\u00d5n "
                                          "ch\u00ad\u00acng tr\u00d7nh."));
    QLabel *label6 = label(
        picture1, "Label6",
        QStringLiteral(
            "\u00a7\u00d3 ph\u00f4c v\u00f4 doanh nghi\u00d6p \u00ae\u00ad\u00eec t\u00e8t h\u00acn"));
    QFont bold = label1->font();
    bold.setBold(true);
    label1->setFont(bold);
    label6->setFont(bold);
    label1->setWordWrap(true); // the sentence is longer than the window is wide in some fonts
    band->addWidget(label1);
    band->addWidget(label6);
    layout->addWidget(picture1);

    auto *frame1 = new QGroupBox(this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    VnText::setText(frame1, QStringLiteral("N\u00e9i dung th\u00abng tin"));
    auto *fields = new QGridLayout(frame1);
    m_txtNguoiGui = lineBox(frame1, "txtNguoiGui");
    m_txtDienThoai = lineBox(frame1, "txtDienThoai");
    m_txtEmail = lineBox(frame1, "txtEmail");
    m_txtComment = multiLineBox(frame1, "txtComment", 2000);
    fields->addWidget(label(frame1, "Label2", QStringLiteral("Ng\u00ad\u00eai g\u00f6i:")), 0, 0);
    fields->addWidget(m_txtNguoiGui, 0, 1);
    fields->addWidget(label(frame1, "Label3", QStringLiteral("\u00a7i\u00d6n tho\u00b9i:")), 1, 0);
    fields->addWidget(m_txtDienThoai, 1, 1);
    fields->addWidget(label(frame1, "Label4", QStringLiteral("Email:")), 2, 0);
    fields->addWidget(m_txtEmail, 2, 1);
    fields->addWidget(label(frame1, "Label5", QStringLiteral("N\u00e9i dung:")), 3, 0, Qt::AlignTop);
    fields->addWidget(m_txtComment, 3, 1);
    layout->addWidget(frame1, 1);

    auto *buttons = new QHBoxLayout;
    m_progressBar1 = new QProgressBar(this);
    m_progressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    m_progressBar1->setRange(0, 100);
    m_progressBar1->hide();
    buttons->addWidget(m_progressBar1, 1);
    buttons->addStretch();
    m_cmdSendComment = new QPushButton(this);
    m_cmdSendComment->setObjectName(QStringLiteral("cmdSendComment"));
    VnText::setText(m_cmdSendComment, QStringLiteral("=>&G\u00f6i th\u00abng tin g\u00e3p \u00fd"));
    VnText::setToolTip(m_cmdSendComment, NeedsInternet);
    m_cmdDong = new QPushButton(this);
    m_cmdDong->setObjectName(QStringLiteral("cmdDong"));
    VnText::setText(m_cmdDong, Close);
    buttons->addWidget(m_cmdSendComment);
    buttons->addWidget(m_cmdDong);
    layout->addLayout(buttons);

    setTabOrder(m_txtNguoiGui, m_txtDienThoai);
    setTabOrder(m_txtDienThoai, m_txtEmail);
    setTabOrder(m_txtEmail, m_txtComment);
    setTabOrder(m_txtComment, m_cmdSendComment);
    setTabOrder(m_cmdSendComment, m_cmdDong);

    connect(m_cmdSendComment, &QPushButton::clicked, this, [this] { cmdSendComment_Click(); });
    connect(m_cmdDong, &QPushButton::clicked, this, [this] { close(); });
    resize(520, 400);
}

frmSendComment::~frmSendComment() = default;

void frmSendComment::loadForm()
{
    try {
        setWindowIcon(FormIcons::programIcon());
        MdiHost::centreOverArea(this);
        VnText::setText(m_txtNguoiGui, contact(QStringLiteral("NguoiLienHe")));
        VnText::setText(m_txtDienThoai, contact(QStringLiteral("DienThoai")));
        VnText::setText(m_txtEmail, contact(QStringLiteral("Email")));
        m_progressBar1->hide();
        m_txtNguoiGui->setFocus();
    } catch (const Error &) {
        notice(QStringLiteral(
            "Kh\u00abng th\u00d3 g\u00f6i \u00ae\u00ad\u00eec th\u00abng tin g\u00e3p \u00fd!"));
    }
}

bool frmSendComment::queryUnload()
{
    // The comment's reply is awaited with the window live: it stays until the send has ended.
    return !isSending();
}

void frmSendComment::cmdSendComment_Click()
{
    if (isSending()) {
        return;
    }
    if (m_txtNguoiGui->text().isEmpty()) {
        notice(QStringLiteral("B\u00b9n ph\u00b6i nh\u00cbp ng\u00ad\u00eai g\u00f6i"));
        m_txtNguoiGui->setFocus();
        return;
    }
    if (m_txtComment->toPlainText().isEmpty()) {
        notice(QStringLiteral("B\u00b9n ph\u00b6i nh\u00cbp n\u00e9i dung"));
        m_txtComment->setFocus();
        return;
    }
    if (Dialogs::messageBox(
            QStringLiteral(
                "B\u00b9n c\u00e3 ch\u00bec ch\u00ben g\u00f6i th\u00abng tin g\u00e3p \u00fd n\u00b5y?"),
            MsgStyle::YesNo | MsgStyle::Question, CommonText::notice)
        != MsgResult::Yes) {
        return;
    }
    saveContact(QStringLiteral("NguoiLienHe"), VnText::text(m_txtNguoiGui));
    saveContact(QStringLiteral("DienThoai"), VnText::text(m_txtDienThoai));
    saveContact(QStringLiteral("Email"), VnText::text(m_txtEmail));

    m_sending = true;
    m_cmdSendComment->setEnabled(false);
    mdMouse::SetAnimatedCursor();
    const auto done = qScopeGuard([this] {
        m_sending = false;
        m_cmdSendComment->setEnabled(!m_posting);
        SupportSending::pointerBack();
    });
    m_progressBar1->setValue(10);
    m_progressBar1->show();
    QCoreApplication::processEvents();
    sendComment();
}

void frmSendComment::sendComment()
{
    postOnce(m_posting, m_sending, m_cmdSendComment, [this] {
        sendAndTell(
            m_progressBar1,
            [this] {
                SupportDocument::Comment comment;
                comment.nguoiGui = VnText::text(m_txtNguoiGui);
                comment.email = VnText::text(m_txtEmail);
                comment.dienThoai = VnText::text(m_txtDienThoai);
                comment.comment = VnText::text(m_txtComment);
                return SupportDocument::commentDocument(SupportDocument::Sender::fromSettings(), comment);
            },
            [this](XmlDocument &document) { return SendMessage(document); },
            QStringLiteral("\u00a7\u00b7 g\u00f6i xong, c\u00b6m \u00acn b\u00b9n \u00ae\u00b7 g\u00f6i "
                           "th\u00abng tin g\u00e3p \u00fd t\u00edi nh\u00b5 cung c\u00cap"),
            QStringLiteral("C\u00e3 l\u00e7i khi g\u00f6i th\u00abng tin g\u00e3p \u00fd"));
    });
}

QString frmSendComment::SendMessage(XmlDocument &document)
{
    return post(SupportPoster::CommentPath, document, m_progressBar1);
}
