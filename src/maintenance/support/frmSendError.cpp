#include "frmSendError.h"

#include "SupportDocument.h"
#include "SupportPoster.h"
#include "SupportSending.h"
#include "common/Global.h"
#include "common/XMLMsgPro.h"
#include "common/core/ErrorText.h"
#include "maintenance/tools/mdMouse.h"
#include "platform/core/Codec.h"
#include "platform/core/Error.h"
#include "platform/forms/FormIcons.h"
#include "platform/forms/Forms.h"
#include "platform/forms/MdiHost.h"
#include "platform/settings/AppPaths.h"
#include "platform/widgets/VnText.h"
#include "shell/frmOPBkGround.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QStatusBar>
#include <QWindow>

using namespace SupportSending;

namespace {

const QString CrLf = QStringLiteral("\r\n");

QLabel *redStar(QWidget *parent, const char *name)
{
    QLabel *star = label(parent, name, QStringLiteral("*"));
    QPalette red = star->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    star->setPalette(red);
    return star;
}

QString programFile(const QString &name)
{
    return QDir(AppPaths::dataFolder()).filePath(name);
}

// The program's own windows where they stand on the screen: what a desktop that hands out no
// picture of the screen (or a screen without one) still lets the program see.
QPixmap composeOwnWindows(QScreen *screen)
{
    const QRect area = screen ? screen->geometry() : QRect();
    if (area.isEmpty()) {
        return {};
    }
    QPixmap picture(area.size());
    picture.fill(Qt::black);
    QPainter painter(&picture);
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && !window->isMinimized() && window->windowType() != Qt::Desktop) {
            painter.drawPixmap(window->frameGeometry().topLeft() - area.topLeft(), window->grab());
        }
    }
    return picture;
}

} // namespace

