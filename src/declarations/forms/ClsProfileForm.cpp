#include "ClsProfileForm.h"

#include "common/CodeLists.h"
#include "common/ConnectionPro.h"
#include "common/ErrorReport.h"
#include "common/Global.h"
#include "common/STRPro.h"
#include "common/TablePro.h"
#include "common/core/GlobalState.h"
#include "frmProfile.h"
#include "platform/core/Error.h"
#include "platform/dialogs/WaitCursor.h"
#include "platform/forms/ComboList.h"
#include "platform/forms/DateInput.h"
#include "platform/forms/StandardMessages.h"
#include "platform/settings/RegPrg.h"
#include "platform/widgets/VnText.h"
#include "shell/ShellForms.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <algorithm>
#include <variant>

namespace {

const QString App = QStringLiteral("PARV_SX");

} // namespace

ClsProfileForm::ClsProfileForm(frmProfile *form)
    : FormController(QStringLiteral("clsProfileForm"))
    , m_form(form)
{}

ClsProfileForm::~ClsProfileForm() = default;

// --- the drop-downs --------------------------------------------------------------------------

// One drop-down with the code box beside it: where its rows come from, the profile key it is
// filled from and how saving writes that key, and what filling it, leaving its box and closing
// it do, each step with the location text its errors report.
struct ClsProfileForm::ComboRow
{
    // A shared code list or a statement of the drop-down's own, with the columns it shows.
    struct Rows
    {
        std::variant<CodeLists::List, const char *> source;
        const char *codeField;
        const char *nameField;
    };
    template<typename Step>
    struct Named
    {
        Step step;
        const char *member;
    };
    enum class Load { None, Stored, Box };
    enum class Saved { BoxText, ListCode, ListCodeWhenBoxFilled };
    enum class Extra { None, LongNames, DeclarationType, Port };

    ComboRef combo;
    LineRef box; ///< null for a drop-down without a code box
    Tab tab;
    bool reset;
    Rows rows;
    const char *key;
    Load load;
    Saved saved;
    Named<Fill> fill;
    Named<Leave> leave;
    const char *closeMember;
    Extra extra;
};

// What a tab's load puts in, in this order: the key's text into a text box, its date into a date
// box, the bulk-cargo check, or the shown text of a drop-down.
struct ClsProfileForm::LoadStep
{
    const char *key;
    FieldRef field;
};

