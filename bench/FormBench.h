#pragma once

// What the benchmarks of the declaration forms in workbooks share: a 1,000-line declaration on
// SQLite, and the run that prints it and counts the workbooks shown.

#include "BenchSupport.h"

#include <QTemporaryDir>
#include <QVariantList>
#include <benchmark/benchmark.h>
#include <functional>
#include <initializer_list>

namespace FormBench {

constexpr int kLines = 1000;

/// The database `fileName` with `templates` copied beside it, for enterprise DN1 at office HQ1: the
/// declaration row of `declarationSql`, then kLines goods lines in one transaction, line k
/// (from 1) inserted by `lineSql` with `values(key, k)`. `benchmark` names it when it fails.
struct Declaration
{
    QTemporaryDir dir;
    Connection connection;
    BenchSupport::CountingDialogs *dialogs = nullptr;
    qint32 key = 0;

    Declaration(const char *benchmark, const QString &fileName, std::initializer_list<const char *> templates,
                const QString &declarationSql, const QString &lineSql,
                const std::function<QVariantList(qint32 key, int k)> &values)
    {
        dialogs = BenchSupport::openReportDatabase(dir, connection, fileName, benchmark, templates,
                                                   QStringLiteral("DN1"), QStringLiteral("HQ1"));
        if (!connection.execute(declarationSql)) {
            BenchSupport::fail(benchmark, "no declaration", &connection);
        }
        key = connection.scalar(QStringLiteral("SELECT MAX(_DToKhaiMDID) FROM DTOKHAIMD")).toInt();
        connection.beginTransaction();
        for (int k = 1; k <= kLines; ++k) {
            if (!connection.execute(lineSql, values(key, k))) {
                BenchSupport::fail(benchmark, "no goods lines", &connection);
            }
        }
        connection.commit();
    }
};

/// The fabric line k of an import declaration: k units at 2.5, its value, duty `dutyPerUnit` times k
/// and VAT, no special consumption tax.
inline QString fabricLineSql()
{
    return QStringLiteral(
        "INSERT INTO DHANGMDDK (_DToKhaiMDID, MA_PHU, MA_NPL_SP, TEN_HANG, TEN_HANG_E, "
        "MA_HANGKB, NUOC_XX, LUONG, MA_DVT, DGIA_KB, TRIGIA_KB, TRIGIA_TT, TS_XNK, THUE_XNK, "
        "TS_VAT, THUE_VAT) VALUES (?, ?, ?, ?, 'Fabric', '01012100', 'JP', ?, 'KG', 2.5, ?, "
        "?, 5, ?, 10, ?)");
}
inline QVariantList fabricLine(qint32 key, int k, double dutyPerUnit)
{
    return {key,
            QStringLiteral("L%1").arg(k),
            QStringLiteral("NPL%1").arg(k % 50),
            QStringLiteral("V\u00b6i b\u00abng %1").arg(k),
            double(k),
            2.5 * k,
            1000.0 * k,
            dutyPerUnit * k,
            105.0 * k};
}

/// `print` every iteration; an error when it failed or did not show the one workbook.
inline void run(benchmark::State &state, const BenchSupport::CountingDialogs &dialogs,
                const std::function<bool()> &print)
{
    for (auto _ : state) {
        const int before = dialogs.opened;
        if (!print() || dialogs.opened != before + 1) {
            state.SkipWithError("the form was not shown");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}

} // namespace FormBench
