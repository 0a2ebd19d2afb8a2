#include "SchemaTables.h"

#include "Schema.h"
#include "constants.h"

// Versions before the first one this program was delivered with are all 0: those tables came
// with the first schema script. One line a column, so the definitions are kept out of the
// formatter's hands.

// clang-format off
TableDefinition tableSYSPARA()
{
    // Rows of several kinds share Code (THANH_LY_VER per enterprise), so no key on Code alone.
    return TableDefinition("SYSPARA")
        .column("Code", SqlType::Text, 50).notNull()
        .column("ORIMNumber", SqlType::Double)
        .column("LICENSECODE", SqlType::Text, 50)
        .column("DNCODE", SqlType::Text, 50)
        .index("IX_SYSPARA_Code", {"Code"});
}

TableDefinition tableSXXK_SYSPARAMS()
{
    return TableDefinition("SXXK_SYSPARAMS")
        .column("PARAM_NAME", SqlType::Text, 50).notNull()
        .column("PARAM_VALUE", SqlType::Text, 255)
        .primaryKey({"PARAM_NAME"});
}
// clang-format on

const Schema &Schema::program()
{
    static const Schema schema = [] {
        Schema s(kDatabaseVersion);
        s.add(tableSYSPARA());
        s.add(tableSXXK_SYSPARAMS());
        return s;
    }();
    return schema;
}
