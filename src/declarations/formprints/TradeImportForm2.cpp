#include "TradeImportForm.h"

#include "common/core/GlobalState.h"

namespace {

const QString kLocation = QStringLiteral("Class:clsToKhaiNhapForm\\Sub:InTKNKKDasExcel_1()\\");

} // namespace

namespace TradeImportForm {

const QString sharedBillLine = QStringLiteral("Chung bill/L\u00d6nh v\u00edi TK")
                               + QString(40, QLatin1Char('.'))
                               + QStringLiteral("/NK/SXXK/HQ\u00a7T v\u00b5 TK:")
                               + QString(14, QLatin1Char('.')) + QStringLiteral("/NK/GC/HQ\u00a7T");

Variant secondVariant(const QString &otherChargesSetting, const QString &template32Enterprise,
                      const QString &currentEnterprise)
{
    Variant variant;
    variant.location = kLocation;
    variant.addsOtherCharges = true;
    variant.otherChargesRow = otherChargesSetting == QLatin1String("Yes");
    variant.templateName = templateFor(template32Enterprise, currentEnterprise);
    if (variant.templateName == defaultTemplate && variant.otherChargesRow) {
        variant.templateName = otherChargesTemplate;
    }
    // The twin's templates keep the invoice total and the file number in their own boxes.
    variant.fileNumberAtC1 = variant.templateName == otherChargesTemplate;
    variant.invoiceCell = variant.fileNumberAtC1 ? QStringLiteral("AC28") : QStringLiteral("AC27");
    return variant;
}

bool printSecond(qint32 key)
{
    const GlobalState &state = Global::state();
    return print(key, secondVariant(state.glsDungPhiKhac, template32Setting(), state.Key_MADNCurr));
}

} // namespace TradeImportForm
