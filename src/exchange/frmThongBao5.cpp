#include "frmThongBao5.h"

#include "StartupNotices.h"

frmThongBao5::frmThongBao5(QWidget *parent)
    : NoticeWindow(QStringLiteral("frmThongBao5"), QStringLiteral("Th\u00abng b\u00b8o"), parent)
{
    addHeading(makerHeading());
    addText(
        {QStringLiteral("H\u00ad\u00edng d\u00c9n c\u00b8ch nh\u00cbp thu\u00d5 b\u00b6o v\u00d6 m\u00abi "
                        "tr\u00ad\u00eang trong ph\u00c7n m\u00d2m ORIM")});
    m_guide = addDocumentLink(
        QStringLiteral("lblUpdate_20012012"),
        QStringLiteral("Xem h\u00ad\u00edng d\u00c9n chi ti\u00d5t c\u00b8ch nh\u00cbp thu\u00d5 "
                       "b\u00b6o v\u00d6 m\u00abi tr\u00ad\u00eang"),
        QStringLiteral("/Help/THUE_MOI_TRUONG.doc"));
    m_web = addWebLink(QStringLiteral("lblWeb"), QStringLiteral("74/2010/TT-BTC"),
                       webPage(Site::Customs, QStringLiteral("/TT74-2010-TT-BTC")), true);
    addCloseButton();
    addSwitchOffButton([] { StartupNotices::switchOff(StartupNotices::Notice::EnvironmentTax); });
}
