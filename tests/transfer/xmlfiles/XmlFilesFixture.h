#pragma once

#include "Sandbox.h"
#include "TestDatabase.h"
#include "common/core/GlobalState.h"
#include "common/core/ProgramConnections.h"
#include "platform/data/Recordset.h"
#include "transfer/xmlfiles/RowScheme.h"

#include <QDateTime>
#include <QStringList>
#include <QTest>

// Rows written straight into a test database, and rows read back as the file's texts.
namespace XmlFilesFixture {

using Row = QList<QPair<QString, QVariant>>;

/// Inserts a row; answers the table's generated key (0 when it has none), or -1 on failure.
inline qint64 insert(Connection &connection, const QString &table, const Row &row, const QString &key = {})
{
    QStringList columns;
    QStringList marks;
    QVariantList values;
    for (const auto &[column, value] : row) {
        columns << column;
        marks << QStringLiteral("?");
        values << value;
    }
    const QString sql = QStringLiteral("INSERT INTO ") + table
                        + (columns.isEmpty() ? QStringLiteral(" DEFAULT VALUES")
                                             : QStringLiteral(" (") + columns.join(u',')
                                                   + QStringLiteral(") VALUES (") + marks.join(u',') + u')');
    if (!connection.execute(sql, values)) {
        qWarning("%s: %s", qPrintable(sql), qPrintable(TestDatabase::errorsOf(connection)));
        return -1;
    }
    return key.isEmpty()
               ? 0
               : connection.scalar(QStringLiteral("SELECT MAX(") + key + QStringLiteral(") FROM ") + table)
                     .toLongLong();
}

/// The rows of a query, one line each: the columns (but those skipped, compared without case) as
/// the files write them, NULL for none.
inline QStringList dump(Connection &connection, const QString &sql, const QVariantList &params,
                        const QStringList &skipped)
{
    const RecordsetPtr rs = Recordset::open(connection, sql, params);
    QStringList lines;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        QStringList cells;
        for (int i = 0; i < rs->fieldCount(); ++i) {
            const QString name = rs->fieldName(i);
            if (skipped.contains(name, Qt::CaseInsensitive)) {
                continue;
            }
            const QVariant v = rs->value(i);
            cells << name.toUpper() + u'=' + (v.isNull() ? QStringLiteral("NULL") : RowScheme::valueText(v));
        }
        lines << cells.join(u'|');
    }
    return lines;
}

inline const QString enterprise()
{
    return QStringLiteral("0101");
}

/// The catalogue the import's code check reads: two raw materials and one product.
inline bool addCatalogue(Connection &c)
{
    return insert(c, QStringLiteral("SNPL"),
                  {{QStringLiteral("MA_DV"), enterprise()},
                   {QStringLiteral("MA_HQ"), QStringLiteral("C34C")},
                   {QStringLiteral("MA_NPL"), QStringLiteral("NPL01")},
                   {QStringLiteral("TrangThai"), 1}})
               >= 0
           && insert(c, QStringLiteral("SNPL"),
                     {{QStringLiteral("MA_DV"), enterprise()},
                      {QStringLiteral("MA_HQ"), QStringLiteral("C34C")},
                      {QStringLiteral("MA_NPL"), QStringLiteral("NPL'02")},
                      {QStringLiteral("TrangThai"), 1}})
                  >= 0
           && insert(c, QStringLiteral("SSP"),
                     {{QStringLiteral("MA_DV"), enterprise()},
                      {QStringLiteral("MA_HQ"), QStringLiteral("C34C")},
                      {QStringLiteral("MA_SP"), QStringLiteral("SP01")},
                      {QStringLiteral("TrangThai"), 1}})
                  >= 0;
}

struct Declaration
{
    qint32 number = 123;
    QString type = QStringLiteral("NSX01");
    QString office = QStringLiteral("C34C");
    qint32 year = 2013;
    QString owner = enterprise();
    QStringList codes{QStringLiteral("NPL01"), QStringLiteral("NPL'02")};
    bool stages = true;                                       // inspection, tax and an adjustment set
    QString text = QStringLiteral("  A & B <c> \"d\" 'e'  "); // DV_DT
};

