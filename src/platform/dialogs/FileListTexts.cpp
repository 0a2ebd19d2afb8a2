#include "FileListTexts.h"

#include "platform/text/Tcvn3.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLocale>
#include <QTreeView>

namespace {

enum Column { Name = 0, Size = 1, Kind = 2, Modified = 3 };

} // namespace

QString FileListTexts::sizeText(qint64 bytes)
{
    if (bytes < 1024) {
        return QStringLiteral("%1 byte").arg(bytes);
    }
    // The program's own number style: thousands by commas, one decimal.
    const QLocale figures(QLocale::English, QLocale::UnitedStates);
    static const char *const units[] = {"KB", "MB", "GB", "TB"};
    double value = double(bytes) / 1024.0;
    int unit = 0;
    while (value >= 1024.0 && unit < 3) {
        value /= 1024.0;
        ++unit;
    }
    return figures.toString(value, 'f', 1) + QLatin1Char(' ') + QLatin1String(units[unit]);
}

QString FileListTexts::kindText(const QString &suffix, bool folder)
{
    if (folder) {
        return QStringLiteral("Th\u00ad m\u00f4c");
    }
    const QString ending = suffix.toLower();
    const QString file = QStringLiteral("T\u00d6p");
    if (ending == QLatin1String("xlsx") || ending == QLatin1String("xls")
        || ending == QLatin1String("xlsm")) {
        return file + QStringLiteral(" Excel");
    }
    if (ending == QLatin1String("txt")) {
        return file + QStringLiteral(" v\u00a8n b\u00b6n");
    }
    if (ending.isEmpty()) {
        return file;
    }
    return file + QLatin1Char(' ') + suffix.toUpper();
}

QVariant FileListTexts::data(const QModelIndex &index, int role) const
{
    const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
    if (!files || role != Qt::DisplayRole || index.column() == Name) {
        return QIdentityProxyModel::data(index, role);
    }
    const QModelIndex source = mapToSource(index);
    const QFileInfo info = files->fileInfo(source);
    switch (index.column()) {
    case Size:
        return info.isDir() ? QString() : sizeText(info.size());
    case Kind:
        return Tcvn3::toUnicode(kindText(info.suffix(), info.isDir()));
    case Modified: {
        const QDateTime modified = info.lastModified();
        return modified.isValid() ? modified.toString(QStringLiteral("dd/MM/yyyy HH:mm")) : QString();
    }
    default:
        return QIdentityProxyModel::data(index, role);
    }
}

void FileListTexts::apply(QFileDialog &dialog)
{
    dialog.setProxyModel(new FileListTexts(&dialog));
    if (auto *tree = dialog.findChild<QTreeView *>(QStringLiteral("treeView"))) {
        QHeaderView *header = tree->header();
        // The name takes what is left; the other columns are never cut.
        header->setStretchLastSection(false);
        header->setSectionResizeMode(Name, QHeaderView::Stretch);
        for (const int column : {Size, Kind, Modified}) {
            header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
        }
    }
    // Room for a long name beside the other columns at their width.
    dialog.resize(dialog.sizeHint().expandedTo(QSize(900, 540)));
}
