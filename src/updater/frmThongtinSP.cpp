#include "frmThongtinSP.h"

#include "UpdaterIcon.h"
#include "chameleonButton.h"
#include "common/update/MakerSite.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/widgets/VnText.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>

namespace {

// The layout's places are in twips; 15 to the pixel.
QRect twips(int left, int top, int width, int height)
{
    return QRect(left / 15, top / 15, width / 15, height / 15);
}

QLabel *label(QWidget *parent, const char *name, const QString &tcvn3, const QRect &place)
{
    auto *control = new QLabel(parent);
    control->setObjectName(QLatin1String(name));
    VnText::setText(control, tcvn3);
    control->setGeometry(place);
    return control;
}

} // namespace

frmThongtinSP::frmThongtinSP(QWidget *parent)
    : FormBase(parent)
{
    setObjectName(QStringLiteral("frmThongtinSP"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    VnText::setWindowTitle(this, QStringLiteral("Th\u00abng tin s\u00b6n ph\u00c8m Auto Update 1.0"));
    setFixedSize(twips(0, 0, 5610, 3060).size());

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::StyledPanel);
    Frame1->setGeometry(twips(30, 0, 5505, 2475));

    Picture1 = new QLabel(Frame1);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(twips(3900, 180, 1485, 1125));
    Picture1->setAlignment(Qt::AlignCenter);
    Picture1->setPixmap(Updater::programIcon().pixmap(64, 64));

    Label5 = label(Frame1, "Label5", QStringLiteral("ORIMX"), twips(1620, 210, 1500, 375));
    QFont bold = Label5->font();
    bold.setPointSize(12);
    bold.setBold(true);
    Label5->setFont(bold);
    Label5->setStyleSheet(QStringLiteral("color: #0000ff;"));

    Label1 = label(Frame1, "Label1", QStringLiteral("AutoUpdate 1.0"), twips(180, 300, 1400, 255));
    Label2 = label(
        Frame1, "Label2",
        QStringLiteral("S\u00b6n ph\u00c8m \u00ae\u00ad\u00eec ph\u00b8t tri\u00d3n b\u00ebi C\u00abng Ty "
                       "Ph\u00b8t Tri\u00d3n C\u00abng Ngh\u00d6 Morvane   "),
        twips(600, 750, 2805, 675));
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setWordWrap(true);
    Label3 = label(Frame1, "Label3", QStringLiteral("Website h\u00e7 tr\u00ee tr\u00f9c tuy\u00d5n: "),
                   twips(180, 1500, 2400, 255));
    Label3->hide();
    Label4 = label(Frame1, "Label4", makerWebSite(), twips(180, 1830, 5000, 255));
    Label4->setStyleSheet(QStringLiteral("color: #000080; text-decoration: underline;"));
    Label4->setCursor(Qt::PointingHandCursor);
    Label4->installEventFilter(this);

    cmDDong = new chameleonButton(this);
    cmDDong->setObjectName(QStringLiteral("cmDDong"));
    cmDDong->setCaption(QStringLiteral("\u00a7\u00e3ng"));
    cmDDong->setGeometry(twips(2250, 2580, 1275, 375));
    connect(cmDDong, &chameleonButton::Click, this, [this] { cmDDong_Click(); });
}

frmThongtinSP::~frmThongtinSP() = default;

QString frmThongtinSP::makerWebSite()
{
    return MakerSite::address(QStringLiteral("/")).toString();
}

void frmThongtinSP::loadForm()
{
    setWindowIcon(Updater::programIcon());
}

void frmThongtinSP::cmDDong_Click()
{
    close();
}

void frmThongtinSP::Label4_Click()
{
    const QString site = makerWebSite();
    if (!site.isEmpty()) {
        Dialogs::openDocument(site);
    }
}

bool frmThongtinSP::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Label4 && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        Label4_Click();
        return true;
    }
    return FormBase::eventFilter(watched, event);
}
