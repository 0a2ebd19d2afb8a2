#pragma once

#include "platform/data/Recordset.h"

#include <QString>

/// Prints a declaration form on the printer from an XML layout, with its goods appendix on the
/// printer or through the report files.
class clsPrintTK
{
public:
    clsPrintTK();
    ~clsPrintTK();

    // The print run
    void Print_Tokhai(qint32 ToKhaiXNK, bool isKD);

    // The appendices through the report files
    /// The declaration being printed, set by the caller, for the appendix viewers.
    qint32 ToKhaiID = 0;
    RecordsetPtr GetRsPhuLucHHXuat(qint32 ToKhaiID, const QString &TT);
    RecordsetPtr GetRsPhuLucHHNhap(qint32 ToKhaiID, const QString &TT);
    void InPhuLucHHNhap();
    void InPhuLucHHXuat();
};
