#include "Install.h"

void installDeclarationLetters() {}
