#pragma once

// Schema version this program works with.
constexpr int kDatabaseVersion = 127;

// SYSPARA rows the program reads.
constexpr const char *kSysParaTable = "SYSPARA";
constexpr const char *kDbVersionCode = "DBVERSION";
constexpr const char *kVersionTypeCode = "VERSION_TYPE";
// VERSION_TYPE of the database of another product: not ours to open.
constexpr int kForeignVersionType = 1102007;
