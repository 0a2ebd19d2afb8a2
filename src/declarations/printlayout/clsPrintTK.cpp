#include "clsPrintTK.h"

clsPrintTK::clsPrintTK() = default;
clsPrintTK::~clsPrintTK() = default;
