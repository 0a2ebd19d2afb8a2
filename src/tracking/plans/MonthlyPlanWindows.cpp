#include "MonthlyPlanWindows.h"

frmKehoachSPThang::frmKehoachSPThang(QWidget *parent)
    : frmKehoachSanpham(PlanKinds::monthly(), parent)
{}

frmKehoachSPDetailThang::frmKehoachSPDetailThang(QWidget *parent)
    : frmKehoachSanphamDetail(PlanKinds::monthly(), parent)
{}

frmKeHoachNPLThang::frmKeHoachNPLThang(QWidget *parent)
    : frmKeHoachNPL(PlanKinds::monthly(), parent)
{}

frmKehoachSPDetailExcelThang::frmKehoachSPDetailExcelThang(QWidget *parent)
    : frmKehoachSanphamDetailExcel(ProductImportKinds::monthly(), parent)
{}
