#pragma once

#include <QString>

class WorkbookSheet;

/// Prints one declaration onto the layout-60 declaration form ("In TK 15" of both declaration
/// windows), and what an amended declaration changed against the one it replaces.
class clsInTKTQDT60_KTX
{
public:
    /// The declaration's row key as decimal text (the amended one for the amendment prints); any
    /// other text finds no declaration.
    QString key_ToKhaiID;
    /// The caller's program code; the declaration windows pass "SXXK".
    QString KEY_CHUONG_TRINH;

    /// The trimmed code, each character followed by two blanks, into one cell of `wsPL`.
    void FillMDN(const QString &colfrom, qint32 rowfrom, const QString &MDNGC, WorkbookSheet &wsPL);
    void InTKNKKDasExcel60();
    void InTKXKKDasExcel60();
    void InTKNSUAasExcel();
    void InTKXSUAasExcel();
    /// The name of a container type code (2, 4, 5, 9), else empty.
    QString GetTenLoaiCont(qint32 code) const;
    /// The name of a container nature code (1, 2, 9), else empty.
    QString GetTenTinhChatCont(qint32 code) const;

private:
    /// One numbered row of the amendment print when the texts differ; 1 when written, else 0.
    qint32 GhiDongSua(WorkbookSheet &ws, WorkbookSheet &wsTemplate, const QString &label,
                      const QString &oldText, const QString &newText, qint32 counter);
    friend class AmendmentPrintTest;
};
