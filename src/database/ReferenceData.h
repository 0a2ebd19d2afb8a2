#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class Connection;

/// The reference catalogues a new database starts with, so the program works before anything is
/// fetched from the catalogue service: countries, currencies, units of measure, declaration types,
/// transport modes, delivery terms and payment methods. The rows are compiled into the program
/// from the tab-separated files of resources/reference (texts in TCVN3). Customs offices,
/// departments and border gates are left to the user and the catalogue service.
class ReferenceData
{
public:
    enum class ColumnType { Text, Integer };
    struct Column
    {
        const char *name;
        ColumnType type = ColumnType::Text;
    };
    /// One catalogue table and the columns of its file, in file order; the first is the code.
    struct Catalogue
    {
        const char *table;
        QList<Column> columns;
    };
    /// Rows as the file holds them: one value per column, the empty text for none.
    using Rows = QList<QStringList>;

    /// The catalogues a new database gets, in the order they are written.
    static const QList<Catalogue> &catalogues();
    /// The compiled-in rows of a catalogue; nullopt when its data is missing or damaged, with the
    /// reason in `error`.
    static std::optional<Rows> rows(const Catalogue &catalogue, QString *error = nullptr);
    /// Reads catalogue text: lines beginning with '#' are comments, the first other line names
    /// the columns, every further line is one row of tab-separated values. The text is UTF-8 whose
    /// characters are the TCVN3 characters. Rejects a wrong header, a row with too few or too many
    /// values, an empty or repeated code, a number that is not a whole number and a character
    /// outside TCVN3.
    static std::optional<Rows> parse(const QByteArray &text, const Catalogue &catalogue, QString *error);

    /// Writes every catalogue's rows (the seed of a new database, run inside its creation).
    /// False when a statement fails or the data is damaged; the connection then holds the error.
    static bool seed(Connection &connection);
};
