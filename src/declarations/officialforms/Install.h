#pragma once

/// The layout-50 and layout-60 declaration forms and the amended declaration print in the
/// program's wiring. Called at start-up after installDeclarationForms().
void installOfficialForms();
