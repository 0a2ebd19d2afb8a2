#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QtGlobal>
#include <memory>

class QProgressDialog;

/// Shows how far a long workbook import has come and keeps the windows painted meanwhile.
/// Appears only when the import takes more than a moment; an import has no stop.
class ImportProgress
{
public:
    /// `label`: the TCVN3 text shown, with %1 for the rows done and %2 for all rows.
    ImportProgress(qint32 rows, QString label);
    ~ImportProgress();
    ImportProgress(const ImportProgress &) = delete;
    ImportProgress &operator=(const ImportProgress &) = delete;

    /// `done` rows are through; the dialog moves every few hundred rows, at most ten times a
    /// second.
    void step(qint32 done);
    /// A stage with no rows to count (the save): its text, shown at once.
    void stage(const QString &label);
    /// Takes the dialog down before the outcome is told.
    void finish();

    /// Rows below this finish before a dialog would be worth showing.
    static constexpr qint32 StepRows = 200;
    /// The least time between two moves of the dialog.
    static constexpr qint64 MoveMilliseconds = 100;

private:
    std::unique_ptr<QProgressDialog> m_dialog;
    qint32 m_rows;
    QString m_label;
    QElapsedTimer m_moved;
};
