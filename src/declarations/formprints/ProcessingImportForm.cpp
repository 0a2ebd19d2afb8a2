#include "ProcessingImportForm.h"

void ProcessingImportForm::installLinks() {}