std::span<const ClsProfileForm::ComboRow> ClsProfileForm::comboRows()
{
    using L = CodeLists::List;
    using Rows = ComboRow::Rows;
    using Load = ComboRow::Load;
    using Saved = ComboRow::Saved;
    using Extra = ComboRow::Extra;
    const Rows offices{L::AllOffices, "Ma_HQ", "Ten_HQ"};
    const Rows gateOffices{L::ShownOffices, "Ma_HQ", "Ten_HQ"};
    const Rows countries{L::ShownCountries, "Ma_Nuoc", "Ten_Nuoc"};
    const Rows gates{"Select Ma_CK,Ten_CK From SCUAKHAU  WHERE HienThi =-1  ORDER BY Ten_CK ", "Ma_CK",
                     "Ten_CK"};
    const Rows terms{L::DeliveryTerms, "Ma_GH", "Ma_GH"};
    const Rows currencies{L::CurrenciesByName, "Ma_NT", "Ten_NT"};
    const Rows payments{"Select Ma_PTTT From SPTTT", "Ma_PTTT", "Ma_PTTT"};
    const ComboRow::Named<Leave> noLeave{Leave::None, ""};
    // Within a tab the rows are filled from the profile in this order.
    // clang-format off
    static const ComboRow rows[] = {
        // the import tab
        {&C::cmbChiCucHQ, &C::txtMa_HQ, Tab::Import, false, offices, "", Load::None, Saved::BoxText,
         {Fill::Replace, "MA_HQ_Init()"}, {Leave::Restore, "MA_HQ_LostFocus()"}, "CmbSHAIQUAN_Close()",
         Extra::None},
        {&C::cmbSNUOC, &C::txtNUOC_XK_N, Tab::Import, false, countries, "NUOC_XK_N", Load::Stored, Saved::BoxText,
         {Fill::CodeAsStored, "SNUOC_Init()"}, {Leave::Clear, "SNuoc_LostFocus()"}, "cmbSNUOC_Close()",
         Extra::None},
        {&C::cmbMA_CK_N, &C::txtMA_CK_N, Tab::Import, true, gates, "MA_CK_N", Load::Stored, Saved::BoxText,
         {Fill::Code, "SMa_CK_N_Init()"}, {Leave::Clear, "SMa_CK_N_LostFocus()"}, "cmbSMA_CK_N_Close()",
         Extra::None},
        {&C::cmbSDKGH_N, nullptr, Tab::Import, true, terms, "SDKGH_N", Load::Stored, Saved::ListCode,
         {Fill::Name, "SDKGH_N_Init()"}, noLeave, "", Extra::None},
        {&C::cmbSPTTT, nullptr, Tab::Import, true, payments, "SPTTT", Load::Stored, Saved::ListCode,
         {Fill::Name, "SPTTT_Init()"}, noLeave, "", Extra::None},
        {&C::cmbPTVT, nullptr, Tab::Import, true, {"Select Ma_PTVT,Ten_PTVT From SPTVT", "Ma_PTVT", "Ten_PTVT"},
         "PTVT", Load::Stored, Saved::ListCode, {Fill::Name, "SPTVT_Init()"}, noLeave, "", Extra::None},
        {&C::cmbLHINHMD, &C::txtMA_LH, Tab::Import, true, {L::ImportTypes, "Ma_LH", "Ten_LH"}, "MA_LH",
         Load::Stored, Saved::BoxText, {Fill::CodeAsStored, "MA_LH_Init()"},
         {Leave::ClearBoth, "MA_LH_LostFocus()"}, "CmbSLHINHMD_Close()", Extra::DeclarationType},
        {&C::cmbSNGTE, &C::txtMA_NT, Tab::Import, true, currencies, "MA_NT", Load::Stored, Saved::BoxText,
         {Fill::Code, "SNGTE_Init()"}, {Leave::Clear, "SNGTE_LostFocus()"}, "cmbSNGTE_Close()", Extra::None},
        // The stored office was put into its box first; it is looked up as the box holds it.
        {&C::cmbChiCucHQ_CK, &C::txtMa_HQ_CK, Tab::Import, true, gateOffices, "Ma_HQ_CK", Load::Box,
         Saved::ListCodeWhenBoxFilled, {Fill::Replace, "MA_HQ_CK_Init()"},
         {Leave::Clear, "MA_HQ_CK_LostFocus()"}, "CmbSHAIQUAN_CK_Close()", Extra::LongNames},
        // the bill of lading
        {&C::cmbSCUAKHAU, &C::txtMa_CK, Tab::BillOfLading, true,
         {"Select * from SCUAKHAU WHERE HienThi=-1  ORDER BY Ten_CK ", "Ma_CK", "Ten_CK"}, "Ma_CK",
         Load::Stored, Saved::ListCode, {Fill::NameTrimmed, "FillSCUAKHAU()"},
         {Leave::Clear, "SCUAKHAU_LostFocus()"}, "cmbSCUAKHAU_Close()", Extra::Port},
        {&C::cmbSDKGH, nullptr, Tab::BillOfLading, true, terms, "SDKGH", Load::Stored, Saved::ListCode,
         {Fill::NameTrimmed, "FillSDKGH()"}, noLeave, "", Extra::None},
        {&C::cmbNuoc_XN, &C::txtNUOC_XN, Tab::BillOfLading, true, countries, "NUOC_XN", Load::Stored,
         Saved::ListCode, {Fill::NameTrimmed, "FillSNuoc_XN()"}, {Leave::Clear, "Nuoc_XN_LostFocus()"},
         "CmbSNuocXN_Close()", Extra::None},
        {&C::cmbQuoc_Tich_PTVT, &C::txtNUOC_QT, Tab::BillOfLading, true, countries, "NUOC_QT", Load::Stored,
         Saved::ListCode, {Fill::NameTrimmed, "FillSQuoc_Tich_PTVT()"},
         {Leave::RestoreUnlessEmpty, "Nuoc_QT_LostFocus()"}, "CmbSNuoc_QT_Close()", Extra::None},
        // the export tab
        {&C::cmbSPTTT_X, nullptr, Tab::Export, true, payments, "SPTTT_X", Load::Stored, Saved::ListCode,
         {Fill::Name, "SPTTT_X_Init()"}, noLeave, "", Extra::None},
        {&C::cmbSDKGH_X, nullptr, Tab::Export, true, terms, "SDKGH_X", Load::Stored, Saved::ListCode,
         {Fill::Name, "SDKGH_X_Init()"}, noLeave, "", Extra::None},
        {&C::cmbSNGTE_X, &C::txtMA_NT_X, Tab::Export, true, currencies, "MA_NT_X", Load::Stored, Saved::BoxText,
         {Fill::Code, "SNGTE_X_Init()"}, {Leave::ClearInPlace, "SNGTE_X_LostFocus()"}, "cmbSNGTE_X_Close()",
         Extra::None},
        {&C::cmbChiCucHQ_CK_X, &C::txtMa_HQ_CK_X, Tab::Export, true, gateOffices, "Ma_HQ_CK_X", Load::Stored,
         Saved::ListCodeWhenBoxFilled, {Fill::Replace, "MA_HQ_CK_X_Init()"},
         {Leave::Clear, "MA_HQ_CK_X_LostFocus()"}, "CmbSHAIQUAN_CK_X_Close()", Extra::LongNames},
        {&C::cmbLHINHMD_X, &C::txtMA_LH_X, Tab::Export, true, {L::ExportTypes, "Ma_LH", "Ten_LH"}, "MA_LH_X",
         Load::Stored, Saved::BoxText, {Fill::CodeAsStored, "MA_LH_X_Init()"},
         {Leave::ClearBoth, "MA_LH_X_LostFocus()"}, "CmbSLHINHMD_X_Close()", Extra::DeclarationType},
        {&C::cmbSCUAKHAU_X, &C::txtMA_CK_X, Tab::Export, true, gates, "MA_CK_X", Load::Stored, Saved::BoxText,
         {Fill::Code, "SCUAKHAU_X_Init()"}, {Leave::Clear, "SCUAKHAU_X_LostFocus()"}, "cmbSCUAKHAU_X_Close()",
         Extra::None},
        {&C::cmbSNUOC_X, &C::txtNUOC_XK_X, Tab::Export, true, countries, "NUOC_XK_X", Load::Stored,
         Saved::BoxText, {Fill::Code, "Nuoc_X_Init()"}, {Leave::Clear, "Nuoc_NK_X_LostFocus()"},
         "cmbSNUOC_X_Close()", Extra::None},
        {&C::cmbChiCucHQ_X, &C::txtMa_HQ_X, Tab::Export, false, offices, "", Load::None, Saved::BoxText,
         {Fill::Replace, "MA_HQ_X_Init()"}, {Leave::Restore, "MA_HQ_X_LostFocus()"}, "CmbSHAIQUAN_X_Close()",
         Extra::None},
    };
    // clang-format on
    return rows;
}

