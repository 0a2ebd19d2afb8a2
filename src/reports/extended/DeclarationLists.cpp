#include "clsThanhLyBCMoRongForm.h"

// Lists of a batch's export and import declarations.

clsThanhLyBCMoRongForm::Outcome clsThanhLyBCMoRongForm::InTKXTLByExcel()
{
    return Outcome::Failed;
}

clsThanhLyBCMoRongForm::Outcome clsThanhLyBCMoRongForm::InBC19()
{
    return Outcome::Failed;
}

clsThanhLyBCMoRongForm::Outcome clsThanhLyBCMoRongForm::InBCMR6()
{
    return Outcome::Failed;
}

clsThanhLyBCMoRongForm::Outcome clsThanhLyBCMoRongForm::inBCMR6_EX()
{
    return Outcome::Failed;
}
