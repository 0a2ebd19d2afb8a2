#pragma once

#include "ReportSheet.h"

#include <QDate>
#include <QString>
#include <QVariant>

/// How the circular-59 forms turn procedure values into plan cells.
namespace ThanhLyBCTT59::Cells {

/// A value as the text a clerk would type: numbers plainly, texts as they are, Null empty.
QString plain(const QVariant &value);
/// A date as "DD/MM/YYYY" inside a text; a value that is no date as its text.
QString dayText(const QVariant &value);
/// A date cell, or Null.
QVariant day(const QVariant &value);
/// A number cell; Null stays Null and a text that is no number stays text.
QVariant number(const QVariant &value);
/// A figure the look-ups give as text, as a number where it is one.
QVariant numberText(const QString &text);
/// The text of a declaration: number, "/", type name, `separator` and the date.
QString declaration(const QVariant &number, const QString &typeName, const QString &separator,
                    const QVariant &date);

} // namespace ThanhLyBCTT59::Cells
