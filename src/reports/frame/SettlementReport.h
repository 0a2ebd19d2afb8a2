#pragma once

#include "ReportRange.h"
#include "ReportSheet.h"
#include "platform/data/ProcedureRegistry.h"
#include "settlement/engine/DossierKey.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class WorkbookSheet;

/// The frame every settlement report of one batch is written in: the batch's rows from the
/// form's procedure for the dossier's enterprise and office, the empty-result rule, the template
/// opened read-only, the enterprise in the header, the form's rows (a plan, see ReportSheet),
/// the ruled block down to the form's least last row, the signature footer and the finish
/// (print preview or the workbook shown). A failure closes the half-written workbook unseen and
/// is reported once with the form's location; progress shows while the rows are gathered.
namespace SettlementReport {

enum class Outcome { Written, Empty, Failed };

enum class WhenEmpty {
    Message,     // the form's empty text in a notice, nothing written
    Silent,      // nothing written, nothing said
    WriteAnyway, // the form written without rows
};

enum class HeaderValue {
    EnterpriseName,
    EnterpriseCode,
    EnterpriseAddress,
    BatchNumber, // a number, never text
};

/// A header cell: its placeholder replaced by the value; without a placeholder the value takes
/// the whole cell. A template cell without its placeholder keeps its text.
struct HeaderCell
{
    QString cell;
    QString placeholder;
    HeaderValue value;
    /// TCVN3 text in front of the value when it takes the whole cell ("§Þa chØ: ").
    QString prefix{};
};

/// One form's fixed values (an instance of the frame).
struct Form
{
    QString module; // of the location text, "ThanhLyBC929"
    /// The location text's first word: a class module's members say "Class".
    QString moduleKind = QStringLiteral("Module");
    QString operation;
    QString procedure; // main rows: @MADV, @MAHQ, @LANTL
    /// The main rows from the program's own statement instead (the schedule lists); throws on
    /// a failure.
    std::function<ReportSheet::SourceRows(const DossierKey &dossier)> mainRows{};
    QString templateName;
    /// The name the filled workbook is shown under where several reports share a template
    /// ("BCMR11.xlsx" from "BCMR10.xls"); empty keeps the template's.
    QString bookName{};
    QList<HeaderCell> header;
    int firstRow = 10;
    QString lastColumn;
    int leastLastRow = 37;
    /// How the last sheet's block, from its first row to `end`, is ruled instead of the grid the
    /// other sheets get (form 18 rules its closing block in two parts).
    std::function<void(WorkbookSheet &sheet, int firstRow, int end)> closingRule{};
    /// Footer blocks as "B%1:D%1"; no footer when the right block is empty.
    QString leftFooter = QStringLiteral("B%1:D%1");
    QString rightFooter;
    /// A footer copied instead: this block of the template's second sheet ("A22:I28") pasted
    /// at column A of the row below the ruled block. The form's work fills it first.
    QString copiedFooter{};
    bool preview = true;
    WhenEmpty whenEmpty = WhenEmpty::Message;
    QString emptyText = QStringLiteral("Kh\u00abng c\u00e3 npl n\u00b5o"); // TCVN3
    QString finalCell = QStringLiteral("A1");
    /// The main rows' raw-material groups counted and their range asked before anything opens:
    /// nothing is written or said when no range is chosen, and the planner writes the chosen
    /// groups only (Source::chosen). The empty rule comes first.
    bool paged = false;
    /// For a part of a report: the sub-reports' key parameter ("@SOTK") and the main rows' field
    /// ("SOTKN") whose values the rows read for all calls are limited to (DetailReader::limitTo).
    QString scopeParameter{};
    QString scopeField{};
    /// Whether rows past a sheet's last row go on onto continuation sheets. A form whose sheet
    /// work places rows of its own (pasted and ruled blocks) can not be carried on: when its
    /// rows would pass the sheet, the clerk is told to print `pagedReport` (its TCVN3 title) in
    /// parts, and nothing is written.
    bool continues = true;
    QString pagedReport{};
    /// Whether a plan of packedFrom() cells and more keeps its finished rows packed as it is
    /// written. A form whose rows read and planned take more room than its written cells ever do
    /// gains no memory by it, only time.
    bool packsRows = true;

    /// "<moduleKind>:<module>\Sub:<operation>()\"
    QString location() const;
};

using Parameters = QList<QPair<QString, QVariant>>;

/// What a form's rows are planned from: the batch, its main rows and the rows of further
/// procedures (a sub-report per main row, a lookup), asked through `details`.
struct Source
{
    qint32 batch = 0; ///< the dossier's number
    /// Mutable so that a planner may let go of each row once it is planned (release).
    mutable ReportSheet::SourceRows main;
    /// Rows of a procedure, its parameters set by name; a failure throws and ends the report.
    std::function<ReportSheet::SourceRows(const QString &procedure, const Parameters &parameters)> fetch;
    /// The groups chosen for a paged form; without a range every group is written.
    std::optional<ReportRange::Choice> range{};
    /// The batch's dossier whole, for the look-ups the rows need.
    DossierKey dossier{};

