#include "Install.h"

void installDeclarationPrints() {}
