#include "database/SchemaTables.h"

// Reference catalogues shared by all enterprises of the database. Column conventions: SchemaTables.h.

// clang-format off
namespace {

// Unit of measure.
TableDefinition tableSDVT()
{
    return TableDefinition("SDVT")
        .column("MA_DVT", SqlType::Text, 50).notNull()
        .column("TEN_DVT", SqlType::Text, 255)
        .primaryKey({"MA_DVT"});
}

// Country.
TableDefinition tableSNUOC()
{
    return TableDefinition("SNUOC")
        .column("MA_NUOC", SqlType::Text, 50).notNull()
        .column("TEN_NUOC", SqlType::Text, 255)
        .column("HienThi", SqlType::Int16).defaultValue("-1")
        .primaryKey({"MA_NUOC"});
}

// Customs office; characters 2-3 of its code are its department's code.
TableDefinition tableSHAIQUAN()
{
    return TableDefinition("SHAIQUAN")
        .column("MA_HQ", SqlType::Text, 50).notNull()
        .column("Ten_HQ", SqlType::Text, 255)
        .column("HienThi", SqlType::Int16).defaultValue("-1")
        .column("S_DonViHQID", SqlType::Int32)
        .column("Cap_HQ", SqlType::Int32).defaultValue("1")
        .column("MaDVHQ", SqlType::Text, 50)
        .primaryKey({"MA_HQ"});
}

// Customs department.
TableDefinition tableSCUCHQ()
{
    return TableDefinition("SCUCHQ")
        .column("Ma_CUC", SqlType::Text, 50).notNull()
        .column("Ten_CUC", SqlType::Text, 255)
        .primaryKey({"Ma_CUC"});
}

// Port or border gate.
TableDefinition tableSCUAKHAU()
{
    return TableDefinition("SCUAKHAU")
        .column("Ma_CK", SqlType::Text, 50).notNull()
        .column("Ten_CK", SqlType::Text, 255)
        .column("HienThi", SqlType::Int16).defaultValue("-1")
        .primaryKey({"Ma_CK"});
}

// Declaration type.
TableDefinition tableSLHINHMD()
{
    return TableDefinition("SLHINHMD")
        .column("MA_LH", SqlType::Text, 50).notNull()
        .column("Ten_VT", SqlType::Text, 255)
        .column("Ten_LH", SqlType::Text, 255)
        .column("LH_ND", SqlType::Int32).defaultValue("0")
        .column("Nhom_LH", SqlType::Text, 50).defaultValue("'KD'")
        .primaryKey({"MA_LH"});
}

// Currency.
TableDefinition tableSNGTE()
{
    return TableDefinition("SNGTE")
        .column("MA_NT", SqlType::Text, 50).notNull()
        .column("TEN_NT", SqlType::Text, 255)
        .primaryKey({"MA_NT"});
}

// Transport mode.
TableDefinition tableSPTVT()
{
    return TableDefinition("SPTVT")
        .column("MA_PTVT", SqlType::Text, 50).notNull()
        .column("TEN_PTVT", SqlType::Text, 255)
        .primaryKey({"MA_PTVT"});
}

// Delivery term.
TableDefinition tableSDKGH()
{
    return TableDefinition("SDKGH")
        .column("Ma_GH", SqlType::Text, 50).notNull()
        .column("GHICHU", SqlType::Text)
        .primaryKey({"Ma_GH"});
}

// Payment method.
TableDefinition tableSPTTT()
{
    return TableDefinition("SPTTT")
        .column("Ma_PTTT", SqlType::Text, 50).notNull()
        .column("GHICHU", SqlType::Text)
        .primaryKey({"Ma_PTTT"});
}

// Enterprise.
TableDefinition tableSDONVI()
{
    return TableDefinition("SDONVI")
        .column("MA_DV", SqlType::Text, 50).notNull()
        .column("TEN_DV", SqlType::Text, 255)
        .column("DiaChi", SqlType::Text, 255)
        .column("DienThoai", SqlType::Text, 50)
        .column("Fax", SqlType::Text, 50)
        .primaryKey({"MA_DV"});
}

// Document type.
TableDefinition tableSLOAI_CT()
{
    return TableDefinition("SLOAI_CT")
        .column("MA_LOAI_CT", SqlType::Text, 50).notNull()
        .column("TEN_LOAI_CT", SqlType::Text, 255)
        .primaryKey({"MA_LOAI_CT"});
}

// Certificate-of-origin (preference) type.
TableDefinition tableSLOAI_CO()
{
    return TableDefinition("SLOAI_CO")
        .column("MA_LOAI_CO", SqlType::Text, 50).notNull()
        .column("TEN_LOAI_CO", SqlType::Text, 255)
        .primaryKey({"MA_LOAI_CO"});
}

// Kind of package.
TableDefinition tableSLOAI_KIEN()
{
    return TableDefinition("SLOAI_KIEN")
        .column("MA_LK", SqlType::Text, 50).notNull()
        .column("TEN_LK", SqlType::Text, 255)
        .primaryKey({"MA_LK"});
}

// Condition of goods.
TableDefinition tableSTINH_TRANG_HH()
{
    return TableDefinition("STINH_TRANG_HH")
        .column("MA_TINH_TRANG", SqlType::Text, 50).notNull()
        .column("TEN_TINH_TRANG", SqlType::Text, 255)
        .primaryKey({"MA_TINH_TRANG"});
}

// Tariff line of the HS picker; ID is also the display order, so the data sets it.
TableDefinition tableHS2003()
{
    return TableDefinition("HS2003")
        .column("ID", SqlType::Int32).notNull()
        .column("HS", SqlType::Text, 50)
        .column("Chuong", SqlType::Int32)
        .column("MaNhom", SqlType::Text, 50)
        .column("Mota", SqlType::Text)
        .column("PNhom1", SqlType::Text, 50)
        .column("PNhom2", SqlType::Text, 50)
        .column("ThueSuatTT", SqlType::Double)
        .column("ThueSuatUD", SqlType::Double)
        .column("ThueSuatVAT", SqlType::Double)
        .primaryKey({"ID"});
}

// Tariff chapter.
TableDefinition tableBChuong()
{
    return TableDefinition("BChuong")
        .column("SoChuong", SqlType::Int32).notNull()
        .column("MoTa", SqlType::Text)
        .primaryKey({"SoChuong"});
}

} // namespace
// clang-format on

QList<TableDefinition> referenceTables()
{
    return {
        tableSDVT(),     tableSNUOC(),    tableSHAIQUAN(), tableSCUCHQ(),     tableSCUAKHAU(),
        tableSLHINHMD(), tableSNGTE(),    tableSPTVT(),    tableSDKGH(),      tableSPTTT(),
        tableSDONVI(),   tableSLOAI_CT(), tableSLOAI_CO(), tableSLOAI_KIEN(), tableSTINH_TRANG_HH(),
        tableHS2003(),   tableBChuong(),
    };
}
