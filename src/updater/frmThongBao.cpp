#include "frmThongBao.h"

#include "chameleonButton.h"
#include "common/update/MakerSite.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/widgets/VnText.h"
#include "updater/core/UpdaterState.h"

#include <QCheckBox>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QRegion>
#include <QScreen>
#include <QWindow>

namespace {

constexpr int TwipsPerPixel = 15;

int px(int twips)
{
    return qRound(double(twips) / TwipsPerPixel);
}

QRect twipsRect(int left, int top, int width, int height)
{
    return {px(left), px(top), px(width), px(height)};
}

// A rounded rectangle of the platform's regions: corners of the ellipse w by h.
QRegion roundedRegion(int left, int top, int right, int bottom, int w, int h)
{
    QRegion region(left + w / 2, top, right - left - w, bottom - top);
    region += QRegion(left, top + h / 2, right - left, bottom - top - h);
    region += QRegion(left, top, w, h, QRegion::Ellipse);
    region += QRegion(right - w, top, w, h, QRegion::Ellipse);
    region += QRegion(left, bottom - h, w, h, QRegion::Ellipse);
    region += QRegion(right - w, bottom - h, w, h, QRegion::Ellipse);
    return region;
}

QString productPage()
{
    return MakerSite::address(QStringLiteral("/orim/")).toString();
}

} // namespace

frmThongBao::frmThongBao(const ClockFactory &clocks, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    const auto make = [&clocks]() -> std::unique_ptr<Updater::TickClock> {
        if (clocks)
            return clocks();
        return std::make_unique<Updater::TimerTickClock>();
    };
    m_timer1 = make();
    m_timActive = make();
    m_timHide = make();

    setObjectName(QStringLiteral("frmThongBao"));
    VnText::setWindowTitle(this, QStringLiteral("Th\u00abng b\u00b8o"));
    setFixedSize(px(WidthTwips), px(HeightTwips));

    picContain = new QFrame(this);
    picContain->setObjectName(QStringLiteral("picContain"));
    picContain->setGeometry(twipsRect(30, 30, 5025, 2955));
    picContain->setAutoFillBackground(true);
    QPalette yellow = picContain->palette();
    yellow.setColor(QPalette::Window, QColor(255, 255, 128));
    picContain->setPalette(yellow);
    picContain->setMouseTracking(true);
    picContain->installEventFilter(this);

    lblThongBao = new QLabel(picContain);
    lblThongBao->setObjectName(QStringLiteral("lblThongBao"));
    lblThongBao->setGeometry(twipsRect(390, 540, 3915, 795));
    lblThongBao->setWordWrap(true);
    lblThongBao->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblThongBao->setMouseTracking(true);
    lblThongBao->installEventFilter(this);
    VnText::setText(
        lblThongBao,
        QStringLiteral("\u00a7\u00b7 c\u00e3 phi\u00aan b\u00b6n c\u00cbp nh\u00cbt m\u00edi nh\u00cat "
                       "c\u00f1a ORIMX ng\u00b5y 12/12/2005, b\u00b9n h\u00b7y click chu\u00e9t "
                       "v\u00b5o \u00ae\u00a9y \u00ae\u00d3 l\u00cay b\u00b6n c\u00cbp nh\u00cbt "
                       "m\u00edi nh\u00cat v\u00d2"));

    lblURLDisplay = new QLabel(picContain);
    lblURLDisplay->setObjectName(QStringLiteral("lblURLDisplay"));
    lblURLDisplay->setGeometry(twipsRect(330, 1410, 3840, 480));
    QFont link = lblURLDisplay->font();
    link.setBold(true);
    link.setUnderline(true);
    link.setPointSizeF(9.75);
    lblURLDisplay->setFont(link);
    QPalette blue = lblURLDisplay->palette();
    blue.setColor(QPalette::WindowText, QColor(0, 0, 255));
    lblURLDisplay->setPalette(blue);
    lblURLDisplay->setCursor(Qt::PointingHandCursor);
    lblURLDisplay->installEventFilter(this);

    lblURL = new QLabel(picContain);
    lblURL->setObjectName(QStringLiteral("lblURL"));
    lblURL->hide();
    lblURLDisplay->setText(productPage());
    lblURL->setText(productPage());

    chkReShow = new QCheckBox(picContain);
    chkReShow->setObjectName(QStringLiteral("chkReShow"));
    chkReShow->setGeometry(twipsRect(300, 1830, 2265, 285));
    VnText::setText(chkReShow, QStringLiteral("Kh\u00abng hi\u00d6n th\u00abng b\u00b8o n\u00f7a"));
    connect(chkReShow, &QCheckBox::clicked, this, &frmThongBao::chkReShow_Click);

    cmdDong = new chameleonButton(picContain);
    cmdDong->setObjectName(QStringLiteral("cmdDong"));
    // the form data as the window's design keeps it
    cmdDong->ReadProperties({
        {QStringLiteral("btype"), 3},
        {QStringLiteral("tx"), QStringLiteral("\u00a7\u00e3&ng")},
        {QStringLiteral("coltype"), 1},
        {QStringLiteral("focusr"), true},
        {QStringLiteral("bcol"), 16777152u},
        {QStringLiteral("bcolo"), 8454143u},
        {QStringLiteral("fcol"), 0u},
        {QStringLiteral("fcolo"), 0u},
        {QStringLiteral("mcol"), 12632256u},
        {QStringLiteral("hand"), false},
    });
    cmdDong->setGeometry(twipsRect(2670, 2040, 1185, 345));
    connect(cmdDong, &chameleonButton::Click, this, &frmThongBao::DongThongBao);

    m_timHide->setInterval(10);
    Form_Load();
}

