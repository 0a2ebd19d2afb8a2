#pragma once

#include "ReportDocument.h"

#include <QList>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>
#include <utility>

/// How the texts of a column or parameter are written: TCVN3 (shown converted to Unicode) or
/// Unicode already.
enum class ReportEncoding { Tcvn3, Unicode };

/// A value a layout refers to, written in the layout as
///   `TABLE.COLUMN` or `COLUMN` (a column; without table, of the report's driving table),
///   `?NAME` (a parameter), `#NAME` (a total), or one of the special values `PageNumber`,
///   `TotalPageCount`, `RecordNumber`, `GroupNumber`, `PrintDate`, `PrintTime`;
/// in a text between braces, optionally with a display format after a bar: `{T.LUONG|#,##0.00}`.
struct ReportRef
{
    enum class Kind {
        Column,
        Parameter,
        Total,
        PageNumber,
        TotalPageCount,
        RecordNumber,
        GroupNumber,
        PrintDate,
        PrintTime
    };
    Kind kind = Kind::Column;
    QString table; // Column: empty means the driving table
    QString name;  // column, parameter or total
    QString format;
    QString text; // as written, for messages
};

/// A piece of an element's text: a literal (as written in the layout, Unicode) or a value.
struct ReportTextPiece
{
    QString literal;
    std::optional<ReportRef> ref;
};

/// Rows of a table or subreport that belong to a row of the report above: `column` of this table
/// equals the value `equals` has there.
struct ReportLink
{
    QString column;
    ReportRef equals;
};

struct ReportElement
{
    enum class Kind { Text, Line, Box, Subreport };
    enum Border { BorderLeft = 1, BorderTop = 2, BorderRight = 4, BorderBottom = 8 };
    Kind kind = Kind::Text;
    QRectF rect; // millimetres within the section; a line runs from topLeft() to bottomRight()
    ReportFontSpec font;
    QList<ReportTextPiece> pieces;
    int alignment = 0; // Qt::Alignment
    int borders = 0;
    double lineWidth = 0.2;
    double padding = 0.5;
    bool canGrow = false;
    bool wrap = false;
    /// A text wider than its box is drawn in a font small enough to fit it (not when it wraps).
    bool shrink = false;
    std::optional<ReportEncoding> encoding;
    QString subreport; // Subreport: its name
    QList<ReportLink> links;
};

struct ReportSection
{
    bool present = false;
    double height = 0;
    bool newPageBefore = false;
    bool newPageAfter = false;
    QList<ReportElement> elements;
};

struct ReportGroup
{
    enum class Order { Ascending, Descending, Original };
    QString name;
    ReportRef by;
    Order order = Order::Ascending;
    bool repeatHeader = false;
    ReportSection header;
    ReportSection footer;
};

struct ReportTotal
{
    enum class Op { Sum, Count, Min, Max, Average };
    enum class Reset { Report, Group, Page };
    QString name;
    std::optional<ReportRef> value; // Count without a value counts rows
    Op op = Op::Sum;
    Reset reset = Reset::Report;
    QString group; // Reset::Group: the group's name
    /// A summary holds the whole scope's result wherever it is shown (a group header too); a
    /// running total holds what has been printed so far.
    bool summary = false;
};

struct ReportParameterDef
{
    enum class Type { Text, Number, Integer, Date, Boolean };
    QString name;
    Type type = Type::Text;
    std::optional<ReportEncoding> encoding;
    std::optional<QVariant> defaultValue;
};

struct ReportColumnDef
{
    QString name;
    std::optional<ReportEncoding> encoding;
};

struct ReportTableDef
{
    QString name;
    /// The statement that reads the table from the database, with '?' for each parameter in
    /// `queryParameters`; empty when the caller hands the rows over.
    QString query;
    QStringList queryParameters;
    QList<ReportColumnDef> columns;
    std::optional<ReportEncoding> encoding;
    /// Rows kept with the layout, shown while no other data is given (values as written).
    QList<QStringList> savedRows;
    QList<ReportLink> links;
};

