#include "CodeLists.h"

#include "ConnectionPro.h"
#include "TablePro.h"

namespace CodeLists {

RecordsetPtr openRs(List list)
{
    return rows(list, gConn(), [](const QString &sql) { return OpenRs(sql); });
}

} // namespace CodeLists
