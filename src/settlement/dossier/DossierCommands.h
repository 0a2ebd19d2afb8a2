#pragma once

#include "settlement/engine/DossierKey.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class clsThanhLyForm;

/// What a report button hands its writer besides the dossier: the row's fixed values and the
/// state of the dossier window's boxes at the click.
struct DossierReportOptions
{
    /// The first engine's fixed report: its layout file ("BC01.RPT").
    QString reportFile{};
    /// The part of a report that is made in parts (BC 18 + 19).
    int part = 0;
    /// "Theo số lượng SP" (chkSLSPX): the forms by product quantity.
    bool bySoldQuantity = false;
    /// "Merge" (chkMerge1819): BC 18 and 19 merged on one sheet.
    bool merge = false;
};

/// The members of other subsystems that the dossier window calls by name (report writers,
/// exchange members, run prints): each registers itself here when it is built. Until then the
/// window's button for it stays disabled.
namespace DossierHooks {
/// Takes the dossier and the report's options; true when it did its work.
using Hook = std::function<bool(const DossierKey &dossier, const DossierReportOptions &options)>;
/// Registers (or with an empty hook removes) the member of that name.
void set(const QString &name, Hook hook);
bool has(const QString &name);
Hook get(const QString &name);
/// A member of the dossier's controller that another subsystem builds (the exchange with
/// customs): it runs on the controller of the window whose button was pressed.
using MemberHook = std::function<void(clsThanhLyForm &controller)>;
/// Registers (or with an empty hook removes) the member of that name; a name holds one kind of
/// hook, so either set() replaces the other.
void setMember(const QString &name, MemberHook hook);
MemberHook getMember(const QString &name);
} // namespace DossierHooks

/// What the check box beside a report's button does.
enum class DossierReportBox {
    None,
    Quantity, ///< "by product quantity": its state is every other report's bySoldQuantity too
    Writer,   ///< while ticked, the row's boxWriter makes the report
    Argument, ///< its state is this report's merge option, in place of the quantity box's
};

/// One report button of the dossier window's report tabs.
struct DossierReport
{
    int tabSet = 1;          ///< 1: SSTabKieuBC (first engine), 2: SSTabKieuBC2 (second engine)
    int tab = 0;             ///< tab index in its set
    QString control;         ///< button name
    QString caption;         ///< button caption
    QString label;           ///< text beside the button
    QString writer;          ///< hook or window name
    DossierReportOptions options{}; ///< fixed options; the boxes' states are added at the click
    QString wait{};          ///< notice label text while it runs (first engine's tabs 2-5)
    QString done{};          ///< notice label text once it succeeded
    bool window = false;     ///< the writer is a window opened with Key_LAN_TL
    bool controller = false; ///< the writer is the controller's own member
    DossierReportBox box = DossierReportBox::None;
    QString boxName{};       ///< the check box's control name
    QString boxCaption{};    ///< its caption
    QString boxWriter{};     ///< the writer while the box is ticked (DossierReportBox::Writer)
    bool lowerFrame = false; ///< in the lower frame of its tab (the manual layouts)
    bool followsRun = false; ///< enabled once the first engine has run, disabled when it is undone
};

namespace DossierCommands {
const QList<DossierReport> &reports();
/// The dossier of that number (and row, where the caller knows it) of the current enterprise and
/// office, with their names, for the dossier window and the windows that hold a number only.
DossierKey currentDossier(qint32 lanTL, qint32 id = 0);
/// Tab captions of the two report tab sets, and the notice label of each first-engine tab.
const QStringList &firstEngineTabs();
const QStringList &secondEngineTabs();
QString noticeLabel(int tab);
} // namespace DossierCommands
