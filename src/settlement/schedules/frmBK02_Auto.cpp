#include "frmBK02_Auto.h"

frmBK02_Auto::frmBK02_Auto(QWidget *parent)
    : AutoFillDialog(QStringLiteral("frmBK02_Auto"), parent)
{
    // The count's caption takes the proposal's date span.
    build({
        {.captionName = QStringLiteral("lblSLTKX"),
         .caption = designedCountCaption(),
         .keptCaption = &m_countCaption,
         .valueName = QStringLiteral("lblSoTKX"),
         .value = &m_exports},
    });
}

QString frmBK02_Auto::designedCountCaption()
{
    return QStringLiteral("Sè l\u00adîng tê khai xuÊt cã thÓ thanh lý lÇn :");
}
