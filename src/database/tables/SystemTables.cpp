#include "database/SchemaTables.h"
#include "database/constants.h"
#include "platform/data/Connection.h"

#include <utility>

// System parameters, program users and declaration-default profiles. Column conventions: SchemaTables.h.

// The product mark of this program's databases in VERSION_TYPE: any value but the other
// product's kForeignVersionType.
constexpr int kOwnVersionType = 1102001;

// clang-format off
// System parameters by Code. Rows of several kinds share a Code (THANH_LY_VER once per
// enterprise in LICENSECODE, PagePerPrint per enterprise in DNCODE), so Code alone is no key.
TableDefinition tableSYSPARA()
{
    return TableDefinition("SYSPARA")
        .column("Code", SqlType::Text, 50).notNull()
        .column("ORIMNumber", SqlType::Double)
        .column("LICENSECODE", SqlType::Text, 50)
        .column("DNCODE", SqlType::Text, 50)
        .identity("SYSPARAID")
        .index("IX_SYSPARA_Code", {"Code"});
}

// Named parameters, values kept as text and read as numbers; the rows come with the database.
TableDefinition tableSXXK_SYSPARAMS()
{
    return TableDefinition("SXXK_SYSPARAMS")
        .column("PARAM_NAME", SqlType::Text, 50).notNull()
        .column("PARAM_VALUE", SqlType::Text, 255)
        .primaryKey({"PARAM_NAME"});
}

namespace {

// Program user; PassWord holds the password digest.
TableDefinition tableSYSAPPUSER()
{
    return TableDefinition("SYSAPPUSER")
        .column("UserName", SqlType::Text, 50).notNull()
        .column("Leve", SqlType::Text, 50)
        .column("PassWord", SqlType::Text, 255)
        .column("FullName", SqlType::Text, 255)
        .column("GhiChu", SqlType::Text)
        .column("Isactive", SqlType::Int16)
        .primaryKey({"UserName"});
}

// Enterprise a user serves.
TableDefinition tableSYSAPPU_KH()
{
    return TableDefinition("SYSAPPU_KH")
        .column("UserName", SqlType::Text, 50).notNull()
        .column("MA_DN", SqlType::Text, 50).notNull()
        .primaryKey({"UserName", "MA_DN"});
}

// Enterprise served by the program's users.
TableDefinition tableSYSDNUSER()
{
    return TableDefinition("SYSDNUSER")
        .column("Ma_DN", SqlType::Text, 50).notNull()
        .column("DateReg", SqlType::Date)
        .primaryKey({"Ma_DN"});
}

// A user's named profile of declaration defaults.
TableDefinition tableProfile()
{
    return TableDefinition("Profile")
        .identity("ProfileID")
        .column("NguoiDung", SqlType::Text, 255)
        .column("Ten", SqlType::Text, 255)
        .index("UX_Profile_NguoiDung_Ten", {"NguoiDung", "Ten"}, true);
}

// One default value of a profile, by key Ten.
TableDefinition tableProfileValue()
{
    return TableDefinition("ProfileValue")
        .column("ProfileID", SqlType::Int32).notNull()
        .column("Ten", SqlType::Text, 255).notNull()
        .column("GiaTri", SqlType::Text).notNull()
        .primaryKey({"ProfileID", "Ten"});
}

} // namespace
// clang-format on

QList<TableDefinition> systemTables()
{
    return {
        tableSYSPARA(),   tableSXXK_SYSPARAMS(), tableSYSAPPUSER(),   tableSYSAPPU_KH(),
        tableSYSDNUSER(), tableProfile(),        tableProfileValue(),
    };
}

bool seedSystemRows(Connection &connection)
{
    // DBVERSION is written last by the database set-up. No THANH_LY_VER row: an enterprise
    // settles with the first engine until it carries its stock over to the second, and no
    // PagePerPrint row: reports print 200 pages a part until a user sets another number.
    if (!connection.execute(QStringLiteral("INSERT INTO SYSPARA (Code, ORIMNumber) VALUES (?, ?)"),
                            {QString::fromLatin1(kVersionTypeCode), kOwnVersionType})) {
        return false;
    }
    // Least days between the import and the export a stock line may serve, and the grace days
    // of a new adjustment set: the values the program assumes when the rows are missing.
    const std::pair<const char *, const char *> parameters[] = {
        {"DELTA_THN_THX", "0"},
        {"DELTA_NHAC_TL", "275"},
    };
    for (const auto &[name, value] : parameters) {
        if (!connection.execute(
                QStringLiteral("INSERT INTO SXXK_SYSPARAMS (PARAM_NAME, PARAM_VALUE) VALUES (?, ?)"),
                {QString::fromLatin1(name), QString::fromLatin1(value)})) {
            return false;
        }
    }
    return true;
}
