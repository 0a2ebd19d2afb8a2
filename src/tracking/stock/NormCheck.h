#pragma once

#include "StockComputation.h"

#include "platform/data/Recordset.h"

#include <QDate>
#include <QList>
#include <QString>

class Connection;

/// The products of the enterprise that went out on export declarations of products (taxed goods
/// lines) but have no norm line at the office (frmKiemTraDMSP), and what its signed list writes.
namespace NormCheck {

/// MA_SP, TEN_SP, TEN_SP1 of each such product; raises Error when the statement fails.
RecordsetPtr productsWithoutNorms(Connection &connection, const StockComputation::Scope &scope);

/// One product row of the signed list (Unicode, as the workbook takes it).
struct Line
{
    int position = 0; ///< column A
    QString name;     ///< column B: TEN_SP1 trimmed, or TEN_SP converted when TEN_SP1 is null
    QString code;     ///< column C
};

/// The signed list: heading, product rows from row 9, a ruled block A9:E`ruledTo` and the
/// signature rows below it.
struct Sheet
{
    static constexpr int kFirstRow = 9;
    static constexpr int kMinimumRuledRow = 42;

    QString title;      ///< B2
    QString enterprise; ///< replaces "(TenDN)" in B4
    QString code;       ///< replaces "(MaDN)" in B5
    QList<Line> lines;
    int ruledTo = kMinimumRuledRow; ///< max(9 + n, 42)
    int signatureRow = 0;           ///< ruledTo + 2; the two rows below follow
    QString customsDate;            ///< A:B of the signature row
    QString enterpriseDate;         ///< C:E of the signature row
    QString customsSigner, enterpriseSigner, customsNote, enterpriseNote;
};

/// The sheet for the rows of `list` (all of them, in its order), with the place from the
/// customs department's name without "TØnh" and `today` on the enterprise side.
Sheet sheet(Recordset &list, const QString &enterpriseName, const QString &enterpriseCode,
            const QString &departmentName, const QDate &today);

} // namespace NormCheck
