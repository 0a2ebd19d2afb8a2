#pragma once

#include "EngineMessage.h"

#include <QString>
#include <QVariantList>

/// The second engine's stock of a dossier compared with the first engine's. Both checks only
/// read: they tell the number of differing rows ("Cã n kh¸c nhau", a notice into `told`) and
/// answer the query that lists them, with the dossier's values written in, for the run window to
/// show.
namespace ThanhLyE {

/// Goods lines of the dossier whose closing stock the first engine has otherwise (or not at all).
/// The query's text; on a failure (no dossier, a refused query) the error's description, and the
/// error for the common error reporter into `told`.
QString E_DoiChieu_TL(qint32 batchKey, EngineMessages *told);
/// Raw materials of a declaration whose summed closing stocks differ between the engines by more
/// than 0.00000002; each row lists MA_NPL twice. The query's text, or the error as above.
QString E_DoiChieu_TL_TheoNPL(qint32 batchKey, EngineMessages *told);
/// The same two, telling nothing.
QString E_DoiChieu_TL(qint32 batchKey);
QString E_DoiChieu_TL_TheoNPL(qint32 batchKey);

/// A statement's text with its '?' placeholders replaced by the values as literals (texts
/// quoted, apostrophes doubled), for showing; never run.
QString statementWithValues(const QString &sql, const QVariantList &params);

} // namespace ThanhLyE
