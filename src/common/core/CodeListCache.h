#pragma once

#include "platform/data/Recordset.h"

#include <QString>
#include <functional>
#include <optional>

class Connection;

/// The code lists the windows fill their drop-downs and grid look-ups from: customs offices,
/// countries, currencies, declaration types, delivery terms and units.
///
/// Each list is read with one query the first time a window asks for it on a connection, and kept
/// for that connection while it stays open: another connection, or the same one opened again,
/// reads its own. Saving a catalogue drops the lists read from its table, so the next window reads
/// them again. Windows get clones of the rows (their own cursor, filter and sort) and never change
/// them.
///
/// They hold no window: the windows' way of opening them, reporting a failure, is in CodeLists.h.
namespace CodeLists {

/// The lists, each with the filter and order its windows read it with.
enum class List {
    ShownOffices,        ///< SHAIQUAN: Ma_HQ, Ten_HQ of the shown offices (HienThi = -1), by name
    AllOffices,          ///< SHAIQUAN: Ma_HQ, Ten_HQ of every office, by name
    ShownCountries,      ///< SNUOC: Ma_Nuoc, Ten_Nuoc of the shown countries, by name
    Currencies,          ///< SNGTE: Ma_NT, Ten_NT as stored
    CurrenciesByName,    ///< SNGTE: Ma_NT, Ten_NT by name
    DeclarationTypes,    ///< SLHINHMD: Ma_LH, Ten_LH as stored
    ImportTypes,         ///< SLHINHMD: Ma_LH, Ten_LH of the codes beginning with N
    ExportTypes,         ///< SLHINHMD: Ma_LH, Ten_LH of the codes beginning with X
    DeliveryTerms,       ///< SDKGH: Ma_GH as stored
    DeliveryTermsByCode, ///< SDKGH: Ma_GH by code
    Units,               ///< SDVT: Ma_DVT, Ten_DVT as stored
    UnitsByCode,         ///< SDVT: Ma_DVT, Ten_DVT by code
};

/// The catalogue table the list is read from ("SHAIQUAN").
QString tableOf(List list);

/// The rows of the list on the connection, read on first use. Raises Error when they cannot be
/// read (nothing is kept then).
RecordsetPtr rows(List list, Connection &connection);
/// The same, read on first use with `read`, given the list's query; nullptr, with nothing kept,
/// when `read` answers nullptr. What `read` raises goes to the caller.
RecordsetPtr rows(List list, Connection &connection,
                  const std::function<RecordsetPtr(const QString &sql)> &read);

/// The name (the second column; the code itself in a list of codes alone) of the first row whose
/// code is `code`, compared exactly; nullopt when no row has it. Reads the list on first use and
/// raises Error when it cannot be read.
std::optional<QString> nameOf(List list, const QString &code, Connection &connection);
/// The same on the working connection.
std::optional<QString> nameOf(List list, const QString &code);

/// Drops the lists read from the table (named in any case) on every connection: the next use
/// reads them again. A catalogue calls it once its rows are written.
void refresh(const QString &table);
/// Drops every list of every connection.
void clear();

} // namespace CodeLists
