#include "clsPrintTK.h"

void clsPrintTK::Print_Tokhai(qint32, bool) {}
