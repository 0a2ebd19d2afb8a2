#pragma once

// The fixture of form 04/HSTK-CX, BC16 and BC17 on the second engine's results: enterprise
// "DN1" at office "HQ1" of "Tỉnh Bắc Ninh", raw materials C1, K1 and L1 in kg, products A1 and
// XGC, two declaration types, a fixed day for the footers; allocation and summary rows are added
// by the tests.

#include "Sandbox.h"
#include "ScriptedDialogs.h"
#include "ShownWorkbook.h"
#include "common/core/GlobalState.h"
#include "platform/text/Tcvn3.h"
#include "reports/frame/ReportSheet.h"
#include "reports/frame/SignatureFooter.h"
#include "settlement/engine/DossierKey.h"
#include "tst_fixturedossier.h"

#include <QDate>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

namespace Ett194 {

inline QDate day(int d, int m = 1)
{
    return QDate(2024, m, d);
}

/// An export group of an allocation row; Null fields stay Null.
struct Use
{
    QVariant MA_SP;
    QVariant SOTKX;
    QVariant LUONG_SP;
    QVariant DM_CHUNG;
    QVariant LUONG_SD;
    QVariant TON;
    QVariant GHI_CHU{};
    QVariant MA_LHX = QStringLiteral("XT59");
};

class Fixture : public Sandbox
{
public:
    /// The fixture's dossier of that number, as the dossier window hands it.
    static DossierKey dossier(qint32 number = 0) { return fixtureDossier(number); }

    explicit Fixture(TestDatabase &db)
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
        exec(QStringLiteral("DELETE FROM SLHINHMD WHERE MA_LH IN ('NT59', 'XT59')"));
        exec(QStringLiteral(
            "INSERT INTO SLHINHMD (MA_LH, Ten_VT) VALUES ('NT59', 'NSXXK'), ('XT59', 'XSXXK')"));
        exec(QStringLiteral("DELETE FROM SDVT WHERE MA_DVT IN ('KG', 'CAI')"));
        exec(QStringLiteral("INSERT INTO SDVT (MA_DVT, TEN_DVT) VALUES ('KG', 'kg'), ('CAI', ?)"),
             {QStringLiteral("c\u00b8i")});
        for (const char *code : {"C1", "K1", "L1"}) {
            exec(QStringLiteral("INSERT INTO SNPL (MA_DV, MA_HQ, MA_NPL, Ten_NPL, TEN_NPL1, MA_DVT) "
                                "VALUES ('DN1', 'HQ1', ?, ?, ?, 'KG')"),
                 {QLatin1String(code), QStringLiteral("V\u00b6i"), QStringLiteral("V\u1ea3i")});
        }
        for (const char *code : {"A1", "XGC"}) {
            exec(QStringLiteral("INSERT INTO SSP (MA_DV, MA_HQ, MA_SP, Ten_SP, TEN_SP1, MA_DVT) "
                                "VALUES ('DN1', 'HQ1', ?, ?, ?, 'CAI')"),
                 {QLatin1String(code), QStringLiteral("\u00b8o"), QStringLiteral("\u00c1o")});
        }
        setSignatureClock([] { return QDate(2024, 3, 5); });
    }
    ~Fixture()
    {
        setSignatureClock({});
        ReportSheet::setRowLimit(50000);
    }

