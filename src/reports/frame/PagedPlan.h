#pragma once

#include "settlement/engine/DossierKey.h"

#include <QList>
#include <QString>

#include <optional>

/// The print-part plan of a paged settlement report: the result rows of a dossier, of its
/// enterprise and office, cut into parts of whole groups (raw materials or import declarations)
/// of about a number of pages, one EINBC_TL_NPL row a part, keyed by batch, enterprise, office
/// and report code. A writer given a part's ID writes the rows numbered from its FROM_STT to its
/// TO_STT.
namespace PagedPlan {

/// Rows of a report a printed page holds.
constexpr int kRowsPerPage = 55;

/// One group of a report's rows: its smallest and largest row number and its label.
struct Group
{
    qint32 first = 0;
    qint32 last = 0;
    QString code; // MA_NPL, or the declaration's SOTKN
};

/// One print part of a plan.
struct Part
{
    qint32 number = 0; // STT, from 1
    qint32 fromStt = 0;
    QString fromCode;
    qint32 toStt = 0;
    QString toCode;
    qint16 position = 3; // TT_TRANG: 1 first, 2 following, 3 last (also of a plan of one part)
    qint32 groups = 0;   // groups in the part
};

/// What a part size of one group per part gives: the first engine's planners and the offices'
/// set without machine settlement raise their counter before they compare, so their plan is one
/// part; the second engine's others close a part at every group. Below one group a part, the
/// plan is one part, except for BC18 and BC19 per circular 79, whose parts then stay as small as
/// they can (a group each) unless no pages were asked for.
enum class AtOne { OnePart, PartPerGroup, PartPerGroupBelowToo };

/// The parts of `groups` (in the plan's order) for `lines` result rows and `pages` per part:
/// each part but the last holds the same number of groups, the rows per part over the rounded
/// average rows of a group, both rounded half to even; below one, and at one, as `atOne` says.
/// No part without groups.
QList<Part> parts(qint64 lines, const QList<Group> &groups, int pages, AtOne atOne = AtOne::OnePart);

enum class Planned { Written, NoGroups, Failed };

/// How a builder numbers its source rows before it cuts, in its plan's transaction.
enum class Numbering {
    None,
    /// STT_NPL of ETLNPLSD for rows without one, by MA_NPL then STT, after the largest given.
    ByMaterial,
    /// STT_TK of ETLNPLSD_TH for declarations without one, by NGAY_THN then SOTKN.
    ByDeclaration,
};

/// One report code's plan builder, a row of the builders' table.
struct Builder
{
    QString code;  // MA_BC
    QString table; // DTLNPLSD, ETLNPLSD, ETLNPLSD_TH...
    bool byDeclaration = false;
    QString rowNumber; // STT, STT_NPL or STT_TK
    Numbering numbering = Numbering::None;
    /// Groups in the order of their smallest row number (the first engine's) instead of their
    /// largest.
    bool orderByFirst = false;
    AtOne atOne = AtOne::PartPerGroup;
    /// Raw-material codes differing in case only are one group, as the export-processing form
    /// writes them as one block.
    bool caseBlind = false;
    QString module; // of the error location
    QString procedure;

    /// "Module:<module>\Sub:<procedure>()\"
    QString location() const;
};

/// The builders of every paged report code.
const QList<Builder> &builders();
const Builder *builderOf(const QString &code);

/// Plans the report of `builder` for the dossier, its enterprise and office: numbers
/// its rows when it must and replaces its plan in one transaction holding the batch's dossier,
/// so two workstations never write two plans and a failure keeps the old plan and numbers whole.
/// Without groups the clerk is told and nothing changes; a failure is reported.
Planned build(const Builder &builder, const DossierKey &dossier, int pages);
/// The same by report code; a code without a builder plans nothing.
Planned build(const QString &code, const DossierKey &dossier, int pages);

/// The range of one plan row.
struct Range
{
    qint32 number = 0; // STT
    qint32 from = 0;
    qint32 to = 0;
};

/// The plan row with that ID of the dossier's enterprise and office; throws when there is none.
Range partOf(qint32 id, const DossierKey &dossier);

} // namespace PagedPlan
