#include "clsChonNPLChoTKNhapForm.h"

#include "frmChonNPLChoTKNhap.h"
#include "platform/widgets/VnText.h"

clsChonNPLChoTKNhapForm::clsChonNPLChoTKNhapForm()
    : GoodsPicker(GoodsPickerKind{
        .rawMaterials = true,
        .className = QStringLiteral("clsChonNPLChoTKNhap"),
        .codeField = QStringLiteral("MA_NPL"),
        .nameField = QStringLiteral("Ten_NPL"),
        .codeNotFound = QStringLiteral("Kh«ng t×m thÊy NPL cã m· :"),
        .nameNotFound = QStringLiteral("Kh«ng t×m thÊy NPL:"),
    })
{}

QWidget *clsChonNPLChoTKNhapForm::window() const
{
    return Forms::instance<frmChonNPLChoTKNhap>();
}

GoodsOwnerSlot clsChonNPLChoTKNhapForm::ownerSlot() const
{
    return isToKhaiTX == QStringLiteral("yes") ? GoodsOwnerSlot::ExportRawMaterials
                                               : GoodsOwnerSlot::ImportRawMaterials;
}

QString clsChonNPLChoTKNhapForm::notChosenSql() const
{
    return QStringLiteral(
        "SELECT NPLID, MA_NPL, Ten_NPL, Ma_DVT, Ma_HS, TS, VAT, ThuKhac, Ten_NPL_E FROM SNPL "
        "WHERE MA_DV = ? AND MA_HQ = ? AND (IS_HIENTHI = -1 OR IS_HIENTHI IS NULL) "
        "AND TrangThai > 0 ORDER BY NPLID ASC");
}

QString clsChonNPLChoTKNhapForm::chosenSql() const
{
    return QStringLiteral(
        "SELECT MA_NPL, Ten_NPL, Ma_DVT, Ma_HS, TS, VAT, ThuKhac, Ten_NPL_E FROM SNPL WHERE 1=0");
}

void clsChonNPLChoTKNhapForm::loaded()
{
    VnText::setWindowTitle(window(), ownerSlot() == GoodsOwnerSlot::ExportRawMaterials
                                         ? QStringLiteral("Chän nguyªn phô liÖu t¸i xuÊt")
                                         : QStringLiteral("Chän nguyªn phô liÖu nhËp khÈu"));
}

void clsChonNPLChoTKNhapForm::FinSNPLChuaChon(const QString &code, const QString &name)
{
    find(Side::NotChosen, code, name, "FinSNPLChuaChon()");
}

void clsChonNPLChoTKNhapForm::FinSNPLCHon(const QString &code, const QString &name)
{
    find(Side::Chosen, code, name, "FinSNPLCHon()");
}
