#pragma once

/// The stored procedures the program calls by name, registered with their parameter lists.
/// Procedures whose bodies are built are given them here too; the others raise
/// ErrorNumber::NotImplemented when run.
namespace Procedures {
/// Registers them all (once; later calls do nothing).
void registerAll();
} // namespace Procedures
