#include "clsInTKNHapvaXuat.h"

void clsInTKNHapvaXuat::InTKNKKDasExcel30() {}
