#include "StageEditorRules.h"

#include "declarations/forms/DeclarationCheckRules.h"
#include "declarations/forms/ImportDeclarationMath.h"
#include "declarations/forms/ImportDeclarationValues.h"

#include "common/Function.h"
#include "platform/settings/RegPrg.h"
#include "shell/constants.h"

#include <cmath>

namespace StageEditorRules {

using ImportDeclarationValues::number;

namespace {

QString textOf(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

/// Tests 2 to 6 refuse a text of length 0; a field that holds nothing (Null) passes.
bool emptyText(const QVariant &value)
{
    return value.isValid() && !value.isNull() && value.toString().isEmpty();
}

/// Null passes; anything else must be a number above 0.
bool notAboveZero(const QVariant &value)
{
    return value.isValid() && !value.isNull() && !(number(value).value_or(0.0) > 0);
}

std::optional<QDate> dateOf(const QVariant &value)
{
    return ImportDeclarationValues::date(value);
}

bool yearInRange(const QDate &date)
{
    return date.year() >= 1900 && date.year() <= 3000;
}

bool holdsValue(const QVariant &value)
{
    return value.isValid() && !value.isNull()
           && !(value.typeId() == QMetaType::QString && value.toString().isEmpty());
}

double positiveRate(const QVariant &rate)
{
    const double r = number(rate).value_or(0.0);
    return r > 0 ? r : 0.0;
}

namespace Text {

QString totalNotNumber()
{
    return QStringLiteral("Kh«ng tÝnh ®\u00adîc thuÕ: tæng trÞ gi¸ nguyªn tÖ kh«ng ph¶i lµ sè.");
}

QString nothingToShareByPrice()
{
    return QStringLiteral("Kh«ng tÝnh ®\u00adîc thuÕ: tæng ®¬n gi¸ nh©n l\u00adîng b»ng 0 nªn kh«ng "
                          "ph©n bæ ®\u00adîc chi phÝ cho c¸c dßng hµng.");
}

QString zeroQuantity()
{
    return QStringLiteral("Kh«ng tÝnh ®\u00adîc thuÕ: dßng hµng %1 cã l\u00adîng b»ng 0 nªn kh«ng tÝnh "
                          "®\u00adîc ®¬n gi¸ tÝnh thuÕ.");
}

QString checkMissingValue()
{
    return QStringLiteral("Kh«ng kiÓm tra ®\u00adîc hµng: dßng hµng %1 ch\u00ada cã trÞ gi¸ nguyªn tÖ.");
}

QString checkMissingQuantityOrPrice()
{
    return QStringLiteral("Kh«ng kiÓm tra ®\u00adîc hµng: dßng hµng %1 ch\u00ada cã l\u00adîng hoÆc ®¬n "
                          "gi¸ nguyªn tÖ.");
}

QString checkNotANumber()
{
    return QStringLiteral("Kh«ng kiÓm tra ®\u00adîc hµng: dßng hµng %1 cã gi¸ trÞ kh«ng ph¶i lµ sè.");
}

} // namespace Text

const TaxDecimals inspectionDecimals{4, AmountPrecision, AmountPrecision, 12, AmountPrecision};

} // namespace

const QList<EditorKind> &kinds()
{
    // clang-format off
    static const QList<EditorKind> table{
        // editor            class                              table                          stage              other  boxes  DN-costs round2 decimals              null->0 >0     box    stock
        {Editor::KiemHoa,  QStringLiteral("clsKiemHoaForm"),  QStringLiteral("DHANGMDKH"), QStringLiteral("K"), true,  false, true,  true,  inspectionDecimals,   true,   false, false, false},
        {Editor::TinhThue, QStringLiteral("clsTinhThueForm"), QStringLiteral("DHANGMDTH"), QStringLiteral("S"), true,  true,  false, false, {4, 0, 0, 12, 4},    false,  true,  true,  false},
        {Editor::XemTon,   QStringLiteral("clsXemTonForm"),   QStringLiteral("DHANGMDKH"), QString(),           false, false, true,  false, {4, 0, 4, 12, 0},    false,  true,  false, true},
    };
    // clang-format on
    return table;
}

const EditorKind &kind(Editor editor)
{
    return kinds().at(int(editor));
}

QString errorLocation(const EditorKind &kind, const QString &what, const QString &member)
{
    return QStringLiteral("Class:") + kind.className + QChar(u'\\') + what + QChar(u':') + member
           + QStringLiteral("()\\");
}

QString headerCheckMember(const EditorKind &kind)
{
    switch (kind.editor) {
    case Editor::KiemHoa:
        return QStringLiteral("IsKiemHoaValid");
    case Editor::TinhThue:
        return QStringLiteral("IsTinhThueValid");
    case Editor::XemTon:
        return QStringLiteral("IsXemTonValid");
    }
    return QString();
}

int gridColumn(const EditorKind &kind, GoodsField field)
{
    const int column = int(field) + 1;
    return kind.hasStockColumn && field >= GoodsField::MA_DVT ? column + 1 : column;
}

std::optional<GoodsField> fieldAt(const EditorKind &kind, int column)
{
    for (int f = int(GoodsField::MA_NPL_SP); f <= int(GoodsField::TRIGIA_THUKHAC); ++f) {
        if (gridColumn(kind, GoodsField(f)) == column) {
            return GoodsField(f);
        }
    }
    return std::nullopt;
}

QString TaxRound2MaDV()
{
    return GetSettingHKLM(QString(Shell::AppKey), QStringLiteral("UserInfo"),
                          QStringLiteral("TaxRound2MaDV"));
}

int amountPrecision(const EditorKind &kind, const QString &MaDVCurr, const QString &TaxRound2MaDV)
{
    return kind.readsTaxRound2 && !TaxRound2MaDV.isEmpty() && MaDVCurr == TaxRound2MaDV ? 2 : 0;
}

double loadedCosts(const EditorKind &kind, const QVariant &PHI_BH, const QVariant &PHI_VC,
                   const QVariant &PHI_KHAC)
{
    double costs = 0;
    for (const QVariant &cost : {PHI_BH, PHI_VC}) {
        costs += number(cost).value_or(0.0);
    }
    if (kind.otherCostsCount) {
        costs += number(PHI_KHAC).value_or(0.0);
    }
    return costs;
}

double boxCosts(const QString &txtPhiVC, const QString &txtPhiBH)
{
    return DeclarationMathRules::charges({txtPhiVC, txtPhiBH});
}

// ---------------------------------------------------------------------------------------------
// Checks

std::optional<CheckFault> checkHeader(const EditorKind &kind, const StageHeaderValues &values)
{
    const auto refuse = [](const QString &message, const QString &focus) {
        return std::optional<CheckFault>(CheckFault{message, focus});
    };
    switch (kind.editor) {
    case Editor::KiemHoa: {
        const auto actual = dateOf(values.txtNgayThucNhap);
        if (!actual) {
            return refuse(QStringLiteral("H·y nhËp ngµy thùc N/X theo d¹ng dd/mm/yyyy"),
                          QStringLiteral("txtNgayThucNhap"));
        }
        if (!yearInRange(*actual)) {
            return refuse(QStringLiteral("N¨m cña ngµy thùc N/X ph¶i n»m trong kho¶ng 1900 ®Õn 3000"),
                          QStringLiteral("txtNgayThucNhap"));
        }
        if (holdsValue(values.txtNGAY_THUC_XN)) {
            // Only its year is tested: a text that is no date passes, as the box holds no date.
            const auto second = dateOf(values.txtNGAY_THUC_XN);
            if (second && !yearInRange(*second)) {
                return refuse(QStringLiteral("N¨m cña ngµy thùc X/N ph¶i n»m trong kho¶ng 1900 ®Õn 3000"),
                              QStringLiteral("txtNGAY_THUC_XN"));
            }
        }
        return std::nullopt;
    }
    case Editor::TinhThue: {
        using DeclarationCheckRules::filledNotNumeric;
        if (!dateOf(values.txtNgayTH)) {
            return refuse(QStringLiteral("H·y nhËp ngµy tÝnh thuÕ theo d¹ng dd/mm/yyyy"),
                          QStringLiteral("txtNgayTH"));
        }
        if (filledNotNumeric(values.txtLePhiHQ)) {
            return refuse(QStringLiteral("LÖ phÝ H¶i quan ph¶i nhËp lµ ch÷ sè"),
                          QStringLiteral("txtLePhiHQ"));
        }
        if (filledNotNumeric(values.txtPhiBH)) {
            return refuse(QStringLiteral("PhÝ b¶o hiÓm ph¶i nhËp lµ ch÷ sè"), QStringLiteral("txtPhiBH"));
        }
        if (filledNotNumeric(values.txtPhiVC)) {
            return refuse(QStringLiteral("PhÝ vËn chuyÓn ph¶i nhËp lµ ch÷ sè"), QStringLiteral("txtPhiVC"));
        }
        if (values.txtSoCT.isEmpty()) {
            return refuse(QStringLiteral("Kh«ng ®\u00adîc ®Ó trèng sè chøng tõ"), QStringLiteral("txtSoCT"));
        }
        return std::nullopt;
    }
    case Editor::XemTon:
        if (!dateOf(values.txtNgayThucNhap)) {
            return refuse(QStringLiteral("H·y nhËp ngµy thùc nhËp theo d¹ng dd/mm/yyyy"),
                          QStringLiteral("txtNgayThucNhap"));
        }
        return std::nullopt;
    }
    return std::nullopt;
}

QString noLinesQuestion()
{
    return DeclarationCheckRules::noLinesQuestion();
}

StageGoodsResult checkGoods(const EditorKind &kind, const StageGoodsInput &input)
{
    using Outcome = StageGoodsResult::Outcome;
    StageGoodsResult result;
    if (input.lines.isEmpty()) {
        result.outcome = Outcome::NoLines;
        result.fault = CheckFault{QString(), QString(), -1, gridColumn(kind, GoodsField::MA_NPL_SP), -1};
        return result;
    }
    const bool isExport = input.Key_XorN == QLatin1String("X");
    const QString undeclared = input.strXuatNPLSP == QLatin1String("S")
                                   ? QStringLiteral("S¶n phÈm cã m·:")
                                   : QStringLiteral("Nguyªn phô liÖu cã m·:");
    qint32 n = 1;
    for (qsizetype i = 0; i < input.lines.size(); ++i) {
        const StageGoodsLine &line = input.lines.at(i);
        const auto refuse = [&](const QString &message, GoodsField field) {
            const int column = gridColumn(kind, field);
            result.outcome = Outcome::Refused;
            result.fault = CheckFault{message, QString(), column <= 2 ? 0 : 1, column, i};
            return result;
        };
        const auto fail = [&](const QString &text) {
            result.outcome = Outcome::Failed;
            result.error = DeclarationMathRules::lineMessage(text, i);
            return result;
        };
        const QString code = textOf(line.MA_NPL_SP);
        if (!code.isEmpty() && input.IsValidMaHang && !input.IsValidMaHang(code.trimmed())) {
            return refuse(undeclared + code + QStringLiteral(" ch\u00ada ®\u00adîc khai b¸o"),
                          GoodsField::MA_NPL_SP);
        }
        if (emptyText(line.TEN_HANG)) {
            return refuse(QStringLiteral("Kh«ng ®\u00adîc ®Ó trèng tªn hµng khai b¸o"), GoodsField::TEN_HANG);
        }
        if (emptyText(line.MA_HANGKB)) {
            return refuse(QStringLiteral("Kh«ng ®\u00adîc ®Ó trèng m· HS"), GoodsField::MA_HANGKB);
        }
        if (emptyText(line.NUOC_XX)) {
            return refuse(QStringLiteral("Kh«ng ®\u00adîc ®Ó trèng xuÊt xø"), GoodsField::NUOC_XX);
        }
        if (notAboveZero(line.LUONG)) {
            return refuse(QStringLiteral("Sè l\u00adîng ph¶i l¬n h¬n 0"), GoodsField::LUONG);
        }
        if (emptyText(line.MA_DVT)) {
            return refuse(QStringLiteral("Kh«ng ®\u00adîc ®Ó trèng ®¬n vÞ tÝnh"), GoodsField::MA_DVT);
        }
        if (kind.valueMustBePositive && notAboveZero(line.TRIGIA_KB)) {
            return refuse(QStringLiteral("TrÞ gi¸ NT ph¶i l¬n h¬n 0"), GoodsField::TRIGIA_KB);
        }

        double value = 0;
        if (line.TRIGIA_KB.isNull()) {
            if (!kind.missingValueIsZero) {
                return fail(Text::checkMissingValue());
            }
            result.zeroedValues.append(i);
        } else if (const auto v = number(line.TRIGIA_KB)) {
            value = *v;
        } else {
            return fail(Text::checkNotANumber());
        }
        double priceTimesQuantity = 0;
        if (isExport) {
            if (line.DGIA_KB.isNull() || line.LUONG.isNull()) {
                return fail(Text::checkMissingQuantityOrPrice());
            }
            const auto price = number(line.DGIA_KB);
            const auto quantity = number(line.LUONG);
            if (!price || !quantity) {
                return fail(Text::checkNotANumber());
            }
            priceTimesQuantity = *price * *quantity;
        }
        result.TongTGKB += value;
        result.TongDGLuong += priceTimesQuantity;
        result.STTHANG.append(n);
        ++n; // 32-bit: a list of 32,767 lines or more is numbered on
    }
    if (kind.totalToBox) {
        result.boxTongTGKB = QString::number(result.TongTGKB, 'g', 15);
    }
    return result;
}

std::optional<QString> gridDataErrorMessage(int column)
{
    if (column <= 5) {
        return std::nullopt;
    }
    return QStringLiteral("Ph¶i nhËp sè vµo cét nµy");
}

// ---------------------------------------------------------------------------------------------
// Tax computation

StageTaxResult TinhThue(const EditorKind &kind, const StageTaxInput &input, const QList<StageTaxLine> &lines)
{
    namespace T = DeclarationMathRules::Text;
    using DeclarationMathRules::lineMessage;

    StageTaxResult result;
    result.lines = lines;
    result.TongTGKB = input.TongTGKB;
    result.TyGiaVND = input.TyGiaVND;
    result.PhiVTBH = input.PhiVTBH;
    if (lines.isEmpty()) {
        return result;
    }
    result.computed = true;
    // A failed run hands nothing half computed back: the lines and totals stay as they came.
    const auto fail = [&result, &lines, &input](const QString &message, qsizetype line) {
        StageTaxResult failed;
        failed.ok = false;
        failed.computed = true;
        failed.error = line >= 0 ? lineMessage(message, line) : message;
        failed.failedLine = line;
        failed.lines = lines;
        failed.TongTGKB = input.TongTGKB;
        failed.TyGiaVND = result.TyGiaVND;
        failed.PhiVTBH = result.PhiVTBH;
        return failed;
    };

    double R = input.TyGiaVND;
    double totalDeclared = input.TongTGKB;
    double C = input.PhiVTBH;
    if (kind.taxFromBoxes) {
        const auto rate = number(input.txtTYGIA_VND);
        if (!rate) {
            return fail(T::rateNotNumber(), -1);
        }
        const auto total = number(input.txtTongTGKB);
        if (!total) {
            return fail(Text::totalNotNumber(), -1);
        }
        R = *rate;
        totalDeclared = *total;
        C = boxCosts(input.txtPhiVC, input.txtPhiBH);
        result.TyGiaVND = R;
        result.PhiVTBH = C;
    }
    result.TongTGKB = input.Key_XorN == QLatin1String("X") ? 0.0 : totalDeclared;

    const int P = amountPrecision(kind, input.MaDVCurr, input.TaxRound2MaDV);
    const auto places = [P](int decimals) { return decimals == AmountPrecision ? P : decimals; };
    const TaxDecimals &dec = kind.decimals;
    const bool isImport = input.Key_XorN == QLatin1String("N");
    const bool sharesCosts = C > 0;
    const double factor = DeclarationMathRules::taxCifFactor(
        sharesCosts, input.isUseHeSoCIFDN, kind.enterpriseFactorWithCosts ? input.isUseHeSoI : qint16(0),
        input.HeSoCIFDN, input.HeSoCIF);

    for (qsizetype i = 0; i < result.lines.size(); ++i) {
        StageTaxLine &line = result.lines[i];
        // A result beyond a double ends the run rather than being written.
        const auto put = [](QVariant &field, double amount) {
            if (!std::isfinite(amount)) {
                return false;
            }
            field = amount;
            return true;
        };
        const auto valueOf = [&](const QVariant &field) -> std::optional<double> { return number(field); };

        double v = 0;
        double TT = 0;
        if (isImport) {
            if (line.TRIGIA_KB.isNull()) {
                return fail(T::missingValue(), i);
            }
            const auto declared = valueOf(line.TRIGIA_KB);
            if (!declared) {
                return fail(T::notANumberOnLine(), i);
            }
            v = *declared;
            if (sharesCosts) {
                if (totalDeclared == 0) {
                    return fail(T::nothingToShareBy(), i);
                }
                TT = RoundNumber(((v / totalDeclared) * C + v) * R * factor, places(dec.taxableWithCosts));
            } else {
                TT = RoundNumber(v * R * factor, places(dec.taxable));
            }
        } else {
            if (sharesCosts) {
                if (line.DGIA_KB.isNull() || line.LUONG.isNull()) {
                    return fail(T::missingQuantityOrPrice(), i);
                }
                const auto price = valueOf(line.DGIA_KB);
                const auto quantity = valueOf(line.LUONG);
                if (!price || !quantity) {
                    return fail(T::notANumberOnLine(), i);
                }
                if (input.TongDGLuong == 0) {
                    return fail(Text::nothingToShareByPrice(), i);
                }
                const double g = *price * *quantity;
                v = (g / input.TongDGLuong) * C + g;
                if (!put(line.TRIGIA_KB, v)) {
                    return fail(T::tooLargeOnLine(), i);
                }
            } else {
                if (line.TRIGIA_KB.isNull()) {
                    return fail(T::missingValue(), i);
                }
                const auto declared = valueOf(line.TRIGIA_KB);
                if (!declared) {
                    return fail(T::notANumberOnLine(), i);
                }
                v = *declared;
            }
            result.TongTGKB += v;
            TT = RoundNumber(v * R, places(dec.taxable));
        }

        if (!put(line.TRIGIA_TT, TT) || !put(line.TGKB_VND, RoundNumber(v * R, places(dec.declaredVnd)))) {
            return fail(T::tooLargeOnLine(), i);
        }
        result.TongTGTT += TT;
        if (line.LUONG.isNull()) {
            line.DGIA_TT = QVariant(); // a missing quantity leaves the unit price missing
        } else {
            const auto quantity = valueOf(line.LUONG);
            if (!quantity) {
                return fail(T::notANumberOnLine(), i);
            }
            if (*quantity == 0) {
                return fail(Text::zeroQuantity(), i);
            }
            if (!put(line.DGIA_TT, RoundNumber(TT / *quantity, dec.unitPrice))) {
                return fail(T::tooLargeOnLine(), i);
            }
        }

        const int Pt = places(dec.taxes);
        const DeclarationMathRules::LineRates rates{positiveRate(line.TS_XNK), positiveRate(line.TS_TTDB),
                                                    0.0, positiveRate(line.TS_VAT)};
        const DeclarationMathRules::LineTaxes taxes
            = DeclarationMathRules::lineTaxes(TT, rates, {Pt, Pt, Pt});
        const double other = RoundNumber(positiveRate(line.TYLE_THUKHAC) * TT / 100, Pt);
        for (const auto &[field, amount] : {std::pair<QVariant *, double>{&line.THUE_XNK, taxes.duty},
                                            {&line.THUE_TTDB, taxes.special},
                                            {&line.THUE_VAT, taxes.vat},
                                            {&line.TRIGIA_THUKHAC, other}}) {
            if (!put(*field, amount)) {
                return fail(T::tooLargeOnLine(), i);
            }
            result.TongTienThue += amount;
        }
        if (!std::isfinite(result.TongTienThue) || !std::isfinite(result.TongTGKB)
            || !std::isfinite(result.TongTGTT)) {
            return fail(T::tooLargeOnLine(), i);
        }
    }
    return result;
}

// ---------------------------------------------------------------------------------------------
// In-grid preview

double previewFactor(qint16 isUseHeSoCIFDN, double HeSoCIFDN, double HeSoCIF)
{
    return ImportDeclarationMath::gridCifFactor(isUseHeSoCIFDN, HeSoCIFDN, HeSoCIF);
}

GridCells TinhLaiHang(const EditorKind &kind, const GridCells &row, int column, const QVariant &txtTYGIA_VND,
                      double factor, double PhiVTBH)
{
    using F = GoodsField;
    const auto c = [&kind](F field) { return gridColumn(kind, field); };
    const auto edited = [&](std::initializer_list<F> fields) {
        for (F field : fields) {
            if (c(field) == column) {
                return true;
            }
        }
        return false;
    };
    DeclarationMathRules::GridWork work{row, {}};
    const auto num = [&work, &c](F field) { return work.value(c(field)); };
    constexpr int places = 4;

    if (edited({F::LUONG, F::DGIA_KB})) {
        work.write(c(F::TRIGIA_KB), num(F::DGIA_KB) * num(F::LUONG), places);
    }
    if (edited({F::LUONG, F::DGIA_KB, F::TRIGIA_KB})) {
        const double v = num(F::TRIGIA_KB) * number(txtTYGIA_VND).value_or(0.0);
        work.write(c(F::TRIGIA_TT), PhiVTBH == 0 ? v * factor : v, places);
    }
    if (edited({F::LUONG, F::DGIA_KB, F::TRIGIA_KB, F::TRIGIA_TT, F::TS_XNK})) {
        work.write(c(F::Thue_XNK), num(F::TS_XNK) / 100 * num(F::TRIGIA_TT), places);
    }
    if (edited({F::LUONG, F::DGIA_KB, F::TRIGIA_KB, F::TRIGIA_TT, F::TS_TTDB})) {
        work.write(c(F::THUE_TTDB), num(F::TS_TTDB) * (num(F::TRIGIA_TT) + num(F::Thue_XNK)) / 100, places);
    }
    if (edited({F::LUONG, F::DGIA_KB, F::TRIGIA_KB, F::TRIGIA_TT, F::TS_XNK, F::Thue_XNK, F::TS_TTDB,
                F::THUE_TTDB, F::TS_VAT})) {
        work.write(c(F::THUE_VAT),
                   num(F::TS_VAT) * (num(F::TRIGIA_TT) + num(F::Thue_XNK) + num(F::THUE_TTDB)) / 100, places);
    }
    if (edited({F::LUONG, F::DGIA_KB, F::TRIGIA_KB, F::TRIGIA_TT, F::TYLE_THUKHAC})) {
        work.write(c(F::TRIGIA_THUKHAC), num(F::TYLE_THUKHAC) / 100 * num(F::TRIGIA_TT), places);
    }
    return work.written;
}

} // namespace StageEditorRules
