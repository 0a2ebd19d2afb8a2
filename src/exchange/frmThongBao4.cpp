#include "frmThongBao4.h"

#include "StartupNotices.h"

frmThongBao4::frmThongBao4(QWidget *parent)
    : NoticeWindow(QStringLiteral("frmThongBao4"), QStringLiteral("Th\u00abng b\u00b8o"), parent)
{
    addHeading(makerHeading());
    addText({QStringLiteral(
                 "T\u00f5 ng\u00b5y 01/01/2012 c\u00ac quan H\u00b6i quan \u00b8p d\u00f4ng khai b\u00b8o "
                 "H\u00b6i "),
             QStringLiteral(
                 "quan v\u00edi m\u00b7 HS 8 s\u00e8, ch\u00ddnh v\u00d7 v\u00cby b\u00b9n ph\u00b6i khai "
                 "b\u00b8o t\u00ea khai v\u00b5 "),
             QStringLiteral("c\u00b8c ch\u00f8ng t\u00f5 v\u00edi m\u00b7 HS 8 s\u00e8")});
    m_guide = addDocumentLink(
        QStringLiteral("lblUpdate_03012012"),
        QStringLiteral("H\u00ad\u00edng d\u00c9n chi ti\u00d5t c\u00cbp nh\u00cbt m\u00b7 HS 8 s\u00e8"),
        QStringLiteral("/Help/HS8So.doc"));
    m_codeList = addDocumentLink(QStringLiteral("lblUpdate03012012"),
                                 QStringLiteral("Tham kh\u00b6o danh m\u00f4c m\u00b7 HS 8 s\u00e8"),
                                 QStringLiteral("/Template/MAHS8.xls"));
    m_web = addWebLink(QStringLiteral("lblWeb"), QStringLiteral("74/2010/TT-BTC"),
                       webPage(Site::Customs, QStringLiteral("/TT74-2010-TT-BTC")), true);
    addCloseButton();
    addSwitchOffButton([] { StartupNotices::switchOff(StartupNotices::Notice::HsCodes8); });
}
