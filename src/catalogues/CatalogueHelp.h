#pragma once

#include <QString>

class QWidget;

/// The help topics of the catalogue windows (F1).
namespace CatalogueHelp {

/// The topic of the reference catalogues.
QString referenceTopic();

} // namespace CatalogueHelp
