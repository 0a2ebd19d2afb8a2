#include "DeadlineKinds.h"

#include "common/ConnectionPro.h"
#include "common/Function.h"
#include "common/TablePro.h"
#include "common/core/GlobalState.h"
#include "platform/core/Error.h"
#include "platform/settings/RegPrg.h"

#include <cmath>
#include <limits>

namespace Deadlines {

namespace {

const QString kApp = QStringLiteral("PARV_SX");
const QString kWindowValue = QStringLiteral("SoNgayCachDenHan");
constexpr qint16 kDefaultWindow = 30;

// A null letter counts as empty: such a declaration is not in settlement.
const QString kLetter = QStringLiteral("COALESCE(D.THANH_LY, '')");

QList<DeadlineState> states(const QString &direction)
{
    const QString lead = QStringLiteral("           danh s¸ch tê khai ") + direction;
    return {
        {0, QStringLiteral("Tê khai ch\u00ada thanh lý"), kLetter + QStringLiteral(" = ''"),
         lead + QStringLiteral(" ch\u00ada thanh lý")},
        {1, QStringLiteral("Tê khai ®ang thanh lý"), kLetter + QStringLiteral(" = 'L'"),
         lead + QStringLiteral(" ®ang thanh lý")},
        {2, QStringLiteral("Tê khai ch\u00ada thanh lý xong (Ch\u00ada thanh lý vµ ®ang thanh lý)"),
         QStringLiteral("(") + kLetter + QStringLiteral(" = 'L' OR ") + kLetter + QStringLiteral(" = '')"),
         lead + QStringLiteral(" ch\u00ada thanh lý xong")},
        {3, QStringLiteral("Tê khai ®· thanh lý"), kLetter + QStringLiteral(" = 'H'"),
         lead + QStringLiteral(" ®· thanh lý xong")},
    };
}

DeadlineKind importKind()
{
    return {DeadlineDirection::Import,
            QStringLiteral("frmTheoDoiTKN"),
            QStringLiteral("clsTheoDoiTKNForm"),
            QStringLiteral("Theo dâi tê khai nhËp"),
            QStringLiteral("N"),
            274,
            QStringLiteral("D.NGAY_DK"),
            kLetter + QStringLiteral(" <> 'H'"),
            QStringLiteral("D.NGAY_DK"),
            QStringLiteral("           danh s¸ch tê khai nhËp s¾p tíi h¹n thanh lý"),
            states(QStringLiteral("nhËp")),
            {0, 1, 2, 3},
            QStringLiteral("TheoDoiTKNTL"),
            QStringLiteral("6TheoDoiHanThanhLy.htm"),
            false,
            true};
}

DeadlineKind exportKind()
{
    QList<DeadlineState> all = states(QStringLiteral("xuÊt"));
    // For exports a declaration being settled counts as settled.
    all[3].choice = QStringLiteral("Tê khai ®· thanh lý");
    all[3].condition
        = QStringLiteral("(") + kLetter + QStringLiteral(" = 'H' OR ") + kLetter + QStringLiteral(" = 'L')");
    return {DeadlineDirection::Export,
            QStringLiteral("frmTheoDoiTKX"),
            QStringLiteral("clsTheoDoiTKXForm"),
            QStringLiteral("Theo dâi tê khai xuÊt"),
            QStringLiteral("X"),
            44,
            QStringLiteral("C.NGAY_HL"),
            kLetter + QStringLiteral(" = ''"),
            QStringLiteral("C.NGAY_HL"),
            QStringLiteral("           danh s¸ch tê khai xuÊt s¾p tíi h¹n thanh lý"),
            all,
            {0, 3},
            QStringLiteral("TheoDoiTKXTL"),
            QStringLiteral("6TheoDoiHanThanhLy.htm#ToKhaiXuat"),
            true,
            false};
}

// The database's day read once a list: called on every row, its clock cost more than the rows.
QString daysLeft(int termDays, const QString &start)
{
    return QStringLiteral("(%1 - DATEDIFF('day', %2, (SELECT GETDATE())))").arg(termDays).arg(start);
}

// The declarations of the kind with their adjustment set 0, for the current enterprise and
// office, not in state "N".

// What the grids show, the print and the filter bar read, and the declaration's key: a whole
// declaration row is over a hundred columns, most of a year's list never looked at.
const QString kListed = QStringLiteral("D.SOTK, D.MA_LH, D.MA_HQ, D.NAMDK, D.NGAY_DK, D.NGAY_THN_THX, "
                                       "D.TTTK, D.THANH_LY, D.TongTienThue, ");

QString listSql(const DeadlineKind &kind, const QString &conditions, const QString &order,
                const QString &days = {})
{
    return QStringLiteral("SELECT ") + kListed + (days.isEmpty() ? daysLeftExpression(kind) : days)
           + QStringLiteral(" AS SoNgay FROM DTOKHAIMD D INNER JOIN DDIEUCHINH C ON D.SOTK = C.SOTK "
                            "AND D.MA_LH = C.MA_LH AND D.MA_HQ = C.MA_HQ AND D.NAMDK = C.NAMDK "
                            "WHERE D.MA_HQ = ? AND D.MA_DV = ? AND D.TTTK <> 'N' AND D._XorN = ? "
                            "AND C.LAN_DC = 0")
           + conditions + QStringLiteral(" ORDER BY ") + order;
}

QVariantList scope(const DeadlineKind &kind)
{
    const GlobalState &g = Global::state();
    return {g.MaHQ.trimmed(), g.Key_MADNCurr.trimmed(), kind.declarationKind};
}

} // namespace

const DeadlineKind &kind(DeadlineDirection direction)
{
    static const DeadlineKind kinds[] = {importKind(), exportKind()};
    return kinds[direction == DeadlineDirection::Import ? 0 : 1];
}

const DeadlineState *state(const DeadlineKind &kind, qint16 item)
{
    for (const DeadlineState &s : kind.states) {
        if (s.item == item) {
            return &s;
        }
    }
    return nullptr;
}

QString daysLeftExpression(const DeadlineKind &kind)
{
    return daysLeft(kind.termDays, kind.termStart);
}

RecordsetPtr openDeadlineList(const DeadlineKind &kind, qint32 window)
{
    QVariantList params = scope(kind);
    params << window;
    return OpenRs(listSql(kind,
                          QStringLiteral(" AND ") + daysLeftExpression(kind) + QStringLiteral(" <= ? AND ")
                              + kind.deadlineCondition,
                          kind.deadlineOrder),
                  params);
}

RecordsetPtr openStateList(const DeadlineKind &kind, qint16 item)
{
    const DeadlineState *s = state(kind, item);
    return OpenRs(
        listSql(kind, s ? QStringLiteral(" AND ") + s->condition : QString(), QStringLiteral("C.NGAY_HL")),
        scope(kind));
}

RecordsetPtr openEffectiveDateList(const DeadlineKind &kind)
{
    return OpenRs(
        listSql(kind, {}, QStringLiteral("C.NGAY_HL"), daysLeft(kind.termDays, QStringLiteral("C.NGAY_HL"))),
        scope(kind));
}

qint16 storedWarningWindow(const DeadlineKind &kind)
{
    try {
        if (const auto days = parseWarningWindow(GetSettingHKLM(kApp, kind.settingSection, kWindowValue))) {
            return *days;
        }
    } catch (const Error &) {
        // A stored number out of range is no window either.
    }
    return kDefaultWindow;
}

void storeWarningWindow(const DeadlineKind &kind, qint16 days)
{
    SaveSettingHKLM(kApp, kind.settingSection, kWindowValue, QString::number(days));
}

std::optional<qint16> parseWarningWindow(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value)) {
        return std::nullopt;
    }
    const double rounded = RoundNumber(value, 0, Rounding::Mode::HalfToEven);
    if (rounded < std::numeric_limits<qint16>::min() || rounded > std::numeric_limits<qint16>::max()) {
        // The runtime's overflow error (6).
        throw Error(6, QStringLiteral("Deadlines"), QStringLiteral("Overflow"));
    }
    return qint16(rounded);
}

QString filterCriteria(const QList<std::pair<QString, QString>> &columns)
{
    QStringList terms;
    for (const auto &[field, typed] : columns) {
        const QString textTyped = typed.trimmed();
        if (field.isEmpty() || textTyped.isEmpty()) {
            continue;
        }
        QString quoted = typed;
        quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
        terms << field + QStringLiteral(" LIKE '") + quoted + QStringLiteral("%'");
    }
    return terms.join(QStringLiteral(" AND "));
}

} // namespace Deadlines
