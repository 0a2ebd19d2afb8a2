#include "ExportFormPrinter.h"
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
                             LayoutSixtyExport::filling(*this));
}

OfficialFormFrame::Fill LayoutSixtyExport::filling(clsInTKTQDT60_KTX &printer)
{
    return ExportFormPrinter::filling(ExportFormPrinter::layoutSixty(), printer.KEY_CHUONG_TRINH);
}

void LayoutSixtyExport::setToday(const QDate &date)
{
    ExportFormPrinter::setToday(ExportFormPrinter::layoutSixty(), date);
}
