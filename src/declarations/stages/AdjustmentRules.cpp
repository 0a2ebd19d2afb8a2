#include "AdjustmentRules.h"

#include "common/Function.h"
#include "platform/forms/DateInput.h"

#include <QDate>

namespace AdjustmentRules {

namespace {

struct Step
{
    const char *result;
    QStringList triggers;
    std::function<std::optional<double>(const std::function<double(const char *)> &)> formula;
};

const QString kQuantity = QStringLiteral("LUONG");

QString textOf(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString().trimmed();
}

} // namespace

bool isNumber(const QVariant &value)
{
    if (!value.isValid() || value.isNull() || textOf(value).isEmpty()) {
        return false;
    }
    bool ok = false;
    checkNumber(value, &ok);
    return ok;
}

LineComputation computeLine(const QVariantMap &given, const QString &edited, const QVariant &rate)
{
    QVariantMap cells = given;
    const auto number = [&cells](const char *column) {
        const QVariant v = cells.value(QString::fromLatin1(column));
        return isNumber(v) ? checkNumber(v) : 0.0;
    };
    const double exchangeRate = isNumber(rate) ? checkNumber(rate) : 0.0;
    const QStringList values{QStringLiteral("LUONG"), QStringLiteral("DGIA_KB"), QStringLiteral("TRIGIA_KB")};
    const QStringList withValue = values + QStringList{QStringLiteral("TRIGIA_TT")};
    // clang-format off
    const Step steps[] = {
        {"TRIGIA_KB", {QStringLiteral("LUONG"), QStringLiteral("DGIA_KB")},
         [](const auto &n) { return n("DGIA_KB") * n("LUONG"); }},
        {"DGIA_KB", {QStringLiteral("TRIGIA_KB")},
         [&cells](const auto &n) -> std::optional<double> {
             const QVariant quantity = cells.value(kQuantity);
             if (!isNumber(quantity)) {
                 return n("TRIGIA_KB");
             }
             // No unit price comes of a quantity of 0: the one typed stays.
             if (checkNumber(quantity) == 0) {
                 return std::nullopt;
             }
             return n("TRIGIA_KB") / checkNumber(quantity);
         }},
        {"TRIGIA_TT", values, [exchangeRate](const auto &n) { return n("TRIGIA_KB") * exchangeRate; }},
        {"THUE_XNK", withValue + QStringList{QStringLiteral("TS_XNK")},
         [](const auto &n) { return n("TRIGIA_TT") * (n("TS_XNK") / 100); }},
        {"THUE_TTDB", withValue + QStringList{QStringLiteral("TS_TTDB")},
         [](const auto &n) { return n("TS_TTDB") * (n("TRIGIA_TT") + n("THUE_XNK")) / 100; }},
        {"THUE_VAT", withValue + QStringList{QStringLiteral("TS_XNK"), QStringLiteral("THUE_XNK"),
                                             QStringLiteral("TS_TTDB"), QStringLiteral("THUE_TTDB"),
                                             QStringLiteral("TS_VAT")},
         [](const auto &n) { return n("TS_VAT") * (n("TRIGIA_TT") + n("THUE_XNK") + n("THUE_TTDB")) / 100; }},
        {"TRIGIA_THUKHAC", withValue + QStringList{QStringLiteral("TYLE_THUKHAC")},
         [](const auto &n) { return n("TRIGIA_TT") * (n("TYLE_THUKHAC") / 100); }},
    };
    // clang-format on
    LineComputation computation;
    for (const Step &step : steps) {
        if (!step.triggers.contains(edited, Qt::CaseInsensitive)) {
            continue;
        }
        const std::optional<double> result = step.formula(number);
        if (!result) {
            continue;
        }
        const QString column = QString::fromLatin1(step.result);
        if (*result >= kLimit) {
            // Step B's result is the unit price, but the clerk typed the value: that is where
            // the clerk is taken.
            computation.overflowColumn
                = column == QLatin1String("DGIA_KB") ? QStringLiteral("TRIGIA_KB") : column;
            break;
        }
        const double rounded = RoundNumber(*result, 4);
        cells.insert(column, rounded);
        computation.writes.append({column, rounded});
    }
    return computation;
}

std::optional<Refusal> checkHeader(const QString &documentNumber, const QString &effectiveDate,
                                   const QString &graceDays)
{
    if (documentNumber.trimmed().isEmpty()) {
        return Refusal{QStringLiteral("Ch\u00ada nhËp sè chøng tõ"), QStringLiteral("txtSoCT")};
    }
    if (effectiveDate == QLatin1String("__/__/____") || !DateInput::parse(effectiveDate).isValid()) {
        return Refusal{QStringLiteral("H·y nhËp ngµy hiÖu lùc theo d¹ng dd/mm/yyyy"),
                       QStringLiteral("txtNgayHL")};
    }
    if (!isNumber(graceDays) || checkNumber(graceDays) <= 0) {
        return Refusal{QStringLiteral("Ph¶i nhËp sè ngµy ©n h¹n lµ sè lín h¬n 0"),
                       QStringLiteral("txtSNAHAN")};
    }
    return std::nullopt;
}

std::optional<Refusal> checkLine(const QVariantMap &line, const CodeKnown &known)
{
    const auto value = [&line](const char *column) { return line.value(QString::fromLatin1(column)); };
    // A column that holds nothing at all passes every check but the name's.
    const auto emptyText = [&value](const char *column) {
        const QVariant v = value(column);
        return v.isValid() && !v.isNull() && v.toString().trimmed().isEmpty();
    };
    const auto notAbove0 = [&value](const char *column) {
        const QVariant v = value(column);
        return isNumber(v) && checkNumber(v) <= 0;
    };
    const QVariant code = value("MA_NPL_SP");
    if (!code.isNull() && !textOf(code).isEmpty() && !known(code.toString())) {
        return Refusal{QStringLiteral("Nguyªn phô liÖu cã m·:") + code.toString()
                           + QStringLiteral(" ch\u00ada ®\u00adîc khai b¸o"),
                       {},
                       0,
                       1};
    }
    if (textOf(value("TEN_HANG")).isEmpty()) {
        return Refusal{QStringLiteral("Kh«ng ®\u00adîc ®Ó trèng tªn hµng khai b¸o"), {}, 0, 2};
    }
    if (emptyText("MA_HANGKB")) {
        return Refusal{QStringLiteral("Kh«ng ®\u00adîc ®Ó trèng m· HS"), {}, 1, 3};
    }
    if (emptyText("NUOC_XX")) {
        return Refusal{QStringLiteral("Kh«ng ®\u00adîc ®Ó trèng xuÊt xø"), {}, 1, 4};
    }
    if (notAbove0("LUONG")) {
        return Refusal{QStringLiteral("Sè l\u00adîng ph¶i l¬n h¬n 0"), {}, 1, 5};
    }
    if (emptyText("MA_DVT")) {
        return Refusal{QStringLiteral("Kh«ng ®\u00adîc ®Ó trèng ®¬n vÞ tÝnh"), {}, 1, 6};
    }
    if (notAbove0("TRIGIA_KB")) {
        return Refusal{QStringLiteral("TrÞ gi¸ NT ph¶i l¬n h¬n 0"), {}, 1, 8};
    }
    return std::nullopt;
}

} // namespace AdjustmentRules
