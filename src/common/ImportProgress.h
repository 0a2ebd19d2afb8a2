#pragma once

#include "WorkProgress.h"

#include <QString>
#include <QtGlobal>
#include <optional>

/// Shows how far a long workbook import has come, with a "Dõng", and keeps the windows painted
/// meanwhile. Appears only when the import takes more than a moment. A stop throws WorkStopped
/// from step(), so the import's transaction rolls back as after any failure.
class ImportProgress
{
public:
    /// `label`: the TCVN3 text shown, with %1 for the rows done and %2 for all rows; no rows, no
    /// window.
    ImportProgress(qint32 rows, QString label);
    ~ImportProgress();
    ImportProgress(const ImportProgress &) = delete;
    ImportProgress &operator=(const ImportProgress &) = delete;

    /// `done` rows are through; throws WorkStopped once the clerk has stopped.
    void step(qint32 done);
    /// A stage with no rows to count (the save): its text.
    void stage(const QString &label);
    /// Takes the dialog down before the outcome is told.
    void finish();

private:
    std::optional<WorkProgress> m_progress;
};
