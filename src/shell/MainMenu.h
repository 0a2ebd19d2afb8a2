#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

/// The main window's menu tree, entry by entry, as data: each entry's control name, the menu it
/// lies in, its caption (TCVN3) and how its command runs. The main window builds its menu bar
/// from this list.
namespace MainMenu {

enum class Kind {
    TopMenu,   // a top-level menu
    Submenu,   // a submenu parent
    Separator, // "-"
    Own,       // a command of the main window itself
    Open,      // opens the window `target` (registered in the WindowCatalog)
    Hook,      // runs the command registered under `target` (MenuCommands) with `args`
    Hidden,    // hidden; its command does nothing
};

/// How an Open entry shows its window.
enum OpenFlag {
    Modeless = 0,
    Modal = 1,          // as a modal dialog
    Hourglass = 2,      // the hourglass first; the window's initialisation restores the pointer
    DefaultPointer = 4, // the default pointer again once the window is shown
};

struct Entry
{
    QString name;
    QString parent; // empty for a top-level menu
    QString caption;
    Kind kind = Kind::Own;
    QString target;
    int flags = Modeless;
    QStringList args;
};

/// Every entry in menu order (a menu's entries follow it; a submenu's entries follow it).
const QList<Entry> &entries();
/// The entry of that control name, or nullptr.
const Entry *entry(const QString &name);

// Shared commands of several entries, registered once by the subsystem that owns them.
/// args: the report file key ("BC01.rpt" ... "BCMR", "BC929"); caption: the entry's caption.
inline constexpr const char *ReportChoice = "ReportChoice";
/// args: "N" or "X", then the purpose "K", "S", "C" or "H".
inline constexpr const char *DeclarationChooser = "DeclarationChooser";
/// args: "N" or "X".
inline constexpr const char *DeclarationFinder = "DeclarationFinder";

} // namespace MainMenu

/// Commands of main-menu entries and toolbar buttons that open windows of later subsystems
/// with more than a plain opening (members set on their controller first, a shared report or
/// declaration chooser). The library that builds the window sets the command in its install();
/// until then the entry stays in the menu, disabled.
///
///     MenuCommands::set(QStringLiteral("mnuTaoHoSoThanhLyMoi"), [](const MenuCommands::Call &) { ... });
namespace MenuCommands {

struct Call
{
    QString entry;   // the clicked entry's control name (or the toolbar button's key)
    QString caption; // its caption as the menu shows it now (TCVN3)
    QStringList args;
};
using Command = std::function<void(const Call &)>;

/// Registers (or replaces, or with an empty command removes) the command of a key: an entry's
/// control name, a toolbar button's key or one of the shared commands of MainMenu.
void set(const QString &key, Command command);
Command get(const QString &key);
bool has(const QString &key);

} // namespace MenuCommands