const ClsProfileForm::ComboRow *ClsProfileForm::row(ComboRef combo)
{
    for (const ComboRow &r : comboRows()) {
        if (r.combo == combo) {
            return &r;
        }
    }
    qWarning("%s:%d: frmProfile has a drop-down without a row", __FILE__, __LINE__);
    return nullptr;
}

void ClsProfileForm::openLists(Tab tab)
{
    for (const ComboRow &r : comboRows()) {
        if (r.tab != tab) {
            continue;
        }
        const auto &source = r.rows.source;
        RecordsetPtr rows = std::holds_alternative<CodeLists::List>(source)
                                ? CodeLists::openRs(std::get<CodeLists::List>(source))
                                : OpenRs(QString::fromLatin1(std::get<const char *>(source)));
        openList(r.combo, std::move(rows), QString::fromLatin1(r.rows.codeField),
                 QString::fromLatin1(r.rows.nameField));
    }
}

void ClsProfileForm::fillLists(Tab tab)
{
    for (const ComboRow &r : comboRows()) {
        if (r.tab == tab && r.load != ComboRow::Load::None) {
            fillList(r.combo, r.load == ComboRow::Load::Box ? text(r.box)
                                                            : getProfileValue(QString::fromLatin1(r.key)));
        }
    }
}

void ClsProfileForm::resetLists(Tab tab)
{
    for (const ComboRow &r : comboRows()) {
        if (r.tab == tab && r.reset) {
            comboList(r.combo).setCurrentIndex(-1);
        }
    }
}

void ClsProfileForm::onRow(ComboRef combo, const char *member,
                           const std::function<void(const ComboRow &)> &step)
{
    if (const ComboRow *r = row(combo)) {
        guarded(location("Sub", member), [&] { step(*r); });
    }
}

void ClsProfileForm::fillList(ComboRef combo, const QString &code)
{
    if (const ComboRow *r = row(combo)) {
        fillList(combo, code, r->fill.step, r->fill.member);
    }
}

void ClsProfileForm::fillList(ComboRef combo, const QString &code, Fill step, const char *member)
{
    onRow(combo, member, [&](const ComboRow &r) {
        switch (step) {
        case Fill::Code:
            showWhenFound(code, r.combo, r.box, true, false);
            break;
        case Fill::CodeAsStored:
            showWhenFound(code, r.combo, r.box, false, false);
            break;
        case Fill::Name:
            showWhenFound(code, r.combo, nullptr, false, false);
            break;
        case Fill::NameTrimmed:
            showWhenFound(code, r.combo, nullptr, false, true);
            break;
        case Fill::Replace:
            clearWhenNotFound(code, r.combo, r.box, false);
            break;
        }
        if (r.extra == ComboRow::Extra::LongNames) {
            showWholeName(r.combo);
        } else if (r.extra == ComboRow::Extra::DeclarationType) {
            selectType(code, r.tab == Tab::Export);
        }
    });
}

void ClsProfileForm::leaveBox(ComboRef combo)
{
    if (const ComboRow *r = row(combo)) {
        leaveBox(combo, r->leave.step, r->leave.member);
    }
}

void ClsProfileForm::leaveBox(ComboRef combo, Leave step, const char *member)
{
    onRow(combo, member, [&](const ComboRow &r) {
        switch (step) {
        case Leave::None:
            break;
        case Leave::RestoreUnlessEmpty:
            if (text(r.box).isEmpty()) {
                comboList(r.combo).setCurrentIndex(-1);
                break;
            }
            restore(r.box, r.combo);
            break;
        case Leave::Restore:
            restore(r.box, r.combo);
            break;
        case Leave::Clear:
            clearName(r.box, r.combo, true);
            break;
        case Leave::ClearInPlace:
            clearName(r.box, r.combo, false);
            break;
        case Leave::ClearBoth:
            clearBoth(r.box, r.combo, r.tab == Tab::Export);
            break;
        }
        // A chosen border gate is also the port of unloading.
        if (r.extra == ComboRow::Extra::Port && !currentCode(r.combo).isEmpty()
            && comboList(r.combo).currentIndex() >= 0) {
            setText(&C::txtMa_Cang_Do_Hang, currentCode(r.combo).toUpper());
            setText(&C::txtTen_Cang_Do_Hang, currentName(r.combo));
        }
    });
}

void ClsProfileForm::closeList(ComboRef combo)
{
    const ComboRow *named = row(combo);
    onRow(combo, named ? named->closeMember : "", [&](const ComboRow &r) {
        const bool copied = copyCode(r.box, r.combo);
        switch (r.extra) {
        case ComboRow::Extra::None:
            break;
        case ComboRow::Extra::LongNames:
            if (copied) {
                showWholeName(r.combo);
            }
            break;
        case ComboRow::Extra::DeclarationType:
            if (copied) {
                selectType(text(r.box), r.tab == Tab::Export);
            }
            break;
        case ComboRow::Extra::Port:
            setText(&C::txtMa_Cang_Do_Hang, text(r.box));
            setText(&C::txtTen_Cang_Do_Hang, comboList(r.combo).text());
            break;
        }
    });
}

ClsProfileForm::SaveSource ClsProfileForm::saveSource(const QString &key)
{
    for (const ComboRow &r : comboRows()) {
        if (key == QLatin1String(r.key)) {
            return {&r, r.saved == ComboRow::Saved::BoxText ? FieldRef(r.box) : FieldRef(r.combo)};
        }
    }
    for (const Tab tab : {Tab::Import, Tab::BillOfLading, Tab::Export}) {
        for (const LoadStep &step : loadSteps(tab)) {
            if (key == QLatin1String(step.key)) {
                return {nullptr, step.field};
            }
        }
    }
    throw Error(ErrorNumber::ItemNotFound, QStringLiteral("frmProfile"), key);
}

