#include "StockAfterSettlement.h"

#include "common/ErrorReport.h"
#include "common/NameLookups.h"
#include "common/PrintKit.h"
#include "common/core/ProgramConnections.h"
#include "common/core/constants.h"
#include "platform/core/Error.h"
#include "platform/core/Rounding.h"
#include "platform/data/Recordset.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "platform/workbooks/WorkbookSheets.h"
#include "settlement/dossier/DossierCommands.h"

#include <QHash>

#include <memory>

namespace ThanhLyBCTT79 {

using namespace ReportSheet;
using SettlementReport::Form;
using SettlementReport::HeaderValue;
using SettlementReport::Outcome;
using SettlementReport::WhenEmpty;

namespace {

const QChar kSeparator(u'\x1f');

QString keyOf(const SourceRow &row, const QStringList &fields)
{
    QStringList values;
    for (const QString &field : fields) {
        values << row.value(field).toString();
    }
    return values.join(kSeparator);
}

const QStringList kLineKey = {QStringLiteral("MA_NPL"), QStringLiteral("SOTK"),  QStringLiteral("MA_LH"),
                              QStringLiteral("MA_HQ"),  QStringLiteral("NAMDK"), QStringLiteral("MA_PHU")};
const QStringList kDeclarationKey
    = {QStringLiteral("SOTK"), QStringLiteral("MA_LH"), QStringLiteral("NAMDK"), QStringLiteral("MA_HQ")};

// The batch's stock lines, the same the report's rows are: the enterprise's, with stock left.
const QString kStockLine = QStringLiteral("SELECT 1 FROM DNPLNHAP_TL_CT C WHERE C.MA_DV = ? AND C.LAN_TL = ? "
                                          "AND C.TON > 0 ");

SourceRows rowsOf(const QString &sql, const QVariantList &params)
{
    const RecordsetPtr rows = Recordset::open(gConn(), sql, params);
    return readAll(*rows);
}

Form stockForm(const char *operation)
{
    Form form;
    form.module = QStringLiteral("ThanhLyBCTT79");
    form.operation = QLatin1String(operation);
    form.mainRows = [](const DossierKey &dossier) { return stockRows(dossier); };
    form.templateName = QStringLiteral("BCNPLTON_TL.xls");
    form.header = {{QStringLiteral("D2"), {}, HeaderValue::EnterpriseName},
                   {QStringLiteral("D3"), {}, HeaderValue::EnterpriseCode}};
    form.firstRow = 7;
    form.lastColumn = QStringLiteral("I");
    form.leastLastRow = 30;
    form.copiedFooter = QStringLiteral("A22:I28");
    form.preview = false;
    form.whenEmpty = WhenEmpty::Message;
    form.emptyText = QStringLiteral("Kh\u00abng c\u00e3 NPL n\u00b5o");
    return form;
}

Outcome writeStock(const Form &form, const DossierKey &dossier,
                   const std::optional<ReportRange::Choice> &choice)
{
    const auto total = std::make_shared<double>(0);
    return SettlementReport::write(
        form, dossier,
        [total, choice](const SettlementReport::Source &source) {
            StockPlan planned = planStock(source, StockLookups::of(source.dossier), choice);
            *total = planned.total;
            return planned.plan;
        },
        [total](WorkbookSheet &sheet, const Plan &) {
            // The copied footer carries the total.
            sheet.Parent().Worksheets().Item(2).Range(QStringLiteral("I22")).setValue(*total);
        });
}

} // namespace

StockLookups StockLookups::of(const DossierKey &dossier)
{
    const qint32 batch = dossier.number;
    struct Known
    {
        std::optional<QHash<QString, PriceLine>> prices;
        std::optional<QHash<QString, QVariant>> dates;
        QHash<QString, QString> types;
    };
    const auto known = std::make_shared<Known>();
    const QString dv = dossier.enterprise;
    StockLookups l;
    l.priceLine = [known, dv, batch](const SourceRow &stock) -> std::optional<PriceLine> {
        if (!known->prices) {
            // The lines GetDG_THUE2 finds, for every stock line of the batch at once.
            QHash<QString, PriceLine> prices;
            const SourceRows lines = rowsOf(
                QStringLiteral(
                    "SELECT D.MA_NPL_SP AS MA_NPL, D.SOTK, D.MA_LH, D.MA_HQ, D.NAMDK, D.MA_PHU, "
                    "D.DGIA_KB, D.DGIA_TT, D.TS_XNK FROM DHANGMDDC D WHERE D.LAN_DC = 0 AND EXISTS (")
                    + kStockLine
                    + QStringLiteral("AND C.MA_NPL = D.MA_NPL_SP AND C.SOTK = D.SOTK AND C.MA_LH = D.MA_LH "
                                     "AND C.MA_HQ = D.MA_HQ AND C.NAMDK = D.NAMDK AND C.MA_PHU = D.MA_PHU) "
                                     "ORDER BY D.DHangMDDCID"),
                {dv, batch});
            for (const SourceRow &line : lines) {
                const QString key = keyOf(line, kLineKey);
                if (!prices.contains(key)) {
                    prices.insert(key, {numberValue(line.value(QStringLiteral("DGIA_KB"))),
                                        numberValue(line.value(QStringLiteral("DGIA_TT"))),
                                        numberValue(line.value(QStringLiteral("TS_XNK")))});
                }
            }
            known->prices = std::move(prices);
        }
        const auto found = known->prices->constFind(keyOf(stock, kLineKey));
        return found != known->prices->constEnd() ? std::optional<PriceLine>(*found) : std::nullopt;
    };
    l.typeName = [known](const QVariant &type) {
        const QString code = type.toString().trimmed();
        auto found = known->types.constFind(code);
        return found != known->types.constEnd() ? *found : *known->types.insert(code, GetTenVTLHByMa(code));
    };
    l.registered = [known, dv, batch](const SourceRow &stock) {
        if (!known->dates) {
            // The headers GetTokhaiByKEY finds, the enterprise's own.
            QHash<QString, QVariant> dates;
            const SourceRows headers = rowsOf(
                QStringLiteral("SELECT T.SOTK, T.MA_LH, T.NAMDK, T.MA_HQ, T.NGAY_DK FROM DTOKHAIMD T "
                               "WHERE T.MA_DV = ? AND EXISTS (")
                    + kStockLine
                    + QStringLiteral("AND C.MA_DV = T.MA_DV AND C.SOTK = T.SOTK AND C.MA_LH = T.MA_LH "
                                     "AND C.NAMDK = T.NAMDK AND C.MA_HQ = T.MA_HQ) "
                                     "ORDER BY T._DToKhaiMDID"),
                {dv, dv, batch});
            for (const SourceRow &header : headers) {
                const QString key = keyOf(header, kDeclarationKey);
                if (!dates.contains(key)) {
                    dates.insert(key, dateValue(header.value(QStringLiteral("NGAY_DK"))));
                }
            }
            known->dates = std::move(dates);
        }
        return known->dates->value(keyOf(stock, kDeclarationKey));
    };
    return l;
}

SourceRows stockRows(const DossierKey &dossier)
{
    const QString &dv = dossier.enterprise;
    // Rows of one declaration come in the order they were made.
    return rowsOf(
        QStringLiteral("SELECT C.MA_NPL, C.SOTK, C.MA_LH, C.MA_HQ, C.NAMDK, C.MA_PHU, C.TON, N.Ten_NPL, "
                       "D.Ten_DVT FROM SNPL N INNER JOIN DNPLNHAP_TL_CT C ON C.MA_NPL = N.MA_NPL "
                       "AND C.MA_HQ = N.MA_HQ INNER JOIN SDVT D ON D.MA_DVT = N.MA_DVT "
                       "WHERE N.MA_HQ = ? AND N.MA_DV = ? AND N.TrangThai >= 1 AND C.MA_DV = ? "
                       "AND C.LAN_TL = ? AND C.TON > 0 ORDER BY C.SOTK, C.DNPLNHAP_TL_CTID"),
        {dossier.office, dv, dv, dossier.number});
}

double stockDuty(const PriceLine &price, double stock)
{
    const double unit = price.DGIA_TT.isNull() ? 0 : price.DGIA_TT.toDouble();
    const double rate = price.TS_XNK.isNull() ? 0 : price.TS_XNK.toDouble();
    return Rounding::round(unit * stock * rate / 100, 0, Rounding::Mode::HalfToEven);
}

StockPlan planStock(const SettlementReport::Source &source, const StockLookups &lookups,
                    const std::optional<ReportRange::Choice> &choice)
{
    StockPlan out{Plan(7)};
    Plan &plan = out.plan;
    plan.put(4, "D", source.batch);
    const QList<int> groups = choice ? ReportRange::groupNumbers(source.main) : QList<int>{};
    for (qsizetype i = 0; i < source.main.size(); ++i) {
        if (choice && !choice->contains(groups.at(i))) {
            continue;
        }
        const SourceRow &stock = source.main.at(i);
        const int row = plan.row();
        const std::optional<PriceLine> price = lookups.priceLine(stock);
        plan.put(row, "A", int(i + 1));
        plan.put(row, "B",
                 QString(stock.value(QStringLiteral("SOTK")).toString().trimmed() + QLatin1Char('/')
                         + lookups.typeName(stock.value(QStringLiteral("MA_LH"))).trimmed()));
        plan.put(row, "C", lookups.registered(stock));
        plan.put(row, "D", stock.value(QStringLiteral("MA_NPL")).toString());
        plan.put(row, "E", stock.value(QStringLiteral("Ten_NPL")).toString());
        plan.put(row, "F", stock.value(QStringLiteral("Ten_DVT")).toString());
        const QVariant ton = numberValue(stock.value(QStringLiteral("TON")));
        plan.put(row, "H", ton);
        if (price) {
            plan.put(row, "G", price->DGIA_KB);
            const double duty = stockDuty(*price, ton.toDouble());
            plan.put(row, "I", duty);
            out.total += duty;
        }
        plan.nextRow();
    }
    plan.end();
    return out;
}

Form formBCNPLTON_TL2()
{
    return stockForm("InBCNPLTON_TL2");
}

Form formBCNPLTON_TL2_PhanTrang()
{
    return stockForm("InBCNPLTON_TL2_PhanTrang");
}

Outcome InBCNPLTON_TL2(const DossierKey &dossier)
{
    return writeStock(formBCNPLTON_TL2(), dossier, std::nullopt);
}

Outcome InBCNPLTON_TL2_PhanTrang(const DossierKey &dossier)
{
    Form form = formBCNPLTON_TL2_PhanTrang();
    SourceRows rows;
    try {
        rows = stockRows(dossier);
    } catch (const Error &error) {
        ReportError(error, form.location());
        return Outcome::Failed;
    }
    if (rows.isEmpty()) {
        Dialogs::messageBox(form.emptyText, MsgStyle::Information, CommonText::notice);
        return Outcome::Empty;
    }
    const ReportRange::Choice choice = ReportRange::ask(ReportRange::groupCount(rows));
    if (!choice.chosen) {
        return Outcome::Empty;
    }
    // The rows counted are the rows written: the query is not run again.
    form.mainRows = [rows](const DossierKey &) { return rows; };
    return writeStock(form, dossier, choice);
}

} // namespace ThanhLyBCTT79
