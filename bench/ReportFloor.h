#pragma once

// The floor a report writer is held to: its lines' rows read by plain SELECTs, every value taken,
// and the cells it wrote (read back untimed) written again by the workbook writer.

#include "LoopbackBody.h"
#include "common/core/ProgramConnections.h"
#include "platform/data/Connection.h"
#include "platform/settings/AppPaths.h"
#include "platform/workbooks/WorkbookData.h"
#include "platform/workbooks/XlsxReader.h"
#include "platform/workbooks/XlsxWriter.h"
#include "reports/frame/SettlementReport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <memory>
#include <stdexcept>
#include <string>

namespace BenchSupport {

/// The workbook a writer left last in the working folder.
inline QString lastWritten()
{
    const QFileInfoList files = QDir(AppPaths::folder(AppPaths::Folder::Tempts))
                                    .entryInfoList({QStringLiteral("*.xlsx")}, QDir::Files, QDir::Time);
    return files.isEmpty() ? QString() : files.front().absoluteFilePath();
}

/// The workbook a report wrote, read whole with a limit for the program's own files (a year's
/// report is past what a user's workbook may be); should that fail, its cells alone row by row.
inline std::unique_ptr<WorkbookData> readBack(const QString &path)
{
    try {
        return XlsxReader::read(path, 4LL * 1024 * 1024 * 1024);
    } catch (...) {
    }
    XlsxReader::RowStream stream(path);
    auto data = std::make_unique<WorkbookData>();
    data->styles = stream.data().styles;
    for (size_t i = 0; i < stream.data().sheets.size(); ++i) {
        auto sheet = std::make_unique<WorkbookSheetData>();
        sheet->name = stream.data().sheets[i]->name;
        WorkbookSheetData &cells = *sheet;
        data->sheets.push_back(std::move(sheet));
        const bool read = stream.readRows(int(i), [&cells](int row, const WorkbookRowData &rowData) {
            cells.rows[row] = rowData;
            return true;
        });
        if (!read) {
            throw std::runtime_error("a sheet too large to read whole holds formulas");
        }
    }
    return data;
}

struct FloorQuery
{
    QString sql;
    QVariantList params;
};

struct Floor
{
    double selectMs = 0;
    double writeMs = 0;
    qint64 rows = 0;
};

/// One plain SELECT of each of the engine's `tables`, the dossier's rows of it: the lines a
/// report's rows come from.
inline QList<FloorQuery> dossierRows(const QStringList &tables, const QString &enterprise,
                                     const QString &office, qint32 batch)
{
    QList<FloorQuery> queries;
    for (const QString &table : tables) {
        queries.append({QStringLiteral("SELECT * FROM ") + table
                            + QStringLiteral(" WHERE MA_DV = ? AND MA_HQ = ? AND LAN_TL = ?"),
                        {enterprise, office, batch}});
    }
    return queries;
}

/// Runs each of `queries` with every value taken, then writes the cells of `written` again. Throws
/// when a query fails or the workbook cannot be read back.
inline Floor floorOf(const QList<FloorQuery> &queries, const QString &written)
{
    Floor floor;
    QElapsedTimer timer;
    timer.start();
    for (const FloorQuery &query : queries) {
        QSqlQuery q(gConn().database());
        q.setForwardOnly(true);
        if (!gConn().run(q, query.sql, query.params)) {
            throw std::runtime_error("the floor's query failed");
        }
        const int fields = q.record().count();
        while (q.next()) {
            for (int i = 0; i < fields; ++i) {
                benchmark::DoNotOptimize(q.value(i));
            }
            ++floor.rows;
        }
    }
    floor.selectMs = timer.nsecsElapsed() / 1e6;
    const std::unique_ptr<WorkbookData> data = readBack(written);
    const QString again = QFileInfo(written).dir().filePath(QStringLiteral("floor.xlsx"));
    timer.restart();
    XlsxWriter::write(*data, again);
    floor.writeMs = timer.nsecsElapsed() / 1e6;
    QFile::remove(again);
    return floor;
}

/// The floor's counters beside the writer's time: select_ms, xlsx_ms, floor_ms and x_floor (the
/// writer's time over the floor).
inline void countFloor(benchmark::State &state, const Floor &floor, double writerMs)
{
    state.counters["select_ms"] = floor.selectMs;
    state.counters["xlsx_ms"] = floor.writeMs;
    state.counters["floor_ms"] = floor.selectMs + floor.writeMs;
    state.counters["x_floor"] = writerMs / (floor.selectMs + floor.writeMs);
    // Where the report's last run went, beside the floor's two halves.
    const SettlementReport::Phases phases = SettlementReport::takePhases();
    if (phases.saveMs > 0) {
        state.counters["read_ms"] = phases.readMs;
        state.counters["plan_ms"] = phases.planMs;
        state.counters["sheet_ms"] = phases.sheetMs;
        state.counters["finish_ms"] = phases.finishMs;
        state.counters["save_ms"] = phases.saveMs;
    }
}

/// The report's own peak memory, apart from the year's making and its engine run: what those
/// freed is given back and the peak started again before the report, and `peak_MB` is the peak
/// once the report is written (before its floor is worked out); `start_MB` is what the process
/// held as the report began, the report's own share the difference. The process's peak starts
/// again with it: what `time` tells of the process is then the peak since the last case began.
class CasePeak
{
public:
    CasePeak()
    {
#ifdef __GLIBC__
        malloc_trim(0);
#endif
        LoopbackBody::resetPeak();
        m_start = LoopbackBody::statusMegabytes("VmRSS");
        // Only this case's report tells its phases.
        SettlementReport::takePhases();
        // PARV_BENCH_PACKED_FROM: the planned cells from which a report keeps its rows packed,
        // to weigh packing against plain rows.
        bool ok = false;
        if (const qlonglong from = qEnvironmentVariable("PARV_BENCH_PACKED_FROM").toLongLong(&ok); ok) {
            SettlementReport::setPackedFrom(qsizetype(from));
        }
    }
    void count(benchmark::State &state) const
    {
        state.counters["peak_MB"] = LoopbackBody::statusMegabytes("VmHWM");
        state.counters["start_MB"] = m_start;
    }

private:
    double m_start = 0;
};

/// countFloor of a report whose lines are the dossier's rows of the engine's `tables`; when its
/// workbook cannot be read back the case's label says "no floor", the writer's time still counts.
inline void countDossierFloor(benchmark::State &state, const QStringList &tables, const QString &enterprise,
                              const QString &office, qint32 batch, double writerMs, const std::string &label)
{
    try {
        countFloor(state, floorOf(dossierRows(tables, enterprise, office, batch), lastWritten()), writerMs);
    } catch (...) {
        state.SetLabel(label.empty() ? std::string("no floor") : label + " (no floor)");
    }
}

} // namespace BenchSupport