frmThongBao::~frmThongBao() = default;

void frmThongBao::Form_Load()
{
    setMask(roundedRegion(4, 24, 300, 180, 44, 44));
    startTimer1();
    m_timActive->start(10, [this] { FormShow(); });
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QSize size = screen ? screen->geometry().size() : QSize(800, 600);
    m_screenWidth = size.width() * TwipsPerPixel;
    m_screenHeight = size.height() * TwipsPerPixel;
    // just below the visible screen, 100 twips in from its right edge
    placeAt(m_screenWidth - WidthTwips - 100, m_screenHeight);
    Ontop(true);
    Transparent(true);
    // shown as the state stands: setting it is no user's click
    chkReShow->setChecked(!UpdaterState::state().AutoCheckEnabled);
}

void frmThongBao::placeAt(int leftTwips, int topTwips)
{
    m_left = leftTwips;
    m_top = topTwips;
    move(px(m_left), px(m_top));
}

void frmThongBao::startTimer1()
{
    m_timer1->start(20000, [this] { Timer1_Timer(); });
}

void frmThongBao::startTimHide()
{
    m_timHide->start(10, [this] { FormHide(); });
}

void frmThongBao::DongThongBao()
{
    m_timer1->stop();
    startTimHide();
}

void frmThongBao::FormShow()
{
    if (m_top + HeightTwips + 200 > m_screenHeight) {
        placeAt(m_left, m_top - 50);
        return;
    }
    m_timActive->stop();
    Transparent(false);
}

void frmThongBao::FormHide()
{
    if (m_screenHeight > m_top) {
        placeAt(m_left, m_top + 150);
        Transparent(true);
        return;
    }
    m_timHide->stop();
    unload();
}

void frmThongBao::unload()
{
    m_timer1->stop();
    m_timActive->stop();
    m_timHide->stop();
    m_unloaded = true;
    emit unloadedNotice();
    close();
}

void frmThongBao::Ontop(bool flag)
{
    Util::SetTopMost(this, flag);
}

void frmThongBao::Transparent(bool flag)
{
    m_opacity = flag ? 188 : 255;
    setWindowOpacity(m_opacity / 255.0);
}

