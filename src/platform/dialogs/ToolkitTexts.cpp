#include "ToolkitTexts.h"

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
        // The texts the file chooser asks for, as the toolkit writes them.
        const Row rows[] = {
            {"QFileDialog", "Look in:", QStringLiteral("Tìm trong:")},
            {"QFileDialog", "Back", QStringLiteral("Lùi lại")},
            {"QFileDialog", "Go back", QStringLiteral("Trở lại thư mục trước")},
            {"QFileDialog", "Forward", QStringLiteral("Tiến tới")},
            {"QFileDialog", "Go forward", QStringLiteral("Tới thư mục sau")},
            {"QFileDialog", "Parent Directory", QStringLiteral("Thư mục cha")},
            {"QFileDialog", "Go to the parent directory", QStringLiteral("Lên thư mục cha")},
            {"QFileDialog", "Create New Folder", QStringLiteral("Tạo thư mục mới")},
            {"QFileDialog", "Create a New Folder", QStringLiteral("Tạo một thư mục mới")},
            {"QFileDialog", "List View", QStringLiteral("Dạng danh sách")},
            {"QFileDialog", "Change to list view mode", QStringLiteral("Xem dạng danh sách")},
            {"QFileDialog", "Detail View", QStringLiteral("Dạng chi tiết")},
            {"QFileDialog", "Change to detail view mode", QStringLiteral("Xem dạng chi tiết")},
            {"QFileDialog", "Sidebar", QStringLiteral("Thanh bên")},
            {"QFileDialog", "List of places and bookmarks", QStringLiteral("Danh sách nơi hay dùng")},
            {"QFileDialog", "Files", QStringLiteral("Tệp")},
            {"QFileDialog", "Files of type:", QStringLiteral("Loại tệp:")},
            {"QFileDialog", "File &name:", QStringLiteral("&Tên tệp:")},
            {"QFileDialog", "Directory:", QStringLiteral("Thư mục:")},
            {"QFileDialog", "Directories", QStringLiteral("Thư mục")},
            {"QFileDialog", "All Files (*)", QStringLiteral("Mọi tệp (*)")},
            {"QFileDialog", "&Open", QStringLiteral("&Mở")},
            {"QFileDialog", "&Save", QStringLiteral("&Ghi")},
            {"QFileDialog", "&Choose", QStringLiteral("&Chọn")},
            {"QFileDialog", "&Rename", QStringLiteral("Đổi &tên")},
            {"QFileDialog", "&Delete", QStringLiteral("&Xoá")},
            {"QFileDialog", "Show &hidden files", QStringLiteral("Hiện tệp ẩ&n")},
            {"QFileDialog", "Show ", QStringLiteral("Hiện ")},
            {"QFileDialog", "&New Folder", QStringLiteral("Thư mục &mới")},
            {"QFileDialog", "New Folder", QStringLiteral("Thư mục mới")},
            {"QFileDialog", "Recent Places", QStringLiteral("Nơi mở gần đây")},
            {"QFileDialog", "Open", QStringLiteral("Mở tệp")},
            {"QFileDialog", "Save As", QStringLiteral("Ghi thành tệp")},
            {"QFileDialog", "Find Directory", QStringLiteral("Chọn thư mục")},
            {"QFileDialog", "%1 already exists.\nDo you want to replace it?",
             QStringLiteral("Tệp %1 đã có.\nBạn có muốn ghi đè lên không?")},
            {"QFileDialog", "File not found.\nPlease verify the correct file name was given.",
             QStringLiteral("Không tìm thấy tệp.\nHãy kiểm tra lại tên tệp.")},
            {"QFileDialog", "Directory not found.\nPlease verify the correct directory name was given.",
             QStringLiteral("Không tìm thấy thư mục.\nHãy kiểm tra lại tên thư mục.")},
            {"QFileDialog", "Are you sure you want to delete '%1'?",
             QStringLiteral("Bạn có chắc chắn muốn xoá '%1' không?")},
            {"QFileDialog", "'%1' is write protected.\nDo you want to delete it anyway?",
             QStringLiteral("'%1' đang được bảo vệ chống ghi.\nBạn vẫn muốn xoá?")},
            {"QFileDialog", "Could not delete directory.", QStringLiteral("Không xoá được thư mục.")},
            {"QFileSystemModel", "Name", QStringLiteral("Tên")},
            {"QFileSystemModel", "Size", QStringLiteral("Cỡ")},
            {"QFileSystemModel", "Type", QStringLiteral("Loại")},
            {"QFileSystemModel", "Kind", QStringLiteral("Loại")},
            {"QFileSystemModel", "Date Modified", QStringLiteral("Ngày sửa")},
            {"QFileSystemModel", "Computer", QStringLiteral("Máy tính")},
            {"QFileSystemModel", "My Computer", QStringLiteral("Máy tính")},
            {"QAbstractFileIconProvider", "Drive", QStringLiteral("Ổ đĩa")},
            {"QAbstractFileIconProvider", "Folder", QStringLiteral("Thư mục")},
            {"QAbstractFileIconProvider", "Unknown", QStringLiteral("Không rõ")},
            {"QPlatformTheme", "OK", QStringLiteral("Đồng ý")},
            {"QPlatformTheme", "Cancel", QStringLiteral("Huỷ bỏ")},
            {"QPlatformTheme", "Open", QStringLiteral("Mở")},
            {"QPlatformTheme", "Save", QStringLiteral("Ghi")},
            {"QPlatformTheme", "Close", QStringLiteral("Đóng")},
        };
        QHash<QString, QString> made;
        for (const Row &row : rows) {
            made.insert(QLatin1String(row.context) + QLatin1Char('\x1f') + QString::fromUtf8(row.source),
                        row.text);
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
