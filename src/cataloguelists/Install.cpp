#include "Install.h"

void installCatalogueLists() {}
