#include "ThanhLyBCTT59.h"

#include "settlement/dossier/DossierCommands.h"

namespace ThanhLyBCTT59 {

using namespace ReportSheet;
using SettlementReport::Form;
using SettlementReport::HeaderValue;
using SettlementReport::Outcome;
using SettlementReport::WhenEmpty;

namespace {

Form baseForm(const char *operation, const char *procedure, const char *templateName)
{
    Form form;
    form.module = QStringLiteral("ThanhLyBCTT59");
    form.operation = QLatin1String(operation);
    form.procedure = QLatin1String(procedure);
    form.templateName = QLatin1String(templateName);
    form.preview = false;
    return form;
}

// The tax forms on template BCTT59_05, whole and paged: one writer, these switches.
struct Form05Instance
{
    const char *operation;
    bool enterpriseLayout; // 05A: the use rows alone, the stock on the last sub-row
    bool paged;
};

constexpr Form05Instance kForms05[] = {
    {"InBCTT59_05", false, false},
    {"InBCTT59_05A", true, false},
    {"InBCTT59_05_PhanTrang", false, true},
    {"InBCTT59_05A_PhanTrang", true, true},
};

const Form05Instance &form05Instance(QLatin1String operation)
{
    for (const Form05Instance &instance : kForms05) {
        if (operation == QLatin1String(instance.operation)) {
            return instance;
        }
    }
    Q_UNREACHABLE();
    return kForms05[0];
}

Form form05(const Form05Instance &instance)
{
    Form form = baseForm(instance.operation, "BCTT59_05", "BCTT59_05.xls");
    form.header = {{QStringLiteral("B3"), QStringLiteral("(TenDN)"), HeaderValue::EnterpriseName},
                   {QStringLiteral("B4"), QStringLiteral("(MaDN)"), HeaderValue::EnterpriseCode}};
    form.firstRow = 10;
    form.lastColumn = QStringLiteral("O");
    form.rightFooter = QStringLiteral("I%1:L%1");
    // Form 05's re-export sections make a report without uses; 05A says there is nothing.
    form.whenEmpty = instance.enterpriseLayout ? WhenEmpty::Message : WhenEmpty::WriteAnyway;
    form.paged = instance.paged;
    return form;
}

Outcome writeForm05(QLatin1String operation, const DossierKey &dossier)
{
    const Form05Instance &instance = form05Instance(operation);
    const bool enterpriseLayout = instance.enterpriseLayout;
    return SettlementReport::write(
        form05(instance), dossier, [enterpriseLayout](const SettlementReport::Source &source) {
            const Lookups lookups = Lookups::of(source.dossier);
            return enterpriseLayout ? planBCTT59_05A(source, lookups) : planBCTT59_05(source, lookups);
        });
}

} // namespace

Form formBCTT59_04()
{
    Form form = baseForm("InBCTT59_04", "BC01", "BCTT59_04.xls");
    form.header = {{QStringLiteral("A6"), QStringLiteral("(MaDN)"), HeaderValue::EnterpriseCode},
                   {QStringLiteral("A5"), QStringLiteral("(TenDN)"), HeaderValue::EnterpriseName},
                   {QStringLiteral("I5"), {}, HeaderValue::EnterpriseAddress}};
    form.firstRow = 13;
    form.lastColumn = QStringLiteral("S");
    form.rightFooter = QStringLiteral("K%1:O%1");
    // Re-exports alone still make a report.
    form.whenEmpty = WhenEmpty::WriteAnyway;
    return form;
}

Form formBCTT59_05()
{
    return form05(form05Instance(QLatin1String("InBCTT59_05")));
}

Form formBCTT59_05A()
{
    return form05(form05Instance(QLatin1String("InBCTT59_05A")));
}

Form formBCTT59_05_PhanTrang()
{
    return form05(form05Instance(QLatin1String("InBCTT59_05_PhanTrang")));
}

Form formBCTT59_05A_PhanTrang()
{
    return form05(form05Instance(QLatin1String("InBCTT59_05A_PhanTrang")));
}

Outcome InBCTT59_04(const DossierKey &dossier)
{
    return SettlementReport::write(formBCTT59_04(), dossier, [](const SettlementReport::Source &source) {
        return planBCTT59_04(source, Lookups::of(source.dossier));
    });
}

Outcome InBCTT59_05(const DossierKey &dossier)
{
    return writeForm05(QLatin1String("InBCTT59_05"), dossier);
}

Outcome InBCTT59_05A(const DossierKey &dossier)
{
    return writeForm05(QLatin1String("InBCTT59_05A"), dossier);
}

Outcome InBCTT59_05_PhanTrang(const DossierKey &dossier)
{
    return writeForm05(QLatin1String("InBCTT59_05_PhanTrang"), dossier);
}

Outcome InBCTT59_05A_PhanTrang(const DossierKey &dossier)
{
    return writeForm05(QLatin1String("InBCTT59_05A_PhanTrang"), dossier);
}

} // namespace ThanhLyBCTT59
