#include "frmOPBkGround.h"

#include "common/Global.h"
#include "constants.h"
#include "mdShell.h"
#include "platform/forms/FormIcons.h"
#include "platform/forms/MdiHost.h"
#include "platform/settings/RegPrg.h"
#include "platform/widgets/VnText.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>

namespace {

// Where the unload records the program's folder; nothing reads it back.
const QLatin1String FolderApp("PLOV");
const QLatin1String FolderSection("MDIFrmPLOV");
const QLatin1String FolderValue("ProgramFolder");

QLineEdit *makeBox(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    box->setFrame(false);
    box->setAlignment(Qt::AlignCenter);
    box->setGeometry(geometry);
    box->setStyleSheet(
        QStringLiteral("QLineEdit { background: transparent; color: #1f3f6f; font-weight: bold; }"));
    return box;
}

QLabel *makeLink(QWidget *parent, const char *name, const QString &text, const QRect &geometry)
{
    auto *link = new QLabel(parent);
    link->setObjectName(QString::fromLatin1(name));
    VnText::setText(link, text);
    link->setGeometry(geometry);
    link->setCursor(Qt::PointingHandCursor);
    link->setStyleSheet(QStringLiteral("QLabel { color: #0000c0; } QLabel:disabled { color: #808080; }"));
    link->setAttribute(Qt::WA_Hover);
    return link;
}

} // namespace

frmOPBkGround::frmOPBkGround(QWidget *parent)
    : FormBase(parent)
{
    setObjectName(QStringLiteral("frmOPBkGround"));
    setMdiChild(true);
    // Behind every feature window, whichever window the main window activates or shows again.
    MdiHost::keepBehind(this);
    setWindowTitle(QStringLiteral("Back Ground Picture"));
    setWindowFlag(Qt::FramelessWindowHint, true);

    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("PicBkGround"));
    m_picture->move(0, 0);

    m_txtTenHQ = makeBox(this, "txtTenHQ", QRect(20, 190, 580, 26));
    m_txtTenDN = makeBox(this, "txtTenDN", QRect(20, 222, 580, 26));
    m_txtNew = makeLink(this, "txtNew", Shell::Text::linkComment, QRect(20, 330, 260, 22));
    m_txtTLv2 = makeLink(this, "txtTLv2", Shell::Text::linkGuideV2, QRect(290, 330, 320, 22));
    for (QLabel *link : {m_txtNew, m_txtTLv2}) {
        link->installEventFilter(this);
    }

    m_programFolder = mdShell::programFolder().trimmed();
    m_failed = m_programFolder.isEmpty();
}

frmOPBkGround::~frmOPBkGround() = default;

void frmOPBkGround::showLogonTexts(const QString &tenHQ, const QString &tenDN, const QString &diaChi,
                                   const QString &dtFax)
{
    VnText::setText(m_txtTenHQ, tenHQ);
    VnText::setText(m_txtTenDN, tenDN + QStringLiteral(" - ") + diaChi + QLatin1Char('-') + dtFax);
    for (QLineEdit *box : {m_txtTenHQ, m_txtTenDN}) {
        fitWhole(box);
    }
}

void frmOPBkGround::fitWhole(QLineEdit *box)
{
    // A long name and address is shown whole in a smaller font rather than cut at its start.
    QFont font = box->font();
    font.setPointSizeF(QFont(box->parentWidget()->font()).pointSizeF());
    const int room = box->width() - 8;
    while (QFontMetrics(font).horizontalAdvance(box->text()) > room && font.pointSizeF() > 6.0) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
    }
    box->setFont(font);
    box->setCursorPosition(0);
    box->setToolTip(box->text());
}

void frmOPBkGround::centreInArea(bool onlyWhereLarger)
{
    QMdiSubWindow *frame = MdiHost::frameOf(this);
    QMdiArea *area = frame ? frame->mdiArea() : nullptr;
    if (!area) {
        return;
    }
    const QSize inner = area->viewport()->size();
    QPoint place = frame->pos();
    if (!onlyWhereLarger || inner.height() > frame->height()) {
        place.setY((inner.height() - frame->height()) / 2);
    }
    if (!onlyWhereLarger || inner.width() > frame->width()) {
        place.setX((inner.width() - frame->width()) / 2);
    }
    frame->move(place);
}

QString frmOPBkGround::guideDocumentPath()
{
    return mdShell::helpsFolder() + QStringLiteral("/ORIM_X_V2.doc");
}

void frmOPBkGround::loadForm()
{
    if (m_failed) {
        close();
        return;
    }
    setWindowIcon(FormIcons::programIcon());
    // The comment link waits for the window that sends comments.
    const bool canComment = mdShell::sendCommentAvailable();
    m_txtNew->setEnabled(canComment);
    m_txtNew->setCursor(canComment ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (!m_firstLoad) {
        return;
    }
    m_firstLoad = false;
    const QPixmap picture = mdShell::backgroundPicture();
    m_picture->setPixmap(picture);
    m_picture->resize(picture.size());
    setFixedSize(picture.size());
    if (QMdiSubWindow *frame = MdiHost::frameOf(this)) {
        frame->setWindowFlags(Qt::FramelessWindowHint);
        frame->setFixedSize(picture.size());
        centreInArea(false);
    }
}

void frmOPBkGround::unloadForm()
{
    SaveSettingHKCU(FolderApp, FolderSection, FolderValue, m_programFolder);
}

bool frmOPBkGround::eventFilter(QObject *watched, QEvent *event)
{
    auto *link = qobject_cast<QLabel *>(watched);
    if (link && link->isEnabled() && (link == m_txtNew || link == m_txtTLv2)) {
        switch (event->type()) {
        case QEvent::Enter:
        case QEvent::Leave: {
            QFont font = link->font();
            font.setBold(event->type() == QEvent::Enter);
            link->setFont(font);
            break;
        }
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
                if (link == m_txtNew) {
                    ShowSendComment();
                } else {
                    openGuide();
                }
                return true;
            }
            break;
        default:
            break;
        }
    }
    return FormBase::eventFilter(watched, event);
}

void frmOPBkGround::openGuide()
{
    mdShell::openProgramDocument(guideDocumentPath());
}
