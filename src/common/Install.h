#pragma once

/// The common services' part of the program's wiring: the error window and the report viewer in
/// the window catalogue, every controller's handlers reporting through the program's error
/// reporter, and the windows' side of what the layers below them show (a workbook handed to the
/// user, the error log's own box). Called first at start-up.
void installCommon();
