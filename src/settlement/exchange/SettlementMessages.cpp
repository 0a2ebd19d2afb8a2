#include "SettlementMessages.h"

#include "SettlementPayloads.h"
#include "common/ErrorReport.h"
#include "exchange/MessageNumbers.h"
#include "platform/core/Error.h"

namespace SettlementMessages {

namespace {

// The word of a builder's name after "Create_SXXK_".
QString builderWord(BusinessKind kind)
{
    if (kind == BusinessKind::DossierRegistration) {
        return QStringLiteral("TL_HOSO_DK");
    }
    if (kind == BusinessKind::DossierCancellation) {
        return QStringLiteral("TL_HOSO_HUY");
    }
    const int k = int(kind) - int(BusinessKind::Schedule01Registration);
    return QStringLiteral("BK0%1_%2")
        .arg(k % 9 + 1)
        .arg(k < 9 ? QStringLiteral("DK") : QStringLiteral("HUY"));
}

QString numberAndYear(const SettlementDossier &dossier)
{
    return QStringLiteral("<DU_LIEU SO_HS='") + escapeStoredText(dossier.soHS) + QStringLiteral("' NAM_TL='")
           + escapeStoredText(dossier.namTL) + QLatin1Char('\'');
}

} // namespace

BusinessKind registration(int schedule)
{
    return BusinessKind(int(BusinessKind::Schedule01Registration) + schedule - 1);
}

BusinessKind cancellation(int schedule)
{
    return BusinessKind(int(BusinessKind::Schedule01Cancellation) + schedule - 1);
}

bool isSettlement(BusinessKind kind)
{
    return int(kind) >= int(BusinessKind::Schedule01Registration)
           && int(kind) <= int(BusinessKind::DossierCancellation);
}

QString builderName(BusinessKind kind, ExchangeModel model)
{
    return (model == ExchangeModel::Queue ? QStringLiteral("KDT_Create_SXXK_")
                                          : QStringLiteral("Create_SXXK_"))
           + builderWord(kind);
}

Envelope envelope(BusinessKind kind)
{
    if (kind == BusinessKind::DossierCancellation) {
        return {12, 2};
    }
    if (kind >= BusinessKind::Schedule01Cancellation && kind <= BusinessKind::Schedule09Cancellation) {
        return {9, 2};
    }
    return {12, 1};
}

QString build(BusinessKind kind, ExchangeModel model, const SettlementDossier &dossier)
{
    try {
        if (!isSettlement(kind)) {
            throw Error(ErrorNumber::InvalidArgument, QStringLiteral("clsThanhLyForm"),
                        QStringLiteral("Kh«ng ph¶i th«ng ®iÖp thanh lý"));
        }
        QString text = BusinessFrameStart(kind, model, FrameNames::AsStored);
        if (kind == BusinessKind::DossierRegistration) {
            text += QStringLiteral("<DU_LIEU/>");
        } else if (kind >= BusinessKind::Schedule01Registration
                   && kind <= BusinessKind::Schedule09Registration) {
            text += numberAndYear(dossier) + QLatin1Char('>')
                    + SettlementPayloads::payload(int(kind) - int(BusinessKind::Schedule01Registration) + 1,
                                                  dossier.key)
                    + QStringLiteral("</DU_LIEU>");
        } else {
            text += numberAndYear(dossier) + QStringLiteral("/>");
        }
        text += BusinessFrameEnd();
        if (const QString why = wellFormednessError(text); !why.isEmpty()) {
            throw Error(ErrorNumber::InvalidArgument, QStringLiteral("clsThanhLyForm"),
                        QStringLiteral("Th«ng ®iÖp kh«ng ®óng d¹ng XML: ") + why);
        }
        return text;
    } catch (const SettlementPayloads::NotRead &) {
        // OpenRs has shown why the schedule could not be read.
        return {};
    } catch (...) {
        ReportCurrentError(
            QStringLiteral("Class:clsThanhLyForm\\Function:%1()\\").arg(builderName(kind, model)));
        return {};
    }
}

} // namespace SettlementMessages
