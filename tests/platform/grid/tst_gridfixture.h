#pragma once

// The small goods table the grid tests show, made the same way on either database.

#include "TestDatabase.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/data/SqlDialect.h"
#include "platform/grid/GridColumn.h"
#include "platform/text/Tcvn3.h"

#include <QCoreApplication>
#include <QFile>
#include <QTest>

namespace GridFixture {

/// GOODS, IDs 1-5 (TEN in TCVN3, TEN_U the same names in Unicode):
///   1 A01 "Th«ng b¸o"    SL 1234.5 SO 10 HIENTHI -1   TRANGTHAI 0    NGAY 05/01/2024
///   2 B02 "Nguyªn tÖ"    SL 0.25   SO 3  HIENTHI 0    TRANGTHAI 1    NGAY 10/02/2024
///   3 C03 "§¬n vÞ tÝnh"  SL Null   SO 7  HIENTHI 1    TRANGTHAI 2    NGAY Null
///   4 D04 "Ghi chó"      SL 2      SO 0  HIENTHI Null TRANGTHAI 3    NGAY 01/03/2024
///   5 E05 "Danh môc"     SL 3      SO 5  HIENTHI 0    TRANGTHAI Null NGAY 02/03/2024
inline const QString goodsSql = QStringLiteral("SELECT * FROM GOODS ORDER BY ID");

inline void createGoods(Connection &c)
{
    const QList<SqlColumn> columns{
        {QStringLiteral("ID"), SqlType::Int32, 0, 0, false, true, {}},
        {QStringLiteral("MA"), SqlType::Text, 20, 0, false, false, {}},
        {QStringLiteral("TEN"), SqlType::Text, 100, 0, false, false, {}},
        {QStringLiteral("TEN_U"), SqlType::Text, 100, 0, false, false, {}},
        {QStringLiteral("SL"), SqlType::Double, 0, 0, false, false, {}},
        {QStringLiteral("SO"), SqlType::Int32, 0, 0, false, false, {}},
        {QStringLiteral("HIENTHI"), SqlType::Int16, 0, 0, false, false, {}},
        {QStringLiteral("TRANGTHAI"), SqlType::Int16, 0, 0, false, false, {}},
        {QStringLiteral("NGAY"), SqlType::DateTime, 0, 0, false, false, {}},
    };
    QVERIFY2(c.execute(c.dialect().createTable(QStringLiteral("GOODS"), columns)),
             qPrintable(TestDatabase::errorsOf(c)));
    const auto day = [](int d, int m, int y) { return QVariant(QDateTime(QDate(y, m, d), QTime(0, 0))); };
    const QVariant noNumber(QMetaType::fromType<double>());
    const QVariant noInt(QMetaType::fromType<int>());
    const QVariant noDay(QMetaType::fromType<QDateTime>());
    const QList<QVariantList> rows{
        {QStringLiteral("A01"), QStringLiteral("Th«ng b¸o"), QStringLiteral("Thông báo"), 1234.5, 10, -1, 0,
         day(5, 1, 2024)},
        {QStringLiteral("B02"), QStringLiteral("Nguyªn tÖ"), QStringLiteral("Nguyên tệ"), 0.25, 3, 0, 1,
         day(10, 2, 2024)},
        {QStringLiteral("C03"), QStringLiteral("§¬n vÞ tÝnh"), QStringLiteral("Đơn vị tính"), noNumber, 7, 1,
         2, noDay},
        {QStringLiteral("D04"), QStringLiteral("Ghi chó"), QStringLiteral("Ghi chú"), 2.0, 0, noInt, 3,
         day(1, 3, 2024)},
        {QStringLiteral("E05"), QStringLiteral("Danh môc"), QStringLiteral("Danh mục"), 3.0, 5, 0, noInt,
         day(2, 3, 2024)},
    };
    for (const QVariantList &row : rows) {
        QVERIFY2(
            c.execute(QStringLiteral("INSERT INTO GOODS (MA, TEN, TEN_U, SL, SO, HIENTHI, TRANGTHAI, NGAY) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                      row),
            qPrintable(TestDatabase::errorsOf(c)));
    }
}

/// The states of TRANGTHAI as a value list (TCVN3 texts).
inline QList<GridValueItem> states()
{
    return {{0, QStringLiteral(u"Ch\u00ADa khai b¸o")},
            {1, QStringLiteral("§· khai b¸o")},
            {2, QStringLiteral("§· duyÖt")}};
}

/// Columns 0 "STT" (unbound row number), 1 MA, 2 TEN, 3 TEN_U (Unicode), 4 SL "#,##0.00",
/// 5 SO, 6 HIENTHI (check box -1/0), 7 TRANGTHAI (value list), 8 NGAY (date box).
inline QList<GridColumn> goodsColumns()
{
    using Editor = GridColumn::Editor;
    return {
        GridColumn{.caption = QStringLiteral("STT"), .width = 40, .readOnly = true},
        GridColumn{.caption = QStringLiteral("M· hµng"), .dataField = QStringLiteral("MA"), .width = 60},
        GridColumn{.caption = QStringLiteral("Tªn"), .dataField = QStringLiteral("ten"), .width = 150},
        GridColumn{
            .caption = QStringLiteral("Tên Unicode"), .dataField = QStringLiteral("TEN_U"), .unicode = true},
        GridColumn{.caption = QStringLiteral("L­îng"),
                   .dataField = QStringLiteral("SL"),
                   .format = QStringLiteral("#,##0.00")},
        GridColumn{.caption = QStringLiteral("Sè"), .dataField = QStringLiteral("SO")},
        GridColumn{.caption = QStringLiteral("HiÓn thÞ"),
                   .dataField = QStringLiteral("HIENTHI"),
                   .editor = Editor::CheckBox},
        GridColumn{.caption = QStringLiteral("Tr¹ng th¸i"),
                   .dataField = QStringLiteral("TRANGTHAI"),
                   .editor = Editor::ValueList,
                   .valueItems = states()},
        GridColumn{.caption = QStringLiteral("Ngµy"),
                   .dataField = QStringLiteral("NGAY"),
                   .format = QStringLiteral("dd/mm/yyyy"),
                   .editor = Editor::Date},
    };
}

enum Column { Stt, Ma, Ten, TenU, Sl, So, HienThi, TrangThai, Ngay };

/// The conversion tables: beside the test program, else in the source tree.
inline void useCharacterTables()
{
    if (!QFile::exists(QCoreApplication::applicationDirPath() + QStringLiteral("/TCVNVowels.txt"))) {
        const QString source = qEnvironmentVariable("PARV_SOURCE_DIR");
        if (!source.isEmpty()) {
            Tcvn3::setTableFolder(source + QStringLiteral("/resources"));
        }
    }
}

} // namespace GridFixture
