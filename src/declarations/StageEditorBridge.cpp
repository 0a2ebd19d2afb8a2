#include "StageEditorBridge.h"

#include "common/Function.h"

namespace StageEditorBridge {

namespace {

double value(const Line &line, const char *field)
{
    return line.value(QString::fromLatin1(field), 0.0);
}

double rateOf(const Line &line, const char *field)
{
    const double rate = value(line, field);
    return rate > 0 ? rate : 0;
}

} // namespace

QStringList previewSteps(const QString &field)
{
    const QString f = field.toUpper();
    QStringList steps;
    const auto in = [&f](std::initializer_list<const char *> fields) {
        for (const char *one : fields) {
            if (f == QLatin1String(one)) {
                return true;
            }
        }
        return false;
    };
    if (in({"LUONG", "DGIA_KB"})) {
        steps << QStringLiteral("TRIGIA_KB");
    }
    if (in({"LUONG", "DGIA_KB", "TRIGIA_KB"})) {
        steps << QStringLiteral("TRIGIA_TT");
    }
    if (in({"LUONG", "DGIA_KB", "TRIGIA_KB", "TRIGIA_TT", "TS_XNK"})) {
        steps << QStringLiteral("THUE_XNK");
    }
    if (in({"LUONG", "DGIA_KB", "TRIGIA_KB", "TRIGIA_TT", "TS_TTDB"})) {
        steps << QStringLiteral("THUE_TTDB");
    }
    if (in({"LUONG", "DGIA_KB", "TRIGIA_KB", "TRIGIA_TT", "TS_XNK", "THUE_XNK", "TS_TTDB", "THUE_TTDB",
            "TS_VAT"})) {
        steps << QStringLiteral("THUE_VAT");
    }
    if (in({"LUONG", "DGIA_KB", "TRIGIA_KB", "TRIGIA_TT", "TYLE_THUKHAC"})) {
        steps << QStringLiteral("TRIGIA_THUKHAC");
    }
    return steps;
}

void previewLine(Line &line, const QString &field, double cif, double costs, double rate)
{
    const auto r = [](double x) { return RoundNumber(x, 4); };
    for (const QString &step : previewSteps(field)) {
        double result = 0;
        if (step == QLatin1String("TRIGIA_KB")) {
            result = r(value(line, "DGIA_KB") * value(line, "LUONG"));
        } else if (step == QLatin1String("TRIGIA_TT")) {
            const double v = value(line, "TRIGIA_KB") * rate;
            result = costs == 0 ? r(v * cif) : r(v);
        } else if (step == QLatin1String("THUE_XNK")) {
            result = r(value(line, "TS_XNK") / 100 * value(line, "TRIGIA_TT"));
        } else if (step == QLatin1String("THUE_TTDB")) {
            result = r(value(line, "TS_TTDB") * (value(line, "TRIGIA_TT") + value(line, "THUE_XNK")) / 100);
        } else if (step == QLatin1String("THUE_VAT")) {
            result = r(value(line, "TS_VAT")
                       * (value(line, "TRIGIA_TT") + value(line, "THUE_XNK") + value(line, "THUE_TTDB")) / 100);
        } else {
            result = r(value(line, "TYLE_THUKHAC") / 100 * value(line, "TRIGIA_TT"));
        }
        line.insert(step, result);
    }
}

double taxLine(Line &line, double cif, double costs, double totalValue, double rate, int decimals)
{
    const auto r = [decimals](double x) { return RoundNumber(x, decimals); };
    const double kb = RoundNumber(value(line, "DGIA_KB") * value(line, "LUONG"), 4);
    line.insert(QStringLiteral("TRIGIA_KB"), kb);
    double foreign = kb;
    if (costs != 0 && totalValue != 0) {
        foreign = kb + costs * kb / totalValue;
    }
    const double tt = r(costs == 0 ? kb * rate * cif : foreign * rate);
    line.insert(QStringLiteral("TRIGIA_TT"), tt);
    line.insert(QStringLiteral("TGKB_VND"), r(kb * rate));
    const double quantity = value(line, "LUONG");
    line.insert(QStringLiteral("DGIA_TT"), quantity != 0 ? RoundNumber(tt / quantity, 4) : 0.0);
    const double duty = r(rateOf(line, "TS_XNK") / 100 * tt);
    const double excise = r(rateOf(line, "TS_TTDB") * (tt + duty) / 100);
    const double vat = r(rateOf(line, "TS_VAT") * (tt + duty + excise) / 100);
    const double other = r(rateOf(line, "TYLE_THUKHAC") / 100 * tt);
    line.insert(QStringLiteral("THUE_XNK"), duty);
    line.insert(QStringLiteral("THUE_TTDB"), excise);
    line.insert(QStringLiteral("THUE_VAT"), vat);
    line.insert(QStringLiteral("TRIGIA_THUKHAC"), other);
    return duty + excise + vat + other;
}

} // namespace StageEditorBridge
