#include "clsThanhLyBCMoRongForm.h"

// Raw materials negative after settlement, and the letter asking for their documents.

clsThanhLyBCMoRongForm::Outcome clsThanhLyBCMoRongForm::InBCNPLAM()
{
    return Outcome::Failed;
}

clsThanhLyBCMoRongForm::Outcome clsThanhLyBCMoRongForm::InBCNPLAM_A()
{
    return Outcome::Failed;
}

clsThanhLyBCMoRongForm::Outcome clsThanhLyBCMoRongForm::InCVNPLAM()
{
    return Outcome::Failed;
}
