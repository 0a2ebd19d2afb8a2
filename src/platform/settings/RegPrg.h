#pragma once

#include "Registry.h"

#include <QString>
#include <QVariant>

/// Registry settings by application and section: "Software\NVQ\<app>\<section>" for the current
/// user (HKCU) or the machine (HKLM), as both programs keep them. Values are texts; a value read
/// that is absent, empty or of another type gives the default (the empty text when none is
/// given). Writes create the key.

void SaveSettingHKCU(const QString &app, const QString &section, const QString &name, const QVariant &value);
/// The same as SaveSettingHKCU.
void SaveSettingHKCU2(const QString &app, const QString &section, const QString &name, const QVariant &value);
QString GetSettingHKCU(const QString &app, const QString &section, const QString &name,
                       const QVariant &def = {});
/// The same as GetSettingHKCU.
QString GetSettingHKCU2(const QString &app, const QString &section, const QString &name,
                        const QVariant &def = {});
void SaveSettingHKLM(const QString &app, const QString &section, const QString &name, const QVariant &value);
QString GetSettingHKLM(const QString &app, const QString &section, const QString &name,
                       const QVariant &def = {});
/// Directly under "Software\NVQ\<app>" (no section), current user.
void SaveSettingApp(const QString &app, const QString &name, const QVariant &value);
QString GetSettingApp(const QString &app, const QString &name, const QVariant &def = {});

/// Removes the value of that name; a missing key or value changes nothing. Answers an empty value.
QVariant DeleteSettingHKLM(const QString &app, const QString &section, const QString &name);
QVariant DeleteSettingHKCU(const QString &app, const QString &section, const QString &name);
/// The same as DeleteSettingHKCU.
QVariant DeleteSettingHKCU2(const QString &app, const QString &section, const QString &name);

/// Creates or opens the key and sets one text value. Answers whether the store took it.
bool WriteRegValue(Registry::Hive hive, const QString &keyPath, const QString &name, const QString &value);
/// The text of a value, or the empty text when it cannot be read.
QString ReadRegValue(Registry::Hive hive, const QString &keyPath, const QString &name);
/// Removes one value of the key; nothing is reported.
void DeleteRegValue(Registry::Hive hive, const QString &keyPath, const QString &name);
/// The part of the text before its first zero character.
QString StripAtNull(const QString &text);
/// The same as StripAtNull.
QString TrimAtNull(const QString &text);
