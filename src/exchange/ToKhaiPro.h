#pragma once

#include <QString>
#include <QVariant>

class QLineEdit;

/// Small look-ups of declarations that the declaration windows, their imports and the customs
/// replies share. They hold no state; the enterprise is the logged-on one.

/// Records the customs status text of the declaration with that row key. False when the
/// statement failed (it has been reported).
bool UpdateTTTK_HQ(const QString &status, qint32 id);
/// Whether the current enterprise has that raw material (kind "N") or product (any other kind)
/// in its catalogue, at any customs office. A failed query is reported and answers false.
bool IsExistMaNPLSP(const QString &code, const QString &kind);
/// Whether a declaration with that number, year, type and office exists (type and office compared
/// with blanks trimmed, of any enterprise and direction). A failed query answers false.
bool IsExistToKhai(qint32 number, qint32 year, const QString &typeCode, const QString &office);
/// Null for the empty text, else the text unchanged (a blank is kept).
QVariant StrToNull(const QString &text);
/// Whether the dossier number in the box may be saved for the declaration id (0 for a new one):
/// no other declaration of the current enterprise has it. When one has, says so, focuses the box
/// and answers false; a failed query is reported and answers false, which stops the save.
bool IsValidSoHSTK(QLineEdit *box, qint32 id);
