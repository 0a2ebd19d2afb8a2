#pragma once

#include "frmKeHoachNPL.h"
#include "frmKehoachSanpham.h"
#include "frmKehoachSanphamDetail.h"
#include "frmKehoachSanphamDetailExcel.h"

/// The monthly plans' list, editor, workbook import and raw-material plan: the plan windows over the monthly kind.
class frmKehoachSPThang : public frmKehoachSanpham
{
    Q_OBJECT

public:
    explicit frmKehoachSPThang(QWidget *parent = nullptr);
};

class frmKehoachSPDetailThang : public frmKehoachSanphamDetail
{
    Q_OBJECT

public:
    explicit frmKehoachSPDetailThang(QWidget *parent = nullptr);
};

class frmKeHoachNPLThang : public frmKeHoachNPL
{
    Q_OBJECT

public:
    explicit frmKeHoachNPLThang(QWidget *parent = nullptr);
};

class frmKehoachSPDetailExcelThang : public frmKehoachSanphamDetailExcel
{
    Q_OBJECT

public:
    explicit frmKehoachSPDetailExcelThang(QWidget *parent = nullptr);
};
