#pragma once

#include <QString>

class WorkbookSheet;

/// Prints one declaration onto the layout-2 declaration form: a working copy of the form's
/// template in "Tempts", filled from the database and shown to the user.
class clsInTKNHapvaXuat
{
public:
    /// The declaration to print (of DToKhaiMD; of ToKhai for the processing-contract forms).
    qint32 key_ToKhaiID = 0;
    /// Production for export: goods descriptions begin with the line's code and "/".
    bool isSXXK = false;

    void InTKNKKDasExcel30();
    void InTKXKKDasExcel30();
    /// A boxed code, one character a cell along the row from `colfrom`, on `wsPL`.
    void FillMDN(const QString &colfrom, qint16 rowfrom, const QString &MDNGC, WorkbookSheet &wsPL);
    void InTKNKasExcel_MN();
    void InTKXKasExcel_MN();
    /// The customs department's name of a customs unit.
    QString GetTenCuHQ(qint32 S_DonViHQID);
};