frmSendError::frmSendError(QWidget *parent)
    : FormBase(parent)
{
    setObjectName(QStringLiteral("frmSendError"));
    setWindowFlags(Qt::Window);
    VnText::setWindowTitle(
        this, QStringLiteral(
                  "G\u00f6i th\u00abng tin l\u00e7i t\u00edi nh\u00b5 cung c\u00cap s\u00b6n ph\u00c8m"));
    setKeyPreview(true);
    // 9645 by 6855 twips.
    setMinimumSize(643, 457);

    auto *layout = new QGridLayout(this);
    QLabel *label1
        = label(this, "Label1",
                QStringLiteral("M\u00ab t\u00b6 n\u00e9i dung thao t\u00b8c, cung c\u00cap \u00aei\u00d6n "
                               "tho\u00b9i, Email, ng\u00ad\u00eai li\u00aan h\u00d6. "
                               "Ch\u00f3ng t\u00abi s\u00cf li\u00aan h\u00d6 v\u00edi b\u00b9n."));
    QFont bold = label1->font();
    bold.setBold(true);
    label1->setFont(bold);
    label1->setWordWrap(true);
    layout->addWidget(label1, 0, 0, 1, 4);

    m_txtNguoiLienHe = lineBox(this, "txtNguoiLienHe");
    layout->addWidget(label(this, "Label2", QStringLiteral("Ng\u00ad\u00eai li\u00aan h\u00d6:")), 1, 0);
    layout->addWidget(m_txtNguoiLienHe, 1, 1);
    layout->addWidget(redStar(this, "Label6"), 1, 2);

    m_txtDienThoai = lineBox(this, "txtDienThoai");
    layout->addWidget(label(this, "Label3", QStringLiteral("\u00a7i\u00d6n tho\u00b9i:")), 2, 0);
    layout->addWidget(m_txtDienThoai, 2, 1);
    layout->addWidget(redStar(this, "Label7"), 2, 2);
    layout->addWidget(label(this, "Label8",
                            QStringLiteral("(cung c\u00cap s\u00e8 di \u00ae\u00e9ng \u00ae\u00d3 ch\u00f3ng "
                                           "t\u00abi li\u00aan l\u00b9c tr\u00f9c ti\u00d5p)")),
                      2, 3);

    m_txtEmail = lineBox(this, "txtEmail");
    layout->addWidget(label(this, "Label4", QStringLiteral("Email:")), 3, 0);
    layout->addWidget(m_txtEmail, 3, 1);

    m_txtErrComment = multiLineBox(this, "txtErrComment", 2000);
    m_txtErrComment->setMaximumHeight(80);
    layout->addWidget(
        label(this, "Label5", QStringLiteral("M\u00ab t\u00b6 thao t\u00b8c ph\u00b8t sinh l\u00e7i:")), 4, 0,
        Qt::AlignTop);
    layout->addWidget(m_txtErrComment, 4, 1, 1, 3);

    m_txtErrTechnical = new QPlainTextEdit(this);
    m_txtErrTechnical->setObjectName(QStringLiteral("txtErrTechnical"));
    m_txtErrTechnical->setReadOnly(true);
    m_txtErrTechnical->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_txtErrTechnical->setMaximumHeight(60);
    QPalette grey = m_txtErrTechnical->palette();
    grey.setColor(QPalette::Base, QColor(0xE0, 0xE0, 0xE0));
    m_txtErrTechnical->setPalette(grey);
    layout->addWidget(label(this, "Label9", QStringLiteral("Technical error:")), 5, 0, Qt::AlignTop);
    layout->addWidget(m_txtErrTechnical, 5, 1, 1, 3);

    // The frame clips the full-size screenshot, which the mouse drags about inside it.
    m_picContainer = new QWidget(this);
    m_picContainer->setObjectName(QStringLiteral("picContainer"));
    m_picContainer->setMinimumHeight(120);
    m_picScreen = new QLabel(m_picContainer);
    m_picScreen->setObjectName(QStringLiteral("picScreen"));
    m_picScreen->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_picScreen->setCursor(Qt::SizeAllCursor);
    m_picScreen->installEventFilter(this);
    layout->addWidget(m_picContainer, 6, 0, 1, 4);
    layout->setRowStretch(6, 1);
    layout->setColumnStretch(1, 1);
    layout->setColumnStretch(3, 1);

    auto *buttons = new QHBoxLayout;
    m_progressBar1 = new QProgressBar(this);
    m_progressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    m_progressBar1->setRange(0, 100);
    m_progressBar1->hide();
    buttons->addWidget(m_progressBar1, 1);
    buttons->addStretch();
    m_cmdSendError = new QPushButton(this);
    m_cmdSendError->setObjectName(QStringLiteral("cmdSendError"));
    VnText::setText(
        m_cmdSendError,
        QStringLiteral("=>&G\u00f6i m\u00b5n h\u00d7nh l\u00e7i t\u00edi nh\u00b5 cung c\u00cap"));
    VnText::setToolTip(m_cmdSendError, NeedsInternet);
    m_cmdDong = new QPushButton(this);
    m_cmdDong->setObjectName(QStringLiteral("cmdDong"));
    VnText::setText(m_cmdDong, Close);
    buttons->addWidget(m_cmdSendError);
    buttons->addWidget(m_cmdDong);
    layout->addLayout(buttons, 7, 0, 1, 4);

    m_statusBar1 = new QStatusBar(this);
    m_statusBar1->setObjectName(QStringLiteral("StatusBar1"));
    m_statusBar1->setSizeGripEnabled(false);
    layout->addWidget(m_statusBar1, 8, 0, 1, 4);

    setTabOrder(m_txtNguoiLienHe, m_txtDienThoai);
    setTabOrder(m_txtDienThoai, m_txtEmail);
    setTabOrder(m_txtEmail, m_txtErrComment);
    setTabOrder(m_txtErrComment, m_cmdSendError);
    setTabOrder(m_cmdSendError, m_cmdDong);

    connect(m_cmdSendError, &QPushButton::clicked, this, [this] { cmdSendError_Click(); });
    connect(m_cmdDong, &QPushButton::clicked, this, [this] { close(); });
    resize(720, 560);
}

frmSendError::~frmSendError() = default;

