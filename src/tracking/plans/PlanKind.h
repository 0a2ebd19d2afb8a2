#pragma once

#include <QString>
#include <QStringList>

/// One kind of production plan: the tables its header, product lines and raw-material rows live
/// in, and the windows that show it. The yearly plans are one row of this table; the monthly
/// ones are the next row, over their own tables, with the same list, editor, raw-material window
/// and requirement rebuild.
struct PlanKind
{
    /// Header table; its identity KehoachID is the plan's key.
    QString headerTable;
    /// Product lines: KehoachID, MA_DV, MA_HQ, MA_SP, TEN_SP, MA_DVT, the quantities, GHI_CHU.
    QString productTable;
    /// Raw-material rows: KehoachID, MA_DV, MA_HQ, MA_NPL, TEN_NPL, MA_DVT, SL_SX and the figures.
    QString materialTable;
    /// The product line's quantity columns, in grid order.
    QStringList partQuantities;
    /// How many of them, from the first, add up to SL_TONG: a monthly plan's exports of the two
    /// months after are planned, not part of this month's total.
    qsizetype summedParts = 0;
    /// The editor's captions of the part quantities and of the total (TCVN3).
    QStringList partCaptions;
    QString totalCaption;
    /// The raw-material plan holds the monthly figures (stock held at the start, the minimum from
    /// the later months' exports) rather than the yearly ones.
    bool monthlyFigures = false;
    /// The plan list chooses its plans by the year they start in rather than between two dates.
    bool yearChoice = false;
    /// The editor refuses a product on the line right after a line of the same product.
    bool refusesNeighbourRepeat = false;
    /// The raw-material plan without rows is saved all the same (after its notice); the monthly one
    /// is not.
    bool savesEmptyMaterials = true;
    /// Templates of the product plan's and the raw-material plan's copy prints.
    QString productPrint;
    QString materialPrint;
    /// The windows, by their catalogue names.
    QString listWindow;
    QString editorWindow;
    QString materialWindow;
    QString importWindow;
    /// Error locations name these controllers.
    QString listController;
    QString editorController;
    QString materialController;

    /// The product line's columns an editor writes, in this order.
    QStringList lineColumns() const;
};

namespace PlanKinds {
/// The yearly plans (DKEHOACHSP_TT, DKEHOACHSP, DKEHOACHNPL).
const PlanKind &yearly();
/// The monthly plans (DKEHOACHSP_TTThang, DKEHOACHSPThang, DKEHOACHNPLThang): home sales, this
/// month's export and the export of the two months after.
const PlanKind &monthly();
} // namespace PlanKinds
