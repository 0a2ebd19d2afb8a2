#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class clsThanhLyForm;

/// The members of other subsystems that the dossier window calls by name (report writers,
/// exchange members, run prints): each registers itself here when it is built. Until then the
/// window's button for it stays disabled.
namespace DossierHooks {
/// Takes the dossier number and the row's fixed arguments; true when it did its work.
using Hook = std::function<bool(qint32 lanTL, const QStringList &args)>;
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
    Quantity, ///< "by product quantity": its state is the last argument of every other report too
    Writer,   ///< while ticked, the row's boxWriter makes the report
    Argument, ///< its state is this report's last argument, in place of the quantity box's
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
    QStringList args{};      ///< fixed arguments after the dossier number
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
/// Tab captions of the two report tab sets, and the notice label of each first-engine tab.
const QStringList &firstEngineTabs();
const QStringList &secondEngineTabs();
QString noticeLabel(int tab);
} // namespace DossierCommands
