#include "Install.h"

#include "clsImportDanhMuc.h"

#include "common/core/CommonHooks.h"

void installTransferXmlFiles()
{
    CommonHooks::importCatalogue() = ImportDanhMuc;
}
