#include "ConfigurableExportForm.h"

void ConfigurableExportForm::installLinks() {}
