#include "clsThanhLyBCMoRongForm.h"

// The settlement tax summary and the detail of import tax not collected.

clsThanhLyBCMoRongForm::Outcome clsThanhLyBCMoRongForm::InBC17()
{
    return Outcome::Failed;
}

clsThanhLyBCMoRongForm::Outcome clsThanhLyBCMoRongForm::InBC18()
{
    return Outcome::Failed;
}
