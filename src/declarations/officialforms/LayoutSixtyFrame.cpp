#include "LayoutSixtyExport.h"
#include "LayoutSixtyImport.h"
#include "OfficialFormFrame.h"
#include "clsInTKTQDT60_KTX.h"

void clsInTKTQDT60_KTX::FillMDN(const QString &colfrom, qint32 rowfrom, const QString &MDNGC,
                                WorkbookSheet &wsPL)
{
    OfficialFormFrame::fillBox(wsPL, colfrom, rowfrom, MDNGC);
}

void clsInTKTQDT60_KTX::InTKNKKDasExcel60()
{
    OfficialFormFrame::print(OfficialFormFrame::layoutSixtyImport(), key_ToKhaiID,
                             LayoutSixtyImport::filling(KEY_CHUONG_TRINH));
}

void clsInTKTQDT60_KTX::InTKXKKDasExcel60()
{
    OfficialFormFrame::print(OfficialFormFrame::layoutSixtyExport(), key_ToKhaiID,
                             [this](OfficialFormFrame::Print &p) {
                                 return LayoutSixtyExport::fill(*this, p.excel, p.book, p.declaration);
                             });
}
