#include "clsInTKNHapvaXuat.h"

void clsInTKNHapvaXuat::InTKXKKDasExcel30() {}
