#pragma once

#include "platform/data/Recordset.h"

#include <QString>
#include <QVariantList>
#include <functional>

/// What the finder window searches by: the texts of its boxes and the state of its switches.
struct DeclarationCriteria
{
    QString direction = QStringLiteral("N"); // "N" import, anything else export
    bool allStates = true;
    QString state = QStringLiteral("N"); // the state letter, when allStates is off
    QString rowNumber;                   // _DToKhaiMDID prefix
    QString receiptNumber;               // _SoTN prefix
    QString declarationNumber;           // SoTK prefix
    QString year;                        // year of NGAY_DK
    bool allTypes = true;
    QString type; // MA_LH exactly, when allTypes is off
    QString billOfLading;
    QString contract;
    QString licence;
    QString invoice;
    QString dossier;
    bool lastTwoMonths = false;
    int sortSlot = 0; // 0 row number, 1 registration date, 2 declaration number; else date
};

/// The finder's search of the declarations of the current enterprise at the current customs
/// office. Every value from the window or the program state is a bound parameter.
namespace DeclarationFinder {

/// A search statement and its parameters, built condition by condition.
struct Query
{
    QString sql;
    QVariantList params;

    /// Adds " AND <condition>" with its one parameter.
    void where(const QString &condition, const QVariant &value);
    /// Adds the state letter and the type code, each unless its "all" switch is on.
    void stateAndType(bool allStates, const QString &state, bool allTypes, const QString &type);
    /// Adds a LIKE on each document column whose text is not empty: the text keeps its LIKE
    /// meaning as a prefix, with its apostrophes dropped.
    void documents(std::initializer_list<std::pair<const char *, const QString *>> columns);
};

/// The statement for the criteria, the office and the enterprise (newest first by the sort column).
Query buildQuery(const DeclarationCriteria &criteria, const QString &office, const QString &enterprise);
/// The query for the current enterprise and office (program state), opened with OpenRs: nullptr
/// after a reported failure.
RecordsetPtr search(const DeclarationCriteria &criteria, Query *used = nullptr);
/// The same for a statement another search window builds from the office and the enterprise.
RecordsetPtr searchWith(const std::function<Query(const QString &office, const QString &enterprise)> &build,
                        Query *used = nullptr);
/// Whether a number box's text counts as a number (digits with optional blanks, a sign, a
/// decimal separator); the empty text does not.
bool isNumberText(const QString &text);
/// The sort column of a slot of the sort list.
QString sortColumn(int slot);
/// The grid's text of a state letter (TCVN3); the letter itself for one the table lacks.
QString stateText(const QString &letter);
/// Types of the direction used on at least one stored declaration of the current enterprise at
/// the current office (Ma_LH, Ten_LH); nullptr after a reported failure.
RecordsetPtr typeList(const QString &direction);

} // namespace DeclarationFinder
