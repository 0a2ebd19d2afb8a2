#include "frmThongTinPhienBanMoi.h"

#include "common/core/constants.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/FormIcons.h"
#include "platform/settings/RegPrg.h"

#include <QIcon>
#include <QLabel>

namespace {

// Seen by this machine: the program's update date.
void rememberSeen()
{
    SaveSettingHKLM(CommonSettings::appKey(), QStringLiteral("ORIMVAR"),
                    QStringLiteral("ThongTinPhienBanMoi"), CommonText::buildDate);
}

} // namespace

frmThongTinPhienBanMoi::frmThongTinPhienBanMoi(QWidget *parent)
    : NoticeWindow(QStringLiteral("frmThongTinPhienBanMoi"),
                   QStringLiteral("Th\u00abng tin phi\u00aan b\u00b6n c\u00cbp nh\u00cbt m\u00edi"), parent)
{
    addHeading(QStringLiteral("Th\u00abng b\u00b8o"));
    addLabel(
        QStringLiteral("Label2"),
        QStringLiteral("ORIMX v\u00f5a c\u00cbp nh\u00cbt m\u00e9t s\u00e8 t\u00ddnh n\u00a8ng m\u00edi, "
                       "h\u00b7y ch\u00e4n ng\u00b5y c\u00cbp nh\u00cbt \u00ae\u00d3 xem chi ti\u00d5t"));
    addLabel(QStringLiteral("Label3"),
             QStringLiteral("H\u00b7y k\u00d5t n\u00e8i INTERNET tr\u00ad\u00edc khi xem th\u00abng tin "
                            "phi\u00aan b\u00b6n c\u00cbp nh\u00cbt m\u00edi"));
    QLabel *picture = addLabel(QStringLiteral("Animation1"), {});
    picture->setPixmap(FormIcons::programIcon().pixmap(32, 32));

    const QString page2010 = webPage(Site::Maker, QStringLiteral("/CapNhat/29092010"));
    m_update2010 = addLink(QStringLiteral("lblUpdate29092010"),
                           QStringLiteral("C\u00cbp nh\u00cbt ng\u00b5y 29/09/2010"), page2010,
                           [this, page2010] { openPage(page2010); });
    const QString page2007 = webPage(Site::Maker, QStringLiteral("/CapNhat/13062007"));
    m_update2007 = addLink(QStringLiteral("lblUpdate13062007"),
                           QStringLiteral("C\u00cbp nh\u00cbt ng\u00b5y 03/07/2007"), page2007,
                           [this, page2007] { openPage(page2007); });
    m_later = addCloseButton(QStringLiteral("cmdXemSau"), QStringLiteral("Xem &sau"));
    addSwitchOffButton(rememberSeen);
}

void frmThongTinPhienBanMoi::openPage(const QString &address)
{
    rememberSeen();
    close();
    // No browser window of our own yet: the desktop's browser shows the page.
    Dialogs::openDocument(address);
}
