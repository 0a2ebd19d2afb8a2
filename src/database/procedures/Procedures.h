#pragma once

/// The stored procedures the program calls by name, registered with their parameter lists.
/// Procedures whose bodies are built are given them here too; the others raise
/// ErrorNumber::NotImplemented when run.
namespace Procedures {
/// Registers them all (once; later calls do nothing).
void registerAll();

/// Gives procedures declared here their bodies from a library above the database layer (the
/// settlement engines), from that library's install(). Installers run when registerAll does, or
/// at once when it already ran; an installer given twice is kept once.
using BodyInstaller = void (*)();
void addBodies(BodyInstaller installer);
} // namespace Procedures
