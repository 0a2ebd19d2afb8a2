#pragma once

/// The declaration forms in workbooks in the program's wiring: the controllers' form members and
/// the windows' "In TK 79". Called at start-up after installDeclarationForms().
void installDeclarationFormPrints();
