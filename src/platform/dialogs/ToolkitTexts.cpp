#include "ToolkitTexts.h"

#include "platform/text/Tcvn3.h"

#include <QCoreApplication>
#include <QHash>
#include <QTranslator>

#include <span>

namespace ToolkitTexts {

namespace {

struct Row
{
    const char *context;
    const char *source;
    QString text;
};

// The texts the file chooser asks for, with the buttons the toolkit's dialogs share.
std::span<const Row> fileChooserRows()
{
    static const Row rows[] = {
        {"QFileDialog", "Look in:", QStringLiteral("T\u00d7m trong:")},
        {"QFileDialog", "Back", QStringLiteral("L\u00efi l\u00b9i")},
        {"QFileDialog", "Go back", QStringLiteral("Tr\u00eb l\u00b9i th\u00ad m\u00f4c tr\u00ad\u00edc")},
        {"QFileDialog", "Forward", QStringLiteral("Ti\u00d5n t\u00edi")},
        {"QFileDialog", "Go forward", QStringLiteral("T\u00edi th\u00ad m\u00f4c sau")},
        {"QFileDialog", "Parent Directory", QStringLiteral("Th\u00ad m\u00f4c cha")},
        {"QFileDialog", "Go to the parent directory", QStringLiteral("L\u00aan th\u00ad m\u00f4c cha")},
        {"QFileDialog", "Create New Folder", QStringLiteral("T\u00b9o th\u00ad m\u00f4c m\u00edi")},
        {"QFileDialog", "Create a New Folder",
         QStringLiteral("T\u00b9o m\u00e9t th\u00ad m\u00f4c m\u00edi")},
        {"QFileDialog", "List View", QStringLiteral("D\u00b9ng danh s\u00b8ch")},
        {"QFileDialog", "Change to list view mode", QStringLiteral("Xem d\u00b9ng danh s\u00b8ch")},
        {"QFileDialog", "Detail View", QStringLiteral("D\u00b9ng chi ti\u00d5t")},
        {"QFileDialog", "Change to detail view mode", QStringLiteral("Xem d\u00b9ng chi ti\u00d5t")},
        {"QFileDialog", "Sidebar", QStringLiteral("Thanh b\u00aan")},
        {"QFileDialog", "List of places and bookmarks",
         QStringLiteral("Danh s\u00b8ch n\u00aci hay d\u00efng")},
        {"QFileDialog", "Files", QStringLiteral("T\u00d6p")},
        {"QFileDialog", "Files of type:", QStringLiteral("Lo\u00b9i t\u00d6p:")},
        {"QFileDialog", "File &name:", QStringLiteral("&T\u00aan t\u00d6p:")},
        {"QFileDialog", "Directory:", QStringLiteral("Th\u00ad m\u00f4c:")},
        {"QFileDialog", "Directories", QStringLiteral("Th\u00ad m\u00f4c")},
        {"QFileDialog", "All Files (*)", QStringLiteral("M\u00e4i t\u00d6p (*)")},
        {"QFileDialog", "&Open", QStringLiteral("&M\u00eb")},
        {"QFileDialog", "&Save", QStringLiteral("&Ghi")},
        {"QFileDialog", "&Choose", QStringLiteral("&Ch\u00e4n")},
        {"QFileDialog", "&Rename", QStringLiteral("\u00a7\u00e6i &t\u00aan")},
        {"QFileDialog", "&Delete", QStringLiteral("&Xo\u00b8")},
        {"QFileDialog", "Show &hidden files", QStringLiteral("Hi\u00d6n t\u00d6p \u00c8&n")},
        {"QFileDialog", "Show ", QStringLiteral("Hi\u00d6n ")},
        {"QFileDialog", "&New Folder", QStringLiteral("Th\u00ad m\u00f4c &m\u00edi")},
        {"QFileDialog", "New Folder", QStringLiteral("Th\u00ad m\u00f4c m\u00edi")},
        {"QFileDialog", "Recent Places", QStringLiteral("N\u00aci m\u00eb g\u00c7n \u00ae\u00a9y")},
        {"QFileDialog", "Open", QStringLiteral("M\u00eb t\u00d6p")},
        {"QFileDialog", "Save As", QStringLiteral("Ghi th\u00b5nh t\u00d6p")},
        {"QFileDialog", "Find Directory", QStringLiteral("Ch\u00e4n th\u00ad m\u00f4c")},
        {"QFileDialog", "%1 already exists.\nDo you want to replace it?",
         QStringLiteral("T\u00d6p %1 \u00ae\u00b7 c\u00e3.\nB\u00b9n c\u00e3 mu\u00e8n ghi \u00ae\u00cc "
                        "l\u00aan kh\u00abng?")},
        {"QFileDialog", "File not found.\nPlease verify the correct file name was given.",
         QStringLiteral("Kh\u00abng t\u00d7m th\u00cay t\u00d6p.\nH\u00b7y ki\u00d3m tra l\u00b9i "
                        "t\u00aan t\u00d6p.")},
        {"QFileDialog", "Directory not found.\nPlease verify the correct directory name was given.",
         QStringLiteral("Kh\u00abng t\u00d7m th\u00cay th\u00ad m\u00f4c.\nH\u00b7y ki\u00d3m tra "
                        "l\u00b9i t\u00aan th\u00ad m\u00f4c.")},
        {"QFileDialog", "Are you sure you want to delete '%1'?",
         QStringLiteral("B\u00b9n c\u00e3 ch\u00bec ch\u00ben mu\u00e8n xo\u00b8 '%1' kh\u00abng?")},
        {"QFileDialog", "'%1' is write protected.\nDo you want to delete it anyway?",
         QStringLiteral("'%1' \u00aeang \u00ae\u00ad\u00eec b\u00b6o v\u00d6 ch\u00e8ng ghi.\nB\u00b9n "
                        "v\u00c9n mu\u00e8n xo\u00b8?")},
        {"QFileDialog", "Could not delete directory.",
         QStringLiteral("Kh\u00abng xo\u00b8 \u00ae\u00ad\u00eec th\u00ad m\u00f4c.")},
        {"QFileSystemModel", "Name", QStringLiteral("T\u00aan")},
        {"QFileSystemModel", "Size", QStringLiteral("C\u00ec")},
        {"QFileSystemModel", "Type", QStringLiteral("Lo\u00b9i")},
        {"QFileSystemModel", "Kind", QStringLiteral("Lo\u00b9i")},
        {"QFileSystemModel", "Date Modified", QStringLiteral("Ng\u00b5y s\u00f6a")},
        {"QFileSystemModel", "Computer", QStringLiteral("M\u00b8y t\u00ddnh")},
        {"QFileSystemModel", "My Computer", QStringLiteral("M\u00b8y t\u00ddnh")},
        {"QAbstractFileIconProvider", "Drive", QStringLiteral("\u00e6 \u00ae\u00dca")},
        {"QAbstractFileIconProvider", "Folder", QStringLiteral("Th\u00ad m\u00f4c")},
        {"QAbstractFileIconProvider", "Unknown", QStringLiteral("Kh\u00abng r\u00e2")},
        {"QPlatformTheme", "OK", QStringLiteral("\u00a7\u00e5ng \u00fd")},
        {"QPlatformTheme", "Cancel", QStringLiteral("Hu\u00fb b\u00e1")},
        {"QPlatformTheme", "Open", QStringLiteral("M\u00eb")},
        {"QPlatformTheme", "Save", QStringLiteral("Ghi")},
        {"QPlatformTheme", "Close", QStringLiteral("\u00a7\u00e3ng")},
    };
    return rows;
}

// The printer chooser, its options and the printer's properties. Paper sizes keep their names.
std::span<const Row> printerChooserRows()
{
    static const Row rows[] = {
        {"QPrintDialog", "Print", QStringLiteral("In")},
        {"QPrintDialog", "&Print", QStringLiteral("&In")},
        {"QPrintDialog", "&Options >>", QStringLiteral("&Tu\u00fa ch\u00e4n >>")},
        {"QPrintDialog", "&Options <<", QStringLiteral("&Tu\u00fa ch\u00e4n <<")},
        {"QPrintDialog", "All Pages", QStringLiteral("M\u00e4i trang")},
        {"QPrintDialog", "Odd Pages", QStringLiteral("Trang l\u00ce")},
        {"QPrintDialog", "Even Pages", QStringLiteral("Trang ch\u00bdn")},
        {"QPrintDialog", "Local file", QStringLiteral("T\u00d6p tr\u00aan m\u00b8y")},
        {"QPrintDialog", "Print to File (PDF)", QStringLiteral("In ra t\u00d6p (PDF)")},
        {"QPrintDialog", "Write PDF file", QStringLiteral("Ghi t\u00d6p PDF")},
        {"QPrintDialog", "Print To File ...", QStringLiteral("In ra t\u00d6p ...")},
        {"QPrintDialog", "1 (1x1)", QStringLiteral("1 (1x1)")},
        {"QPrintDialog", "2 (2x1)", QStringLiteral("2 (2x1)")},
        {"QPrintDialog", "4 (2x2)", QStringLiteral("4 (2x2)")},
        {"QPrintDialog", "6 (2x3)", QStringLiteral("6 (2x3)")},
        {"QPrintDialog", "9 (3x3)", QStringLiteral("9 (3x3)")},
        {"QPrintDialog", "16 (4x4)", QStringLiteral("16 (4x4)")},
        {"QPrintDialog", "Left to Right, Top to Bottom",
         QStringLiteral("Tr\u00b8i sang ph\u00b6i, tr\u00aan xu\u00e8ng d\u00ad\u00edi")},
        {"QPrintDialog", "Left to Right, Bottom to Top",
         QStringLiteral("Tr\u00b8i sang ph\u00b6i, d\u00ad\u00edi l\u00aan tr\u00aan")},
        {"QPrintDialog", "Right to Left, Bottom to Top",
         QStringLiteral("Ph\u00b6i sang tr\u00b8i, d\u00ad\u00edi l\u00aan tr\u00aan")},
        {"QPrintDialog", "Right to Left, Top to Bottom",
         QStringLiteral("Ph\u00b6i sang tr\u00b8i, tr\u00aan xu\u00e8ng d\u00ad\u00edi")},
        {"QPrintDialog", "Bottom to Top, Left to Right",
         QStringLiteral("D\u00ad\u00edi l\u00aan tr\u00aan, tr\u00b8i sang ph\u00b6i")},
        {"QPrintDialog", "Bottom to Top, Right to Left",
         QStringLiteral("D\u00ad\u00edi l\u00aan tr\u00aan, ph\u00b6i sang tr\u00b8i")},
        {"QPrintDialog", "Top to Bottom, Left to Right",
         QStringLiteral("Tr\u00aan xu\u00e8ng d\u00ad\u00edi, tr\u00b8i sang ph\u00b6i")},
        {"QPrintDialog", "Top to Bottom, Right to Left",
         QStringLiteral("Tr\u00aan xu\u00e8ng d\u00ad\u00edi, ph\u00b6i sang tr\u00b8i")},
        {"QPrintDialog", "%1 is a directory.\nPlease choose a different file name.",
         QStringLiteral(
             "%1 l\u00b5 m\u00e9t th\u00ad m\u00f4c.\nH\u00b7y ch\u00e4n t\u00aan t\u00d6p kh\u00b8c.")},
        {"QPrintDialog", "File %1 is not writable.\nPlease choose a different file name.",
         QStringLiteral("Kh\u00abng ghi \u00ae\u00ad\u00eec v\u00b5o t\u00d6p %1.\nH\u00b7y ch\u00e4n "
                        "t\u00aan t\u00d6p kh\u00b8c.")},
        {"QPrintDialog", "%1 already exists.\nDo you want to overwrite it?",
         QStringLiteral("T\u00d6p %1 \u00ae\u00b7 c\u00e3.\nB\u00b9n c\u00e3 mu\u00e8n ghi \u00ae\u00cc "
                        "l\u00aan kh\u00abng?")},
        {"QPrintDialog",
         "Options 'Pages Per Sheet' and 'Page Set' cannot be used together.\nPlease turn one of those "
         "options off.",
         QStringLiteral("Kh\u00abng d\u00efng \u00ae\u00ad\u00eec c\u00efng l\u00f3c 'S\u00e8 trang "
                        "m\u00e9t t\u00ea' v\u00b5 'Nh\u00e3m trang'.\nH\u00b7y b\u00e1 m\u00e9t trong "
                        "hai tu\u00fa ch\u00e4n.")},
        {"QPrintDialog", "The 'From' value cannot be greater than the 'To' value.",
         QStringLiteral(
             "Trang 'T\u00f5' kh\u00abng \u00ae\u00ad\u00eec l\u00edn h\u00acn trang '\u00a7\u00d5n'.")},
        {"QPrintDialog", "Invalid Pages Definition",
         QStringLiteral("Danh s\u00b8ch trang kh\u00abng h\u00eep l\u00d6")},
        {"QPrintDialog",
         "%1 does not follow the correct syntax. Please use ',' to separate ranges and pages, '-' to "
         "define ranges and make sure ranges do not intersect with each other.",
         QStringLiteral("%1 vi\u00d5t ch\u00ada \u00ae\u00f3ng. H\u00b7y d\u00efng ',' \u00ae\u00d3 "
                        "ng\u00a8n c\u00b8ch c\u00b8c trang v\u00b5 kho\u00b6ng trang, '-' \u00ae\u00d3 "
                        "ghi m\u00e9t kho\u00b6ng trang, v\u00b5 c\u00b8c kho\u00b6ng kh\u00abng "
                        "\u00ae\u00ad\u00eec ch\u00e5ng l\u00aan nhau.")},
        {"QPrintDialog", "Duplex Settings Conflicts",
         QStringLiteral("Tu\u00fa ch\u00e4n in hai m\u00c6t kh\u00abng kh\u00edp nhau")},
        {"QPrintDialog", "There are conflicts in duplex settings. Do you want to fix them?",
         QStringLiteral("Tu\u00fa ch\u00e4n in hai m\u00c6t kh\u00abng kh\u00edp nhau. B\u00b9n c\u00e3 "
                        "mu\u00e8n s\u00f6a l\u00b9i kh\u00abng?")},
        {"QPrintWidget", "Form", QStringLiteral("Bi\u00d3u m\u00c9u")},
        {"QPrintWidget", "Printer", QStringLiteral("M\u00b8y in")},
        {"QPrintWidget", "&Name:", QStringLiteral("&T\u00aan:")},
        {"QPrintWidget", "P&roperties", QStringLiteral("&Thu\u00e9c t\u00ddnh")},
        {"QPrintWidget", "Location:", QStringLiteral("N\u00aci \u00ae\u00c6t:")},
        {"QPrintWidget", "Preview", QStringLiteral("Xem tr\u00ad\u00edc")},
        {"QPrintWidget", "Type:", QStringLiteral("Lo\u00b9i:")},
        {"QPrintWidget", "Output &file:", QStringLiteral("&T\u00d6p in ra:")},
        {"QPrintWidget", "...", QStringLiteral("...")},
        {"QPrintSettingsOutput", "Form", QStringLiteral("Bi\u00d3u m\u00c9u")},
        {"QPrintSettingsOutput", "Copies", QStringLiteral("S\u00e8 b\u00b6n")},
        {"QPrintSettingsOutput", "Print range", QStringLiteral("Ph\u00b9m vi in")},
        {"QPrintSettingsOutput", "Print all", QStringLiteral("In t\u00cat c\u00b6")},
        {"QPrintSettingsOutput", "Pages from", QStringLiteral("C\u00b8c trang t\u00f5")},
        {"QPrintSettingsOutput", "to", QStringLiteral("\u00ae\u00d5n")},
        {"QPrintSettingsOutput", "Pages", QStringLiteral("C\u00b8c trang")},
        {"QPrintSettingsOutput",
         "Specify pages or ranges separated by commas. Ranges are specified by two numbers separated by "
         "a hyphen. E.g: 3,5-7,9 prints pages 3, 5, 6, 7 and 9.",
         QStringLiteral(
             "Ghi c\u00b8c trang hay kho\u00b6ng trang, ng\u00a8n c\u00b8ch b\u00bbng d\u00cau "
             "ph\u00c8y; m\u00e9t kho\u00b6ng l\u00b5 hai s\u00e8 n\u00e8i b\u00bbng d\u00cau g\u00b9ch "
             "ngang. V\u00dd d\u00f4: 3,5-7,9 in c\u00b8c trang 3, 5, 6, 7 v\u00b5 9.")},
        {"QPrintSettingsOutput", "Current Page", QStringLiteral("Trang hi\u00d6n t\u00b9i")},
        {"QPrintSettingsOutput", "Selection", QStringLiteral("Ph\u00c7n \u00ae\u00b7 ch\u00e4n")},
        {"QPrintSettingsOutput", "Page Set:", QStringLiteral("Nh\u00e3m trang:")},
        {"QPrintSettingsOutput", "Output Settings", QStringLiteral("C\u00b8ch in ra")},
        {"QPrintSettingsOutput", "Copies:", QStringLiteral("S\u00e8 b\u00b6n:")},
        {"QPrintSettingsOutput", "Collate", QStringLiteral("S\u00bep theo b\u00e9")},
        {"QPrintSettingsOutput", "Reverse", QStringLiteral("In ng\u00ad\u00eec th\u00f8 t\u00f9")},
        {"QPrintSettingsOutput", "Options", QStringLiteral("Tu\u00fa ch\u00e4n")},
        {"QPrintSettingsOutput", "Color Mode", QStringLiteral("M\u00b5u in")},
        {"QPrintSettingsOutput", "Color", QStringLiteral("M\u00b5u")},
        {"QPrintSettingsOutput", "Grayscale", QStringLiteral("\u00a7en tr\u00beng")},
        {"QPrintSettingsOutput", "Double Sided Printing", QStringLiteral("In hai m\u00c6t")},
        {"QPrintSettingsOutput", "Off", QStringLiteral("Kh\u00abng")},
        {"QPrintSettingsOutput", "Long side binding",
         QStringLiteral("\u00a7\u00e3ng g\u00b8y c\u00b9nh d\u00b5i")},
        {"QPrintSettingsOutput", "Short side binding",
         QStringLiteral("\u00a7\u00e3ng g\u00b8y c\u00b9nh ng\u00ben")},
        {"QPrintPropertiesDialog", "Printer Properties", QStringLiteral("Thu\u00e9c t\u00ddnh m\u00b8y in")},
        {"QPrintPropertiesDialog", "Job Options", QStringLiteral("Tu\u00fa ch\u00e4n l\u00d6nh in")},
        {"QPrintPropertiesDialog", "Page Setup Conflicts",
         QStringLiteral("Thi\u00d5t l\u00cbp trang kh\u00abng kh\u00edp nhau")},
        {"QPrintPropertiesDialog", "There are conflicts in page setup options. Do you want to fix them?",
         QStringLiteral("Thi\u00d5t l\u00cbp trang kh\u00abng kh\u00edp nhau. B\u00b9n c\u00e3 mu\u00e8n "
                        "s\u00f6a l\u00b9i kh\u00abng?")},
        {"QPrintPropertiesDialog", "Advanced Option Conflicts",
         QStringLiteral("Tu\u00fa ch\u00e4n n\u00a9ng cao kh\u00abng kh\u00edp nhau")},
        {"QPrintPropertiesDialog", "There are conflicts in some advanced options. Do you want to fix them?",
         QStringLiteral("M\u00e9t s\u00e8 tu\u00fa ch\u00e4n n\u00a9ng cao kh\u00abng kh\u00edp nhau. "
                        "B\u00b9n c\u00e3 mu\u00e8n s\u00f6a l\u00b9i kh\u00abng?")},
        {"QPrintPropertiesWidget", "Form", QStringLiteral("Bi\u00d3u m\u00c9u")},
        {"QPrintPropertiesWidget", "Page", QStringLiteral("Trang")},
        {"QPrintPropertiesWidget", "Advanced", QStringLiteral("N\u00a9ng cao")},
        {"QPrintPropertiesWidget", "There are conflicts in some options. Please fix them.",
         QStringLiteral("M\u00e9t s\u00e8 tu\u00fa ch\u00e4n kh\u00abng kh\u00edp nhau. H\u00b7y "
                        "s\u00f6a l\u00b9i.")},
        {"QPageSetupWidget", "Form", QStringLiteral("Bi\u00d3u m\u00c9u")},
        {"QPageSetupWidget", "Paper", QStringLiteral("Gi\u00cay")},
        {"QPageSetupWidget", "Page size:", QStringLiteral("C\u00ec gi\u00cay:")},
        {"QPageSetupWidget", "Width:", QStringLiteral("R\u00e9ng:")},
        {"QPageSetupWidget", "Height:", QStringLiteral("Cao:")},
        {"QPageSetupWidget", "Paper source:", QStringLiteral("Khay gi\u00cay:")},
        {"QPageSetupWidget", "Orientation", QStringLiteral("H\u00ad\u00edng gi\u00cay")},
        {"QPageSetupWidget", "Portrait", QStringLiteral("D\u00e4c")},
        {"QPageSetupWidget", "Landscape", QStringLiteral("Ngang")},
        {"QPageSetupWidget", "Reverse landscape", QStringLiteral("Ngang, \u00ae\u00b6o chi\u00d2u")},
        {"QPageSetupWidget", "Reverse portrait", QStringLiteral("D\u00e4c, \u00ae\u00b6o chi\u00d2u")},
        {"QPageSetupWidget", "Margins", QStringLiteral("L\u00d2")},
        {"QPageSetupWidget", "top margin", QStringLiteral("l\u00d2 tr\u00aan")},
        {"QPageSetupWidget", "left margin", QStringLiteral("l\u00d2 tr\u00b8i")},
        {"QPageSetupWidget", "right margin", QStringLiteral("l\u00d2 ph\u00b6i")},
        {"QPageSetupWidget", "bottom margin", QStringLiteral("l\u00d2 d\u00ad\u00edi")},
        {"QPageSetupWidget", "Page Layout", QStringLiteral("B\u00e8 tr\u00dd trang")},
        {"QPageSetupWidget", "Page order:", QStringLiteral("Th\u00f8 t\u00f9 trang:")},
        {"QPageSetupWidget", "Pages per sheet:", QStringLiteral("S\u00e8 trang m\u00e9t t\u00ea:")},
        {"QPageSetupWidget", "Custom", QStringLiteral("T\u00f9 \u00ae\u00c6t")},
        {"QPageSetupWidget", "Millimeters (mm)", QStringLiteral("Mi-li-m\u00d0t (mm)")},
        {"QPageSetupWidget", "Inches (in)", QStringLiteral("In-s\u00ac (in)")},
        {"QPageSetupWidget", "Points (pt)", QStringLiteral("\u00a7i\u00d3m (pt)")},
        {"QPageSetupWidget", "Pica (P̸)", QStringLiteral("Pica")},
        {"QPageSetupWidget", "Didot (DD)", QStringLiteral("Didot (DD)")},
        {"QPageSetupWidget", "Cicero (CC)", QStringLiteral("Cicero (CC)")},
        {"QPageSetupWidget", "in", QStringLiteral("in")},
        {"QCupsJobWidget", "Job", QStringLiteral("L\u00d6nh in")},
        {"QCupsJobWidget", "Job Control", QStringLiteral("\u00a7i\u00d2u khi\u00d3n l\u00d6nh in")},
        {"QCupsJobWidget", "Scheduled printing:", QStringLiteral("H\u00d1n gi\u00ea in:")},
        {"QCupsJobWidget", "Billing information:", QStringLiteral("Th\u00abng tin t\u00ddnh ti\u00d2n:")},
        {"QCupsJobWidget", "Job priority:", QStringLiteral("\u00a7\u00e9 \u00adu ti\u00aan:")},
        {"QCupsJobWidget", "Banner Pages", QStringLiteral("Trang b\u00d7a")},
        {"QCupsJobWidget", "End:", QStringLiteral("Cu\u00e8i:")},
        {"QCupsJobWidget", "Start:", QStringLiteral("\u00a7\u00c7u:")},
        {"QCupsJobWidget", "Print Immediately", QStringLiteral("In ngay")},
        {"QCupsJobWidget", "Hold Indefinitely", QStringLiteral("Gi\u00f7 l\u00b9i, ch\u00ada in")},
        {"QCupsJobWidget", "Day (06:00 to 17:59)",
         QStringLiteral("Ban ng\u00b5y (06:00 \u00ae\u00d5n 17:59)")},
        {"QCupsJobWidget", "Night (18:00 to 05:59)",
         QStringLiteral("Ban \u00ae\u00aam (18:00 \u00ae\u00d5n 05:59)")},
        {"QCupsJobWidget", "Second Shift (16:00 to 23:59)",
         QStringLiteral("Ca hai (16:00 \u00ae\u00d5n 23:59)")},
        {"QCupsJobWidget", "Third Shift (00:00 to 07:59)",
         QStringLiteral("Ca ba (00:00 \u00ae\u00d5n 07:59)")},
        {"QCupsJobWidget", "Weekend (Saturday to Sunday)",
         QStringLiteral("Cu\u00e8i tu\u00c7n (th\u00f8 B\u00b6y \u00ae\u00d5n Ch\u00f1 nh\u00cbt)")},
        {"QCupsJobWidget", "Specific Time", QStringLiteral("Gi\u00ea \u00ae\u00b7 h\u00d1n")},
        {"QCupsJobWidget", "None", QStringLiteral("Kh\u00abng c\u00e3")},
        {"QCupsJobWidget", "Standard", QStringLiteral("Th\u00ad\u00eang")},
        {"QCupsJobWidget", "Unclassified", QStringLiteral("Kh\u00abng m\u00cbt")},
        {"QCupsJobWidget", "Confidential", QStringLiteral("L\u00adu h\u00b5nh n\u00e9i b\u00e9")},
        {"QCupsJobWidget", "Classified", QStringLiteral("M\u00cbt")},
        {"QCupsJobWidget", "Secret", QStringLiteral("T\u00e8i m\u00cbt")},
        {"QCupsJobWidget", "Top Secret", QStringLiteral("Tuy\u00d6t m\u00cbt")},
        {"QTabBar", "Scroll Left", QStringLiteral("Cu\u00e9n sang tr\u00b8i")},
        {"QTabBar", "Scroll Right", QStringLiteral("Cu\u00e9n sang ph\u00b6i")},
    };
    return rows;
}

// The texts as the toolkit writes them, ours in TCVN3 like every other text of the program.
const QHash<QString, QString> &table()
{
    static const QHash<QString, QString> words = [] {
        QHash<QString, QString> made;
        for (const std::span<const Row> rows : {fileChooserRows(), printerChooserRows()}) {
            for (const Row &row : rows) {
                made.insert(QLatin1String(row.context) + QLatin1Char('\x1f') + QString::fromUtf8(row.source),
                            Tcvn3::toUnicode(row.text));
            }
        }
        return made;
    }();
    return words;
}

class Translator : public QTranslator
{
public:
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        return text(context, sourceText);
    }
};

} // namespace

void install()
{
    static Translator translator;
    static bool installed = false;
    if (!installed && QCoreApplication::instance()) {
        installed = QCoreApplication::installTranslator(&translator);
    }
}

QString text(const char *context, const char *sourceText)
{
    if (!context || !sourceText) {
        return {};
    }
    return table().value(QLatin1String(context) + QLatin1Char('\x1f') + QString::fromUtf8(sourceText));
}

} // namespace ToolkitTexts
