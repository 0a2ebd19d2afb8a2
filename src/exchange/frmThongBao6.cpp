#include "frmThongBao6.h"

#include "StartupNotices.h"

#include <QLabel>

frmThongBao6::frmThongBao6(QWidget *parent)
    : NoticeWindow(QStringLiteral("frmThongBao6"), QStringLiteral("Th\u00abng b\u00b8o"), parent)
{
    addHeading(makerHeading());
    addText(
        {QStringLiteral("T\u00f5 n\u00b5y 01/04/2012 c\u00ac quan H\u00b6i quan \u00b8p d\u00f4ng m\u00c9u "
                        "t\u00ea khai m\u00edi "),
         QStringLiteral("theo th\u00abng t\u00ad 15/2012/TT-BTC. Ph\u00c7n m\u00d2m ORIM \u00ae\u00b7 "
                        "t\u00ddch h\u00eep "),
         QStringLiteral("t\u00ddnh n\u00a8ng in t\u00ea khai theo th\u00abng t\u00ad 15/2012/TT-BTC "
                        "b\u00bbng c\u00b8ch "),
         QStringLiteral("ch\u00e4n n\u00f3t [In TK TT15] tr\u00aan m\u00c6t t\u00ea khai, ngo\u00b5i ra "
                        "b\u00b9n c\u00e3 th\u00d3 in "),
         QStringLiteral("t\u00ea khai theo TT79 nh\u00ad c\u00f2.")});
    m_circular = addWebLink(QStringLiteral("lblUpdate_20012012"),
                            QStringLiteral("Xem chi ti\u00d5t th\u00abng t\u00ad 15/2012/TT-BTC"),
                            webPage(Site::Customs, QStringLiteral("/TT15-2012-TT-BTC")));
    // Here the circular's number is only a label.
    m_web = addLabel(QStringLiteral("lblWeb"), QStringLiteral("74/2010/TT-BTC"));
    addCloseButton();
    addSwitchOffButton([] { StartupNotices::switchOff(StartupNotices::Notice::DeclarationForm15); });
}
