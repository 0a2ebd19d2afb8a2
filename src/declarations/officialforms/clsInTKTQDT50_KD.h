#pragma once

#include <QString>

class WorkbookSheet;

/// Prints one declaration onto the layout-50 declaration form: a copy of the form's template in
/// "Tempts", filled from the database and shown to the user. No window creates it.
class clsInTKTQDT50_KD
{
public:
    /// The declaration's row key as decimal text; any other text finds no declaration.
    QString key_ToKhaiID;
    /// The caller's program code ("SXXK", "GC", "CX" or "CT").
    QString KEY_CHUONG_TRINH;

    /// The trimmed code, each character followed by two blanks, into one cell of `wsPL`.
    void FillMDN(const QString &colfrom, qint16 rowfrom, const QString &MDNGC, WorkbookSheet &wsPL);
    void InTKNKKDasExcel50();
    void InTKXKKDasExcel50();
};
