#include "Install.h"

#include "ConfigurableExportForm.h"
#include "LayoutTwoPrinter.h"
#include "ProcessingImportForm.h"
#include "TradeImportForm.h"

void installDeclarationFormPrints()
{
    TradeImportForm::installLinks();
    ProcessingImportForm::installLinks();
    ConfigurableExportForm::installLinks();
    LayoutTwo::installLinks();
}
