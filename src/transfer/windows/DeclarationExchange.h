#pragma once

#include "declarations/finder/DeclarationFinder.h"
#include "platform/data/Recordset.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

/// What the exchange window's search reads: the boxes and switches as they stand.
struct ExchangeCriteria
{
    QString direction;         // "N" import, "X" export, empty both
    QString rowNumber;         // _DToKhaiMDID, when a number
    QString declarationNumber; // SoTK, when a number
    QString year;              // year of NGAY_DK, when a number
    bool allStates = true;
    QString state = QStringLiteral("N");
    bool allTypes = true;
    QString type;
    QString billOfLading;
    QString contract;
    QString licence;
    QString invoice;
};

/// The declaration exchange window's search and the names and result lines of its export run.
namespace DeclarationExchange {

using Query = DeclarationFinder::Query;

/// Every column of the declarations of the enterprise at the office that meet the criteria,
/// newest first; every value bound.
Query buildQuery(const ExchangeCriteria &criteria, const QString &office, const QString &enterprise);
/// The query for the current enterprise and office, run as the finder runs its own: nullptr after
/// a reported failure.
RecordsetPtr search(const ExchangeCriteria &criteria, Query *used = nullptr);
/// Whether a number box's text is a number, and the number.
bool numberOf(const QString &text, double *number);

/// The file one declaration is exported to: "ORIM_X_ToKhai_<SOTK>_STT<key>.xml".
QString exportFileName(const QVariant &soTK, qint32 key);
/// One line of the export run's result text (TCVN3), ending with CR LF.
QString exportResultLine(int n, bool written, const QVariant &soTK, qint32 key);

} // namespace DeclarationExchange
