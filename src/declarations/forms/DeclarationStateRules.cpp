#include "DeclarationStateRules.h"

#include <array>

namespace DeclarationStateRules {

namespace {

constexpr int SetCount = 10;

struct ControlRow
{
    const char *control;
    /// One letter per set in ButtonSet's order: 1 enabled, 0 disabled.
    const char *sets;
};

// Columns: N_New, N_New_Changed, N_Update, N_Update_Changed, E, D, K, S, C, H.
constexpr std::array<ControlRow, 16> Table{{
    {"cmdChungTuDetail", "1111111111"},
    {"cmdKhaiBao", "0011000000"},
    {"cmdHuyKB", "0000100000"},
    {"cmdXNKB", "0000111111"},
    {"cmdInPTN", "0000111111"},
    {"cmdTKMoi", "0011111111"},
    {"cmdGhi", "0101000000"},
    {"cmdXoa", "0011000001"},
    {"cmdINTK", "0011111111"},
    {"cmdXuLyKhaiDienTu", "0011100000"},
    {"cmdXuLyDangKy", "0000110000"},
    {"cmdKiemHoa", "0000011111"},
    {"cmdTinhThue", "0000001111"},
    {"cmDDieuChinhThue", "0000000111"},
    {"cmdHuyToKhai", "0000010000"},
    {nullptr, "0011111111"}, // the result page
}};

struct SetRow
{
    const char *setter;
    QString text;
};

const std::array<SetRow, SetCount> &sets()
{
    static const std::array<SetRow, SetCount> rows{{
        {"SetButtonN_New", QStringLiteral("Tê khai míi")},
        {"SetButtonN_New_Changed", QStringLiteral("§ang nhËp tê khai míi")},
        {"SetButtonN_Update", QStringLiteral("Ch­a khai b¸o d÷ liÖu ®iÖn tö")},
        {"SetButtonN_Update_Changed", QStringLiteral("Ch­a khai b¸o ®iÖn tö-®ang söa")},
        {"SetButtonE", QStringLiteral("§· khai b¸o d÷ liÖu ®iÖn tö")},
        {"SetButtonD", QStringLiteral("§¨ng ký thµnh c«ng")},
        {"SetButtonK", QStringLiteral("§· kiÓm ho¸")},
        {"SetButtonS", QStringLiteral("§· tÝnh thuÕ sau kiÓm ho¸")},
        {"SetButtonC", QStringLiteral("§iÒu chØnh thuÕ")},
        {"SetButtonH", QStringLiteral("Tê khai ®· huû")},
    }};
    return rows;
}

bool isLaterState(ButtonSet set)
{
    return int(set) >= int(ButtonSet::E);
}

} // namespace

FormStates formStates(const QString &resultPage, bool locksGoods)
{
    FormStates form{resultPage, locksGoods, {}};
    for (const ControlRow &row : Table) {
        form.controls << (row.control ? QString::fromLatin1(row.control) : resultPage);
    }
    return form;
}

const QStringList &setControls(const FormStates &form)
{
    return form.controls;
}

const QStringList &declarationTypeButtons()
{
    static const QStringList names{QStringLiteral("chkLHKD"),  QStringLiteral("chkLHDT"),
                                   QStringLiteral("chkLHGC"),  QStringLiteral("chkLHTN"),
                                   QStringLiteral("chkLHNTX"), QStringLiteral("chkKhac"),
                                   QStringLiteral("chkLHSXXK")};
    return names;
}

QString setterName(ButtonSet set)
{
    return QString::fromLatin1(sets().at(std::size_t(set)).setter);
}

QString stateText(ButtonSet set)
{
    return sets().at(std::size_t(set)).text;
}

bool setEnables(const FormStates &form, ButtonSet set, const QString &control)
{
    const qsizetype at = setControls(form).indexOf(control);
    return at >= 0 && Table.at(std::size_t(at)).sets[int(set)] == '1';
}

std::optional<bool> StateView::enabledOf(const QString &control) const
{
    for (auto it = enabled.crbegin(); it != enabled.crend(); ++it) {
        if (it->first == control) {
            return it->second;
        }
    }
    return std::nullopt;
}

std::optional<ButtonSet> setFor(const QString &TTTK, qint32 key_ToKhaiID, bool isDataChanged)
{
    if (TTTK == QLatin1String("N")) {
        if (key_ToKhaiID == 0) {
            return isDataChanged ? ButtonSet::N_New_Changed : ButtonSet::N_New;
        }
        return isDataChanged ? ButtonSet::N_Update_Changed : ButtonSet::N_Update;
    }
    if (TTTK == QLatin1String("E")) {
        return ButtonSet::E;
    }
    if (TTTK == QLatin1String("D") || TTTK == QLatin1String("P")) {
        return ButtonSet::D;
    }
    if (TTTK == QLatin1String("K")) {
        return ButtonSet::K;
    }
    if (TTTK == QLatin1String("S")) {
        return ButtonSet::S;
    }
    if (TTTK == QLatin1String("C")) {
        return ButtonSet::C;
    }
    if (TTTK == QLatin1String("H")) {
        return ButtonSet::H;
    }
    return std::nullopt;
}

StateView SetTTForm(const FormStates &form, const StateInput &input)
{
    StateView view;
    view.sTTTKText = input.sTTTKText;
    const auto set = [&view](const QString &control, bool on) { view.enabled.append({control, on}); };
    const auto unlockGoods = [&view, &set] {
        set(QStringLiteral("Frame2"), true);
        set(QStringLiteral("Frame1"), true);
        view.goodsEditable = true;
    };

    view.set = setFor(input.TTTK, input.key_ToKhaiID, input.isDataChanged);
    if (view.set) {
        const ButtonSet chosen = *view.set;
        view.sTTTKText = stateText(chosen);
        const QStringList &controls = setControls(form);
        for (qsizetype i = 0; i < controls.size(); ++i) {
            set(controls.at(i), Table.at(std::size_t(i)).sets[int(chosen)] == '1');
        }
        if (isLaterState(chosen) && input.isEditMode) {
            // SetButtonPassNotAllowEdit
            set(QStringLiteral("cmdTKMoi"), true);
            set(QStringLiteral("cmdGhi"), true);
            set(QStringLiteral("cmdXoa"), true);
        }
        if (form.locksGoods) {
            if (!isLaterState(chosen) || input.isEditMode) {
                unlockGoods();
            } else {
                view.goodsEditable = false;
            }
        }
    }

    if (input.sKDT_WAITING == QLatin1String("Yes")) {
        set(QStringLiteral("cmdKhaiBao"), false);
        set(QStringLiteral("cmdHuyKB"), false);
        set(QStringLiteral("cmdXoa"), false);
        set(QStringLiteral("cmdXNKB"), true);
    }

    const bool isNew = input.TTTK == QLatin1String("N");
    for (const QString &button : declarationTypeButtons()) {
        set(button, isNew);
    }
    view.declarationTypeLocked = !isNew;

    if (input.programEditMode) {
        set(QStringLiteral("cmdXoa"), true);
    }
    return view;
}

} // namespace DeclarationStateRules
