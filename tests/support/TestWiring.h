#pragma once

/// What the test program installs before its tests run: in a program built WIRED, the whole
/// program's wiring (ProgramWiring::install, as PARV_SX does at start); otherwise nothing.
void installTestWiring();
