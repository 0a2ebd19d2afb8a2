#pragma once

/// The declaration windows' workbook prints in the program's wiring: the goods list and the goods
/// appendix of both windows. Called at start-up after installDeclarationForms().
void installDeclarationPrints();
