#pragma once

/// What the layout-2 prints share: the set-up, the cell writes, the finishing.
namespace LayoutTwo {
/// Registers the windows' "In TK 79" command once the prints are complete.
void installLinks();
} // namespace LayoutTwo