void frmSendError::CaptureScreen()
{
    // The screen is taken without the main window's background picture.
    frmOPBkGround *background = Forms::existing<frmOPBkGround>();
    QPixmap backgroundPicture;
    if (background && background->PicBkGround()) {
        backgroundPicture = background->PicBkGround()->pixmap();
        background->PicBkGround()->setPixmap(QPixmap());
    }
    QCoreApplication::processEvents();
    QScreen *screen = QGuiApplication::primaryScreen();
    // Taken from the screen itself: what the user keeps on the clipboard stays there.
    QPixmap shot = screen ? screen->grabWindow(0) : QPixmap();
    if (shot.isNull()) {
        shot = composeOwnWindows(screen);
    }
    if (background && background->PicBkGround()) {
        background->PicBkGround()->setPixmap(backgroundPicture);
    }
    m_picScreen->setPixmap(shot);
}

void frmSendError::loadForm()
{
    CaptureScreen();
    m_screenshotSaved = false; // the files on disk hold an earlier screen
    setWindowIcon(FormIcons::programIcon());
    MdiHost::centreOverArea(this);
    VnText::setText(m_txtNguoiLienHe, contact(QStringLiteral("NguoiLienHe")));
    VnText::setText(m_txtDienThoai, contact(QStringLiteral("DienThoai")));
    VnText::setText(m_txtEmail, contact(QStringLiteral("Email")));
    QString technical = VnText::toScreen(key_ErrorDescription);
    technical.replace(CrLf, QStringLiteral("\n"));
    m_txtErrTechnical->setPlainText(technical);
    QScreen *screen = QGuiApplication::primaryScreen();
    m_picScreen->move(0, 0);
    m_picScreen->resize(screen ? screen->size() : m_picScreen->pixmap().size());
    m_progressBar1->hide();
    m_statusBar1->clearMessage();
    m_txtNguoiLienHe->setFocus();
}

bool frmSendError::queryUnload()
{
    if (isSending()) {
        // "Đang gửi thông tin lỗi, xin chờ trong giây lát"
        m_statusBar1->showMessage(VnText::toScreen(QStringLiteral(
            "\u00a7ang g\u00f6i th\u00abng tin l\u00e7i, xin ch\u00ea trong gi\u00a9y l\u00b8t")));
        return false;
    }
    return true;
}

void frmSendError::keyDown(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        ShowHelpTopic(this, 112, QStringLiteral("121LoiThuongGap.htm#GuiThongBaoLoi"));
        event->accept();
    }
}

bool frmSendError::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_picScreen) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            m_dragging = true;
            m_grab = static_cast<QMouseEvent *>(event)->position().toPoint();
            return true;
        case QEvent::MouseMove:
            if (m_dragging) {
                const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
                const QPoint to = m_picScreen->pos() + at - m_grab;
                if (to != m_picScreen->pos()) {
                    m_picScreen->move(to);
                }
                return true;
            }
            break;
        case QEvent::MouseButtonRelease:
            m_dragging = false;
            return true;
        default:
            break;
        }
    }
    return FormBase::eventFilter(watched, event);
}

bool frmSendError::saveScreenshot()
{
    const QString bmp = programFile(QStringLiteral("error.bmp"));
    const QString zip = programFile(QStringLiteral("error.zip"));
    m_screenshotSaved = false;
    try {
        if (!m_picScreen->pixmap().save(bmp, "BMP")) {
            throw Error(CodecError::FileFailure, QStringLiteral("frmSendError"),
                        QStringLiteral("The screenshot could not be saved as ") + bmp);
        }
        QCoreApplication::processEvents();
        m_progressBar1->setValue(20);
        Codec::gzipFile(bmp, zip);
        m_progressBar1->setValue(40);
        m_screenshotSaved = true;
    } catch (const Error &e) {
        // "Không thể lưu màn hình lỗi"
        notice(QStringLiteral("Kh\u00abng th\u00d3 l\u00adu m\u00b5n h\u00d7nh l\u00e7i") + CrLf
               + e.description());
    }
    return m_screenshotSaved;
}

