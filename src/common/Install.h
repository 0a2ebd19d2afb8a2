#pragma once

/// The common services' part of the program's wiring: the error window and the report viewer in
/// the window catalogue, and every controller's handlers reporting through the program's error
/// reporter. Called first at start-up.
void installCommon();
