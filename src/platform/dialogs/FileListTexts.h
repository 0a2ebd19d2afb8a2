#pragma once

#include <QIdentityProxyModel>

class QFileDialog;

/// The file chooser's list as a clerk reads it: sizes in byte, KB, MB and GB, kinds of file in
/// Vietnamese ("TÖp Excel"), days as the program writes them (30/12/2026 14:58), and columns as
/// wide as what they show. The toolkit writes "KiB", "xlsx File" and English month names.
class FileListTexts : public QIdentityProxyModel
{
    Q_OBJECT
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    /// A file's size as shown (TCVN3 and Unicode alike: the units are plain letters).
    static QString sizeText(qint64 bytes);
    /// The kind of a file by its ending, TCVN3; a folder is "Th­ môc".
    static QString kindText(const QString &suffix, bool folder);

    /// Puts the texts into the chooser's list and fits its columns to them.
    static void apply(QFileDialog &dialog);
};
