#pragma once

/// Bodies of the tax adjustment procedures: DDIEUCHINH_New, DDIEUCHINH_Update,
/// DDIEUCHINH_Delete (the header of an adjustment set) and DHANGMDDC_New, DHANGMDDC_Insert,
/// DHANGMDDC_Update, DHANGMDDC_Delete (its goods lines, with their tax detail row in
/// DHANGMDDC_CT). A set is found by the declaration's customs key (SOTK, MA_LH, MA_HQ, NAMDK)
/// and LAN_DC; a line of a set by MA_PHU.
///
/// The header procedures write the declaration's state "C" first: that holds the declaration's
/// row, so two workstations adding a set to one declaration number their sets one after the
/// other. A new set is numbered above every existing set of its declaration (set 0 included).
namespace AdjustmentProcedures {
/// Gives the registered procedures their bodies (Procedures::registerAll calls it).
void registerBodies();
} // namespace AdjustmentProcedures
