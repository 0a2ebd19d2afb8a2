#include "TransferLetterCells.h"

#include "Letters.h"
#include "common/Convert2Unicode.h"
#include "common/GetDetailByKeyPro.h"
#include "common/TablePro.h"
#include "declarations/forms/ImportDeclarationValues.h"
#include "platform/core/Error.h"
#include "platform/core/Rounding.h"

#include <QDateTime>
#include <QLocale>

namespace {

QDate asDate(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate();
    case QMetaType::QDateTime:
        return value.toDateTime().date();
    default:
        break;
    }
    const QString text = value.toString().trimmed();
    QDate day = QDate::fromString(text.left(10), Qt::ISODate);
    if (!day.isValid()) {
        day = QDate::fromString(text, QStringLiteral("dd/MM/yyyy"));
    }
    return day;
}

} // namespace

QString TransferLetterCells::dateText(const QVariant &value)
{
    if (value.isNull() || !value.isValid()) {
        return {};
    }
    const QDate day = asDate(value);
    return day.isValid() ? day.toString(QStringLiteral("dd/MM/yyyy")) : Letters::text(value);
}

QString TransferLetterCells::plainNumber(const QVariant &value)
{
    if (value.isNull() || !value.isValid()) {
        return {};
    }
    if (value.typeId() == QMetaType::QString) {
        return value.toString();
    }
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? Rounding::text(number, 15) : value.toString();
}

QString TransferLetterCells::regionalNumber(double value, int decimals)
{
    return QLocale().toString(value, 'f', decimals);
}

bool TransferLetterCells::isNumber(const QVariant &value)
{
    return ImportDeclarationValues::number(value).has_value();
}

QString TransferLetterCells::gateText(const QVariant &code)
{
    if (code.isNull() || !code.isValid()) {
        return {};
    }
    const QString gate = code.toString();
    return GetTenCK(gate) + QLatin1Char('/') + gate;
}

QString TransferLetterCells::packagesAndWeight(const QVariant &packages, const QVariant &weight)
{
    const QString count = isNumber(packages) ? regionalNumber(*ImportDeclarationValues::number(packages), 0)
                                             : Letters::text(packages);
    const QString gross = isNumber(weight) ? regionalNumber(*ImportDeclarationValues::number(weight), 2)
                                           : Letters::text(weight);
    return count + QStringLiteral(" ki\u00d6n = ") + gross + QStringLiteral("  kgs");
}

QString TransferLetterCells::containerText(const QVariant &twenty, const QVariant &forty)
{
    const QString c20 = Letters::text(twenty).trimmed();
    const QString c40 = Letters::text(forty).trimmed();
    if (c20.isEmpty() && c40.isEmpty()) {
        return QStringLiteral("H\u00b5ng r\u00eai");
    }
    if (c40.isEmpty()) {
        return Letters::text(twenty) + QStringLiteral(" (Cont20)");
    }
    if (c20.isEmpty()) {
        return Letters::text(forty) + QStringLiteral(" (Cont40)");
    }
    return Letters::text(twenty) + QStringLiteral(" (Cont20)\\ ") + Letters::text(forty)
           + QStringLiteral(" (Cont40)");
}

QString TransferLetterCells::grossWeightText(const QVariant &weight)
{
    const QString gross = isNumber(weight) ? regionalNumber(*ImportDeclarationValues::number(weight), 2)
                                           : Letters::text(weight);
    return gross + QStringLiteral(" KGS");
}

QString TransferLetterCells::packagesAndWeights(const QVariant &packages, const QVariant &gross,
                                                const QVariant &net)
{
    QString text = QStringLiteral("T.C\u00e9ng: ");
    if (ImportDeclarationValues::number(packages).value_or(0.0) > 0) {
        text += plainNumber(packages) + QStringLiteral(" Ki\u00d6n");
    }
    if (!gross.isNull() && gross.isValid()) {
        text += QStringLiteral(" GW:") + plainNumber(gross) + QStringLiteral("Kg,");
    }
    if (!net.isNull() && net.isValid()) {
        text += QStringLiteral(" NW:") + plainNumber(net) + QStringLiteral("Kg ");
    }
    return TCVN3ToUnicodeTrim(text);
}

namespace {

RecordsetPtr goodsLines(const QString &columns, qint32 key)
{
    RecordsetPtr rows = OpenRs(QStringLiteral("SELECT ") + columns
                                   + QStringLiteral(" FROM DHANGMDDK WHERE _DToKhaiMDID = ?"),
                               {key});
    if (!rows) {
        // OpenRs has told its failure; the print ends unseen.
        throw Error(91, QStringLiteral("Module:InCV32"),
                    QStringLiteral("The goods lines could not be read."));
    }
    return rows;
}

} // namespace

QString TransferLetterCells::firstGoodsName(qint32 key)
{
    const RecordsetPtr rows = goodsLines(QStringLiteral("TEN_HANG, MA_DVT, LUONG"), key);
    return rows->eof() ? QString() : Letters::text(rows->value(QStringLiteral("TEN_HANG")));
}

TransferLetterCells::Goods TransferLetterCells::goods(qint32 key)
{
    const RecordsetPtr rows = goodsLines(QStringLiteral("TEN_HANG, MA_DVT, LUONG, TRIGIA_KB"), key);
    Goods goods;
    if (!rows->eof()) {
        goods.firstName = Letters::text(rows->value(QStringLiteral("TEN_HANG")));
        // A line without a unit names none rather than ending the letter.
        const QString unit = Letters::text(rows->value(QStringLiteral("MA_DVT")));
        goods.unitName = unit.isEmpty() ? QString() : GetTenDVT(unit);
    }
    for (; !rows->eof(); rows->moveNext()) {
        goods.quantity = Letters::addRounded(goods.quantity, rows->value(QStringLiteral("LUONG")));
        goods.value = Letters::addRounded(goods.value, rows->value(QStringLiteral("TRIGIA_KB")));
    }
    return goods;
}
