#pragma once

#include "platform/reports/Report.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class ClerkDialogs;

/// Writes every settlement report of an engine's run of a dossier, as a clerk does from the
/// dossier window: each report button of the engine's report tabs (DossierCommands::reports()),
/// each report of the extended windows those buttons open, a paged report whole, the range of a
/// report by raw-material groups from the first group to the last, and the first engine's run
/// prints (BC01-BC15) as PDF through the report layer. The program's wiring must be installed,
/// the dialog seam must be the stand-in given, and the program must be logged on as the dossier's
/// enterprise at its office.
namespace ReportSet {

/// What one report button wrote.
struct Written
{
    /// The button; a report of a window a dossier button opened is "opener.button", and one
    /// written with a box of the dossier ticked is "button+box".
    QString control;
    /// The files written into the folder (FOLDER/<control>.xlsx or .pdf, a second one "-2").
    QStringList files;
    /// The modal window the button opened, whose reports follow as their own rows.
    QString window;
    double seconds = 0;
    /// What the program told the clerk meanwhile (TCVN3).
    QStringList messages;
    /// Why nothing was written (the button disabled or missing, the error log's new text, or
    /// what the program told); empty when a file was written or a window opened.
    QString failure;
    /// A run print's report, laid out, as the report window showed it (kept when asked: a year's
    /// print can be large).
    ReportPtr print;
};

/// Called as each report is done, in the order they are listed.
using Progress = std::function<void(const Written &)>;

/// Answers the paged report window with the whole report and the range of raw-material groups
/// with the first group to the last, from now on.
void answerWhole(ClerkDialogs &dialogs);

/// Opens the dossier with that row key in the dossier window and writes the reports of `engine`
/// (1 or 2) into `folder`, which must exist; `keepPrints` keeps each run print's report in its row.
/// The window is left open.
QList<Written> writeAll(int engine, qint32 dossierKey, const QString &folder, ClerkDialogs &dialogs,
                        const Progress &progress = {}, bool keepPrints = false);

/// The written report of that control among `all`, or nullptr.
const Written *find(const QList<Written> &all, const QString &control);

} // namespace ReportSet
