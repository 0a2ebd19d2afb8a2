#include "LayoutTwoPrinter.h"
#include "clsInTKNHapvaXuat.h"

void clsInTKNHapvaXuat::FillMDN(const QString &, qint16, const QString &, WorkbookSheet &) {}

void LayoutTwo::installLinks() {}
