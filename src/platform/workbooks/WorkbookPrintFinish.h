#pragma once

#include <QString>
#include <QStringList>

class Workbook;

/// The finish a report workbook gets as it is handed to the user, so that every page it prints
/// can be handed in:
/// - a sheet with nothing to show (no value outside its repeated heading rows) and the writer's
///   helper sheets are hidden, so they print no page;
/// - a column whose numbers or dates would print as "###" is widened to the widest of them, with
///   room for the scale a page fitted to its width prints at;
/// - a text that would be cut (wider than its cell, with no room beside it) wraps, and its row
///   is made tall enough for the lines;
/// - a number under a format whose decimals are optional ("#,##0.########") shows the decimals
///   it carries, up to that many, and never a bare decimal point.
///
/// Widths are measured on the wide side of the serif and sans faces the program writes in, in
/// characters of the workbook's standard digit, as column widths are kept.
namespace WorkbookPrintFinish {

void apply(Workbook &book, const QStringList &helperSheets = {});

/// The width a text takes in a font of `size` points (bold or not), in digits of the standard
/// font of `standardSize` points.
double textWidth(const QString &text, double size, double standardSize, bool bold);

/// The format a number shows under `format` when the format's optional decimals are cut to those
/// the value carries ("#,##0.####" and 12.5 give "#,##0.0"); `format` itself for any other.
QString carriedFormat(const QString &format, double value);

} // namespace WorkbookPrintFinish