/// A declaration with rows in all seven sections; answers its key (-1 on failure).
inline qint32 addDeclaration(Connection &c, const Declaration &d = {})
{
    const QDateTime day(QDate(2013, 4, 5), QTime(0, 0));
    const qint64 id
        = insert(c, QStringLiteral("DTOKHAIMD"),
                 {{QStringLiteral("MA_DV"), d.owner},
                  {QStringLiteral("SOTK"), d.number},
                  {QStringLiteral("MA_LH"), d.type},
                  {QStringLiteral("MA_HQ"), d.office},
                  {QStringLiteral("NAMDK"), d.year},
                  {QStringLiteral("NGAY_DK"), day},
                  {QStringLiteral("NGAY_TH"), QDateTime(QDate(2013, 4, 6), QTime(14, 35, 7))},
                  {QStringLiteral("TTTK"), QStringLiteral("T")},
                  {QStringLiteral("TYGIA_VND"), 21036.5},
                  {QStringLiteral("TongTGTT"), 0.1 + 0.2},
                  {QStringLiteral("SO_KIEN"), 40000},
                  {QStringLiteral("DV_DT"), d.text},
                  {QStringLiteral("SO_HD"), QStringLiteral("NULL")},
                  {QStringLiteral("GIAYTO"), QStringLiteral("d\u00dfng 1\r\nd\u00dfng 2")},
                  {QStringLiteral("TEN_PTVT"), QStringLiteral("   ")},
                  {QStringLiteral("_TEN_DV_L1"), QStringLiteral("C\u00abng ty \u00a7\u00e1ng Nai")},
                  {QStringLiteral("SoHSTK"), QVariant()}},
                 QStringLiteral("_DToKhaiMDID"));
    if (id <= 0) {
        return -1;
    }
    int line = 0;
    for (const QString &code : d.codes) {
        ++line;
        const Row goods{{QStringLiteral("_DToKhaiMDID"), id},
                        {QStringLiteral("SOTK"), d.number},
                        {QStringLiteral("MA_LH"), d.type},
                        {QStringLiteral("MA_HQ"), d.office},
                        {QStringLiteral("NAMDK"), d.year},
                        {QStringLiteral("MA_NPL_SP"), code},
                        {QStringLiteral("STTHANG"), line},
                        {QStringLiteral("MA_PHU"), QString::number(line)},
                        {QStringLiteral("TEN_HANG"), QString(QStringLiteral("V\u00b6i <") + code + u'>')},
                        {QStringLiteral("LUONG"), 1.234567891 * line},
                        {QStringLiteral("DGIA_KB"), 2.5},
                        {QStringLiteral("TRIGIA_KB"), 3.08641973 * line}};
        if (insert(c, QStringLiteral("DHANGMDDK"), goods) < 0) {
            return -1;
        }
        if (d.stages
            && (insert(c, QStringLiteral("DHANGMDKH"), goods) < 0
                || insert(c, QStringLiteral("DHANGMDTH"), goods) < 0)) {
            return -1;
        }
    }
    if (d.stages) {
        const Row key{{QStringLiteral("SOTK"), d.number},
                      {QStringLiteral("MA_LH"), d.type},
                      {QStringLiteral("MA_HQ"), d.office},
                      {QStringLiteral("NAMDK"), d.year},
                      {QStringLiteral("LAN_DC"), 1}};
        Row set = key;
        set << QPair<QString, QVariant>(QStringLiteral("NGAY_HL"), day)
            << QPair<QString, QVariant>(QStringLiteral("SO_CT"), QStringLiteral("01/Q\u00a7"));
        Row goods = key;
        goods << QPair<QString, QVariant>(QStringLiteral("MA_PHU"), QStringLiteral("1"))
              << QPair<QString, QVariant>(QStringLiteral("THUE_XNK"), 1234567.5);
        Row detail = key;
        detail << QPair<QString, QVariant>(QStringLiteral("MA_PHU"), QStringLiteral("1"))
               << QPair<QString, QVariant>(QStringLiteral("LAN_DC_CT"), 1)
               << QPair<QString, QVariant>(QStringLiteral("THUE_VAT"), -5.25);
        if (insert(c, QStringLiteral("DDIEUCHINH"), set) < 0
            || insert(c, QStringLiteral("DHANGMDDC"), goods) < 0
            || insert(c, QStringLiteral("DHANGMDDC_CT"), detail) < 0) {
            return -1;
        }
    }
    return qint32(id);
}

} // namespace XmlFilesFixture
