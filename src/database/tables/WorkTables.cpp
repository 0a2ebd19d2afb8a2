#include "SchemaTables.h"

// Work tables: filled, summed and dropped within one computation. Each is a temporary table of
// the session, so two users computing at once never meet. Column conventions: SchemaTables.h.

// clang-format off
QList<TableDefinition> workTables()
{
    return {
        // Raw materials of the stock computations, by code
        TableDefinition("TempNPL")
            .column("Ma_NPL", SqlType::Text, 50)
            .column("So_luong", SqlType::Double),
        TableDefinition("TempSeNPL")
            .column("Ma_NPL", SqlType::Text, 50)
            .column("So_luong", SqlType::Double),
        // Raw materials of the monthly plan computations, by code
        TableDefinition("TempNPLXuat")
            .column("MA_NPL_SP", SqlType::Text, 50)
            .column("SO_LUONG", SqlType::Double),
        TableDefinition("TempNPLTonXuat")
            .column("MA_NPL_SP", SqlType::Text, 50)
            .column("SO_LUONG", SqlType::Double),
    };
}
// clang-format on
