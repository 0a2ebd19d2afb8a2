#pragma once

#include "WorkbookConstants.h"
#include "WorkbookFormula.h"
#include "WorkbookSheetData.h"
#include "WorkbookStyle.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>
#include <vector>

/// A defined name other than the print area, print titles and filter, kept as the file had it.
struct WorkbookDefinedName
{
    QString name;
    int localSheet = -1;
    QString formula;
    bool hidden = false;
};

/// Everything a workbook file holds that this layer keeps: formats, sheets in order, names.
struct WorkbookData
{
    WorkbookStyles styles;
    std::vector<std::unique_ptr<WorkbookSheetData>> sheets;
    QList<WorkbookDefinedName> names;
    int activeSheet = 0;
    bool date1904 = false;
    /// The calculation mode the file was saved under (xl::Calculation...).
    int calculation = xl::CalculationAutomatic;
    /// The theme part of a loaded file, written back as it was (empty: none).
    QByteArray themeXml;

    /// Index of the sheet of that name (any case), -1 when none.
    int sheetIndex(const QString &name) const;
    /// The value a cell holds, formulas worked out (their saved result when a formula cannot be).
    WorkbookValue value(int sheet, int row, int column) const;

    /// Works out many cells at once, each formula once (saving a workbook asks for every result).
    /// Valid while the workbook does not change.
    class Evaluation
    {
    public:
        explicit Evaluation(const WorkbookData &data);
        ~Evaluation();
        WorkbookValue value(int sheet, int row, int column);
        /// As value(sheet, row, cell.column) for a cell of a row the caller holds (the sheet's
        /// own `held`, as viewsOf() gave `cell`): the row is not looked for again, and a packed
        /// row's cell is read at its place. `views`, when given, are all the row's cells as
        /// viewsOf() gave them (formats aside): the constants of the row that the formula reads
        /// are taken from them.
        WorkbookValue value(int sheet, int row, const WorkbookRowData &held, const WorkbookCellView &cell,
                            const std::vector<WorkbookCellView> *views = nullptr);
        /// The sheet's used block (WorkbookSheetData::usedRect), found once: a formula over whole
        /// columns, the print finish and the save each ask for it, and it takes a walk over every
        /// cell.
        std::optional<WorkbookRect> usedRect(int sheet);
        /// Keeps the sheet's used block as a walk over its cells found it
        /// (WorkbookSheetData::usedRect(ofCells)), unless it is known already.
        void knowUsedRect(int sheet, std::optional<WorkbookRect> ofCells);

    private:
        WorkbookValue valueOf(int sheet, int row, int column, const WorkbookRowData *held,
                              const WorkbookCellView *cell, const std::vector<WorkbookCellView> *views);

        struct State;
        std::unique_ptr<State> d;
    };
};
