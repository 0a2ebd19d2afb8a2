#include "frmThongBao1.h"

#include "common/core/constants.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/WindowCatalog.h"
#include "platform/settings/RegPrg.h"

#include <QPointer>

frmThongBao1::frmThongBao1(QWidget *parent)
    : NoticeWindow(QStringLiteral("frmThongBao1"), QStringLiteral("Th\u00abng b\u00b8o"), parent)
{
    addHeading(makerHeading());
    addText(
        {QStringLiteral("C\u00abng ty Morvane \u00ae\u00b7 c\u00cbp nh\u00cbt ph\u00c7n m\u00d2m ORIM "
                        "s\u00b6n xu\u00cat xu\u00cat kh\u00c8u ng\u00b5y 02/08/2010 v\u00edi c\u00b8c "
                        "ch\u00f8c n\u00a8ng m\u00edi:"),
         QStringLiteral("1. Thanh l\u00fd phi\u00aan b\u00b6n 2 nhanh h\u00acn t\u00f5 10 \u00ae\u00d5n 20 "
                        "l\u00c7n"),
         QStringLiteral("2. K\u00d5 ho\u00b9ch nguy\u00aan ph\u00f4 li\u00d6u"),
         QStringLiteral("3. Nh\u00cbn ph\u00b6n h\u00e5i t\u00f5 H\u00b6i quan nhanh h\u00acn"),
         QStringLiteral("4. T\u00f9 \u00ae\u00e9ng l\u00cay ph\u00b6n h\u00e5i t\u00f5 H\u00b6i quan")});
    addLabel(QStringLiteral("Label2"),
             QStringLiteral("Ch\u00e4n n\u00f3t \"c\u00cbp nh\u00cbt\" \u00ae\u00d3 c\u00cbp nh\u00cbt "
                            "ch\u00ad\u00acng tr\u00d7nh m\u00edi"));
    m_web = addWebLink(QStringLiteral("lblWeb"), QStringLiteral("74/2010/TT-BTC"),
                       webPage(Site::Customs, QStringLiteral("/TT74-2010-TT-BTC")), true);
    addCloseButton();
    m_update = addButton(QStringLiteral("cmdOK"), QStringLiteral("&C\u00cbp nh\u00cbt"), [this] {
        SaveSettingHKLM(CommonSettings::appKey(), QStringLiteral("ORIMVAR"),
                        QStringLiteral("ThongBao02082010"), QStringLiteral("1"));
        close();
        // The online update window comes with the update work; until it is there the button
        // only remembers the answer.
        if (QWidget *update = WindowCatalog::create(QStringLiteral("frmUpdateOnline"))) {
            if (auto *form = qobject_cast<FormBase *>(update)) {
                form->showModal();
            } else {
                Dialogs::showModal(update);
            }
        }
    });
}
