#pragma once

// The synthetic year at the scale tests use, for test programs that link parv_sampledata.

#include "SampleWriter.h"
#include "SampleYear.h"
#include "TestDatabase.h"
#include "common/core/GlobalState.h"

namespace SmallYear {

/// Every kind of row a year holds, few enough of each for a quick test on both databases.
constexpr double kScale = 0.05;

/// The small year of that seed, with or without its settlement dossier.
inline SampleSettings settings(quint32 seed, bool settlement = false)
{
    return SampleSettings{.seed = seed, .scale = kScale, .settlement = settlement};
}

/// The smallest year that still holds every kind of settlement row the reports treat apart (a
/// raw material a declaration only re-exported, destroyed and tax-paid quantities, a need carried
/// to the next declaration, a need that found no stock), for tests that write every report of a
/// run.
inline SampleSettings everyKind()
{
    return SampleSettings{.seed = 11, .scale = 0.01, .settlement = true};
}

/// A test database with the schema and that year, written once for all test programs of the
/// build and copied for each test.
inline TestDatabase::Template database(const SampleSettings &year)
{
    // Every input of the generator: programs share the year by its name.
    const QString name = QStringLiteral("year %1 %2%3%4%5%6")
                             .arg(year.seed)
                             .arg(year.scale)
                             .arg(year.settlement ? QLatin1String(" settled") : QLatin1String(),
                                  year.amendments ? QLatin1String(" amended") : QLatin1String(),
                                  year.declaredSchedules ? QLatin1String() : QLatin1String(" undeclared"),
                                  year.engine == 1 ? QLatin1String(" first engine") : QLatin1String());
    return {name,
            [year](Connection &connection, QString *error) {
                return SampleWriter::write(connection, SampleYear(year), error);
            },
            name};
}

/// Logged on as the year's enterprise at its customs office.
inline void logOn()
{
    Global::state().Key_MADNCurr = SampleYear::enterpriseCode();
    Global::state().MaHQ = SampleYear::officeCode();
}

} // namespace SmallYear
