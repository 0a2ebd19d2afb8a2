#include "clsChonSPChoTKXuatForm.h"

#include "common/core/GlobalState.h"
#include "frmChonSPChoTKXuat.h"

clsChonSPChoTKXuatForm::clsChonSPChoTKXuatForm()
    : GoodsPicker(GoodsPickerKind{
        .rawMaterials = false,
        .className = QStringLiteral("clsChonSPChoTKXuat"),
        .codeField = QStringLiteral("Ma_SP"),
        .nameField = QStringLiteral("Ten_SP"),
        .codeNotFound = QStringLiteral("Kh«ng t×m thÊy SP cã m· :"),
        .nameNotFound = QStringLiteral("Kh«ng t×m thÊy SP:"),
    })
{}

QWidget *clsChonSPChoTKXuatForm::window() const
{
    return Forms::instance<frmChonSPChoTKXuat>();
}

QString clsChonSPChoTKXuatForm::notChosenSql() const
{
    // Only products that have a norm can be exported against the imported raw materials.
    return QStringLiteral(
        "SELECT Ma_SP, Ten_SP, Ma_DVT, Ma_HS, TS, VAT, ThuKhac FROM SSP "
        "WHERE MA_DV = ? AND MA_HQ = ? AND (IS_HIENTHI = -1 OR IS_HIENTHI IS NULL) "
        "AND TrangThai > 0 AND Ma_SP IN (SELECT MA_SP FROM DDINHMUC WHERE MA_DV = ? AND MA_HQ = ?) "
        "ORDER BY Ma_SP ASC");
}

QVariantList clsChonSPChoTKXuatForm::notChosenParams() const
{
    const QString enterprise = Global::state().Key_MADNCurr.trimmed();
    const QString office = Global::state().MaHQ;
    return {enterprise, office, enterprise, office};
}

QString clsChonSPChoTKXuatForm::chosenSql() const
{
    return QStringLiteral("SELECT Ma_SP, Ten_SP, Ma_DVT, Ma_HS, TS, VAT, ThuKhac FROM SSP WHERE 1=0");
}

void clsChonSPChoTKXuatForm::FinSSPChuaChon(const QString &code, const QString &name)
{
    find(Side::NotChosen, code, name, "FinSSPChuaChon()");
}

void clsChonSPChoTKXuatForm::FinSSPCHon(const QString &code, const QString &name)
{
    find(Side::Chosen, code, name, "FinSSPCHon()");
}
