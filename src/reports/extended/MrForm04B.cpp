#include "MrForm04B.h"

#include "reports/frame/ReportRows.h"

#include "common/Global.h"
#include "common/core/ProgramConnections.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/text/Tcvn3.h"
#include "settlement/dossier/DossierCommands.h"

#include <QHash>

namespace ThanhLyE_BC_MR {

using namespace ReportSheet;
using ReportRows::number;
using ReportRows::rowsOf;
using SettlementReport::Form;
using SettlementReport::HeaderValue;
using SettlementReport::Outcome;

namespace {

// Each schedule's rows summed once per raw material of a declaration, then joined to the lines'
// groups: one statement however many groups the batch has.
QString scheduleSums(const char *table, const char *column)
{
    return QStringLiteral("(SELECT SOTK, MA_LH, NAMDK, MA_HQ, MA_NPL, SUM(%2) AS %2 FROM %1 "
                          "WHERE LAN_TL = ? AND MA_DV = ? AND MA_HQ = ? "
                          "GROUP BY SOTK, MA_LH, NAMDK, MA_HQ, MA_NPL)")
        .arg(QLatin1String(table), QLatin1String(column));
}

QString scheduleJoin(const char *alias)
{
    return QStringLiteral(" ON %1.SOTK = A.SOTK AND %1.MA_LH = A.MA_LH AND %1.NAMDK = A.NAMDK "
                          "AND %1.MA_HQ = A.MA_HQ AND %1.MA_NPL = A.MA_NPL")
        .arg(QLatin1String(alias));
}

QString rowsSql()
{
    return QStringLiteral(
               "SELECT A.MA_DV, A.LAN_TL, A.MA_NPL, A.SOTK, A.MA_LH, A.MA_HQ, A.NAMDK, A.NGAY_DK, "
               "A.NGAY_THN_THX, A.TON_DAU, COALESCE(C.LUONG_TX, 0) AS LUONG_TX, "
               "COALESCE(D.LUONG_HUY, 0) AS LUONG_HUY, COALESCE(E.LUONG_NT, 0) AS LUONG_NT, A.TON "
               "FROM (SELECT MA_DV, LAN_TL, MA_NPL, SOTK, MA_LH, MA_HQ, NAMDK, NGAY_DK, "
               "NGAY_THN_THX, SUM(TON_DAU) AS TON_DAU, SUM(TON) AS TON FROM ENPLNHAP_TL "
               "WHERE MA_DV = ? AND LAN_TL = ? AND MA_HQ = ? GROUP BY MA_DV, LAN_TL, MA_NPL, SOTK, "
               "MA_LH, MA_HQ, NAMDK, NGAY_DK, NGAY_THN_THX) A LEFT JOIN ")
           + scheduleSums("DNPLTXMAN", "LUONG_TX") + QStringLiteral(" C") + scheduleJoin("C")
           + QStringLiteral(" LEFT JOIN ") + scheduleSums("DNPLXHMAN", "LUONG_HUY") + QStringLiteral(" D")
           + scheduleJoin("D") + QStringLiteral(" LEFT JOIN ") + scheduleSums("DNPLNTMAN", "LUONG_NT")
           + QStringLiteral(" E")
           + scheduleJoin("E")
           // A declaration without a date comes first on both databases.
           + QStringLiteral(" ORDER BY A.MA_NPL, CASE WHEN A.NGAY_DK IS NULL THEN 0 ELSE 1 END, A.NGAY_DK, "
                            "A.SOTK");
}

// The names and units of the dossier's enterprise's raw materials at its office, read once.
struct Catalogue
{
    QHash<QString, QVariant> names;
    QHash<QString, QVariant> units;
};

Catalogue catalogue(const DossierKey &dossier)
{
    const SourceRows rows = rowsOf(
        QStringLiteral("SELECT N.MA_NPL, N.TEN_NPL1, N.TEN_NPL, D.TEN_DVT FROM SNPL N LEFT JOIN SDVT D "
                       "ON D.MA_DVT = N.MA_DVT WHERE N.MA_DV = ? AND N.MA_HQ = ?"),
        {dossier.enterprise, dossier.office}, QStringLiteral("SNPL"));
    Catalogue c;
    for (const SourceRow &r : rows) {
        const QString code = r.value(QStringLiteral("MA_NPL")).toString();
        if (!c.names.contains(code)) {
            c.names.insert(code, ReportRows::shownName(r.value(QStringLiteral("TEN_NPL1")),
                                                       r.value(QStringLiteral("TEN_NPL"))));
            c.units.insert(code, r.value(QStringLiteral("TEN_DVT")));
        }
    }
    return c;
}

QString text(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString().trimmed();
}

QVariant used(const SourceRow &row)
{
    // From the values as read, so a negative opening or closing stock enters with its sign.
    double quantity = number(row, "TON_DAU").toDouble();
    for (const char *taken : {"LUONG_TX", "LUONG_HUY", "LUONG_NT", "TON"}) {
        quantity -= number(row, taken).toDouble();
    }
    return quantity;
}

void putText(Plan &plan, int row, const char *column, const QString &value, bool unicode)
{
    if (!value.isEmpty()) {
        plan.put(row, column, value).unicode = unicode;
    }
}

void putValue(Plan &plan, int row, const Form04BColumn &c, const SourceRow &r, int serial)
{
    const QString code = text(r.value(QStringLiteral("MA_NPL")));
    switch (c.value) {
    case Form04BValue::Number:
        plan.put(row, c.column, serial);
        break;
    case Form04BValue::NameAndCode:
        putText(plan, row, c.column,
                QString(text(r.value(QStringLiteral("TEN_NPL1"))) + QLatin1Char('/') + Tcvn3::toUnicode(code))
                    .trimmed(),
                true);
        break;
    case Form04BValue::Declaration:
        plan.put(row, c.column, number(r, "SOTK"));
        break;
    case Form04BValue::Registered:
        plan.put(row, c.column, dateValue(r.value(QStringLiteral("NGAY_DK"))));
        break;
    case Form04BValue::Imported:
        plan.put(row, c.column, dateValue(r.value(QStringLiteral("NGAY_THN_THX"))));
        break;
    case Form04BValue::Code:
        putText(plan, row, c.column, code, false);
        break;
    case Form04BValue::Name:
        putText(plan, row, c.column, text(r.value(QStringLiteral("TEN_NPL1"))), true);
        break;
    case Form04BValue::Opening:
        plan.put(row, c.column, clampToZero(number(r, "TON_DAU")));
        break;
    case Form04BValue::Unit:
        putText(plan, row, c.column, text(r.value(QStringLiteral("TEN_DVT"))), false);
        break;
    case Form04BValue::Used:
        plan.put(row, c.column, used(r));
        break;
    case Form04BValue::ReExported:
        plan.put(row, c.column, number(r, "LUONG_TX"));
        break;
    case Form04BValue::Left:
        plan.put(row, c.column, clampToZero(number(r, "TON")));
        break;
    }
}

} // namespace

const QList<Form04BColumn> &form04BColumns(Form04B which)
{
    using V = Form04BValue;
    static const QList<Form04BColumn> customs{
        {"A", V::Number},  {"B", V::NameAndCode}, {"C", V::Declaration}, {"D", V::Registered},
        {"E", V::Opening}, {"F", V::Unit},        {"G", V::Used},        {"H", V::ReExported},
        {"I", V::Left},    {"J", V::Left},
    };
    static const QList<Form04BColumn> bonded{
        {"A", V::Number}, {"B", V::Declaration}, {"C", V::Imported}, {"D", V::Code}, {"E", V::Name},
        {"F", V::Unit},   {"G", V::Opening},     {"H", V::Used},     {"I", V::Left},
    };
    return which == Form04B::Customs ? customs : bonded;
}

SourceRows form04BRows(const DossierKey &dossier)
{
    const QVariantList key{dossier.number, dossier.enterprise, dossier.office};
    const QVariantList lines{dossier.enterprise, dossier.number, dossier.office};
    SourceRows rows = rowsOf(rowsSql(), lines + key + key + key, QStringLiteral("ENPLNHAP_TL"));
    if (rows.isEmpty()) {
        return rows;
    }
    const Catalogue names = catalogue(dossier);
    for (SourceRow &r : rows) {
        const QString code = r.value(QStringLiteral("MA_NPL")).toString();
        r.set(QStringLiteral("TEN_NPL1"), names.names.value(code));
        r.set(QStringLiteral("TEN_DVT"), names.units.value(code));
    }
    return rows;
}

Plan planForm04B(const SourceRows &rows, Form04B which)
{
    Plan plan(which == Form04B::Customs ? 10 : 9);
    int serial = 1;
    for (const SourceRow &r : rows) {
        if (r.isNull(QStringLiteral("TON_DAU"))) {
            continue;
        }
        const int row = plan.row();
        for (const Form04BColumn &c : form04BColumns(which)) {
            putValue(plan, row, c, r, serial);
        }
        ++serial;
        plan.nextRow();
    }
    plan.end();
    return plan;
}

Form form04B(Form04B which)
{
    const bool customs = which == Form04B::Customs;
    Form form;
    form.module = QStringLiteral("ThanhLyE_BC_MR");
    form.operation = customs ? QStringLiteral("InBC929_04B_V2") : QStringLiteral("InBC929_04B_KBT_V2");
    form.mainRows = [](const DossierKey &dossier) { return form04BRows(dossier); };
    form.templateName = customs ? QStringLiteral("BCQD929_04.xls") : QStringLiteral("BCQD929_04_KBT.xls");
    form.header = {{QStringLiteral("B3"), QStringLiteral("(TenDN)"), HeaderValue::EnterpriseName},
                   {QStringLiteral("B4"), QStringLiteral("(MaDN)"), HeaderValue::EnterpriseCode}};
    form.firstRow = customs ? 10 : 9;
    form.lastColumn = customs ? QStringLiteral("K") : QStringLiteral("I");
    form.leastLastRow = 37;
    form.leftFooter = QStringLiteral("B%1:D%1");
    form.rightFooter = customs ? QStringLiteral("H%1:K%1") : QStringLiteral("F%1:I%1");
    form.preview = false;
    form.whenEmpty = SettlementReport::WhenEmpty::Message;
    form.emptyText = QStringLiteral("Kh\u00abng c\u00e3 npl n\u00b5o");
    return form;
}

namespace {

Outcome written(Form04B which, const DossierKey &dossier)
{
    // The hourglass from the query on, the notice of an empty batch included.
    SetMouseWait();
    const Outcome outcome = SettlementReport::write(
        form04B(which), dossier, [which](const auto &source) { return planForm04B(source.main, which); });
    SetMouseDefault();
    return outcome;
}

} // namespace

Outcome InBC929_04B_V2(const DossierKey &dossier)
{
    return written(Form04B::Customs, dossier);
}

Outcome InBC929_04B_KBT_V2(const DossierKey &dossier)
{
    return written(Form04B::BondedStock, dossier);
}

} // namespace ThanhLyE_BC_MR
