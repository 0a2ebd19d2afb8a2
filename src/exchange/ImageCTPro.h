#pragma once

#include <QString>

/// Attached document files of a record (table CTImages) as the registration messages carry them.

/// The part of a path after its last folder separator (a backslash, or the slash the file
/// dialogs give here); the whole path when it has none.
QString GetFileNameFromPath(const QString &path);

/// The element DINH_KEM with one DINH_KEM.ITEM per stored file of the record (kind LCT, id CTID),
/// numbered from 1 in the order the files were attached: the content in base64, FILE and MO_TA
/// escaped once for XML (a file without a description gets an empty MO_TA). With no files the
/// empty-element tag. After a failure the user is told and the answer is empty, so the message
/// goes without it.
QString GetXMLDinhKem(const QString &kind, qint32 id);
