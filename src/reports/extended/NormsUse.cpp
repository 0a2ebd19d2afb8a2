#include "clsThanhLyBCMoRongForm.h"

// The norm tables of a settlement and the detail of raw materials used.

clsThanhLyBCMoRongForm::Outcome clsThanhLyBCMoRongForm::InBCMR12()
{
    return Outcome::Failed;
}

clsThanhLyBCMoRongForm::Outcome clsThanhLyBCMoRongForm::InBCMR10(qint16 NPLorTK)
{
    Q_UNUSED(NPLorTK);
    return Outcome::Failed;
}
