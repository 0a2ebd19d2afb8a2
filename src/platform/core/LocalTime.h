#pragma once

/// Local time as the C library converts it.
namespace LocalTime {

/// Called first thing in a program's main, before any thread starts: when TZ is not set, sets it
/// to the zone file the C library reads when it is not (":/etc/localtime"), so every conversion
/// gives the system's zone without looking at that file again (on every mktime and localtime,
/// which Qt's local times go through). A TZ the user set, even an empty one, stays.
void keepSystemZone();

} // namespace LocalTime
