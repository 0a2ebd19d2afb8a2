#include "Install.h"

void installOfficialForms() {}
