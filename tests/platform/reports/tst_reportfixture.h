#pragma once

// Report layouts written into a temporary folder, and the goods rows the report tests print.

#include "TestDatabase.h"
#include "platform/core/Error.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/reports/Report.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace ReportFixture {

/// tests/data/report of the source tree.
inline QString dataFolder()
{
    const QString source = qEnvironmentVariable("PARV_SOURCE_DIR");
    if (!source.isEmpty()) {
        return source + QStringLiteral("/tests/data/report");
    }
    return QFileInfo(QString::fromUtf8(__FILE__)).absolutePath() + QStringLiteral("/../data/report");
}

/// Writes a layout as `name`.xml into the folder and gives the path the program would use.
inline QString writeLayout(const QString &folder, const QString &name, const QByteArray &xml)
{
    QFile file(QDir(folder).filePath(name + QStringLiteral(".xml")));
    if (!file.open(QIODevice::WriteOnly) || file.write(xml) != xml.size()) {
        qFatal("cannot write the layout %s", qPrintable(file.fileName()));
    }
    return QDir(folder).filePath(name + QStringLiteral(".rpt"));
}

/// A layout with a body and the usual opening, on a page of the given height (A5 width).
inline QByteArray layout(const QByteArray &body, int pageHeight = 210)
{
    return QByteArrayLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<report font=\"DejaVu Sans\" size=\"9\" locale=\"C\">\n<page width=\"148\" height=\"")
           + QByteArray::number(pageHeight)
           + QByteArrayLiteral("\" left=\"10\" top=\"10\" right=\"10\" bottom=\"10\"/>\n") + body
           + QByteArrayLiteral("\n</report>\n");
}

struct Goods
{
    QString group;
    QString name; // TCVN3
    double quantity = 0;
};

/// HANG (ID, NHOM, TEN, LUONG) with the rows in the order given (ID 1, 2, ...), read back in
/// that order.
inline RecordsetPtr goods(Connection &c, const QList<Goods> &rows)
{
    if (!c.execute(QStringLiteral("CREATE TABLE HANG (ID INTEGER PRIMARY KEY, NHOM VARCHAR(10), "
                                  "TEN VARCHAR(100), LUONG DOUBLE PRECISION)"))) {
        qFatal("%s", qPrintable(TestDatabase::errorsOf(c)));
    }
    int id = 0;
    for (const Goods &g : rows) {
        if (!c.execute(QStringLiteral("INSERT INTO HANG (ID, NHOM, TEN, LUONG) VALUES (?, ?, ?, ?)"),
                       {++id, g.group, g.name, g.quantity})) {
            qFatal("%s", qPrintable(TestDatabase::errorsOf(c)));
        }
    }
    return Recordset::open(c, QStringLiteral("SELECT ID, NHOM, TEN, LUONG FROM HANG ORDER BY ID"));
}

/// `count` rows of a group named like "A 1", "A 2" ... with quantities 1, 2, ...
inline QList<Goods> groupRows(const QString &group, int count)
{
    QList<Goods> rows;
    for (int i = 1; i <= count; ++i) {
        rows.append({group, group + QLatin1Char(' ') + QString::number(i), double(i)});
    }
    return rows;
}

/// The texts of every page, page by page.
inline QList<QStringList> pageTexts(const ReportDocument &document)
{
    QList<QStringList> pages;
    for (int p = 0; p < document.pageCount(); ++p) {
        pages.append(document.pageText(p).split(QLatin1Char('\n'), Qt::SkipEmptyParts));
    }
    return pages;
}

/// Every text of the document in order.
inline QStringList allTexts(const ReportDocument &document)
{
    QStringList all;
    for (const QStringList &page : pageTexts(document)) {
        all += page;
    }
    return all;
}

/// The description of the Error `f` raises, empty when it raises none.
template<typename F>
QString errorText(F &&f)
{
    try {
        f();
    } catch (const Error &e) {
        return e.description();
    }
    return {};
}

} // namespace ReportFixture
