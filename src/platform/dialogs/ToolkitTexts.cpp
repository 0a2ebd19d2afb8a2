#include "ToolkitTexts.h"

#include "platform/text/Tcvn3.h"

#include <QCoreApplication>
#include <QHash>
#include <QTranslator>

namespace ToolkitTexts {

namespace {

struct Row
{
    const char *context;
    const char *source;
    QString text;
};

const QHash<QString, QString> &table()
{
    static const QHash<QString, QString> words = [] {
        // The texts the file chooser asks for, as the toolkit writes them; ours in TCVN3 like every
        // other text of the program.
        const Row rows[] = {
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
        QHash<QString, QString> made;
        for (const Row &row : rows) {
            made.insert(QLatin1String(row.context) + QLatin1Char('\x1f') + QString::fromUtf8(row.source),
                        Tcvn3::toUnicode(row.text));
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