/// A report layout: page, data, bands. Subreports are layouts of their own, kept in the same
/// file.
struct ReportDefinition
{
    QString name;
    QString title;
    QSizeF pageSize{210, 297};
    QMarginsF margins{15, 15, 15, 15};
    ReportFontSpec font{QStringLiteral("Times New Roman"), 10};
    ReportEncoding encoding = ReportEncoding::Tcvn3;
    QString locale;
    QList<ReportParameterDef> parameters;
    QList<ReportTableDef> tables;
    /// The table the details run over: the `source` attribute, else the first table.
    QString drivingTable;
    QList<ReportTotal> totals;
    ReportSection reportHeader;
    ReportSection pageHeader;
    QList<ReportGroup> groups; // outermost first
    ReportSection details;
    ReportSection reportFooter;
    ReportSection pageFooter;
    QList<std::shared_ptr<const ReportDefinition>> subreports;

    const ReportParameterDef *parameter(const QString &name) const;
    const ReportTableDef *table(const QString &name) const;
    const ReportTotal *total(const QString &name) const;
    const ReportDefinition *subreport(const QString &name) const;
    int groupIndex(const QString &name) const;
};

/// Report layouts of the program: XML files kept in the "Reports" folder under the base names
/// the program uses, with the extension ".xml" ("BC01.rpt" is read from "BC01.xml").
///
///     <report title="..." font="Times New Roman" size="10" encoding="tcvn3|unicode" locale="vi_VN"
///             source="TABLE">                       (source: the driving table, else the first)
///       <page size="A4|A3|A5|Letter|Legal" width="mm" height="mm" orientation="portrait|landscape"
///             left="15" top="15" right="15" bottom="15"/>
///       <parameter name="@LANTL" type="text|number|integer|date|boolean" encoding="..." default="..."/>
///       <table name="T" encoding="...">
///         <query>SELECT ... WHERE MA_DV = {?@MADV}</query>   (parameters bound, never pasted)
///         <column name="TEN" encoding="unicode"/>
///         <row TEN="..."/>                                   (saved rows, Unicode as written)
///         <link column="KEY" equals="MAIN.KEY"/>             (a lookup table: its row of the current one)
///       </table>
///       <total name="Tong" value="T.LUONG" op="sum|count|min|max|average"
///              reset="report|page|GROUP" summary="false"/>
///       <reportHeader height="mm" newPageBefore="false" newPageAfter="false"> elements </reportHeader>
///       <pageHeader>, <details>, <reportFooter>, <pageFooter> alike
///       <group name="g" by="T.COLUMN" order="ascending|descending|original" repeatHeader="false">
///         <header height="mm"> elements </header> <footer height="mm"> elements </footer>
///       </group>                                             (outermost first)
///       <report name="Sub"> ...the same, without page... </report>
///     </report>
///
/// Elements (millimetres within their band): <text x y w h>literal {REF} text</text>, <field x y w h
/// value="REF" format="#,##0.00"/> (both with align, valign, border="all|left top right bottom",
/// canGrow, wrap, shrink, padding, encoding and font attributes; a growing text makes its band taller and
/// every element that reaches the band's foot grows with it), <line x1 y1 x2 y2 width/>,
/// <box x y w h width/>, <subreport name="Sub" x y w h><link column="SUBCOL" equals="REF"/></subreport>
/// (the subreport's rows that belong to the row printed flow down from where it stands).
/// Texts written in the layout are Unicode; values are converted from TCVN3 unless their column,
/// table, parameter or element says unicode.
namespace ReportLayout {
/// The layout file for a report path as the program names it: the path itself when it is a
/// layout, else the file of the same base name with ".xml" in that folder, found without
/// regard to case. Backslashes count as folder separators. Empty when there is none.
QString resolvePath(const QString &path);
/// Reads a layout; raises Error (file missing, unreadable, or not a valid layout, with the line).
std::shared_ptr<const ReportDefinition> load(const QString &path);
/// Reads a layout from its text; `origin` names it in messages.
std::shared_ptr<const ReportDefinition> parse(const QByteArray &xml, const QString &origin);
} // namespace ReportLayout
