#pragma once

#include "Sandbox.h"
#include "TestDatabase.h"
#include "cataloguelists/CatalogueListController.h"
#include "cataloguelists/CatalogueListKind.h"
#include "cataloguelists/CatalogueListWindow.h"
#include "cataloguelists/CatalogueListWindows.h"
#include "common/core/GlobalState.h"
#include "platform/forms/Forms.h"

#include <QStringList>

Q_DECLARE_METATYPE(CatalogueList)

/// DN1 at HQ1 logged on with two units; lists and catalogue rows added by each test.
class ListWindowsFixture : public Sandbox
{
public:
    explicit ListWindowsFixture(TestDatabase &db)
        : Sandbox(db, {.templates = true})
    {
        Global::state().Key_MADNCurr = QStringLiteral("DN1");
        Global::state().MaHQ = QStringLiteral("HQ1");
        Global::state().TenHQ = QStringLiteral("Chi c\u00f4c 1");
        exec(QStringLiteral("DELETE FROM SDVT WHERE Ma_DVT IN ('CAI', 'KG')"));
        exec(QStringLiteral(
            "INSERT INTO SDVT (Ma_DVT, Ten_DVT) VALUES ('CAI', 'C\u00b8i'), ('KG', 'Kil\u00abgam')"));
    }

    /// A stored list of the kind: its key.
    qint32 list(CatalogueList kind, int state = 0, const QString &waiting = {},
                const QString &enterprise = QStringLiteral("DN1"))
    {
        const CatalogueListKind &k = CatalogueListKind::of(kind);
        exec(QStringLiteral("INSERT INTO %1 (MA_DV, MA_HQ, NgayKB, GhiChu, TrangThai, KDT_WAITING) "
                            "VALUES (?, 'HQ1', ?, 'note', ?, ?)")
                 .arg(k.table),
             {enterprise, QDate(2026, 3, 4), state,
              waiting.isNull() ? QVariant(QMetaType::fromType<QString>()) : QVariant(waiting)});
        return scalar(QStringLiteral("SELECT MAX(%1) FROM %2").arg(k.keyColumn, k.table)).toInt();
    }

    /// A catalogue row of the kind's item table linked to `link` (invalid: none).
    void item(CatalogueList kind, const QString &code, const QVariant &link = {}, const QVariant &state = 0,
              const QString &enterprise = QStringLiteral("DN1"), const QString &unit = QStringLiteral("KG"))
    {
        const CatalogueListKind &k = CatalogueListKind::of(kind);
        const QVariant linked = link.isValid() ? link : QVariant(QMetaType::fromType<int>());
        if (kind == CatalogueList::RawMaterials) {
            exec(
                QStringLiteral("INSERT INTO SNPL (MA_DV, MA_HQ, MA_NPL, Ten_NPL, MA_DVT, KBNPLID, TrangThai, "
                               "NPLIDTempt) VALUES (?, 'HQ1', ?, ?, ?, ?, ?, '-1')"),
                {enterprise, code, QString(QStringLiteral("NPL ") + code), unit, linked, state});
        } else {
            exec(QStringLiteral("INSERT INTO SSP (MA_DV, MA_HQ, MA_SP, Ten_SP, MA_DVT, %1, TrangThai) "
                                "VALUES (?, 'HQ1', ?, ?, ?, ?, ?)")
                     .arg(k.linkColumn),
                 {enterprise, code, QString(QStringLiteral("SP ") + code), unit, linked, state});
        }
    }

    /// The codes of DN1's catalogue rows linked to the list, sorted.
    QString linked(CatalogueList kind, qint32 key)
    {
        const CatalogueListKind &k = CatalogueListKind::of(kind);
        return rows(k.itemTable, k.codeColumn, k.linkColumn + QStringLiteral(" = ?"), {key})
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
            .join(QLatin1Char(','));
    }

    static CatalogueListController &open(CatalogueList kind, qint32 key)
    {
        CatalogueListWindows::open(kind, key, false);
        return CatalogueListWindows::controllerOf(kind);
    }
    static CatalogueListWindow *windowOf(CatalogueList kind)
    {
        return static_cast<CatalogueListWindow *>(CatalogueListWindows::controllerOf(kind).window());
    }
    static QStringList codes(const RecordsetPtr &rows, const QString &field)
    {
        QStringList found;
        if (!rows) {
            return found;
        }
        const RecordsetPtr walk = rows->clone();
        for (walk->moveFirst(); !walk->eof(); walk->moveNext()) {
            found << walk->value(field).toString();
        }
        return found;
    }
};
