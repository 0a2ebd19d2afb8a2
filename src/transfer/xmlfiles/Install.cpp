#include "Install.h"

#include "clsImportDanhMuc.h"

#include "common/CommonHooks.h"

void installTransferXmlFiles()
{
    CommonHooks::importCatalogue() = ImportDanhMuc;
}
