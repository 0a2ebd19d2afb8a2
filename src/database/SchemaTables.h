#pragma once

#include "TableDefinition.h"
#include "ViewDefinition.h"

class Connection;

// The program's tables, views and work tables: one function a table, grouped by area in
// src/database/tables/, each area handing out its list. What every definition follows:
// - A column is spelled once, as the program mostly writes it. DDL never quotes names, so SQL
//   finds a column whatever case it uses (PostgreSQL folds the names, SQLite ignores case).
// - Text sizes, where the program states none of its own: codes and numbers 50, names 255,
//   goods descriptions 1000, notes, messages and paths unbounded.
// - Quantities, prices, rates, amounts and factors are doubles: the program computes them in
//   floating point and rounds where it shows or compares them, so no column needs exact
//   decimals and both databases hold the same values.
// - Dates are dates; they keep a time of day where the program gives one.
// - Whole numbers are 32-bit, row keys and counters included; marks the program tests as -1/0
//   or 0/1 are 16-bit.
// - Every permanent table has a key: its generated key, its natural key, or else a generated
//   key named after the table, added as the last column, so that recordsets can write rows
//   back. No foreign keys: rows are joined by their codes. Indexes serve the look-ups by code,
//   enterprise and office, by parent key, by dossier and by a declaration's customs key.
// - Every table came with the first schema script (version 0).

// Column runs that tables of several areas share, appended in this order to the table given
// and returning it for the columns that follow. Each is defined with the area that owns it.
// The customs key of a declaration: SOTK, MA_LH, MA_HQ, NAMDK.
TableDefinition &withDeclarationKey(TableDefinition &table);
// The declaration a row comes from: _DToKhaiMDID, then the customs key.
TableDefinition &withDeclarationLink(TableDefinition &table);
// The enterprise and its dossier number: MA_DV, LAN_TL.
TableDefinition &withDossierNumber(TableDefinition &table);
// The dossier a result row belongs to: MA_DV, LAN_TL, then the office MA_HQ.
TableDefinition &withDossierKey(TableDefinition &table);
// The dossier a schedule or snapshot row belongs to: _DLanThanhLyID, MA_DV, LAN_TL.
TableDefinition &withDossierLink(TableDefinition &table);
// A stock line: the import declaration's customs key, the quantity left TON and the raw
// material MA_NPL.
TableDefinition &withStockLine(TableDefinition &table);

// The version that added the indexes a settlement run's look-ups need.
constexpr int kRunLookupIndexes = 120;
// The version that added the settlement reports' figures to the first engine's rows, and the
// indexes by import declaration and raw material the reports' detail rows are found by.
constexpr int kReportFigures = 121;
// The version that gave the print plans their customs office: a plan serves one office's batch.
constexpr int kPlanOffices = 122;
// The version that indexed the second engine's allocation rows by raw material and import
// declaration, as the analysis of a batch's raw materials reads them.
constexpr int kSettledUseIndex = 123;
// The version that indexed both engines' summary and allocation rows by their number in the
// dossier, as a paged report's part reads its range of numbers.
constexpr int kRowNumberIndexes = 124;
// The version that indexed what a part of the second engine's paged reports reads: its summary rows
// by their declaration's number in the dossier (a part of BC19's range of numbers) and its stock
// after the batch by raw material (the stocks of a part's raw materials).
constexpr int kPartIndexes = 125;
// The version that dropped the index by dossier of the second engine's allocation rows, usage
// summary and dossier stock lines: each of them has a longer index that begins with the same
// columns and serves the same look-ups, while every index costs an entry for each row a run writes.
constexpr int kCoveredDossierIndexes = 126;
// The indexes that version dropped.
QStringList coveredDossierIndexes();
// The version that indexed the declared goods lines by declaration with their code, quantity and
// office, so that a sum of a year's lines per goods code reads the index and not the lines.
constexpr int kDeclaredQuantityIndex = 127;

// Indexes named after their table: "IX_<table>_<suffix>", "UX_..." when unique; `since` as
// TableDefinition::index().
TableDefinition &indexNamedAfterTable(TableDefinition &table, const char *suffix,
                                      std::initializer_list<const char *> columns, bool unique = false,
                                      int since = -1);
// The look-ups those runs serve: by a declaration's customs key, by dossier (MA_DV, MA_HQ,
// LAN_TL) and by the dossier's row key.
TableDefinition &indexByDeclarationKey(TableDefinition &table);
// By the declaration's row key _DToKhaiMDID: a settlement run's write-back finds its needs so.
TableDefinition &indexByDeclarationLink(TableDefinition &table);
TableDefinition &indexByDossierKey(TableDefinition &table);
TableDefinition &indexByDossierLink(TableDefinition &table);

// Declarations, goods lines, adjustments and their documents
QList<TableDefinition> declarationTables();
// Raw materials, products, norms and the catalogue lists declared to customs
QList<TableDefinition> catalogueTables();
// Reference catalogues
QList<TableDefinition> referenceTables();
// Settlement dossiers and schedules BK01-BK09
QList<TableDefinition> settlementTables();
// Results of the first settlement engine
QList<TableDefinition> engineOneTables();
// Tables of the second settlement engine
QList<TableDefinition> engineTwoTables();
// Production and raw-material plans
QList<TableDefinition> planTables();
// System parameters, users and profiles
QList<TableDefinition> systemTables();
TableDefinition tableSYSPARA();
TableDefinition tableSXXK_SYSPARAMS();
// The processing-contract schema that a few prints read, and its views
QList<TableDefinition> contractTables();
QList<ViewDefinition> contractViews();
// Work tables that computations create for their session (Schema::createWorkTable)
QList<TableDefinition> workTables();

// Rows a new database starts with
bool seedSystemRows(Connection &connection);
bool seedScheduleCatalogue(Connection &connection);
