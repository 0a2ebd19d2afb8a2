#include "TradeImportForm.h"

void TradeImportForm::installLinks() {}
