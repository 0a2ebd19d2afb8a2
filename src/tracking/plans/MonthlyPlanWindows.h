#pragma once

#include "frmKeHoachNPL.h"
#include "frmKehoachSanpham.h"
#include "frmKehoachSanphamDetail.h"
#include "frmKehoachSanphamDetailExcel.h"
#include "platform/forms/WindowOfKind.h"

/// The monthly plans' list, editor, workbook import and raw-material plan: the plan windows over the monthly kind.
class frmKehoachSPThang : public WindowOfKind<frmKehoachSanpham, &PlanKinds::monthly>
{
    Q_OBJECT
};

class frmKehoachSPDetailThang : public WindowOfKind<frmKehoachSanphamDetail, &PlanKinds::monthly>
{
    Q_OBJECT
};

class frmKeHoachNPLThang : public WindowOfKind<frmKeHoachNPL, &PlanKinds::monthly>
{
    Q_OBJECT
};

class frmKehoachSPDetailExcelThang
    : public WindowOfKind<frmKehoachSanphamDetailExcel, &ProductImportKinds::monthly>
{
    Q_OBJECT
};
