#pragma once

/// The whole program's wiring: each library's install() in the order the libraries build on each
/// other, so a library finds what it hooks into already there. PARV_SX calls it before anything
/// else; the test programs call the same, so a test sees exactly the wiring the program has.
/// Calling it again sets the same things again.
namespace ProgramWiring {
void install();
} // namespace ProgramWiring
