#pragma once

#include "Sandbox.h"
#include "TestDatabase.h"
#include "common/core/GlobalState.h"
#include "reports/frame/ReportSheet.h"
#include "reports/frame/SignatureFooter.h"
#include "settlement/engine/DossierKey.h"
#include "tst_fixturedossier.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QStringList>

// Enterprise "DN1" at office "HQ1" of "Tỉnh Bắc Ninh", its raw materials C1, K1 and A'1, product
// P1, two declaration types, and a fixed day for the footers.
class EBcFixture : public Sandbox
{
public:
    /// The fixture's dossier of that number, as the dossier window hands it.
    static DossierKey dossier(qint32 number = 0) { return fixtureDossier(number); }

    explicit EBcFixture(TestDatabase &db)
        : Sandbox(db, {.templates = true})
    {
        auto &state = Global::state();
        state.Key_MADNCurr = QStringLiteral("DN1");
        state.Key_TenDNCurr = QStringLiteral("C\u00abng ty May");
        state.DiaChiDNGCCurr = QStringLiteral("B\u00bec Ninh");
        state.MaHQ = QStringLiteral("HQ1");
        exec(QStringLiteral("DELETE FROM SCUCHQ WHERE Ma_CUC = 'Q1'"));
        exec(QStringLiteral("INSERT INTO SCUCHQ (Ma_CUC, Ten_CUC) VALUES ('Q1', ?)"),
             {QStringLiteral("T\u00d8nh B\u00bec Ninh")});
        exec(QStringLiteral("DELETE FROM SLHINHMD WHERE MA_LH IN ('NT79', 'XT79')"));
        exec(QStringLiteral(
            "INSERT INTO SLHINHMD (MA_LH, Ten_VT) VALUES ('NT79', 'NSXXK'), ('XT79', 'XSXXK')"));
        exec(QStringLiteral("DELETE FROM SDVT WHERE MA_DVT IN ('KGM', 'CAI')"));
        exec(QStringLiteral("INSERT INTO SDVT (MA_DVT, TEN_DVT) VALUES ('KGM', 'kg'), ('CAI', ?)"),
             {QStringLiteral("c\u00b8i")});
        for (const char *code : {"C1", "K1", "A'1"}) {
            exec(QStringLiteral("INSERT INTO SNPL (MA_DV, MA_HQ, MA_NPL, Ten_NPL, TEN_NPL1, MA_DVT) "
                                "VALUES ('DN1', 'HQ1', ?, ?, ?, 'KGM')"),
                 {QLatin1String(code), QStringLiteral("V\u00b6i"), QStringLiteral("V\u1ea3i")});
        }
        exec(QStringLiteral("INSERT INTO SSP (MA_DV, MA_HQ, MA_SP, Ten_SP, TEN_SP1, MA_DVT) "
                            "VALUES ('DN1', 'HQ1', 'P1', 'Ao', ?, 'CAI')"),
             {QStringLiteral("\u00c1o")});
        setSignatureClock([] { return QDate(2024, 3, 5); });
    }
    ~EBcFixture()
    {
        setSignatureClock({});
        ReportSheet::setRowLimit(50000);
    }

    // A row of ETLNPLSD of DN1 at HQ1: the named columns given, the rest Null.
    void use(const QHash<QString, QVariant> &values, int batch = 3)
    {
        QHash<QString, QVariant> all = values;
        all.insert(QStringLiteral("LAN_TL"), batch);
        all.insert(QStringLiteral("MA_DV"), values.value(QStringLiteral("MA_DV"), QStringLiteral("DN1")));
        all.insert(QStringLiteral("MA_HQ"), values.value(QStringLiteral("MA_HQ"), QStringLiteral("HQ1")));
        insert(QStringLiteral("ETLNPLSD"), all);
    }

    void insert(const QString &table, const QHash<QString, QVariant> &values)
    {
        QStringList names;
        QStringList marks;
        QVariantList params;
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            names << it.key();
            marks << QStringLiteral("?");
            params << it.value();
        }
        const QString sql
            = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
        if (!exec(sql, params)) {
            qWarning("failed: %s", qPrintable(sql));
        }
    }

    qint32 partKey(const QString &code, int batch, int stt)
    {
        return scalar(QStringLiteral("SELECT ID FROM EINBC_TL_NPL WHERE MA_DV = 'DN1' AND MA_BC = ? "
                                     "AND LAN_TL = ? AND STT = ?"),
                      {code, batch, stt})
            .toInt();
    }
};

inline QDate ebcDay(int d, int m = 1)
{
    return QDate(2024, m, d);
}

// The rows of a plan as text without the running number and the formulas (which follow the
// rows' places), sorted: what a part and the whole report must share.
inline QStringList ebcRows(const ReportSheet::Plan &plan)
{
    QHash<quint64, QStringList> rows;
    for (const ReportSheet::Cell &c : plan.cells()) {
        if (c.column == 1 || c.formula) {
            continue;
        }
        const QVariant &v = c.value;
        const QString text = v.typeId() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate) : v.toString();
        rows[(quint64(c.sheet) << 32) | quint64(c.row)] << QStringLiteral("%1=%2").arg(c.column).arg(text);
    }
    QStringList all;
    for (const QStringList &r : std::as_const(rows)) {
        all << r.join(QLatin1Char('|'));
    }
    all.sort();
    return all;
}
