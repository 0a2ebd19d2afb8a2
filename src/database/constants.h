#pragma once

// Schema version this program works with.
constexpr int kDatabaseVersion = 118;
