#include "GoodsLineMerge.h"

#include "platform/forms/StandardMessages.h"

#include <QSet>

namespace {

// The question names at most this many lines, then how many more go.
constexpr int namedLines = 20;

QSet<QString> codesOf(const Recordset &rows, const QString &field)
{
    QSet<QString> codes;
    if (!rows.isOpen()) {
        return codes;
    }
    const RecordsetPtr walk = rows.clone();
    for (walk->moveFirst(); !walk->eof(); walk->moveNext()) {
        codes.insert(walk->value(field).toString());
    }
    return codes;
}

} // namespace

GoodsMergeColumns GoodsMergeColumns::rawMaterials()
{
    return {QStringLiteral("MA_NPL_SP"),
            QStringLiteral("MA_NPL"),
            {{QStringLiteral("MA_NPL_SP"), QStringLiteral("MA_NPL")},
             {QStringLiteral("TEN_HANG"), QStringLiteral("Ten_NPL")},
             {QStringLiteral("MA_HANGKB"), QStringLiteral("Ma_HS")},
             {QStringLiteral("MA_DVT"), QStringLiteral("Ma_DVT")},
             {QStringLiteral("TS_XNK"), QStringLiteral("TS")},
             {QStringLiteral("TS_VAT"), QStringLiteral("VAT")},
             {QStringLiteral("TYLE_THUKHAC"), QStringLiteral("ThuKhac")},
             {QStringLiteral("TEN_HANG_E"), QStringLiteral("Ten_NPL_E")}}};
}

GoodsMergeColumns GoodsMergeColumns::products()
{
    return {QStringLiteral("MA_NPL_SP"),
            QStringLiteral("Ma_SP"),
            {{QStringLiteral("MA_NPL_SP"), QStringLiteral("Ma_SP")},
             {QStringLiteral("TEN_HANG"), QStringLiteral("Ten_SP")},
             {QStringLiteral("MA_HANGKB"), QStringLiteral("Ma_HS")},
             {QStringLiteral("MA_DVT"), QStringLiteral("Ma_DVT")},
             {QStringLiteral("TS_XNK"), QStringLiteral("TS")},
             {QStringLiteral("TS_VAT"), QStringLiteral("VAT")},
             {QStringLiteral("TYLE_THUKHAC"), QStringLiteral("ThuKhac")}}};
}

GoodsMergePlan planGoodsMerge(const Recordset &lines, const Recordset &chosen,
                              const GoodsMergeColumns &columns, const Recordset *offered)
{
    GoodsMergePlan plan;
    const QSet<QString> chosenCodes = codesOf(chosen, columns.itemCode);
    const QSet<QString> offeredCodes = offered ? codesOf(*offered, columns.itemCode) : QSet<QString>();
    const int lineCount = lines.isOpen() ? lines.recordCount() : 0;

    QSet<QString> kept;
    if (lineCount > 0) {
        const RecordsetPtr walk = lines.clone();
        int position = 0;
        for (walk->moveFirst(); !walk->eof(); walk->moveNext()) {
            ++position;
            const QString code = walk->value(columns.lineCode).toString();
            if (chosenCodes.contains(code)) {
                kept.insert(code);
                continue;
            }
            plan.removed.append({walk->bookmark(), position, code,
                                 walk->value(QStringLiteral("TEN_HANG")).toString(),
                                 offered && !offeredCodes.contains(code)});
        }
    }
    if (chosen.isOpen() && chosen.recordCount() > 0) {
        const RecordsetPtr walk = chosen.clone();
        for (walk->moveFirst(); !walk->eof(); walk->moveNext()) {
            const QString code = walk->value(columns.itemCode).toString();
            if (!kept.contains(code)) {
                kept.insert(code); // a code chosen twice still makes one line
                plan.added.append(walk->bookmark());
            }
        }
        plan.dataChange = true;
    } else {
        plan.dataChange = lineCount > 0;
    }
    return plan;
}

QString goodsMergeQuestion(const QList<GoodsLineGone> &removed)
{
    QString text
        = QStringLiteral("C¸c dßng hµng sau kh«ng cßn trong danh s¸ch ®· chän vµ sÏ bÞ xo¸ khái tê khai:");
    for (qsizetype i = 0; i < removed.size() && i < namedLines; ++i) {
        const GoodsLineGone &line = removed.at(i);
        text += QLatin1Char('\r') + QStringLiteral("- Dßng ") + QString::number(line.position)
                + QStringLiteral(": ")
                + (line.code.isEmpty() ? QStringLiteral("(ch\u00ada cã m·)") : line.code);
        if (!line.name.isEmpty()) {
            text += QStringLiteral(" - ") + line.name;
        }
        if (line.notOffered) {
            text += QStringLiteral(" (kh«ng cã trong danh môc ®Ó chän)");
        }
    }
    if (removed.size() > namedLines) {
        text += QLatin1Char('\r') + QStringLiteral("- vµ ") + QString::number(removed.size() - namedLines)
                + QStringLiteral(" dßng hµng kh¸c");
    }
    return text;
}

GoodsMergeResult mergeChosenGoods(Recordset &lines, const Recordset &chosen, const GoodsMergeColumns &columns,
                                  const Recordset *offered)
{
    const GoodsMergePlan plan = planGoodsMerge(lines, chosen, columns, offered);
    GoodsMergeResult result;
    const RecordsetPtr walk = lines.clone();
    if (!plan.removed.isEmpty()) {
        if (StandardMessages::confirmDelete(goodsMergeQuestion(plan.removed))) {
            for (const GoodsLineGone &line : plan.removed) {
                walk->setBookmark(line.bookmark);
                walk->deleteCurrent();
                ++result.removed;
            }
        } else {
            result.keptLines = true;
        }
    }
    if (!plan.added.isEmpty()) {
        const RecordsetPtr from = chosen.clone();
        QStringList fields;
        for (const GoodsColumn &column : columns.filled) {
            fields << column.line;
        }
        for (const int bookmark : plan.added) {
            from->setBookmark(bookmark);
            QVariantList values;
            for (const GoodsColumn &column : columns.filled) {
                values << from->value(column.item);
            }
            walk->addNew(fields, values);
            ++result.added;
        }
    }
    // An emptied list that the user chose to keep changed nothing.
    result.dataChange
        = plan.dataChange
          && (result.removed > 0 || result.added > 0 || (chosen.isOpen() && chosen.recordCount() > 0));
    return result;
}
