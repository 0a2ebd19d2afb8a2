#include "frmBK01_Auto.h"

frmBK01_Auto::frmBK01_Auto(QWidget *parent)
    : AutoFillDialog(QStringLiteral("frmBK01_Auto"), parent)
{
    build({
        {.captionName = QStringLiteral("lblTKXmessage"),
         .caption = QStringLiteral("Sè l\u00adîng tê khai xuÊt ®· chän cho lÇn thanh lý:"),
         .valueName = QStringLiteral("lblSoTKX"),
         .value = &m_exports},
        {.captionName = QStringLiteral("Label3"),
         .caption
         = QStringLiteral("Sè nh÷ng tê khai nhËp ch\u00ada thanh lý cã thÓ tham gia lÇn thanh lý nµy:"),
         .valueName = QStringLiteral("lblTKN"),
         .value = &m_neverSettled},
        {.captionName = QStringLiteral("Label4"),
         .caption = QStringLiteral("Sè l\u00adîng tê khai nhËp tån cã thÓ thanh lý lÇn nµy:"),
         .valueName = QStringLiteral("lblTKNTon"),
         .value = &m_withStock},
    });
}
