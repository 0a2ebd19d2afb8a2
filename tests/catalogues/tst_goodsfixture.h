#pragma once

#include "Sandbox.h"
#include "TestDatabase.h"
#include "catalogues/GoodsCatalogue.h"
#include "catalogues/GoodsCatalogueController.h"
#include "catalogues/GoodsCatalogueWindow.h"
#include "catalogues/GoodsHooks.h"
#include "common/core/GlobalState.h"
#include "platform/forms/Forms.h"
#include "platform/forms/WindowCatalog.h"
#include "platform/grid/DataGrid.h"

#include <QTest>

/// One clean run of a goods catalogue in the sandbox (with the generated templates): the
/// enterprise "DN1" at the customs office "HQ1" logged on and two units.
class GoodsFixture : public Sandbox
{
public:
    explicit GoodsFixture(TestDatabase &db)
        : Sandbox(db, {.templates = true})
    {
        GoodsHooks::clear();
        Global::state().Key_MADNCurr = QStringLiteral("DN1");
        Global::state().MaHQ = QStringLiteral("HQ1");
        Global::state().TenHQ = QStringLiteral("Chi c\u00f4c 1");
        exec(QStringLiteral("DELETE FROM SDVT WHERE Ma_DVT IN ('CAI', 'KG')"));
        exec(QStringLiteral(
            "INSERT INTO SDVT (Ma_DVT, Ten_DVT) VALUES ('CAI', 'C\u00b8i'), ('KG', 'Kil\u00abgam')"));
    }
    ~GoodsFixture() { GoodsHooks::clear(); }

    int count(const GoodsCatalogue &c, const QString &where = {}, const QVariantList &params = {})
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM ") + c.table
                          + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where),
                      params)
            .toInt();
    }
    /// A column of the stored item of that code of DN1 at HQ1.
    QVariant stored(const GoodsCatalogue &c, const QString &code, const QString &field)
    {
        return scalar(QStringLiteral("SELECT %1 FROM %2 WHERE MA_DV = 'DN1' AND MA_HQ = 'HQ1' AND %3 = ?")
                          .arg(field, c.table, c.codeField),
                      {code});
    }

    /// Stores an item; state and shown flag as given (invalid: left empty).
    bool addItem(const GoodsCatalogue &c, const QString &code, const QString &name, const QVariant &state = 0,
                 const QString &unit = QStringLiteral("CAI"),
                 const QString &enterprise = QStringLiteral("DN1"),
                 const QString &office = QStringLiteral("HQ1"), const QVariant &shown = {})
    {
        return exec(
            QStringLiteral("INSERT INTO %1 (MA_DV, MA_HQ, %2, %3, Ma_DVT, TrangThai, IS_HIENTHI, Ma_HS, TS) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, '1234', 5)")
                .arg(c.table, c.codeField, c.nameField),
            {enterprise, office, code, name, unit, state, shown});
    }

    /// The catalogue's window, shown as the menu shows it.
    static GoodsCatalogueWindow *open(const GoodsCatalogue &c)
    {
        const QString name
            = c.rawMaterials ? QStringLiteral("frmNPLNhapKhau") : QStringLiteral("frmSPXuatKhau");
        auto *window = qobject_cast<GoodsCatalogueWindow *>(WindowCatalog::create(name));
        if (window) {
            window->showForm();
        }
        return window;
    }
};

/// The two catalogues crossed with the two databases, as _data rows named "<kind> <catalogue>".
inline void
addGoodsRows(const std::function<void(const QByteArray &prefix, DatabaseKind kind, bool raw)> &add)
{
    for (const auto &[kindName, kind] : TestDatabase::kinds()) {
        for (const bool raw : {true, false}) {
            add(kindName.toLatin1() + (raw ? " NPL" : " SP"), kind, raw);
        }
    }
}

/// The columns "kind" and "raw" with a row per catalogue and database.
inline void addGoodsKindRows()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<bool>("raw");
    addGoodsRows(
        [](const QByteArray &prefix, DatabaseKind kind, bool raw) { QTest::newRow(prefix) << kind << raw; });
}

inline const GoodsCatalogue &goodsCatalogue(bool raw)
{
    return raw ? GoodsCatalogue::rawMaterialCatalogue() : GoodsCatalogue::productCatalogue();
}

/// Types a value into a cell of a row (-1: the new-row line) as the user would.
inline void typeGoodsCell(DataGrid *grid, int row, int column, const QVariant &value)
{
    const int target = row < 0 ? grid->model()->rowCount() - 1 : row;
    const QModelIndex index = grid->model()->index(target, column);
    grid->setCurrentIndex(index);
    grid->model()->setData(index, value, Qt::EditRole);
}

/// The start of a test over addGoodsKindRows(): the database of the row's kind, the fixture `fx`
/// and the row's catalogue `c`.
#define PARV_GOODS_CASE(db, fx, c)                                                                           \
    QFETCH(DatabaseKind, kind);                                                                              \
    QFETCH(bool, raw);                                                                                       \
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);                                            \
    GoodsFixture fx(db);                                                                                     \
    const GoodsCatalogue &c = goodsCatalogue(raw)
