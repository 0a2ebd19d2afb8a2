#pragma once

/// The updater's run, from its main(): the application object exists. Answers the exit code.
namespace UpdaterProgram {
int run();
} // namespace UpdaterProgram
