#pragma once

#include "TableDefinition.h"

// The program's tables, one function each, grouped by area.

// System, users and profiles
TableDefinition tableSYSPARA();
TableDefinition tableSXXK_SYSPARAMS();
