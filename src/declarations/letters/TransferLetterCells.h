#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

/// The cell texts of the transfer letter, the raw-material import request and the commitment
/// letter. Texts come back in TCVN3 (they are converted where they are written) unless said.
namespace TransferLetterCells {


/// A stored date as "dd/mm/yyyy"; none gives the empty text.
QString dateText(const QVariant &value);
/// A number in its plain decimal form ("1250", "1234.5"), no grouping; a text as it is; none
/// gives the empty text.
QString plainNumber(const QVariant &value);
/// A number with the regional grouping and decimal symbol at `decimals` places ("1,234.50").
QString regionalNumber(double value, int decimals);
/// Whether the value reads as a number (none does not).
bool isNumber(const QVariant &value);

/// The border gate as the letters name it: its name, "/" and its code; the empty text for none.
QString gateText(const QVariant &code);
/// The transfer letter's packages and gross weight: "12 kiÖn = 1,234.50  kgs", the weight as
/// stored when it is not a number.
QString packagesAndWeight(const QVariant &packages, const QVariant &weight);
/// The request's containers: "2 (Cont20)\ 1 (Cont40)", either part alone, or bulk goods when
/// neither count is given.
QString containerText(const QVariant &twenty, const QVariant &forty);
/// The request's gross weight: two decimals (or as stored when not a number), then " KGS".
QString grossWeightText(const QVariant &weight);
/// The commitment letter's packages and weights, in Unicode and trimmed:
/// "T.Cộng: 12 Kiện GW:1250Kg, NW:1200Kg".
QString packagesAndWeights(const QVariant &packages, const QVariant &gross, const QVariant &net);

/// The goods of a declaration as the transfer letter and the request sum them up.
struct Goods
{
    QString firstName;   ///< TEN_HANG of the first line, empty when none
    QString unitName;    ///< the unit's name of the first line, empty when none
    qint32 quantity = 0; ///< running total of LUONG
    qint32 value = 0;    ///< running total of TRIGIA_KB
};
/// Reads the goods lines of the declaration in the order the database returns them. A total
/// beyond 32 bits, or a null quantity or value, raises an error that ends the print.
Goods goods(qint32 key);

/// TEN_HANG of the declaration's first goods line (as the database returns them); empty when
/// there is none.
QString firstGoodsName(qint32 key);

} // namespace TransferLetterCells
