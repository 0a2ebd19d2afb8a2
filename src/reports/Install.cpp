#include "Install.h"

#include "ThanhLyBC929.h"

void installReports()
{
    ThanhLyBC929::installHooks();
}
