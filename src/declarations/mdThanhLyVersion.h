#pragma once

/// The settlement engine the current enterprise works with.
namespace mdThanhLyVersion {

/// The engine version recorded for the current enterprise (SYSPARA "THANH_LY_VER" by
/// LICENSECODE): 2 is the second engine, anything else (0 when nothing is recorded) the first.
/// A failed read is reported and answers 0, so callers fall back to the first engine.
short GetVersionThanhLy();

} // namespace mdThanhLyVersion

using mdThanhLyVersion::GetVersionThanhLy;