QString ClsProfileForm::fieldValue(const FieldRef &field) const
{
    if (const auto *date = std::get_if<DateRef>(&field)) {
        return profileDateText(control(*date).date());
    }
    if (const auto *check = std::get_if<CheckRef>(&field)) {
        return control(*check).isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    }
    if (const auto *combo = std::get_if<ComboRef>(&field)) {
        return listValue(*combo);
    }
    if (const auto *line = std::get_if<LineRef>(&field)) {
        return text(*line);
    }
    return text(std::get<PlainRef>(field));
}

void ClsProfileForm::updateKeys(const QStringList &keys)
{
    for (const QString &key : keys) {
        const SaveSource source = saveSource(key);
        QString value;
        if (source.row && source.row->saved == ComboRow::Saved::ListCodeWhenBoxFilled) {
            value = text(source.row->box).trimmed().isEmpty()
                        ? QString()
                        : checkNull(comboList(source.row->combo).boundValue());
        } else {
            value = fieldValue(source.field);
        }
        UpdateProfileValue(key, value);
    }
}

QList<QWidget *> ClsProfileForm::tableControls(const ProfileControls &controls)
{
    QList<QWidget *> found;
    const auto add = [&](const auto &ref) {
        std::visit([&](auto member) { found << static_cast<QWidget *>(controls.*member); }, ref);
    };
    for (const ComboRow &r : comboRows()) {
        found << controls.*r.combo;
        if (r.box) {
            found << controls.*r.box;
        }
    }
    for (const QString &key : ProfileKeys::all()) {
        add(saveSource(key).field);
    }
    for (const Tab tab : {Tab::Import, Tab::BillOfLading, Tab::Export}) {
        for (const LoadStep &step : loadSteps(tab)) {
            add(step.field);
        }
    }
    for (const bool exportTab : {false, true}) {
        for (const TextRef &box : resetBoxes(exportTab).texts) {
            add(box);
        }
        for (const DateRef date : resetBoxes(exportTab).dates) {
            found << controls.*date;
        }
        for (const auto &option : typeOptions(exportTab)) {
            found << controls.*option.second;
        }
    }
    return found;
}

// --- controls --------------------------------------------------------------------------------

template<class T>
T &ClsProfileForm::control(T *C::*member) const
{
    T *found = m_form->controls().*member;
    if (!found) {
        throw Error(ErrorNumber::ItemNotFound, QStringLiteral("frmProfile"), QString());
    }
    return *found;
}

QWidget &ClsProfileForm::textBox(const TextRef &box) const
{
    return std::visit([this](auto member) -> QWidget & { return control(member); }, box);
}

QString ClsProfileForm::text(const TextRef &box) const
{
    return VnText::text(&textBox(box));
}

void ClsProfileForm::setText(const TextRef &box, const QString &value)
{
    QWidget *w = &textBox(box);
    if (VnText::text(w) != value) {
        VnText::setText(w, value);
    }
}

void ClsProfileForm::setDate(DateRef box, const QString &stored)
{
    if (stored.isEmpty()) {
        return; // an empty stored date leaves the box as it is
    }
    DateInput &date = control(box);
    const QDate value = profileDate(stored);
    if (!value.isValid() || !date.setDate(value)) {
        throw Error(ErrorNumber::InvalidArgument, QStringLiteral("frmProfile"),
                    QStringLiteral("Ngµy l\u00adu trong tham sè ngÇm ®Þnh kh«ng hîp lÖ (%1: %2).")
                        .arg(date.objectName(), stored));
    }
}

QString ClsProfileForm::listValue(ComboRef combo) const
{
    const ComboList *c = m_form->controls().*combo;
    if (!c || c->text().trimmed().isEmpty()) {
        return {};
    }
    return checkNull(c->boundValue());
}

bool ClsProfileForm::isRate(const QString &value) const
{
    const QString t = value.trimmed();
    if (t.isEmpty()) {
        return true;
    }
    bool ok = false;
    QLocale().toDouble(t, &ok);
    if (!ok) {
        t.toDouble(&ok);
    }
    return ok;
}

// --- catalogue lists -------------------------------------------------------------------------

void ClsProfileForm::openList(ComboRef combo, RecordsetPtr rows, const QString &codeField,
                              const QString &nameField)
{
    CodeList entry{std::move(rows), codeField, nameField};
    ComboList *c = m_form->controls().*combo;
    m_lists.insert(c, entry);
    if (entry.rows && c) {
        ShellForms::fillCodeList(c, *entry.rows, nameField, codeField);
        c->setBoundColumn(1);
        c->setCurrentIndex(-1);
    }
}

ClsProfileForm::CodeList &ClsProfileForm::list(ComboRef combo)
{
    const ComboList *c = m_form->controls().*combo;
    auto it = m_lists.find(c);
    if (it == m_lists.end() || !it->rows) {
        throw Error(
            ErrorNumber::ObjectClosed, QStringLiteral("clsProfileForm"),
            QStringLiteral("Danh môc cña %1 ch\u00ada ®\u00adîc më.").arg(c ? c->objectName() : QString()));
    }
    return *it;
}