void frmSendError::cmdSendError_Click()
{
    if (isSending()) {
        return;
    }
    if (m_txtNguoiLienHe->text().isEmpty()) {
        notice(QStringLiteral("B\u00b9n ph\u00b6i nh\u00cbp ng\u00ad\u00eai li\u00aan h\u00d6"));
        m_txtNguoiLienHe->setFocus();
        return;
    }
    if (m_txtDienThoai->text().isEmpty()) {
        notice(QStringLiteral(
            "B\u00b9n ph\u00b6i nh\u00cbp \u00aei\u00d6n tho\u00b9i ng\u00ad\u00eai li\u00aan h\u00d6"));
        m_txtDienThoai->setFocus();
        return;
    }
    if (m_txtErrComment->toPlainText().isEmpty()) {
        notice(QStringLiteral(
            "B\u00b9n ph\u00b6i nh\u00cbp n\u00e9i dung m\u00ab t\u00b6 thao t\u00b8c l\u00e7i"));
        m_txtErrComment->setFocus();
        return;
    }
    saveContact(QStringLiteral("NguoiLienHe"), VnText::text(m_txtNguoiLienHe));
    saveContact(QStringLiteral("DienThoai"), VnText::text(m_txtDienThoai));
    saveContact(QStringLiteral("Email"), VnText::text(m_txtEmail));

    m_sending = true;
    m_cmdSendError->setEnabled(false);
    m_statusBar1->clearMessage();
    mdMouse::SetAnimatedCursor();
    const auto done = qScopeGuard([this] {
        m_sending = false;
        m_cmdSendError->setEnabled(!m_posting);
        m_statusBar1->clearMessage();
        SupportSending::pointerBack();
    });
    m_progressBar1->setValue(10);
    m_progressBar1->show();
    QCoreApplication::processEvents();
    saveScreenshot();
    sendError();
}

void frmSendError::sendError()
{
    // A report is posted once at a time: its reply is awaited with the window still live.
    postOnce(m_posting, m_sending, m_cmdSendError, [this] {
        sendAndTell(
            m_progressBar1,
            [this] {
                SupportDocument::ErrorReport report;
                report.nguoiLienHe = VnText::text(m_txtNguoiLienHe);
                report.dienThoai = VnText::text(m_txtDienThoai);
                report.email = VnText::text(m_txtEmail);
                report.errComment = VnText::text(m_txtErrComment);
                report.errorDescription = key_ErrorDescription;
                report.logFileData = ReadBinData(ErrorLogFilePath()).value_or(QByteArray());
                // Only this send's screenshot: a copy left by an earlier report is not sent for it.
                if (m_screenshotSaved) {
                    report.errorFileData
                        = ReadBinData(programFile(QStringLiteral("error.zip"))).value_or(QByteArray());
                }
                if (QFile::exists(errorHtmlPath())) {
                    report.logFileServerData = ReadBinData(errorHtmlPath()).value_or(QByteArray());
                }
                m_progressBar1->setValue(50);
                return SupportDocument::errorReportDocument(SupportDocument::Sender::fromSettings(), report);
            },
            [this](XmlDocument &document) { return SendMessage(document); },
            QStringLiteral("\u00a7\u00b7 g\u00f6i xong, c\u00b6m \u00acn b\u00b9n \u00ae\u00b7 g\u00f6i "
                           "th\u00abng tin l\u00e7i t\u00edi nh\u00b5 cung c\u00cap"),
            QStringLiteral("C\u00e3 l\u00e7i khi g\u00f6i th\u00abng tin l\u00e7i"));
    });
}

QString frmSendError::SendMessage(XmlDocument &document)
{
    return post(SupportPoster::ErrorReportPath, document, m_progressBar1);
}

std::optional<QByteArray> frmSendError::ReadBinData(const QString &fileName)
{
    QFile file(fileName);
    if (file.open(QIODevice::ReadOnly)) {
        QByteArray bytes = file.readAll();
        if (!bytes.isEmpty() && file.error() == QFileDevice::NoError) {
            return bytes;
        }
    }
    notice(QStringLiteral("Kh\u00abng th\u00d3 g\u00f6i \u00ae\u00ad\u00eec m\u00b5n h\u00d7nh l\u00e7i!"));
    return std::nullopt;
}
