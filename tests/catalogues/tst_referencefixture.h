#pragma once

#include "Sandbox.h"
#include "TestDatabase.h"
#include "catalogues/ReferenceCatalogue.h"
#include "catalogues/ReferenceCatalogueController.h"
#include "catalogues/ReferenceCatalogueWindow.h"
#include "platform/forms/WindowCatalog.h"
#include "platform/grid/DataGrid.h"

#include <QTest>

/// One clean run of a reference catalogue in the sandbox, with the generated templates.
class ReferenceFixture : public Sandbox
{
public:
    explicit ReferenceFixture(TestDatabase &db)
        : Sandbox(db, {.templates = true})
    {}

    int count(const ReferenceCatalogue &catalogue)
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM ") + catalogue.table).toInt();
    }
    /// The value of a column of the stored row of that code; an invalid value when there is none.
    QVariant stored(const ReferenceCatalogue &catalogue, const QString &code, const QString &field)
    {
        return scalar(QStringLiteral("SELECT ") + field + QStringLiteral(" FROM ") + catalogue.table
                          + QStringLiteral(" WHERE ") + catalogue.keyColumn + QStringLiteral(" = ?"),
                      {code});
    }

    /// Replaces the catalogue's rows: code, the second grid column (name or note) and, where the
    /// catalogue requires more, a value for each required column.
    bool fill(const ReferenceCatalogue &catalogue, const QList<QPair<QString, QVariant>> &rows)
    {
        if (!exec(QStringLiteral("DELETE FROM ") + catalogue.table)) {
            return false;
        }
        QStringList fields{catalogue.keyColumn, catalogue.columns.at(1).field};
        for (const ReferenceRequired &required : catalogue.required) {
            fields << required.field;
        }
        const QString sql = QStringLiteral("INSERT INTO ") + catalogue.table + QStringLiteral(" (")
                            + fields.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (?")
                            + QStringLiteral(", ?").repeated(fields.size() - 1) + QLatin1Char(')');
        for (const auto &[code, name] : rows) {
            QVariantList values{code, name};
            for (int i = 2; i < fields.size(); ++i) {
                values << QStringLiteral("VT");
            }
            if (!exec(sql, values)) {
                return false;
            }
        }
        return true;
    }

    /// The catalogue's window, shown as the menu shows it.
    static ReferenceCatalogueWindow *open(const ReferenceCatalogue &catalogue)
    {
        auto *window = qobject_cast<ReferenceCatalogueWindow *>(WindowCatalog::create(catalogue.windowName));
        if (window) {
            window->showForm();
        }
        return window;
    }
};

#define PARV_REFERENCE_FIXTURE(var, db) ReferenceFixture var(db)

/// Sets a cell as the user would type it (the grid reports the change).
inline void typeCell(DataGrid *grid, int column, const QVariant &value, int role = Qt::EditRole)
{
    const int row = grid->recordsetModel()->rowOf(grid->currentBookmark());
    grid->model()->setData(grid->model()->index(row, column), value, role);
}
