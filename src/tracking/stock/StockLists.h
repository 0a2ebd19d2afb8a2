#pragma once

#include "StockComputation.h"

#include "platform/data/Recordset.h"

#include <QSet>
#include <QString>

class Connection;
struct StockMarks;

/// The lists the stock views show: the chosen raw materials and the declarations that concern
/// them, for the scope's enterprise and office. Every function raises Error when a statement
/// fails.
namespace StockLists {

using Scope = StockComputation::Scope;

/// The three declaration lists of a stock view.
enum class Declarations {
    Imports,      ///< imports not in a settlement (letter empty or never set)
    InSettlement, ///< imports in a settlement ("L")
    Exports,      ///< exports neither settled nor in a settlement
};

/// The catalogue's raw materials of the scope (the choice windows): NPLID, Chon (-1 ticked, 0
/// not), Ma_NPL, Ten_NPL, MA_HS, MA_DVT, TEN_DVT, TrangThai, by NPLID. A working list: ticks stay
/// in it until they are handed to the marks.
RecordsetPtr catalogue(Connection &connection, const Scope &scope);
/// The NPLID of every ticked row of a catalogue() list.
QList<qint32> tickedKeys(Recordset &list, const QString &keyField, const QString &tickField);

/// What the quantity columns of chosenMaterials() show until the view computes.
enum class Placeholder {
    Empty,    ///< nothing (the view without settlement)
    Declared, ///< every column the material's declared quantity (LUONG_HTS) on the enterprise's
              ///< numbered declarations at the office; empty without such a line (the older view)
};

/// The chosen raw materials: NPLID, MA_NPL, TEN_NPL, MA_DVT, MA_HS, TEN_DVT and the quantity
/// columns of the view, by NPLID.
RecordsetPtr chosenMaterials(Connection &connection, const Scope &scope, const StockMarks &marks,
                             const QStringList &quantityColumns,
                             Placeholder placeholder = Placeholder::Empty);

/// Which goods lines tie a declaration to the chosen raw materials.
enum class Lines {
    Inspected, ///< registered declarations with an inspected line, by date and number (the view
               ///< without settlement)
    Declared,  ///< declarations with a declared line, by row key (the older view)
};

/// Declarations with a line of a chosen raw material (exports also of a product whose norm at
/// the office uses one): _XorN, _DToKhaiMDID, isNhanHS (-1, every row ticked), _SoTN, SOTK,
/// NGAY_DK, MA_LH, SO_GP, VAN_DON, SO_HD, TTTK, SoHSTK. `states` ("E," or "N,D,") keeps the
/// declarations whose TTTK is one of its letters; empty keeps all.
RecordsetPtr declarations(Connection &connection, const Scope &scope, const StockMarks &marks,
                          Declarations which, const QString &states = {}, Lines lines = Lines::Inspected);
/// The scope's declarations with a line of a chosen raw material itself (not of a product made
/// from one): those a state filter ticks and unticks.
QSet<qint32> withMaterialLines(Connection &connection, const Scope &scope, const StockMarks &marks,
                               Lines lines = Lines::Inspected);
/// Registered export declarations of the scope with an inspected line, neither settled nor in a
/// settlement, whatever raw materials were chosen.
int exportCount(Connection &connection, const Scope &scope);

/// The raw materials (NPLID of the scope's catalogue) of one declaration: the codes on its
/// declared lines, or for an export of products the raw materials of its products' norms at
/// the office; nothing for a declaration of another direction. `direction` gets its _XorN.
QList<qint32> materialsOf(Connection &connection, const Scope &scope, qint32 declaration, QString *direction);

/// The state text of a TTTK code; empty for a code it does not know.
QString stateText(const QString &code);

} // namespace StockLists
