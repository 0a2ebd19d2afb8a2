#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

/// One column of a reference catalogue's grid after the row-number column "STT".
struct ReferenceColumn
{
    /// Caption, TCVN3.
    QString caption{};
    /// Column of the table.
    QString field{};
    /// Width in twips, as the windows were laid out.
    int twips = 0;
    /// The shown-in-pickers flag: a check box, printed as "Cã" / "Kh«ng".
    bool shownFlag = false;
};

/// A column the validation requires besides the code and the name.
struct ReferenceRequired
{
    QString field{};
    /// Grid column made current when it is empty.
    int gridColumn = 0;
    QString message{};
};

/// A value validation writes into a row that passed, when the column is missing (null or blank).
struct ReferenceDefault
{
    QString field{};
    QVariant value{};
};

/// What the search bar of a catalogue window offers.
enum class ReferenceFinder {
    None,
    /// Code and name boxes both search while typing (code begins with, name contains); the
    /// find button widens the code to a match anywhere.
    CodeAndName,
    /// Only the code box searches while typing (code begins with); the find button adds the name.
    EnterpriseCode,
};

/// One window that a catalogue in choice mode hands its current row to: its key, and whether
/// the name goes along with the code.
struct ReferenceChoiceKey
{
    QString key{};
    bool withName = true;
};

/// One instance of the reference catalogue editor: everything in which the eleven catalogues
/// differ. The editor (ReferenceCatalogueController, ReferenceCatalogueWindow) reads nothing
/// else, so a catalogue is described here and nowhere else.
struct ReferenceCatalogue
{
    /// Window name, as the main menu opens it ("frmS_Nuoc").
    QString windowName{};
    /// Class name in the error location texts.
    QString className{};
    /// Window caption, TCVN3.
    QString caption{};
    QString gridName{};
    /// The window is a child of the main window (else a window of its own).
    bool mdiChild = true;

    QString table{};
    /// The list as the window opens it.
    QString loadQuery{};
    QString keyColumn{};
    /// Empty: the catalogue keeps no name (its second column is a free note).
    QString nameColumn{};
    /// Width of "STT" in twips, then the bound columns in grid order.
    int numberTwips = 420;
    QList<ReferenceColumn> columns{};

    // Validation messages (TCVN3).
    QString codeMessage{};
    QString nameMessage{};
    /// Start of the duplicate-code message: "<start><code> ®· cã".
    QString duplicateStart{};
    /// The same when the row holding the code comes before the row checked (empty: the same text).
    QString duplicateEarlierStart{};
    QList<ReferenceRequired> required{};
    QList<ReferenceDefault> defaults{};
    /// Values of every new row.
    QList<ReferenceDefault> newRowValues{};

    // Search bar
    ReferenceFinder finder = ReferenceFinder::None;
    QString codeLabel{};
    QString nameLabel{};
    /// Object name of the name box ("txtTen"; the enterprises window calls it "txtTenDN").
    QString nameBoxName = QStringLiteral("txtTen");
    /// The show-all box over the shown-in-pickers column.
    bool showAllBox = false;
    /// Caption of the frame around the grid (most have none).
    QString frameCaption{};

    /// Workbook template of the print ("DanhSachNuoc.xls"); empty: no print button.
    QString templateFile{};
    /// Table and key column of the online update; empty: no update button.
    QString onlineTable{};
    QString onlineKey{};
    QString onlineCaption{};

    /// Choice mode: the keys that name a receiving window; empty: no choose button.
    QList<ReferenceChoiceKey> choiceKeys{};
    /// Enter presses the choose button while it is enabled.
    bool chooseIsDefault = false;

    /// Position of a column in the grid (0 is "STT"), -1 when the grid does not show it.
    int gridColumnOf(const QString &field) const;
    const ReferenceChoiceKey *choiceKey(const QString &key) const;
};

/// The eleven reference catalogues.
namespace ReferenceCatalogues {
const ReferenceCatalogue &countries();
const ReferenceCatalogue &units();
const ReferenceCatalogue &customsOffices();
const ReferenceCatalogue &currencies();
const ReferenceCatalogue &transportModes();
const ReferenceCatalogue &declarationTypes();
const ReferenceCatalogue &deliveryTerms();
const ReferenceCatalogue &customsDepartments();
const ReferenceCatalogue &borderGates();
const ReferenceCatalogue &paymentMethods();
const ReferenceCatalogue &enterprises();
/// All eleven, in the order of the instance table.
QList<const ReferenceCatalogue *> all();
/// The catalogue of a window name; nullptr when there is none.
const ReferenceCatalogue *byWindow(const QString &windowName);
} // namespace ReferenceCatalogues
