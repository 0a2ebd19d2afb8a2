#include "LayoutFiftyExport.h"
#include "LayoutFiftyImport.h"
#include "OfficialFormFrame.h"
#include "clsInTKTQDT50_KD.h"

void clsInTKTQDT50_KD::FillMDN(const QString &colfrom, qint16 rowfrom, const QString &MDNGC,
                               WorkbookSheet &wsPL)
{
    OfficialFormFrame::fillBox(wsPL, colfrom, rowfrom, MDNGC);
}

void clsInTKTQDT50_KD::InTKNKKDasExcel50()
{
    OfficialFormFrame::print(OfficialFormFrame::layoutFiftyImport(), key_ToKhaiID,
                             LayoutFiftyImport::filling(KEY_CHUONG_TRINH));
}

void clsInTKTQDT50_KD::InTKXKKDasExcel50()
{
    OfficialFormFrame::print(OfficialFormFrame::layoutFiftyExport(), key_ToKhaiID,
                             LayoutFiftyExport::filling(*this));
}