    /// An allocation row of batch 3 at HQ1 unless told: the import line (STT, raw material,
    /// declaration of type NT59 in 2024, quantity carried) and its use.
    void alloc(int stt, const char *material, int sotkn, const QVariant &nhap, const Use &use = {},
               int batch = 3, const char *office = "HQ1", const char *phu = "P1")
    {
        exec(QStringLiteral(
                 "INSERT INTO ETLNPLSD (MA_DV, LAN_TL, MA_HQ, STT, MA_NPL, MA_PHU, SOTKN, MA_LHN, NAMDKN, "
                 "NGAY_DKN, NGAY_THN, NHAP, MA_SP, SOTKX, MA_LHX, MA_HQX, NAMDKX, NGAY_DKX, NGAY_THX, "
                 "LUONG_SP, DM_CHUNG, LUONG_SD, TON, GHI_CHU) VALUES ('DN1', ?, ?, ?, ?, ?, ?, 'NT59', 2024, "
                 "?, ?, ?, ?, ?, ?, 'HQ1', 2024, ?, ?, ?, ?, ?, ?, ?)"),
             {batch, QLatin1String(office), stt, QLatin1String(material), QLatin1String(phu), sotkn, day(2),
              day(3), nhap, use.MA_SP, use.SOTKX, use.SOTKX.isNull() ? QVariant() : use.MA_LHX,
              use.SOTKX.isNull() ? QVariant() : QVariant(day(5, 2)),
              use.SOTKX.isNull() ? QVariant() : QVariant(day(6, 2)), use.LUONG_SP, use.DM_CHUNG, use.LUONG_SD,
              use.TON, use.GHI_CHU});
    }
    /// A stock line of the batch after the run.
    void stockLine(const char *material, double ton, const char *office = "HQ1", int batch = 3)
    {
        exec(QStringLiteral("INSERT INTO ENPLNHAP_TL (MA_DV, LAN_TL, MA_HQ, MA_NPL, TON) "
                            "VALUES ('DN1', ?, ?, ?, ?)"),
             {batch, QLatin1String(office), QLatin1String(material), ton});
    }
    /// The inspected quantity of the raw material on declaration `sotk` of DN1 at HQ1.
    void inspected(int sotk, const char *material, double luong)
    {
        exec(QStringLiteral("INSERT INTO DTOKHAIMD (MA_DV, SOTK, MA_LH, NAMDK, MA_HQ) "
                            "VALUES ('DN1', ?, 'NT59', 2024, 'HQ1')"),
             {sotk});
        const QVariant key = scalar(QStringLiteral("SELECT MAX(_DToKhaiMDID) FROM DTOKHAIMD"));
        exec(QStringLiteral(
                 "INSERT INTO DHANGMDKH (_DToKhaiMDID, SOTK, MA_LH, NAMDK, MA_HQ, MA_NPL_SP, LUONG) "
                 "VALUES (?, ?, 'NT59', 2024, 'HQ1', ?, ?)"),
             {key, sotk, QLatin1String(material), luong});
    }
    qint32 planRow(const char *code, int stt, int from, int to, int batch = 3)
    {
        exec(QStringLiteral("INSERT INTO EINBC_TL_NPL (MA_DV, MA_HQ, MA_BC, LAN_TL, STT, FROM_STT, TO_STT, "
                            "TRANG_THAI, TT_TRANG) VALUES ('DN1', 'HQ1', ?, ?, ?, ?, ?, 0, 3)"),
             {QLatin1String(code), batch, stt, from, to});
        return scalar(QStringLiteral("SELECT MAX(ID) FROM EINBC_TL_NPL")).toInt();
    }
};

inline QString shownDump(const ScriptedDialogs &dialogs, int index = 0)
{
    return dialogs.openedDocuments().size() <= index
               ? QString()
               : ShownWorkbook::dump(dialogs.openedDocuments().at(index));
}

/// The dump's line of a cell, without its address.
inline QString dumpLine(const QString &dump, const QString &address)
{
    const QString start = QStringLiteral("  ") + address + QLatin1Char(' ');
    for (const QString &line : dump.split(QLatin1Char('\n'))) {
        if (line.startsWith(start)) {
            return line.mid(start.size());
        }
    }
    return {};
}

/// A plan cell as text: a date dd/MM/yyyy, a number, a text; a sum worked out over the plan's
/// numbers; any other formula with its row numbers as "#", so rows compare wherever they stand.
inline QString cellText(const ReportSheet::Plan &plan, int sheet, int row, int column)
{
    const ReportSheet::Cell *cell = plan.at(sheet, row, column);
    if (!cell || cell->value.isNull()) {
        return {};
    }
    const QVariant &v = cell->value;
    if (cell->formula) {
        static const QRegularExpression sum(QStringLiteral("^=SUM\\(([A-Z]+)(\\d+):[A-Z]+(\\d+)\\)$"));
        if (const auto m = sum.match(v.toString()); m.hasMatch()) {
            double total = 0;
            for (int r = m.captured(2).toInt(); r <= m.captured(3).toInt(); ++r) {
                const ReportSheet::Cell *c = plan.at(sheet, r, ReportSheet::columnNumber(m.captured(1)));
                total += c && !c->formula ? c->value.toDouble() : 0;
            }
            return QStringLiteral("sum ") + QString::number(total, 'g', 15);
        }
        return QString(v.toString()).replace(QRegularExpression(QStringLiteral("\\d+")), QStringLiteral("#"));
    }
    if (v.typeId() == QMetaType::QDate) {
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    }
    if (v.typeId() == QMetaType::QString) {
        return v.toString();
    }
    return QString::number(v.toDouble(), 'g', 15);
}

/// Every written row of a plan, columns B to `last` (the running number left out), sorted.
inline QStringList rowsOf(const ReportSheet::Plan &plan, int last)
{
    QSet<QPair<int, int>> seen;
    for (const ReportSheet::Cell &c : plan.cells()) {
        seen.insert({c.sheet, c.row});
    }
    QStringList all;
    for (const auto &[sheet, row] : seen) {
        QStringList values;
        for (int c = 2; c <= last; ++c) {
            values << cellText(plan, sheet, row, c);
        }
        all << values.join(QLatin1Char('|'));
    }
    all.sort();
    return all;
}

} // namespace Ett194
