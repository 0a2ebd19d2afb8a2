#include "database/SchemaTables.h"

// Yearly and monthly production and raw-material plans. Column conventions: SchemaTables.h.

// clang-format off
namespace {

// A plan header; the yearly and the monthly one list two of their dates in another order.
TableDefinition planHeaderTable(const char *name, const char *secondDate, const char *thirdDate)
{
    TableDefinition table(name);
    table
        .identity("KehoachID")
        .column("MA_DV", SqlType::Text, 50)
        .column("MA_HQ", SqlType::Text, 50)
        .column("SO_KH", SqlType::Text, 50)
        .column("NGAY_AD", SqlType::Date)
        .column(secondDate, SqlType::Date)
        .column(thirdDate, SqlType::Date)
        .column("GHI_CHU", SqlType::Text)
        .column("NGUOI_DK", SqlType::Text, 255);
    return indexNamedAfterTable(table, "MA_DV_MA_HQ", {"MA_DV", "MA_HQ"});
}

// The header a plan line belongs to.
TableDefinition &withPlanLink(TableDefinition &table)
{
    return table
        .column("MA_DV", SqlType::Text, 50)
        .column("MA_HQ", SqlType::Text, 50)
        .column("KehoachID", SqlType::Int32);
}

TableDefinition &indexByPlan(TableDefinition &table)
{
    return indexNamedAfterTable(table, "KehoachID", {"KehoachID"});
}

// The unit and the quantities a raw-material plan line tracks, up to the stock left.
TableDefinition &withMaterialPlanQuantities(TableDefinition &table)
{
    return table
        .column("MA_DVT", SqlType::Text, 50)
        .column("SL_CAN_NHAP", SqlType::Double)
        .column("SL_CON_NHAP", SqlType::Double)
        .column("SL_DA_NHAP", SqlType::Double)
        .column("SL_DA_XUAT", SqlType::Double)
        .column("SL_SX", SqlType::Double)
        .column("SL_TON", SqlType::Double);
}

// Yearly plan header.
TableDefinition tableDKEHOACHSP_TT()
{
    return planHeaderTable("DKEHOACHSP_TT", "NGAY_HH", "NGAY_DK");
}

// Product line of a yearly plan.
TableDefinition tableDKEHOACHSP()
{
    TableDefinition table("DKEHOACHSP");
    withPlanLink(table)
        .column("SL_TONG", SqlType::Double)
        .column("MA_SP", SqlType::Text, 50)
        .column("GHI_CHU", SqlType::Text)
        .column("MA_DVT", SqlType::Text, 50)
        .column("SL_NOI", SqlType::Double)
        .column("SL_XK", SqlType::Double)
        .column("TEN_SP", SqlType::Text, 255)
        .identity("DKEHOACHSPID");
    return indexByPlan(table);
}

// Raw-material line of a yearly plan.
TableDefinition tableDKEHOACHNPL()
{
    TableDefinition table("DKEHOACHNPL");
    withPlanLink(table)
        .column("MA_NPL", SqlType::Text, 50)
        .column("GHI_CHU", SqlType::Text);
    withMaterialPlanQuantities(table)
        .column("SL_TON_TT", SqlType::Double)
        .column("TEN_NPL", SqlType::Text, 255)
        .identity("DKEHOACHNPLID");
    return indexByPlan(table);
}

// Monthly plan header.
TableDefinition tableDKEHOACHSP_TTThang()
{
    return planHeaderTable("DKEHOACHSP_TTThang", "NGAY_DK", "NGAY_HH");
}

// Product line of a monthly plan.
TableDefinition tableDKEHOACHSPThang()
{
    TableDefinition table("DKEHOACHSPThang");
    withPlanLink(table)
        .column("SL_TONG", SqlType::Double)
        .column("GHI_CHU", SqlType::Text)
        .column("MA_DVT", SqlType::Text, 50)
        .column("MA_SP", SqlType::Text, 50)
        .column("SL_NOI", SqlType::Double)
        .column("SL_XK", SqlType::Double)
        .column("SL_XK_1", SqlType::Double)
        .column("SL_XK_2", SqlType::Double)
        .column("TEN_SP", SqlType::Text, 255)
        .identity("DKEHOACHSPThangID");
    return indexByPlan(table);
}

// Raw-material line of a monthly plan.
TableDefinition tableDKEHOACHNPLThang()
{
    TableDefinition table("DKEHOACHNPLThang");
    withPlanLink(table);
    withMaterialPlanQuantities(table)
        .column("SL_TON_DN", SqlType::Double)
        .column("SL_TON_TT", SqlType::Double)
        .column("GHI_CHU", SqlType::Text)
        .column("MA_NPL", SqlType::Text, 50)
        .column("TEN_NPL", SqlType::Text, 255)
        .identity("DKEHOACHNPLThangID");
    return indexByPlan(table);
}

} // namespace
// clang-format on

QList<TableDefinition> planTables()
{
    return {
        tableDKEHOACHSP_TT(),      tableDKEHOACHSP(),      tableDKEHOACHNPL(),
        tableDKEHOACHSP_TTThang(), tableDKEHOACHSPThang(), tableDKEHOACHNPLThang(),
    };
}
