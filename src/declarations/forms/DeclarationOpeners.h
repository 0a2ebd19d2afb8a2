#pragma once

#include <QChar>
#include <functional>

/// How a stored declaration is opened in the declaration window of its direction ('N' import,
/// 'X' export). Each declaration window registers its own at start; a direction without one
/// opens nothing.
namespace DeclarationOpeners {

using Opener = std::function<void(qint32 key)>;

/// Registers (or with an empty opener removes) the opener of a direction.
void set(QChar direction, Opener opener);
/// The opener for a declaration just taken in from a workbook: shown as changed and not yet
/// saved. Without one the plain opener serves.
void setImported(QChar direction, Opener opener);
bool has(QChar direction);
bool hasImported(QChar direction);
/// Opens the declaration; false when the direction has no opener.
bool open(QChar direction, qint32 key);
bool openImported(QChar direction, qint32 key);

/// What a declaration window calls when what is stored may have changed: the finder shows what
/// is stored now. Without a listener nothing happens.
void setStoredChanged(std::function<void()> listener);
void storedChanged();
bool hasStoredChanged();

} // namespace DeclarationOpeners
