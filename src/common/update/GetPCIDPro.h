#pragma once

#include <QString>

/// The machine identifier that the catalogue service's request carries, and the computer name.
///
/// On this platform the two hardware properties come from files any user may read: the
/// processor's place is taken by the system's machine identifier, the firmware's serial number
/// by the product serial where the system lets a user read it. A part that cannot be read is
/// empty; nothing is reported.
namespace GetPCIDPro {

/// The identifier: the processor identifier, then the serial number, each trimmed, joined with
/// nothing between; the computer name when both are empty.
QString GetMachineID();
/// The computer name: COMPUTERNAME when set, else the host name; empty when neither is known.
QString GetPCName();
/// One property of the machine by its class and property name ("Win32_Processor",
/// "ProcessorID"; "Win32_BIOS", "SerialNumber"), trimmed; empty when unknown or unreadable.
QString GetWMIProperty(const QString &className, const QString &propertyName);

/// The composition of the identifier, apart from where its parts come from.
QString composeMachineID(const QString &processorId, const QString &serialNumber, const QString &pcName);

} // namespace GetPCIDPro
