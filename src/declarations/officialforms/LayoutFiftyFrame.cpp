#include "ExportFormPrinter.h"
#include "ImportFormPrinter.h"
#include "LayoutFiftyExport.h"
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
                             ImportFormPrinter::filling(ImportFormPrinter::layoutFifty(), KEY_CHUONG_TRINH));
}

void clsInTKTQDT50_KD::InTKXKKDasExcel50()
{
    OfficialFormFrame::print(OfficialFormFrame::layoutFiftyExport(), key_ToKhaiID,
                             ExportFormPrinter::filling(ExportFormPrinter::layoutFifty(), KEY_CHUONG_TRINH));
}

void LayoutFiftyExport::setToday(const QDate &date)
{
    ExportFormPrinter::setToday(ExportFormPrinter::layoutFifty(), date);
}
