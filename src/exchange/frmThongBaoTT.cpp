#include "frmThongBaoTT.h"

#include "StartupNotices.h"

frmThongBaoTT::frmThongBaoTT(QWidget *parent)
    : NoticeWindow(QStringLiteral("frmThongBaoTT"), QStringLiteral("ORIM"), parent)
{
    // This notice keeps its own icon.
    setTakesProgramIcon(false);
    addLabel(QStringLiteral("Label1"),
             QStringLiteral("Th\u00abng b\u00b8o n\u00e9i dung phi\u00aan b\u00b6n thanh l\u00fd m\u00edi "));
    addLabel(
        QStringLiteral("Label2"),
        QStringLiteral("V\u00b5o m\u00f4c \"Tr\u00ee gi\u00f3p/H\u00ad\u00edng d\u00c9n s\u00f6 d\u00f4ng "
                       "phi\u00aan b\u00b6n thanh l\u00fd v2\""));
    addLabel(QStringLiteral("Label3"),
             QStringLiteral(
                 "\u00ae\u00d3 xem h\u00ad\u00edng d\u00c9n s\u00f6 d\u00f4ng c\u00b8c ch\u00f8c n\u00a8ng "
                 "m\u00edi"));
    addCloseButton(QStringLiteral("cmDDong"), QStringLiteral("\u00a7\u00e3ng"));
    m_details
        = addButton(QStringLiteral("cmdXomTB"), QStringLiteral("Xem chi ti\u00d5t th\u00abng b\u00b8o"), [] {
              // Asked for once by this user: not shown to this user again. The window stays open.
              StartupNotices::switchOff(StartupNotices::Notice::NewSettlementVersion);
              openDataFile(QStringLiteral("/Helps/ORIM_X_V2.doc"));
          });
}
