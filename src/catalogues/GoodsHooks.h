#pragma once

#include <QString>
#include <functional>

/// Where the windows of later subsystems hook into the raw-material and product catalogue
/// windows. A hook left empty keeps its button or key disabled (or doing nothing).
struct GoodsHooks
{
    /// A declaration list of the catalogue by its key; 0 opens a new list (subsystem 17).
    std::function<void(qint32 key)> openDeclarationList;
    /// The norm declaration list by its key (products only, subsystem 17).
    std::function<void(qint32 key)> openNormList;
    /// The import or export history of one item: code and name (subsystem 30).
    std::function<void(const QString &code, const QString &name)> openHistory;
    /// The approved-items list of decision 929 (subsystem 32).
    std::function<void()> printApproved;
    /// The workbook import of the catalogue (subsystem 51), and the raw-material rewrite.
    std::function<void()> openWorkbookImport;
    std::function<void()> openRewriteFromWorkbook;
    /// The declaration management window, to fetch replies (subsystem 22).
    std::function<void()> openDeclarationManagement;

    /// The hooks of the raw-material window (true) or of the product window (false).
    static GoodsHooks &of(bool rawMaterials);
    /// Clears both sets (tests).
    static void clear();
};
