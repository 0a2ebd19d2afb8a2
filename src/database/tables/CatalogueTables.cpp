#include "database/SchemaTables.h"

// The enterprise's raw materials, products, norms and the catalogue lists declared to customs. Column
// conventions: SchemaTables.h.

// clang-format off
namespace {

// The tariff code and the tax rates a raw material or a product is declared with.
TableDefinition &withTariff(TableDefinition &table)
{
    return table
        .column("Ma_HS", SqlType::Text, 50)
        .column("ThuKhac", SqlType::Double)
        .column("TS", SqlType::Double)
        .column("VAT", SqlType::Double);
}

// A norm line: its key and the enterprise and office it belongs to.
TableDefinition normLineTable(const char *name)
{
    TableDefinition table(name);
    table
        .identity("DinhMucID")
        .column("MA_DV", SqlType::Text, 50)
        .column("MA_HQ", SqlType::Text, 50);
    return table;
}

// Norm lines are looked up by product and by raw material.
TableDefinition &indexNormLookups(TableDefinition &table)
{
    indexNamedAfterTable(table, "MA_DV_MA_HQ_MA_SP", {"MA_DV", "MA_HQ", "MA_SP"});
    return indexNamedAfterTable(table, "MA_DV_MA_HQ_MA_NPL", {"MA_DV", "MA_HQ", "MA_NPL"});
}

// Raw material of an enterprise at a customs office.
TableDefinition tableSNPL()
{
    TableDefinition table("SNPL");
    table
        .identity("NPLID")
        .column("MA_DV", SqlType::Text, 50)
        .column("MA_HQ", SqlType::Text, 50)
        .column("MA_NPL", SqlType::Text, 50)
        .column("Ten_NPL", SqlType::Text, 255)
        .column("MA_DVT", SqlType::Text, 50)
        .column("TrangThai", SqlType::Int32).defaultValue("0")
        .column("TEN_NPL1", SqlType::Text, 255)
        .column("NPLIDTempt", SqlType::Text, 50)
        .column("KBNPLID", SqlType::Int32);
    return withTariff(table)
        .column("TEN_NPL_E", SqlType::Text, 255)
        .column("IS_HIENTHI", SqlType::Int16)
        .column("TL_QUYDOI", SqlType::Double)
        .index("UX_SNPL_MA_DV_MA_HQ_MA_NPL", {"MA_DV", "MA_HQ", "MA_NPL"}, true)
        .index("IX_SNPL_KBNPLID", {"KBNPLID"});
}

// Export product of an enterprise at a customs office.
TableDefinition tableSSP()
{
    TableDefinition table("SSP");
    table
        .identity("SPID")
        .column("MA_DV", SqlType::Text, 50)
        .column("MA_HQ", SqlType::Text, 50)
        .column("MA_SP", SqlType::Text, 50)
        .column("TrangThaiKBDM", SqlType::Int32).defaultValue("0")
        .column("TrangThai", SqlType::Int32).defaultValue("0")
        .column("KBDMID", SqlType::Int32)
        .column("Ten_SP", SqlType::Text, 255)
        .column("KBSPID", SqlType::Int32)
        .column("TEN_SP1", SqlType::Text, 255)
        .column("MA_DVT", SqlType::Text, 50);
    return withTariff(table)
        .column("IS_HIENTHI", SqlType::Int16)
        .column("SoBanDM", SqlType::Int32)
        .index("UX_SSP_MA_DV_MA_HQ_Ma_SP", {"MA_DV", "MA_HQ", "MA_SP"}, true)
        .index("IX_SSP_KBSPID", {"KBSPID"})
        .index("IX_SSP_KBDMID", {"KBDMID"});
}

// Trading partner (one list for the whole database).
TableDefinition tableSNhaNhapKhau()
{
    return TableDefinition("SNhaNhapKhau")
        .column("MA", SqlType::Text, 50).notNull()
        .column("DiaChi", SqlType::Text, 255)
        .column("DienThoai", SqlType::Text, 50)
        .column("Email", SqlType::Text, 255)
        .column("Fax", SqlType::Text, 50)
        .column("GhiChu", SqlType::Text)
        .column("Ten", SqlType::Text, 255)
        .primaryKey({"MA"});
}

// Norm line: imported raw material used per unit of product.
TableDefinition tableDDINHMUC()
{
    TableDefinition table = normLineTable("DDINHMUC");
    table
        .column("MA_SP", SqlType::Text, 50)
        .column("MA_NPL", SqlType::Text, 50)
        .column("DM_CHUNG", SqlType::Double)
        .column("DM_SD", SqlType::Double)
        .column("TL_HH", SqlType::Double)
        .column("Ten_NPL", SqlType::Text, 255)
        .column("MA_DVT", SqlType::Text, 50)
        .column("GHI_CHU", SqlType::Text);
    return indexNormLookups(table);
}

// Norm line of a domestically supplied material; same shape as DDINHMUC.
TableDefinition tableDDinhMuc_VN()
{
    TableDefinition table = normLineTable("DDinhMuc_VN");
    table
        .column("DM_CHUNG", SqlType::Double)
        .column("DM_SD", SqlType::Double)
        .column("GHI_CHU", SqlType::Text)
        .column("MA_DVT", SqlType::Text, 50)
        .column("MA_NPL", SqlType::Text, 50)
        .column("MA_SP", SqlType::Text, 50)
        .column("TEN_NPL", SqlType::Text, 255)
        .column("TL_HH", SqlType::Double);
    return indexNormLookups(table);
}

// Norm header of a product.
TableDefinition tableDDINHMUC_TT()
{
    return TableDefinition("DDINHMUC_TT")
        .column("MA_DV", SqlType::Text, 50).notNull()
        .column("MA_HQ", SqlType::Text, 50).notNull()
        .column("MA_SP", SqlType::Text, 50).notNull()
        .column("NGAY_DK", SqlType::Date)
        .column("SO_DM", SqlType::Int32).defaultValue("1")
        .column("_SOLUONG", SqlType::Double)
        .column("THANH_LY", SqlType::Int32).defaultValue("0")
        .column("_CO", SqlType::Text, 50)
        .column("_NGAY_HD_BAN", SqlType::Date)
        .column("_SO_HD_BAN", SqlType::Text, 50)
        .column("NGAY_AD", SqlType::Date)
        .column("NGAY_HH", SqlType::Date)
        .primaryKey({"MA_DV", "MA_HQ", "MA_SP"});
}

// Raw-material list declared to customs.
TableDefinition tableKBNPL()
{
    return TableDefinition("KBNPL")
        .identity("KBNPLID")
        .column("MA_DV", SqlType::Text, 50)
        .column("MA_HQ", SqlType::Text, 50)
        .column("TrangThai", SqlType::Int16).defaultValue("0")
        .column("KDT_REFERENCES", SqlType::Text, 50)
        .column("NgayTN", SqlType::Date)
        .column("SoTN", SqlType::Int32)
        .column("GhiChu", SqlType::Text)
        .column("NgayKB", SqlType::Date)
        .column("KDT_LASTINFO", SqlType::Text)
        .column("KDT_WAITING", SqlType::Text, 50)
        .index("IX_KBNPL_MA_DV_Ma_HQ", {"MA_DV", "MA_HQ"});
}

// Product list declared to customs.
TableDefinition tableKBSP()
{
    return TableDefinition("KBSP")
        .identity("KBSPID")
        .column("MA_DV", SqlType::Text, 50)
        .column("MA_HQ", SqlType::Text, 50)
        .column("KDT_REFERENCES", SqlType::Text, 50)
        .column("GhiChu", SqlType::Text)
        .column("KDT_LASTINFO", SqlType::Text)
        .column("KDT_WAITING", SqlType::Text, 50)
        .column("NgayKB", SqlType::Date)
        .column("NgayTN", SqlType::Date)
        .column("SoTN", SqlType::Int32)
        .column("TrangThai", SqlType::Int16).defaultValue("0")
        .index("IX_KBSP_MA_DV_MA_HQ", {"MA_DV", "MA_HQ"});
}

// Norm list declared to customs.
TableDefinition tableKBDM()
{
    return TableDefinition("KBDM")
        .identity("KBDMID")
        .column("MA_DV", SqlType::Text, 50)
        .column("MA_HQ", SqlType::Text, 50)
        .column("TrangThai", SqlType::Int16).defaultValue("0")
        .column("NgayTN", SqlType::Date)
        .column("NgayKB", SqlType::Date)
        .column("SoTN", SqlType::Int32)
        .column("GhiChu", SqlType::Text)
        .column("KDT_REFERENCES", SqlType::Text, 50)
        .column("KDT_LASTINFO", SqlType::Text)
        .column("KDT_WAITING", SqlType::Text, 50)
        .index("IX_KBDM_MA_DV_Ma_HQ", {"MA_DV", "MA_HQ"});
}

} // namespace
// clang-format on

QList<TableDefinition> catalogueTables()
{
    return {
        tableSNPL(),        tableSSP(),   tableSNhaNhapKhau(), tableDDINHMUC(), tableDDinhMuc_VN(),
        tableDDINHMUC_TT(), tableKBNPL(), tableKBSP(),         tableKBDM(),
    };
}
