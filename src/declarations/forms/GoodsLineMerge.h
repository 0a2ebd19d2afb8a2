#pragma once

#include "platform/data/Recordset.h"

#include <QList>
#include <QString>
#include <QStringList>

/// Bringing a declaration's goods lines in line with the goods picker's chosen list.
///
/// Lines and chosen rows are matched by code, equal codes only. Lines whose code stays chosen
/// keep their place and everything entered on them; chosen codes that no line carries become new
/// lines after them, in chosen order; lines whose code is no longer chosen (the picker could not
/// offer it, or the user took it back) go, but only once the user has agreed to the question that
/// names them.

/// A goods-line column and the chosen-list column it is filled from.
struct GoodsColumn
{
    QString line;
    QString item;
};

/// What a goods picker's rows fill on a new line.
struct GoodsMergeColumns
{
    /// The code column of a goods line (MA_NPL_SP) and of a chosen row (MA_NPL, Ma_SP).
    QString lineCode;
    QString itemCode;
    /// The columns filled on a new line, the code first.
    QList<GoodsColumn> filled;

    /// Raw materials into import goods lines: code, name, HS code, unit, three rates, English name.
    static GoodsMergeColumns rawMaterials();
    /// Products into export goods lines: the same without the English name.
    static GoodsMergeColumns products();
};

/// One goods line that would go.
struct GoodsLineGone
{
    int bookmark = 0;
    /// 1-based place among the lines.
    int position = 0;
    QString code;
    QString name;
    /// The code was in neither picker list (hidden, not declared or not in the catalogue).
    bool notOffered = false;
};

/// The changes, worked out without touching either list.
struct GoodsMergePlan
{
    /// Lines whose code is not chosen, in line order.
    QList<GoodsLineGone> removed;
    /// Bookmarks, in the chosen list, of the rows whose code no line carries, in chosen order.
    QList<int> added;
    /// Whether the declaration counts as changed once the plan is applied (also when the same
    /// choice comes back, as long as both lists have rows).
    bool dataChange = false;
};

/// What mergeChosenGoods did.
struct GoodsMergeResult
{
    int removed = 0;
    int added = 0;
    /// The user kept the lines that would have gone.
    bool keptLines = false;
    /// The owner marks the declaration as changed.
    bool dataChange = false;
};

/// Works out the changes. `offered`, when given, is the picker's not-chosen list: a line whose code
/// is in neither list is marked as not offered.
GoodsMergePlan planGoodsMerge(const Recordset &lines, const Recordset &chosen,
                              const GoodsMergeColumns &columns, const Recordset *offered = nullptr);

/// The question naming the lines that go (TCVN3), in the standard delete form's first part.
QString goodsMergeQuestion(const QList<GoodsLineGone> &removed);

/// Applies the changes to the goods lines (through a second cursor, so the grid's row stays):
/// when lines would go, asks first (Yes, No); No keeps them and still adds the new codes.
/// Raises Error when a list cannot be read or written; what was done by then stays done.
GoodsMergeResult mergeChosenGoods(Recordset &lines, const Recordset &chosen, const GoodsMergeColumns &columns,
                                  const Recordset *offered = nullptr);
