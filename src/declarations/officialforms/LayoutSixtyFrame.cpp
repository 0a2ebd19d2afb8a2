#include "ExportFormPrinter.h"
#include "ImportFormPrinter.h"
#include "LayoutSixtyExport.h"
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
                             ImportFormPrinter::filling(ImportFormPrinter::layoutSixty(), KEY_CHUONG_TRINH));
}

void clsInTKTQDT60_KTX::InTKXKKDasExcel60()
{
    OfficialFormFrame::print(OfficialFormFrame::layoutSixtyExport(), key_ToKhaiID,
                             ExportFormPrinter::filling(ExportFormPrinter::layoutSixty(), KEY_CHUONG_TRINH));
}

void LayoutSixtyExport::setToday(const QDate &date)
{
    ExportFormPrinter::setToday(ExportFormPrinter::layoutSixty(), date);
}
