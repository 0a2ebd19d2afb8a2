#include "database/SchemaTables.h"

// Work tables: filled, summed and dropped within one computation. Each is a temporary table of
// the session, so two users computing at once never meet. Column conventions: SchemaTables.h.

namespace {

// A quantity per raw-material code.
TableDefinition quantityByCode(const char *name, const char *code, const char *quantity)
{
    return TableDefinition(name).column(code, SqlType::Text, 50).column(quantity, SqlType::Double);
}

} // namespace

QList<TableDefinition> workTables()
{
    return {
        // Raw materials of the stock computations, by code
        quantityByCode("TempNPL", "Ma_NPL", "So_luong"),
        quantityByCode("TempSeNPL", "Ma_NPL", "So_luong"),
        // Raw materials of the monthly plan computations, by code
        quantityByCode("TempNPLXuat", "MA_NPL_SP", "SO_LUONG"),
        quantityByCode("TempNPLTonXuat", "MA_NPL_SP", "SO_LUONG"),
        // Marks of the stock views, one pair per view: the chosen raw materials (SNPL keys) and the
        // ticked declarations (DTOKHAIMD keys) of this connection only
        TableDefinition("TempChonNPL").column("NPLID", SqlType::Int32).primaryKey({"NPLID"}),
        TableDefinition("TempChonTK").column("_DToKhaiMDID", SqlType::Int32).primaryKey({"_DToKhaiMDID"}),
        TableDefinition("TempChonNPLKTL").column("NPLID", SqlType::Int32).primaryKey({"NPLID"}),
        TableDefinition("TempChonTKKTL").column("_DToKhaiMDID", SqlType::Int32).primaryKey({"_DToKhaiMDID"}),
        // Stock lines the settlement allocation changed: stock left and the held-back mark
        TableDefinition("TL_PHANBO_TON")
            .column("ID", SqlType::Int64)
            .column("TON", SqlType::Double)
            .column("DANHDAU", SqlType::Int32)
            .primaryKey({"ID"}),
    };
}