void frmThongBao::Timer1_Timer()
{
    m_timer1->stop();
    DongThongBao();
}

void frmThongBao::stopClosing()
{
    m_timer1->stop();
}

void frmThongBao::openMakerSite()
{
    Dialogs::openDocument(MakerSite::address(QStringLiteral("/")).toString());
}

void frmThongBao::chkReShow_Click(bool checked)
{
    if (checked) {
        m_timer1->stop();
        UpdaterState::state().AutoCheckEnabled = false;
    } else {
        startTimer1();
        UpdaterState::state().AutoCheckEnabled = true;
    }
}

void frmThongBao::mousePressEvent(QMouseEvent *event)
{
    m_timer1->stop();
    QWidget::mousePressEvent(event);
}

bool frmThongBao::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == picContain) {
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease) {
            m_timer1->stop();
        } else if (type == QEvent::MouseMove) {
            m_timer1->stop();
            // dragging the notice by its face
            const auto *move = static_cast<QMouseEvent *>(event);
            if ((move->buttons() & Qt::LeftButton) && windowHandle())
                windowHandle()->startSystemMove();
        }
    } else if (watched == lblThongBao && type == QEvent::MouseMove) {
        m_timer1->stop();
    } else if (watched == lblURLDisplay && type == QEvent::MouseButtonRelease) {
        const auto *click = static_cast<QMouseEvent *>(event);
        if (click->button() == Qt::LeftButton && lblURLDisplay->rect().contains(click->position().toPoint()))
            Dialogs::openDocument(lblURL->text());
    }
    return QWidget::eventFilter(watched, event);
}

QString frmThongBao::installedDateMessage(const QString &installedDate)
{
    return QStringLiteral("S\u00b6n ph\u00c8m ") + QStringLiteral("ORIMX")
           + QStringLiteral(" \u00aeang s\u00f6 d\u00f4ng c\u00cbp nh\u00cbt ng\u00b5y: ") + installedDate;
}

QString frmThongBao::checkMessage(const QString &installedDate, bool connectFailed, bool serviceAnswered)
{
    const QString reason
        = connectFailed && serviceAnswered ? QStringLiteral(
              "M\u00b8y ch\u00f1 c\u00cbp nh\u00cbt \u00ae\u00b7 tr\u00b6 l\u00eai nh\u00adng kh\u00abng "
              "c\u00e3 th\u00abng tin v\u00d2 s\u00b6n ph\u00c8m m\u00edi !")
          : connectFailed ? QStringLiteral(
                "Kh\u00abng th\u00d3 k\u00d5t n\u00e8i INTERNET \u00ae\u00d3 c\u00e3 th\u00abng tin v\u00d2 "
                "s\u00b6n ph\u00c8m m\u00edi !")
                          : QStringLiteral(
                              "Ch\u00ada c\u00e3 phi\u00aan b\u00b6n c\u00cbp nh\u00cbt m\u00edi !");
    return QStringLiteral("Phi\u00aan b\u00b6n ") + QStringLiteral("ORIMX")
           + QStringLiteral("c\u00f1a b\u00b9n c\u00cbp nh\u00cbt ng\u00b5y ") + installedDate
           + QStringLiteral("\r\n") + reason;
}

frmThongBao *frmThongBao::showNotice(const QString &message, const QString &address)
{
    auto *notice = new frmThongBao;
    notice->setAttribute(Qt::WA_DeleteOnClose);
    VnText::setText(notice->lblThongBao, message);
    notice->lblURL->setText(address);
    notice->show();
    return notice;
}

namespace Util {

int SetTopMost(QWidget *window, bool flag)
{
    if (!window)
        return 0;
    const bool shown = window->isVisible();
    const QRect place = window->geometry();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, flag);
    window->setGeometry(place);
    if (shown)
        window->show();
    return flag ? 1 : 0;
}

} // namespace Util
