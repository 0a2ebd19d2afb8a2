#pragma once

#include "catalogues/CatalogueListPicker.h"

#include <QString>
#include <QStringList>

/// What tells the three kinds of catalogue declaration list apart: one row per kind, read by the
/// windows, the messages and the prints alike (texts TCVN3).
struct CatalogueListKind
{
    CatalogueList list = CatalogueList::RawMaterials;
    /// The list table and its key ("KBNPL", "KBNPLID").
    QString table;
    QString keyColumn;
    /// The catalogue table of the items and its link column to the list ("SNPL", "KBNPLID").
    QString itemTable;
    QString linkColumn;
    /// The item's code column in the catalogue table ("MA_NPL", "MA_SP").
    QString codeColumn;
    /// The kind's word in builders and request codes ("NPL", "SP", "DM").
    QString word;
    /// The list window's name in the window catalogue.
    QString windowName;
    /// The class name in error location texts.
    QString className;

    // What the list windows read (added with them).
    /// The catalogue row's own key ("NPLID", "SPID") and the column that follows the list's state
    /// ("TrangThai"; "TrangThaiKBDM" for the norms of a product).
    QString itemKeyColumn;
    QString itemStateColumn;
    /// The item columns the window holds, in their order; the first of the copied columns is the
    /// code. The copied ones are what the take-over copies from the picker's chosen rows.
    QStringList itemColumns;
    QStringList copiedColumns;
    /// Raw materials and products: the unit column and the window's catalogue window opener buttons.
    bool hasUnits = true;

    static const CatalogueListKind &of(CatalogueList list);
};
