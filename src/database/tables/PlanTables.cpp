#include "SchemaTables.h"

// Yearly and monthly production and raw-material plans. Column conventions: SchemaTables.h.

// clang-format off
namespace {

// Yearly plan header.
TableDefinition tableDKEHOACHSP_TT()
{
    return TableDefinition("DKEHOACHSP_TT")
        .identity("KehoachID")
        .column("MA_DV", SqlType::Text, 50)
        .column("MA_HQ", SqlType::Text, 50)
        .column("SO_KH", SqlType::Text, 50)
        .column("NGAY_AD", SqlType::Date)
        .column("NGAY_HH", SqlType::Date)
        .column("NGAY_DK", SqlType::Date)
        .column("GHI_CHU", SqlType::Text)
        .column("NGUOI_DK", SqlType::Text, 255)
        .index("IX_DKEHOACHSP_TT_MA_DV_MA_HQ", {"MA_DV", "MA_HQ"});
}

// Product line of a yearly plan.
TableDefinition tableDKEHOACHSP()
{
    return TableDefinition("DKEHOACHSP")
        .column("MA_DV", SqlType::Text, 50)
        .column("MA_HQ", SqlType::Text, 50)
        .column("KehoachID", SqlType::Int32)
        .column("SL_TONG", SqlType::Double)
        .column("MA_SP", SqlType::Text, 50)
        .column("GHI_CHU", SqlType::Text)
        .column("MA_DVT", SqlType::Text, 50)
        .column("SL_NOI", SqlType::Double)
        .column("SL_XK", SqlType::Double)
        .column("TEN_SP", SqlType::Text, 255)
        .identity("DKEHOACHSPID")
        .index("IX_DKEHOACHSP_KehoachID", {"KehoachID"});
}

// Raw-material line of a yearly plan.
TableDefinition tableDKEHOACHNPL()
{
    return TableDefinition("DKEHOACHNPL")
        .column("MA_DV", SqlType::Text, 50)
        .column("MA_HQ", SqlType::Text, 50)
        .column("KehoachID", SqlType::Int32)
        .column("MA_NPL", SqlType::Text, 50)
        .column("GHI_CHU", SqlType::Text)
        .column("MA_DVT", SqlType::Text, 50)
        .column("SL_CAN_NHAP", SqlType::Double)
        .column("SL_CON_NHAP", SqlType::Double)
        .column("SL_DA_NHAP", SqlType::Double)
        .column("SL_DA_XUAT", SqlType::Double)
        .column("SL_SX", SqlType::Double)
        .column("SL_TON", SqlType::Double)
        .column("SL_TON_TT", SqlType::Double)
        .column("TEN_NPL", SqlType::Text, 255)
        .identity("DKEHOACHNPLID")
        .index("IX_DKEHOACHNPL_KehoachID", {"KehoachID"});
}

// Monthly plan header.
TableDefinition tableDKEHOACHSP_TTThang()
{
    return TableDefinition("DKEHOACHSP_TTThang")
        .identity("KehoachID")
        .column("MA_DV", SqlType::Text, 50)
        .column("MA_HQ", SqlType::Text, 50)
        .column("SO_KH", SqlType::Text, 50)
        .column("NGAY_AD", SqlType::Date)
        .column("NGAY_DK", SqlType::Date)
        .column("NGAY_HH", SqlType::Date)
        .column("GHI_CHU", SqlType::Text)
        .column("NGUOI_DK", SqlType::Text, 255)
        .index("IX_DKEHOACHSP_TTThang_MA_DV_MA_HQ", {"MA_DV", "MA_HQ"});
}

// Product line of a monthly plan.
TableDefinition tableDKEHOACHSPThang()
{
    return TableDefinition("DKEHOACHSPThang")
        .column("MA_DV", SqlType::Text, 50)
        .column("MA_HQ", SqlType::Text, 50)
        .column("KehoachID", SqlType::Int32)
        .column("SL_TONG", SqlType::Double)
        .column("GHI_CHU", SqlType::Text)
        .column("MA_DVT", SqlType::Text, 50)
        .column("MA_SP", SqlType::Text, 50)
        .column("SL_NOI", SqlType::Double)
        .column("SL_XK", SqlType::Double)
        .column("SL_XK_1", SqlType::Double)
        .column("SL_XK_2", SqlType::Double)
        .column("TEN_SP", SqlType::Text, 255)
        .identity("DKEHOACHSPThangID")
        .index("IX_DKEHOACHSPThang_KehoachID", {"KehoachID"});
}

// Raw-material line of a monthly plan.
TableDefinition tableDKEHOACHNPLThang()
{
    return TableDefinition("DKEHOACHNPLThang")
        .column("MA_DV", SqlType::Text, 50)
        .column("MA_HQ", SqlType::Text, 50)
        .column("KehoachID", SqlType::Int32)
        .column("MA_DVT", SqlType::Text, 50)
        .column("SL_CAN_NHAP", SqlType::Double)
        .column("SL_CON_NHAP", SqlType::Double)
        .column("SL_DA_NHAP", SqlType::Double)
        .column("SL_DA_XUAT", SqlType::Double)
        .column("SL_SX", SqlType::Double)
        .column("SL_TON", SqlType::Double)
        .column("SL_TON_DN", SqlType::Double)
        .column("SL_TON_TT", SqlType::Double)
        .column("GHI_CHU", SqlType::Text)
        .column("MA_NPL", SqlType::Text, 50)
        .column("TEN_NPL", SqlType::Text, 255)
        .identity("DKEHOACHNPLThangID")
        .index("IX_DKEHOACHNPLThang_KehoachID", {"KehoachID"});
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
