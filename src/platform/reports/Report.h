#pragma once

#include "ReportDocument.h"
#include "ReportLayout.h"
#include "ReportTable.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>
#include <vector>

class Report;
class QPrinter;
struct ReportData;

using ReportPtr = std::shared_ptr<Report>;

/// The layout a report ends with, worked out while its first pages show (a print's column widths
/// need every one of its rows, read meanwhile on a connection of their own). Destroying it stops
/// the work.
class ReportLaterLayout
{
public:
    virtual ~ReportLaterLayout() = default;
    /// Nothing while the layout is not known after waiting up to `waitMs` (-1: as long as it
    /// takes); then the layout's XML, empty when the layout opened stays. Raises Error.
    virtual std::optional<QByteArray> take(int waitMs) = 0;
};

/// A report opened from its layout file, to be given its parameter values and data and then
/// shown, printed or saved as PDF.
///
///     ReportPtr report = Report::open(AppPaths::folder(AppPaths::Folder::Reports) + "/PhieuTN.rpt");
///     report->setParameterValue("TENPTN", title);
///     report->table("PhuLucHHXuatBH").setDataSource(rows);
///     Forms::instance<frmViewReport>()->crViewer->setReportSource(report);
///
/// Parameter fields, tables and subreports are found by name without regard to case, and by
/// number (0-based) in the order of the layout. The report never asks the user for anything:
/// a parameter without a value and without a default is an error when the layout needs it.
/// The layout is made once and kept until a value or a data source changes.
class Report
{
public:
    /// Opens the layout of a report path as the program names it (see ReportLayout). The file
    /// is read at once, so it may change afterwards. Raises Error.
    static ReportPtr open(const QString &path);
    ~Report();
    Report(const Report &) = delete;
    Report &operator=(const Report &) = delete;

    QString fileName() const { return m_fileName; }
    QString name() const;
    QString title() const;
    const ReportDefinition &definition() const { return *m_definition; }

    // Parameter fields
    int parameterFieldCount() const;
    QString parameterFieldName(int index) const;
    bool hasParameterField(const QString &name) const;
    /// Sets the value the parameter prints with, converted to its type. Raises Error for a name
    /// the report does not have (ItemNotFound) or a value that does not fit the type.
    void setParameterValue(const QString &name, const QVariant &value);
    /// The value set, else the layout's default, else an invalid QVariant.
    QVariant parameterValue(const QString &name) const;

    // Database tables
    int tableCount() const;
    ReportTable &table(int index);
    /// Raises Error (ItemNotFound) for a name the report does not have.
    ReportTable &table(const QString &name);
    /// Logs every table of this report on to the database (the subreports' tables use it too
    /// unless they have their own).
    void setLogOnInfo(const ConnectionSettings &settings);

    // Subreports
    int subreportCount() const;
    QString subreportName(int index) const;
    /// Raises Error (ItemNotFound) for a name the report does not have.
    Report &openSubreport(const QString &name);

    /// Forgets the rows kept in the layout: tables without data of their own then print empty,
    /// and a table with a query must be logged on.
    void discardSavedData();

    /// The document, its rows read now, paginated and laid out as its pages are asked for (a
    /// window shows its first pages at once). Raises Error (no data for a table, a failed query).
    const ReportDocument &document();
    /// The document paginated to its end. Raises Error (no data for a table, a parameter
    /// missing, a failed query).
    const ReportDocument &render();
    QByteArray toPdf();
    /// Writes the PDF to a file, replacing it. Raises Error.
    void exportPdf(const QString &path);
    /// Prints through a printer the caller has set up; false when it could not print.
    bool print(QPrinter *printer);

    /// Lays the report out with the layout `later` gives once it is known, and with the one
    /// opened until then: settle() takes it, render(), toPdf(), exportPdf() and print() wait for
    /// it; document() keeps to the layout in use. The later layout has the tables and parameters
    /// of the one opened, and no subreports.
    void setLaterLayout(std::unique_ptr<ReportLaterLayout> later);
    /// Takes the later layout when it is known within `waitMs` (-1: waits for it); true when
    /// none is left to wait for. A layout other than the one in use raises the revision. Raises
    /// Error (its work failed, or it does not fit the report).
    bool settle(int waitMs);

    /// Drops the laid-out pages so the next render reads the data again.
    void invalidate();
    /// Raised each time the report changes, so a viewer knows to read it again.
    int revision() const { return m_revision; }

private:
    Report(std::shared_ptr<const ReportDefinition> definition, QString fileName, Report *parent);
    std::shared_ptr<ReportData> collect(const std::optional<ConnectionSettings> &inheritedLogOn,
                                        Connection *inheritedConnection);
    int parameterIndex(const QString &name) const;
    void useDefinition(std::shared_ptr<const ReportDefinition> definition);

    std::shared_ptr<const ReportDefinition> m_definition;
    QString m_fileName;
    Report *m_parent = nullptr;
    std::vector<std::unique_ptr<ReportTable>> m_tables;
    std::vector<std::unique_ptr<Report>> m_subreports;
    std::vector<std::optional<QVariant>> m_values;
    bool m_savedDataDiscarded = false;
    std::optional<ReportDocument> m_document;
    std::unique_ptr<ReportLaterLayout> m_later;
    int m_revision = 0;
};