bool ClsProfileForm::search(ComboRef combo, const QString &code, bool trim)
{
    CodeList &l = list(combo);
    Recordset &rows = *l.rows;
    if (rows.recordCount() == 0) {
        return false;
    }
    // Compared as a value in memory: a code never becomes part of a criteria text.
    const QString wanted = StandardString(trim ? code.trimmed() : code);
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        if (checkNull(rows.value(l.codeField)).compare(wanted, Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

QString ClsProfileForm::currentCode(ComboRef combo)
{
    CodeList &l = list(combo);
    if (l.rows->recordCount() == 0 || l.rows->eof() || l.rows->bof()) {
        return {};
    }
    return checkNull(l.rows->value(l.codeField));
}

QString ClsProfileForm::currentName(ComboRef combo)
{
    CodeList &l = list(combo);
    if (l.rows->recordCount() == 0 || l.rows->eof() || l.rows->bof()) {
        return {};
    }
    return checkNull(l.rows->value(l.nameField));
}

void ClsProfileForm::showName(ComboRef combo)
{
    ComboList *c = &comboList(combo);
    CodeList &l = list(combo);
    // The drop-down's rows are the list's rows in the same order.
    const int row = l.rows->absolutePosition() - 1;
    if (row >= 0 && row < c->rowCount()) {
        c->setCurrentIndex(row);
    } else {
        c->setCurrentIndex(c->findBoundValue(currentCode(combo)));
    }
}

void ClsProfileForm::clearBoth(LineRef box, ComboRef combo, bool exportTab)
{
    if (search(combo, text(box))) {
        showName(combo);
        setText(box, currentCode(combo));
        selectType(text(box), exportTab);
    } else {
        setText(box, QString());
        comboList(combo).setCurrentIndex(-1);
    }
}

void ClsProfileForm::clearName(LineRef box, ComboRef combo, bool rewind)
{
    if (search(combo, text(box))) {
        showName(combo);
        setText(box, currentCode(combo).toUpper());
    } else {
        if (rewind && list(combo).rows->recordCount() > 0) {
            list(combo).rows->moveFirst();
        }
        comboList(combo).setCurrentIndex(-1);
    }
}

void ClsProfileForm::restore(LineRef box, ComboRef combo)
{
    const QString remembered = currentCode(combo);
    if (!search(combo, text(box))) {
        search(combo, remembered);
    }
    if (!currentCode(combo).isEmpty()) {
        showName(combo);
        setText(box, currentCode(combo).toUpper());
    }
}

void ClsProfileForm::showWholeName(ComboRef combo)
{
    // the office names are long: the chosen one is read whole in the tip
    ComboList *c = &comboList(combo);
    VnText::setToolTip(c, c->text());
}

bool ClsProfileForm::copyCode(LineRef box, ComboRef combo)
{
    const QString code = checkNull(comboList(combo).boundValue());
    if (code.isEmpty()) {
        return false;
    }
    setText(box, code);
    return true;
}

void ClsProfileForm::showWhenFound(const QString &code, ComboRef combo, LineRef box, bool upper, bool trim)
{
    if (!search(combo, code, trim)) {
        return;
    }
    showName(combo);
    if (box) {
        const QString found = currentCode(combo);
        setText(box, upper ? found.toUpper() : found);
    }
}

void ClsProfileForm::clearWhenNotFound(const QString &code, ComboRef combo, LineRef box, bool trim)
{
    if (search(combo, code, trim)) {
        showName(combo);
        setText(box, currentCode(combo).toUpper());
    } else {
        comboList(combo).setCurrentIndex(-1);
        setText(box, QString());
    }
}

const QList<std::pair<QString, ClsProfileForm::OptionRef>> &ClsProfileForm::typeOptions(bool exportTab)
{
    static const QList<std::pair<QString, OptionRef>> import = {
        {QStringLiteral("NKD01"), &C::chkLHKD},   {QStringLiteral("NDT01"), &C::chkLHDT},
        {QStringLiteral("NGC01"), &C::chkLHGC},   {QStringLiteral("NTA01"), &C::chkLHNTX},
        {QStringLiteral("NSX01"), &C::chkLHSXXK}, {QStringLiteral("NTA02"), &C::chkLHTN},
    };
    static const QList<std::pair<QString, OptionRef>> exports = {
        {QStringLiteral("XKD01"), &C::chkLHKD_X},   {QStringLiteral("XDT01"), &C::chkLHDT_X},
        {QStringLiteral("XGC01"), &C::chkLHGC_X},   {QStringLiteral("XTA01"), &C::chkLHNTX_X},
        {QStringLiteral("XSX01"), &C::chkLHSXXK_X}, {QStringLiteral("XTA02"), &C::chkLHTN_X},
    };
    return exportTab ? exports : import;
}

void ClsProfileForm::selectType(const QString &code, bool exportTab)
{
    OptionRef option = exportTab ? &C::chkKhac_X : &C::chkKhac;
    for (const auto &[type, name] : typeOptions(exportTab)) {
        if (type == code) {
            option = name;
            break;
        }
    }
    // Selecting from code raises no click, so the type code is left as it is.
    control(option).setChecked(true);
}

// --- life cycle ------------------------------------------------------------------------------

void ClsProfileForm::LoadForm()
{
    guarded(location("Sub", "LoadForm()"), [this] {
        prepareWindow(m_form);
        LoadDanhMucNhap();
        LoadDanhMuc();
        LoadDanhMucXuat();
        const GlobalState &gs = Global::state();
        const QString crlf = QStringLiteral("\r\n");
        const bool onBehalf = gs.Key_MADNCurr != gs.Key_MADN;
        const QString code = onBehalf ? gs.Key_MADNCurr : gs.Key_MADN;
        const QString lines = (onBehalf ? gs.Key_TenDNCurr : gs.Key_TenDN) + crlf + gs.DiaChiDNGCCurr + crlf
                              + gs.DTFAXDNGCCurr;
        // The declarant and its agent, on the import tab and on the export tab.
        struct Declarant
        {
            LineRef code;
            PlainRef lines;
            LineRef agentCode;
            PlainRef agentName;
        };
        for (const Declarant &d :
             {Declarant{&C::txtMA_DV, &C::txtTEN_DV_L1, &C::txtMA_DVKT, &C::txtTEN_DVKT},
              Declarant{&C::txtMA_DV_X, &C::txtTEN_DV_L1_X, &C::txtMA_DVKT_X, &C::txtTEN_DVKT_X}}) {
            setText(d.code, code);
            setText(d.lines, lines);
            setText(d.agentCode, onBehalf ? gs.Key_MADN : QString());
            setText(d.agentName, onBehalf ? gs.Key_TenDN : QString());
        }
        m_initialised = false;
        m_changed = false;
    });
}

void ClsProfileForm::LoadDanhMucNhap()
{
    guarded(location("Sub", "LoadDanhMucNhap()"), [this] { openLists(Tab::Import); });
}

void ClsProfileForm::LoadDanhMuc()
{
    guarded(location("Sub", "LoadDanhMuc()"), [this] { openLists(Tab::BillOfLading); });
}

void ClsProfileForm::LoadDanhMucXuat()
{
    guarded(location("Sub", "LoadDanhMucXuat()"), [this] { openLists(Tab::Export); });
}

void ClsProfileForm::InitForm()
{
    if (m_initialised) {
        return;
    }
    initOnce([this] {
        InitDefaultCodes();
        LoadData();
    });
    // Filling the fields marked the window changed on the way; it opens unchanged.
    m_form->cmdGhi()->setEnabled(false);
    m_changed = false;
}

void ClsProfileForm::InitDefaultCodes()
{
    const GlobalState &gs = Global::state();
    m_form->SSTab1()->setCurrentIndex(0);
    fillList(&C::cmbChiCucHQ, gs.MaHQ);
    if (text(&C::txtMA_LH).isEmpty()) {
        fillList(&C::cmbLHINHMD, gs.gsMaLHNhap);
    }
    fillList(&C::cmbChiCucHQ_X, gs.MaHQ);
    if (text(&C::txtMA_LH_X).isEmpty()) {
        fillList(&C::cmbLHINHMD_X, gs.gsMaLHXuat);
    }
}

void ClsProfileForm::LoadData()
{
    loadProfile();
}

void ClsProfileForm::loadProfile()
{
    guarded(location("Sub", "loadProfile()"), [this] {
        m_store.load(Global::state().gsUserName, true);
        if (m_store.hasValues()) {
            loadProfileToKhaiNhap();
            loadProfileVanDon();
            loadProfileToKhaiXuat();
        }
        const QString gridColor
            = GetSettingHKLM(App, QStringLiteral("UserInfo"), QStringLiteral("IsGridColor"));
        control(&C::chkGridColor).setChecked(gridColor != QLatin1String("0"));
    });
}

QString ClsProfileForm::getProfileValue(const QString &key)
{
    return m_store.value(key);
}

void ClsProfileForm::UpdateProfileValue(const QString &key, const QString &value)
{
    m_store.setValue(key, value);
}

std::span<const ClsProfileForm::LoadStep> ClsProfileForm::loadSteps(Tab tab)
{
    static const LoadStep import[] = {
        {"Ma_HQ_CK", &C::txtMa_HQ_CK},     {"TENCH", &C::txtTENCH},
        {"MaNguoiXK", &C::txtMaNguoiXK},   {"DV_DT", &C::txtDV_DT},
        {"MA_DVUT", &C::txtMA_DVUT},       {"TEN_DVUT", &C::txtTEN_DVUT},
        {"MA_LH", &C::txtMA_LH},           {"SO_HDTM", &C::txtSO_HDTM},
        {"NGAYDEN", &C::txtNGAYDEN},       {"NGAY_VANDON", &C::txtNGAY_VANDON},
        {"TEN_PTVT_N", &C::txtTEN_PTVT_N}, {"VAN_DON", &C::txtVAN_DON},
        {"CANGNN", &C::txtCANGNN},         {"GIAYTO_N", &C::txtGIAYTO_N},
        {"NGAY_HDTM", &C::txtNGAY_HDTM},   {"SO_GP", &C::txtSO_GP},
        {"NGAY_GP", &C::txtNGAY_GP},       {"NGAY_HHGP", &C::txtNGAY_HHGP},
        {"MA_NT", &C::txtMA_NT},           {"TYGIA_VND", &C::txtTYGIA_VND},
        {"SO_HD", &C::txtSO_HD},           {"NGAY_HD", &C::txtNGAY_HD},
        {"NGAY_HHHD", &C::txtNGAY_HHHD},
    };
    static const LoadStep billOfLading[] = {
        {"So_Chung_Tu", &C::txtSo_Chung_Tu},
        {"Ngay_Chung_Tu", &C::txtNgay_Chung_Tu},
        {"Ngay_Den_PTVT", &C::txtNgay_Den_PTVT},
        {"So_Hieu_PTVT", &C::txtSo_Hieu_PTVT},
        {"Ten_PTVT", &C::txtTen_PTVT},
        {"HangRoi", &C::chkHangRoi},
        {"Ma_Hang_Van_Tai", &C::txtMa_Hang_Van_Tai},
        {"Ten_Hang_Van_Tai", &C::txtTen_Hang_Van_Tai},
        {"NUOC_QT", &C::txtNUOC_QT},
        {"NUOC_XN", &C::txtNUOC_XN},
        {"Ma_Nguoi_Nhan_Hang", &C::txtMa_Nguoi_Nhan_Hang},
        {"Ma_Nguoi_Giao_Hang", &C::txtMa_Nguoi_Giao_Hang},
        {"Ten_Nguoi_Nhan_Hang", &C::txtTen_Nguoi_Nhan_Hang},
        {"Ten_Nguoi_Giao_Hang", &C::txtTen_Nguoi_Giao_Hang},
        {"Ma_CK", &C::txtMa_CK},
        {"Cua_Khau_Xuat", &C::txtCua_Khau_Xuat},
        {"Ma_Nguoi_Nhan_Hang_TG", &C::txtMa_Nguoi_Nhan_Hang_TG},
        {"SDKGH", &C::cmbSDKGH},
        {"Ten_Nguoi_Nhan_Hang_TG", &C::txtTen_Nguoi_Nhan_Hang_TG},
        {"Dia_Diem_Giao_Hang", &C::txtDia_Diem_Giao_Hang},
        {"Ma_Cang_Do_Hang", &C::txtMa_Cang_Do_Hang},
        {"Ma_Cang_Xep_Hang", &C::txtMa_Cang_Xep_Hang},
        {"Ten_Cang_Do_Hang", &C::txtTen_Cang_Do_Hang},
        {"Ten_Cang_Xep_Hang", &C::txtTen_Cang_Xep_Hang},
    };
    static const LoadStep exports[] = {
        {"Ma_HQ_CK_X", &C::txtMa_HQ_CK_X},   {"TENCH_X", &C::txtTENCH_X},
        {"MaNguoiNK_X", &C::txtMaNguoiNK_X}, {"DV_DT_X", &C::txtDV_DT_X},
        {"MA_DVUT_X", &C::txtMA_DVUT_X},     {"TEN_DVUT_X", &C::txtTEN_DVUT_X},
        {"MA_LH_X", &C::txtMA_LH_X},         {"SO_HD_X", &C::txtSO_HD_X},
        {"GIAYTO_X", &C::txtGIAYTO_X},       {"NGAY_HD_X", &C::txtNGAY_HD_X},
        {"NGAY_HHHD_X", &C::txtNGAY_HHHD_X}, {"MA_CK_X", &C::txtMA_CK_X},
        {"MA_NT_X", &C::txtMA_NT_X},         {"TYGIA_VND_X", &C::txtTYGIA_VND_X},
        {"SO_GP_X", &C::txtSO_GP_X},         {"NGAY_GP_X", &C::txtNGAY_GP_X},
        {"NGAY_HHGP_X", &C::txtNGAY_HHGP_X}, {"NUOC_XK_X", &C::txtNUOC_XK_X},
        {"SPTTT_X", &C::cmbSPTTT_X},
    };
    switch (tab) {
    case Tab::Import:
        return import;
    case Tab::BillOfLading:
        return billOfLading;
    case Tab::Export:
        return exports;
    }
    return {};
}

void ClsProfileForm::loadTab(Tab tab)
{
    for (const LoadStep &step : loadSteps(tab)) {
        const QString value = getProfileValue(QString::fromLatin1(step.key));
        if (const auto *date = std::get_if<DateRef>(&step.field)) {
            setDate(*date, value);
        } else if (const auto *check = std::get_if<CheckRef>(&step.field)) {
            control(*check).setChecked(value == QLatin1String("1"));
        } else if (const auto *combo = std::get_if<ComboRef>(&step.field)) {
            comboList(*combo).setText(value);
        } else if (const auto *line = std::get_if<LineRef>(&step.field)) {
            setText(*line, value);
        } else {
            setText(std::get<PlainRef>(step.field), value);
        }
    }
    fillLists(tab);
}

void ClsProfileForm::loadProfileToKhaiNhap()
{
    guarded(location("Sub", "loadProfileToKhaiNhap()"), [this] { loadTab(Tab::Import); });
}

void ClsProfileForm::loadProfileVanDon()
{
    guarded(location("Sub", "loadProfileVanDon()"), [this] { loadTab(Tab::BillOfLading); });
}

void ClsProfileForm::loadProfileToKhaiXuat()
{
    guarded(location("Sub", "loadProfileToKhaiXuat()"), [this] { loadTab(Tab::Export); });
}

// --- checks and save -------------------------------------------------------------------------

bool ClsProfileForm::isRateOnTab(LineRef box, int tab)
{
    if (isRate(text(box))) {
        return true;
    }
    StandardMessages::notice(QStringLiteral("Kh«ng ®\u00adîc ®Ó trèng tû gi¸ nguyªn tÖ"));
    m_form->SSTab1()->setCurrentIndex(tab);
    control(box).setFocus();
    return false;
}

bool ClsProfileForm::IsToKhaiNhapValid()
{
    return isRateOnTab(&C::txtTYGIA_VND, 0);
}

bool ClsProfileForm::IsToKhaiXuatValid()
{
    // The export tab's own rate is checked, on its own tab.
    return isRateOnTab(&C::txtTYGIA_VND_X, 2);
}

bool ClsProfileForm::IsVanDonValid()
{
    return true;
}

void ClsProfileForm::UpdateProfileToKhaiNhap()
{
    updateKeys(ProfileKeys::importDeclaration());
}

void ClsProfileForm::UpdateProfileVanDon()
{
    updateKeys(ProfileKeys::billOfLading());
}

void ClsProfileForm::UpdateProfileToKhaiXuat()
{
    updateKeys(ProfileKeys::exportDeclaration());
}

bool ClsProfileForm::SaveProfile()
{
    try {
        if (!IsToKhaiNhapValid() || !IsVanDonValid() || !IsToKhaiXuatValid()) {
            return false;
        }
        const bool gridColor = control(&C::chkGridColor).isChecked();
        {
            WaitCursor wait;
            // The keys of one save belong together: all of them or none.
            Transaction transaction(gConn());
            if (!transaction.isActive()) {
                throw gConn().lastError(QStringLiteral("BEGIN TRANSACTION"));
            }
            UpdateProfileToKhaiNhap();
            UpdateProfileVanDon();
            UpdateProfileToKhaiXuat();
            if (!transaction.commit()) {
                throw gConn().lastError(QStringLiteral("COMMIT"));
            }
        }
        if (!ShellForms::storeMachineSettings(
                QStringLiteral("UserInfo"),
                {{QStringLiteral("IsGridColor"), gridColor ? QStringLiteral("1") : QStringLiteral("0")}})) {
            return false;
        }
        Global::state().IsGridColor = gridColor ? 1 : 0;
        StandardMessages::notice(QStringLiteral("§· ghi xong"));
        m_changed = false;
        m_form->cmdGhi()->setEnabled(false);
        return true;
    } catch (...) {
        ReportCurrentError(location("Sub", "SaveProfile()"));
        // What was held in memory may be ahead of the rolled-back tables: read them again.
        try {
            m_store.load(Global::state().gsUserName, false);
        } catch (...) {
            m_store.close();
        }
        return false;
    }
}

bool ClsProfileForm::IsPassDataChanged()
{
    try {
        return StandardMessages::confirmClose(m_changed, [this] { return SaveProfile(); });
    } catch (...) {
        ReportCurrentError(location("Sub", "IsPassDataChanged()"));
        return false;
    }
}

void ClsProfileForm::CloseForm()
{
    guarded(location("Sub", "CloseForm()"), [this] {
        if (!IsPassDataChanged()) {
            return;
        }
        m_changed = false;
        m_store.close();
        m_form->close();
    });
}

void ClsProfileForm::DataChange()
{
    m_changed = true;
    m_form->cmdGhi()->setEnabled(true);
}

// --- reset -----------------------------------------------------------------------------------

void ClsProfileForm::ResetProfile()
{
    switch (m_form->SSTab1()->currentIndex()) {
    case 0:
        resetToKhaiNhap();
        break;
    case 1:
        resetVanDon();
        break;
    case 2:
        ResetToKhaiXuat();
        break;
    default:
        break;
    }
}

const ClsProfileForm::ResetBoxes &ClsProfileForm::resetBoxes(bool exportTab)
{
    static const ResetBoxes import{{&C::txtMa_HQ_CK, &C::txtTENCH, &C::txtMaNguoiXK, &C::txtDV_DT,
                                    &C::txtMA_DVUT, &C::txtTEN_DVUT, &C::txtMA_LH, &C::txtSO_HDTM,
                                    &C::txtTEN_PTVT_N, &C::txtVAN_DON, &C::txtCANGNN, &C::txtMA_CK_N,
                                    &C::txtSO_GP, &C::txtMA_NT, &C::txtTYGIA_VND, &C::txtSO_HD},
                                   {&C::txtNGAY_HDTM, &C::txtNGAY_GP, &C::txtNGAY_HHGP, &C::txtNGAY_HD,
                                    &C::txtNGAY_HHHD, &C::txtNGAYDEN, &C::txtNGAY_VANDON}};
    static const ResetBoxes exports{
        {&C::txtMa_HQ_CK_X, &C::txtTENCH_X, &C::txtMaNguoiNK_X, &C::txtDV_DT_X, &C::txtMA_DVUT_X,
         &C::txtTEN_DVUT_X, &C::txtMA_LH_X, &C::txtSO_HD_X, &C::txtMA_CK_X, &C::txtMA_NT_X,
         &C::txtTYGIA_VND_X, &C::txtSO_GP_X, &C::txtNUOC_XK_X},
        {&C::txtNGAY_HD_X, &C::txtNGAY_HHHD_X, &C::txtNGAY_GP_X, &C::txtNGAY_HHGP_X}};
    return exportTab ? exports : import;
}

void ClsProfileForm::emptyBoxes(const std::vector<TextRef> &boxes)
{
    for (const TextRef &box : boxes) {
        setText(box, QString());
    }
}

void ClsProfileForm::emptyDates(const std::vector<DateRef> &dates)
{
    for (const DateRef date : dates) {
        control(date).setValue(QVariant());
    }
}

void ClsProfileForm::resetToKhaiNhap()
{
    guarded(location("Sub", "resetToKhaiNhap()"), [this] {
        const ResetBoxes &boxes = resetBoxes(false);
        emptyBoxes(boxes.texts);
        resetLists(Tab::Import);
        emptyDates(boxes.dates);
    });
}

void ClsProfileForm::ResetToKhaiXuat()
{
    guarded(location("Sub", "ResetToKhaiXuat()"), [this] {
        const ResetBoxes &boxes = resetBoxes(true);
        emptyBoxes(boxes.texts);
        emptyDates(boxes.dates);
        resetLists(Tab::Export);
    });
}

void ClsProfileForm::resetVanDon()
{
    guarded(location("Sub", "resetVanDon()"), [this] {
        // Every box and the check box the bill of lading is loaded into; the drop-downs follow.
        for (const LoadStep &step : loadSteps(Tab::BillOfLading)) {
            if (const auto *check = std::get_if<CheckRef>(&step.field)) {
                control(*check).setChecked(false);
            } else if (const auto *date = std::get_if<DateRef>(&step.field)) {
                control(*date).setValue(QVariant());
            } else if (const auto *line = std::get_if<LineRef>(&step.field)) {
                setText(*line, QString());
            } else if (const auto *plain = std::get_if<PlainRef>(&step.field)) {
                setText(*plain, QString());
            }
        }
        resetLists(Tab::BillOfLading);
    });
}

void ClsProfileForm::InitChkLH(const QString &code)
{
    selectType(code, false);
}

void ClsProfileForm::InitChkLH_X(const QString &code)
{
    selectType(code, true);
}
