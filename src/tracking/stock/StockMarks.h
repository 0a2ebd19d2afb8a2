#pragma once

#include <QList>
#include <QString>

class Connection;

/// The choices of one stock view: the raw materials it follows and the declarations ticked on
/// its lists. They live in two work tables of the connection (Schema::createWorkTable), so two
/// clerks on one database never see or clear each other's marks, and one view's closing leaves
/// the other view's marks alone. The computations join these tables.
struct StockMarks
{
    QString materials;    ///< work table of SNPL keys (NPLID)
    QString declarations; ///< work table of DTOKHAIMD keys (_DToKhaiMDID)

    /// The older stock view (frmTheoDoiTonNPL) and its list window.
    static const StockMarks &settled();
    /// The stock view without settlement (frmTheoDoiTonNPLKhongCanTL) and its choice window.
    static const StockMarks &withoutSettlement();

    /// Creates both tables empty (a leftover of this view on the connection is dropped first).
    bool create(Connection &connection) const;
    /// Replaces the chosen raw materials; one transaction.
    bool setMaterials(Connection &connection, const QList<qint32> &keys) const;
    /// Replaces the ticked declarations; one transaction.
    bool setDeclarations(Connection &connection, const QList<qint32> &keys) const;
    /// Drops both tables: this view's marks are gone, nobody else's.
    bool clear(Connection &connection) const;
};
