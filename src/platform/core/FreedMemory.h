#pragma once

/// Hands the memory freed by a long piece of work back to the system. The allocator keeps what a
/// settlement run or a year's report freed for the process's own later use, so a program that ran
/// the year once would go on holding its peak; the clerk's machine runs other programs beside it.
namespace FreedMemory {

void giveBack();

} // namespace FreedMemory
