#include "clsThanhLyBCMoRongForm.h"

// Tax not collected or refunded in US dollars, and the export declarations behind it.

clsThanhLyBCMoRongForm::Outcome clsThanhLyBCMoRongForm::InBCMR7()
{
    return Outcome::Failed;
}

clsThanhLyBCMoRongForm::Outcome clsThanhLyBCMoRongForm::InBCMR08()
{
    return Outcome::Failed;
}

clsThanhLyBCMoRongForm::Outcome clsThanhLyBCMoRongForm::InBCMR09()
{
    return Outcome::Failed;
}