    bool chosen(int group) const { return !range || range->contains(group); }
    /// Lets go of main row `row`, planned, so that a year's rows are not held beside the whole plan.
    void release(qsizetype row) const
    {
        if (row >= 0 && row < main.size()) {
            main[row] = {};
        }
    }

    ReportSheet::SourceRows details(const QString &procedure, const Parameters &parameters) const;
};

/// The rows of the further procedures of one report, as `Source::details` gives them. A
/// procedure asked once per main row that can answer all its calls at once
/// (Procedure::wholeBody) is, past its first calls, read once and its rows handed out call by
/// call, since one statement per main row is most of a large report's time; any other
/// procedure, and a call asked a second time, runs as it is. A failure throws.
class DetailReader
{
public:
    static constexpr int kCallsBeforeWhole = 200;
    /// Likewise once limited to a part (limitTo).
    static constexpr int kCallsBeforeLimitedWhole = 20;

    /// `callsBeforeWhole`: calls of a procedure asked one by one before its rows are read for
    /// all of them.
    explicit DetailReader(int callsBeforeWhole = kCallsBeforeWhole);
    ~DetailReader();
    DetailReader(const DetailReader &) = delete;
    DetailReader &operator=(const DetailReader &) = delete;

    ReportSheet::SourceRows rows(const QString &procedure, const Parameters &parameters);

    /// Reads, for all calls at once, only the rows whose key `parameter` ("@SOTK") is one of
    /// `values`: a part of a report reads its own rows, not the batch's. A call with another
    /// value is asked alone; a procedure without that key reads the batch's rows.
    void limitTo(const QString &parameter, const QVariantList &values);

    /// Tells how many calls the report will ask of each procedure (one a main row): past the
    /// calls asked one by one, a procedure's rows are read for all of them from its first call.
    void expectCalls(qsizetype calls);

    struct Whole;

private:
    // A procedure and its parameters, looked up once a report and not once a main row.
    struct Known
    {
        std::optional<Procedure> procedure;
        QList<CommandParameter> typed;
        QString upper{};
        /// Whether each of `typed` is one of the procedure's whole keys.
        std::vector<bool> isKey{};
        /// The names of the last call's parameters and the typed parameters each sets: the calls
        /// of a report name the same parameters every time.
        std::vector<QString> names{};
        std::vector<std::vector<int>> targets{};
        /// Which of `typed` is the part's key parameter (limitTo), for `scopeParameter`.
        QString scopeParameter{};
        std::vector<bool> isScope{};
        /// The values of the last call's parameters that are not whole keys (the batch's own,
        /// the same on every call of a report) and the text they make.
        std::vector<QVariant> batchValues{};
        QString batchKey{};
    };
    QHash<QString, Known> m_known;
    // Reused each call: a key is built on every call of a report's main rows.
    std::vector<QVariant> m_values;
    QString m_key;
    QString m_batchKey;
    QHash<QString, std::shared_ptr<Whole>> m_wholes;
    QHash<QString, int> m_calls;
    int m_callsBeforeWhole;
    QString m_scopeParameter;
    QVariantList m_scopeValues;
    // The room of the rows served since the freed memory was last given back.
    size_t m_servedBytes = 0;
};

using Planner = std::function<ReportSheet::Plan(const Source &)>;
/// Work of a form on the written sheet after the frame's rows and before the footer (merges
/// past the plan, a cell of the header); seldom needed.
using SheetWork = std::function<void(WorkbookSheet &sheet, const ReportSheet::Plan &plan)>;

/// Writes the form for the dossier. `planner` is given the source and returns the rows' plan.
Outcome write(const Form &form, const DossierKey &dossier, const Planner &planner,
              const SheetWork &work = {});

/// Where the last write() on this thread spent its time, in milliseconds: the main rows read, the
/// template opened and the plan (its detail rows read with it), the cells put on the sheets with
/// the frame and footer, the print finish and the save. What the benches tell beside a report's
/// floor.
struct Phases
{
    double readMs = 0;
    double planMs = 0;
    double sheetMs = 0;
    double finishMs = 0;
    double saveMs = 0;
};
/// Those of the last write() since they were last taken (all 0 when none), taken.
Phases takePhases();

/// The rows of a procedure run for the dossier: @MADV, @MAHQ, @LANTL and `more`. Throws on a
/// failure.
ReportSheet::SourceRows batchRows(const QString &procedure, const DossierKey &dossier,
                                  const Parameters &more = {});

/// The cells from which a plan's finished rows are kept packed as it is written (six million
/// unless a test changes it); below twice it the rows of its first cells stay plain.
qsizetype packedFrom();
void setPackedFrom(qsizetype cells);

/// Writes a plan's cells and merges on the workbook's sheets (adding sheets like the first as
/// the plan needs them) and rules each sheet's block, as write() does; for forms that build
/// their own frame.
void apply(const Form &form, WorkbookSheet &first, const ReportSheet::Plan &plan);

/// The place-and-date, officer and director lines below the block ending at `blockEnd`, the place
/// that of the dossier's office.
void footer(const Form &form, WorkbookSheet &sheet, int blockEnd, const QString &office);

} // namespace SettlementReport
