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
#include "platform/forms/ControlLookup.h"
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

QString txt(const QString &key)
{
    return QStringLiteral("txt") + key;
}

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

    const char *combo;
    const char *box;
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

// What a tab's load puts in, in this order: txt<key> from the key's text or date, the bulk-cargo
// check box, or the shown text of a drop-down.
struct ClsProfileForm::LoadStep
{
    enum Kind { Text, Date, Check, ListText };
    Kind kind;
    const char *key;
    const char *combo = "";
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
        {"cmbChiCucHQ", "txtMa_HQ", Tab::Import, false, offices, "", Load::None, Saved::BoxText,
         {Fill::Replace, "MA_HQ_Init()"}, {Leave::Restore, "MA_HQ_LostFocus()"}, "CmbSHAIQUAN_Close()",
         Extra::None},
        {"cmbSNUOC", "txtNUOC_XK_N", Tab::Import, false, countries, "NUOC_XK_N", Load::Stored, Saved::BoxText,
         {Fill::CodeAsStored, "SNUOC_Init()"}, {Leave::Clear, "SNuoc_LostFocus()"}, "cmbSNUOC_Close()",
         Extra::None},
        {"cmbMA_CK_N", "txtMA_CK_N", Tab::Import, true, gates, "Ma_CK_N", Load::Stored, Saved::BoxText,
         {Fill::Code, "SMa_CK_N_Init()"}, {Leave::Clear, "SMa_CK_N_LostFocus()"}, "cmbSMA_CK_N_Close()",
         Extra::None},
        {"cmbSDKGH_N", "", Tab::Import, true, terms, "SDKGH_N", Load::Stored, Saved::ListCode,
         {Fill::Name, "SDKGH_N_Init()"}, noLeave, "", Extra::None},
        {"cmbSPTTT", "", Tab::Import, true, payments, "SPTTT", Load::Stored, Saved::ListCode,
         {Fill::Name, "SPTTT_Init()"}, noLeave, "", Extra::None},
        {"cmbPTVT", "", Tab::Import, true, {"Select Ma_PTVT,Ten_PTVT From SPTVT", "Ma_PTVT", "Ten_PTVT"},
         "PTVT", Load::Stored, Saved::ListCode, {Fill::Name, "SPTVT_Init()"}, noLeave, "", Extra::None},
        {"cmbLHINHMD", "txtMA_LH", Tab::Import, true, {L::ImportTypes, "Ma_LH", "Ten_LH"}, "MA_LH",
         Load::Stored, Saved::BoxText, {Fill::CodeAsStored, "MA_LH_Init()"},
         {Leave::ClearBoth, "MA_LH_LostFocus()"}, "CmbSLHINHMD_Close()", Extra::DeclarationType},
        {"cmbSNGTE", "txtMA_NT", Tab::Import, true, currencies, "MA_NT", Load::Stored, Saved::BoxText,
         {Fill::Code, "SNGTE_Init()"}, {Leave::Clear, "SNGTE_LostFocus()"}, "cmbSNGTE_Close()", Extra::None},
        // The stored office was put into its box first; it is looked up as the box holds it.
        {"cmbChiCucHQ_CK", "txtMa_HQ_CK", Tab::Import, true, gateOffices, "Ma_HQ_CK", Load::Box,
         Saved::ListCodeWhenBoxFilled, {Fill::Replace, "MA_HQ_CK_Init()"},
         {Leave::Clear, "MA_HQ_CK_LostFocus()"}, "CmbSHAIQUAN_CK_Close()", Extra::LongNames},
        // the bill of lading
        {"cmbSCUAKHAU", "txtMa_CK", Tab::BillOfLading, true,
         {"Select * from SCUAKHAU WHERE HienThi=-1  ORDER BY Ten_CK ", "Ma_CK", "Ten_CK"}, "Ma_CK",
         Load::Stored, Saved::ListCode, {Fill::NameTrimmed, "FillSCUAKHAU()"},
         {Leave::Clear, "SCUAKHAU_LostFocus()"}, "cmbSCUAKHAU_Close()", Extra::Port},
        {"cmbSDKGH", "", Tab::BillOfLading, true, terms, "SDKGH", Load::Stored, Saved::ListCode,
         {Fill::NameTrimmed, "FillSDKGH()"}, noLeave, "", Extra::None},
        {"cmbNuoc_XN", "txtNUOC_XN", Tab::BillOfLading, true, countries, "NUOC_XN", Load::Stored,
         Saved::ListCode, {Fill::NameTrimmed, "FillSNuoc_XN()"}, {Leave::Clear, "Nuoc_XN_LostFocus()"},
         "CmbSNuocXN_Close()", Extra::None},
        {"cmbQuoc_Tich_PTVT", "txtNUOC_QT", Tab::BillOfLading, true, countries, "NUOC_QT", Load::Stored,
         Saved::ListCode, {Fill::NameTrimmed, "FillSQuoc_Tich_PTVT()"},
         {Leave::RestoreUnlessEmpty, "Nuoc_QT_LostFocus()"}, "CmbSNuoc_QT_Close()", Extra::None},
        // the export tab
        {"cmbSPTTT_X", "", Tab::Export, true, payments, "SPTTT_X", Load::Stored, Saved::ListCode,
         {Fill::Name, "SPTTT_X_Init()"}, noLeave, "", Extra::None},
        {"cmbSDKGH_X", "", Tab::Export, true, terms, "SDKGH_X", Load::Stored, Saved::ListCode,
         {Fill::Name, "SDKGH_X_Init()"}, noLeave, "", Extra::None},
        {"cmbSNGTE_X", "txtMA_NT_X", Tab::Export, true, currencies, "MA_NT_X", Load::Stored, Saved::BoxText,
         {Fill::Code, "SNGTE_X_Init()"}, {Leave::ClearInPlace, "SNGTE_X_LostFocus()"}, "cmbSNGTE_X_Close()",
         Extra::None},
        {"cmbChiCucHQ_CK_X", "txtMa_HQ_CK_X", Tab::Export, true, gateOffices, "Ma_HQ_CK_X", Load::Stored,
         Saved::ListCodeWhenBoxFilled, {Fill::Replace, "MA_HQ_CK_X_Init()"},
         {Leave::Clear, "MA_HQ_CK_X_LostFocus()"}, "CmbSHAIQUAN_CK_X_Close()", Extra::LongNames},
        {"cmbLHINHMD_X", "txtMA_LH_X", Tab::Export, true, {L::ExportTypes, "Ma_LH", "Ten_LH"}, "MA_LH_X",
         Load::Stored, Saved::BoxText, {Fill::CodeAsStored, "MA_LH_X_Init()"},
         {Leave::ClearBoth, "MA_LH_X_LostFocus()"}, "CmbSLHINHMD_X_Close()", Extra::DeclarationType},
        {"cmbSCUAKHAU_X", "txtMA_CK_X", Tab::Export, true, gates, "MA_CK_X", Load::Stored, Saved::BoxText,
         {Fill::Code, "SCUAKHAU_X_Init()"}, {Leave::Clear, "SCUAKHAU_X_LostFocus()"}, "cmbSCUAKHAU_X_Close()",
         Extra::None},
        {"cmbSNUOC_X", "txtNUOC_XK_X", Tab::Export, true, countries, "NUOC_XK_X", Load::Stored,
         Saved::BoxText, {Fill::Code, "Nuoc_X_Init()"}, {Leave::Clear, "Nuoc_NK_X_LostFocus()"},
         "cmbSNUOC_X_Close()", Extra::None},
        {"cmbChiCucHQ_X", "txtMa_HQ_X", Tab::Export, false, offices, "", Load::None, Saved::BoxText,
         {Fill::Replace, "MA_HQ_X_Init()"}, {Leave::Restore, "MA_HQ_X_LostFocus()"}, "CmbSHAIQUAN_X_Close()",
         Extra::None},
    };
    // clang-format on
    return rows;
}

const ClsProfileForm::ComboRow *ClsProfileForm::row(const char *combo)
{
    for (const ComboRow &r : comboRows()) {
        if (qstrcmp(r.combo, combo) == 0) {
            return &r;
        }
    }
    qWarning("%s:%d: frmProfile has no drop-down %s", __FILE__, __LINE__, combo);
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
        openList(QString::fromLatin1(r.combo), std::move(rows), QString::fromLatin1(r.rows.codeField),
                 QString::fromLatin1(r.rows.nameField));
    }
}

void ClsProfileForm::fillLists(Tab tab)
{
    for (const ComboRow &r : comboRows()) {
        if (r.tab == tab && r.load != ComboRow::Load::None) {
            fillList(r.combo, r.load == ComboRow::Load::Box ? text(QString::fromLatin1(r.box))
                                                            : getProfileValue(QString::fromLatin1(r.key)));
        }
    }
}

void ClsProfileForm::resetLists(Tab tab)
{
    for (const ComboRow &r : comboRows()) {
        if (r.tab == tab && r.reset) {
            comboList(QString::fromLatin1(r.combo)).setCurrentIndex(-1);
        }
    }
}

void ClsProfileForm::onRow(
    const char *combo, const char *member,
    const std::function<void(const ComboRow &, const QString &, const QString &)> &step)
{
    if (const ComboRow *r = row(combo)) {
        guarded(location("Sub", member),
                [&] { step(*r, QString::fromLatin1(r->combo), QString::fromLatin1(r->box)); });
    }
}

void ClsProfileForm::fillList(const char *combo, const QString &code)
{
    if (const ComboRow *r = row(combo)) {
        fillList(combo, code, r->fill.step, r->fill.member);
    }
}

void ClsProfileForm::fillList(const char *combo, const QString &code, Fill step, const char *member)
{
    onRow(combo, member, [&](const ComboRow &r, const QString &list, const QString &box) {
        switch (step) {
        case Fill::Code:
            showWhenFound(code, list, box, true, false);
            break;
        case Fill::CodeAsStored:
            showWhenFound(code, list, box, false, false);
            break;
        case Fill::Name:
            showWhenFound(code, list, QString(), false, false);
            break;
        case Fill::NameTrimmed:
            showWhenFound(code, list, QString(), false, true);
            break;
        case Fill::Replace:
            clearWhenNotFound(code, list, box, false);
            break;
        }
        if (r.extra == ComboRow::Extra::LongNames) {
            showWholeName(list);
        } else if (r.extra == ComboRow::Extra::DeclarationType) {
            selectType(code, r.tab == Tab::Export);
        }
    });
}

void ClsProfileForm::leaveBox(const char *combo)
{
    if (const ComboRow *r = row(combo)) {
        leaveBox(combo, r->leave.step, r->leave.member);
    }
}

void ClsProfileForm::leaveBox(const char *combo, Leave step, const char *member)
{
    onRow(combo, member, [&](const ComboRow &r, const QString &list, const QString &box) {
        switch (step) {
        case Leave::None:
            break;
        case Leave::RestoreUnlessEmpty:
            if (text(box).isEmpty()) {
                comboList(list).setCurrentIndex(-1);
                break;
            }
            restore(box, list);
            break;
        case Leave::Restore:
            restore(box, list);
            break;
        case Leave::Clear:
            clearName(box, list, true);
            break;
        case Leave::ClearInPlace:
            clearName(box, list, false);
            break;
        case Leave::ClearBoth:
            clearBoth(box, list, r.tab == Tab::Export);
            break;
        }
        // A chosen border gate is also the port of unloading.
        if (r.extra == ComboRow::Extra::Port && !currentCode(list).isEmpty()
            && comboList(list).currentIndex() >= 0) {
            setText(QStringLiteral("txtMa_Cang_Do_Hang"), currentCode(list).toUpper());
            setText(QStringLiteral("txtTen_Cang_Do_Hang"), currentName(list));
        }
    });
}

void ClsProfileForm::closeList(const char *combo)
{
    const ComboRow *named = row(combo);
    onRow(combo, named ? named->closeMember : "",
          [&](const ComboRow &r, const QString &list, const QString &box) {
              const bool copied = copyCode(box, list);
              switch (r.extra) {
              case ComboRow::Extra::None:
                  break;
              case ComboRow::Extra::LongNames:
                  if (copied) {
                      showWholeName(list);
                  }
                  break;
              case ComboRow::Extra::DeclarationType:
                  if (copied) {
                      selectType(text(box), r.tab == Tab::Export);
                  }
                  break;
              case ComboRow::Extra::Port:
                  setText(QStringLiteral("txtMa_Cang_Do_Hang"), text(box));
                  setText(QStringLiteral("txtTen_Cang_Do_Hang"), comboList(list).text());
                  break;
              }
          });
}

void ClsProfileForm::updateKeys(const QStringList &keys)
{
    for (const QString &key : keys) {
        const auto r = std::find_if(comboRows().begin(), comboRows().end(),
                                    [&](const ComboRow &c) { return key == QLatin1String(c.key); });
        const ComboRow::Saved saved = r == comboRows().end() ? ComboRow::Saved::BoxText : r->saved;
        QString value;
        if (key == QLatin1String("HangRoi")) {
            value = m_form->chkHangRoi()->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
        } else if (saved == ComboRow::Saved::ListCodeWhenBoxFilled) {
            value = text(QString::fromLatin1(r->box)).trimmed().isEmpty()
                        ? QString()
                        : checkNull(comboList(QString::fromLatin1(r->combo)).boundValue());
        } else if (saved == ComboRow::Saved::ListCode) {
            value = listValue(QString::fromLatin1(r->combo));
        } else if (DateInput *date = m_form->dateBox(txt(key))) {
            value = profileDateText(date->date());
        } else {
            value = text(txt(key));
        }
        UpdateProfileValue(key, value);
    }
}

QStringList ClsProfileForm::namedControls()
{
    QStringList names;
    for (const ComboRow &r : comboRows()) {
        names << QString::fromLatin1(r.combo);
        if (*r.box) {
            names << QString::fromLatin1(r.box);
        }
    }
    // The controls updateKeys reads: the check box, a drop-down of the table, or txt<key>.
    for (const QString &key : ProfileKeys::all()) {
        const auto r = std::find_if(comboRows().begin(), comboRows().end(),
                                    [&](const ComboRow &c) { return key == QLatin1String(c.key); });
        if (key == QLatin1String("HangRoi")) {
            names << QStringLiteral("chkHangRoi");
        } else if (r == comboRows().end() || r->saved == ComboRow::Saved::BoxText) {
            names << txt(key);
        }
    }
    for (const auto *types : {&typeOptions(false), &typeOptions(true)}) {
        for (const auto &option : *types) {
            names << option.second;
        }
    }
    names << QStringLiteral("chkKhac") << QStringLiteral("chkKhac_X");
    for (const Tab tab : {Tab::Import, Tab::BillOfLading, Tab::Export}) {
        for (const LoadStep &step : loadSteps(tab)) {
            if (step.kind == LoadStep::ListText) {
                names << QString::fromLatin1(step.combo);
            } else if (step.kind != LoadStep::Check) {
                names << txt(QString::fromLatin1(step.key));
            }
        }
    }
    for (const bool exportTab : {false, true}) {
        names << resetBoxes(exportTab).texts << resetBoxes(exportTab).dates;
    }
    names.removeDuplicates();
    return names;
}

// --- controls --------------------------------------------------------------------------------

ComboList &ClsProfileForm::comboList(const QString &combo) const
{
    return *ControlLookup::control<ComboList>(m_form, combo);
}

QString ClsProfileForm::text(const QString &box) const
{
    QWidget *w = m_form->textBox(box);
    if (!w) {
        throw Error(ErrorNumber::ItemNotFound, QStringLiteral("frmProfile"), box);
    }
    return VnText::text(w);
}

void ClsProfileForm::setText(const QString &box, const QString &value)
{
    QWidget *w = m_form->textBox(box);
    if (!w) {
        throw Error(ErrorNumber::ItemNotFound, QStringLiteral("frmProfile"), box);
    }
    if (VnText::text(w) != value) {
        VnText::setText(w, value);
    }
}

void ClsProfileForm::setDate(const QString &box, const QString &stored)
{
    if (stored.isEmpty()) {
        return; // an empty stored date leaves the box as it is
    }
    DateInput *date = m_form->dateBox(box);
    const QDate value = profileDate(stored);
    if (!date || !value.isValid() || !date->setDate(value)) {
        throw Error(
            ErrorNumber::InvalidArgument, QStringLiteral("frmProfile"),
            QStringLiteral("Ngµy l\u00adu trong tham sè ngÇm ®Þnh kh«ng hîp lÖ (%1: %2).").arg(box, stored));
    }
}

QString ClsProfileForm::listValue(const QString &combo) const
{
    const ComboList *c = m_form->combo(combo);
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

void ClsProfileForm::openList(const QString &combo, RecordsetPtr rows, const QString &codeField,
                              const QString &nameField)
{
    CodeList entry{std::move(rows), codeField, nameField};
    m_lists.insert(combo, entry);
    ComboList *c = m_form->combo(combo);
    if (entry.rows && c) {
        ShellForms::fillCodeList(c, *entry.rows, nameField, codeField);
        c->setBoundColumn(1);
        c->setCurrentIndex(-1);
    }
}

ClsProfileForm::CodeList &ClsProfileForm::list(const QString &combo)
{
    auto it = m_lists.find(combo);
    if (it == m_lists.end() || !it->rows) {
        throw Error(ErrorNumber::ObjectClosed, QStringLiteral("clsProfileForm"),
                    QStringLiteral("Danh môc cña %1 ch\u00ada ®\u00adîc më.").arg(combo));
    }
    return *it;
}

bool ClsProfileForm::search(const QString &combo, const QString &code, bool trim)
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

QString ClsProfileForm::currentCode(const QString &combo)
{
    CodeList &l = list(combo);
    if (l.rows->recordCount() == 0 || l.rows->eof() || l.rows->bof()) {
        return {};
    }
    return checkNull(l.rows->value(l.codeField));
}

QString ClsProfileForm::currentName(const QString &combo)
{
    CodeList &l = list(combo);
    if (l.rows->recordCount() == 0 || l.rows->eof() || l.rows->bof()) {
        return {};
    }
    return checkNull(l.rows->value(l.nameField));
}

void ClsProfileForm::showName(const QString &combo)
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

void ClsProfileForm::clearBoth(const QString &box, const QString &combo, bool exportTab)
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

void ClsProfileForm::clearName(const QString &box, const QString &combo, bool rewind)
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

void ClsProfileForm::restore(const QString &box, const QString &combo)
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

void ClsProfileForm::showWholeName(const QString &combo)
{
    // the office names are long: the chosen one is read whole in the tip
    ComboList *c = &comboList(combo);
    VnText::setToolTip(c, c->text());
}

bool ClsProfileForm::copyCode(const QString &box, const QString &combo)
{
    const QString code = checkNull(comboList(combo).boundValue());
    if (code.isEmpty()) {
        return false;
    }
    setText(box, code);
    return true;
}

void ClsProfileForm::showWhenFound(const QString &code, const QString &combo, const QString &box, bool upper,
                                   bool trim)
{
    if (!search(combo, code, trim)) {
        return;
    }
    showName(combo);
    if (!box.isEmpty()) {
        const QString found = currentCode(combo);
        setText(box, upper ? found.toUpper() : found);
    }
}

void ClsProfileForm::clearWhenNotFound(const QString &code, const QString &combo, const QString &box,
                                       bool trim)
{
    if (search(combo, code, trim)) {
        showName(combo);
        setText(box, currentCode(combo).toUpper());
    } else {
        comboList(combo).setCurrentIndex(-1);
        setText(box, QString());
    }
}

const QList<std::pair<QString, QString>> &ClsProfileForm::typeOptions(bool exportTab)
{
    static const QList<std::pair<QString, QString>> import = {
        {QStringLiteral("NKD01"), QStringLiteral("chkLHKD")},
        {QStringLiteral("NDT01"), QStringLiteral("chkLHDT")},
        {QStringLiteral("NGC01"), QStringLiteral("chkLHGC")},
        {QStringLiteral("NTA01"), QStringLiteral("chkLHNTX")},
        {QStringLiteral("NSX01"), QStringLiteral("chkLHSXXK")},
        {QStringLiteral("NTA02"), QStringLiteral("chkLHTN")},
    };
    static const QList<std::pair<QString, QString>> exports = {
        {QStringLiteral("XKD01"), QStringLiteral("chkLHKD_X")},
        {QStringLiteral("XDT01"), QStringLiteral("chkLHDT_X")},
        {QStringLiteral("XGC01"), QStringLiteral("chkLHGC_X")},
        {QStringLiteral("XTA01"), QStringLiteral("chkLHNTX_X")},
        {QStringLiteral("XSX01"), QStringLiteral("chkLHSXXK_X")},
        {QStringLiteral("XTA02"), QStringLiteral("chkLHTN_X")},
    };
    return exportTab ? exports : import;
}

void ClsProfileForm::selectType(const QString &code, bool exportTab)
{
    QString option = exportTab ? QStringLiteral("chkKhac_X") : QStringLiteral("chkKhac");
    for (const auto &[type, name] : typeOptions(exportTab)) {
        if (type == code) {
            option = name;
            break;
        }
    }
    // Selecting from code raises no click, so the type code is left as it is.
    ControlLookup::control<QRadioButton>(m_form, option)->setChecked(true);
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
        for (const QString &suffix : {QString(), QStringLiteral("_X")}) {
            setText(QStringLiteral("txtMA_DV") + suffix, code);
            setText(QStringLiteral("txtTEN_DV_L1") + suffix, lines);
            setText(QStringLiteral("txtMA_DVKT") + suffix, onBehalf ? gs.Key_MADN : QString());
            setText(QStringLiteral("txtTEN_DVKT") + suffix, onBehalf ? gs.Key_TenDN : QString());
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
    fillList("cmbChiCucHQ", gs.MaHQ);
    if (text(QStringLiteral("txtMA_LH")).isEmpty()) {
        fillList("cmbLHINHMD", gs.gsMaLHNhap);
    }
    fillList("cmbChiCucHQ_X", gs.MaHQ);
    if (text(QStringLiteral("txtMA_LH_X")).isEmpty()) {
        fillList("cmbLHINHMD_X", gs.gsMaLHXuat);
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
        m_form->chkGridColor()->setChecked(gridColor != QLatin1String("0"));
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
    using S = LoadStep;
    static const LoadStep import[] = {
        {S::Text, "Ma_HQ_CK"}, {S::Text, "TENCH"},       {S::Text, "MaNguoiXK"},  {S::Text, "DV_DT"},
        {S::Text, "MA_DVUT"},  {S::Text, "TEN_DVUT"},    {S::Text, "MA_LH"},      {S::Text, "SO_HDTM"},
        {S::Date, "NGAYDEN"},  {S::Date, "NGAY_VANDON"}, {S::Text, "TEN_PTVT_N"}, {S::Text, "VAN_DON"},
        {S::Text, "CANGNN"},   {S::Text, "GIAYTO_N"},    {S::Date, "NGAY_HDTM"},  {S::Text, "SO_GP"},
        {S::Date, "NGAY_GP"},  {S::Date, "NGAY_HHGP"},   {S::Text, "MA_NT"},      {S::Text, "TYGIA_VND"},
        {S::Text, "SO_HD"},    {S::Date, "NGAY_HD"},     {S::Date, "NGAY_HHHD"},
    };
    static const LoadStep billOfLading[] = {
        {S::Text, "So_Chung_Tu"},
        {S::Date, "Ngay_Chung_Tu"},
        {S::Date, "Ngay_Den_PTVT"},
        {S::Text, "So_Hieu_PTVT"},
        {S::Text, "Ten_PTVT"},
        {S::Check, "HangRoi"},
        {S::Text, "Ma_Hang_Van_Tai"},
        {S::Text, "Ten_Hang_Van_Tai"},
        {S::Text, "NUOC_QT"},
        {S::Text, "NUOC_XN"},
        {S::Text, "Ma_Nguoi_Nhan_Hang"},
        {S::Text, "Ma_Nguoi_Giao_Hang"},
        {S::Text, "Ten_Nguoi_Nhan_Hang"},
        {S::Text, "Ten_Nguoi_Giao_Hang"},
        {S::Text, "Ma_CK"},
        {S::Text, "Cua_Khau_Xuat"},
        {S::Text, "Ma_Nguoi_Nhan_Hang_TG"},
        {S::ListText, "SDKGH", "cmbSDKGH"},
        {S::Text, "Ten_Nguoi_Nhan_Hang_TG"},
        {S::Text, "Dia_Diem_Giao_Hang"},
        {S::Text, "Ma_Cang_Do_Hang"},
        {S::Text, "Ma_Cang_Xep_Hang"},
        {S::Text, "Ten_Cang_Do_Hang"},
        {S::Text, "Ten_Cang_Xep_Hang"},
    };
    static const LoadStep exports[] = {
        {S::Text, "Ma_HQ_CK_X"},
        {S::Text, "TENCH_X"},
        {S::Text, "MaNguoiNK_X"},
        {S::Text, "DV_DT_X"},
        {S::Text, "MA_DVUT_X"},
        {S::Text, "TEN_DVUT_X"},
        {S::Text, "MA_LH_X"},
        {S::Text, "SO_HD_X"},
        {S::Text, "GIAYTO_X"},
        {S::Date, "NGAY_HD_X"},
        {S::Date, "NGAY_HHHD_X"},
        {S::Text, "MA_CK_X"},
        {S::Text, "MA_NT_X"},
        {S::Text, "TYGIA_VND_X"},
        {S::Text, "SO_GP_X"},
        {S::Date, "NGAY_GP_X"},
        {S::Date, "NGAY_HHGP_X"},
        {S::Text, "NUOC_XK_X"},
        {S::ListText, "SPTTT_X", "cmbSPTTT_X"},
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
        const QString key = QString::fromLatin1(step.key);
        switch (step.kind) {
        case LoadStep::Text:
            setText(txt(key), getProfileValue(key));
            break;
        case LoadStep::Date:
            setDate(txt(key), getProfileValue(key));
            break;
        case LoadStep::Check:
            m_form->chkHangRoi()->setChecked(getProfileValue(key) == QLatin1String("1"));
            break;
        case LoadStep::ListText:
            comboList(QString::fromLatin1(step.combo)).setText(getProfileValue(key));
            break;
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

bool ClsProfileForm::isRateOnTab(const char *box, int tab)
{
    const QString name = QString::fromLatin1(box);
    if (isRate(text(name))) {
        return true;
    }
    StandardMessages::notice(QStringLiteral("Kh«ng ®\u00adîc ®Ó trèng tû gi¸ nguyªn tÖ"));
    m_form->SSTab1()->setCurrentIndex(tab);
    ControlLookup::control(m_form, name)->setFocus();
    return false;
}

bool ClsProfileForm::IsToKhaiNhapValid()
{
    return isRateOnTab("txtTYGIA_VND", 0);
}

bool ClsProfileForm::IsToKhaiXuatValid()
{
    // The export tab's own rate is checked, on its own tab.
    return isRateOnTab("txtTYGIA_VND_X", 2);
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
        const bool gridColor = m_form->chkGridColor()->isChecked();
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
    static const ResetBoxes import{
        {QStringLiteral("txtMa_HQ_CK"), QStringLiteral("txtTENCH"), QStringLiteral("txtMaNguoiXK"),
         QStringLiteral("txtDV_DT"), QStringLiteral("txtMA_DVUT"), QStringLiteral("txtTEN_DVUT"),
         QStringLiteral("txtMA_LH"), QStringLiteral("txtSO_HDTM"), QStringLiteral("txtTEN_PTVT_N"),
         QStringLiteral("txtVAN_DON"), QStringLiteral("txtCANGNN"), QStringLiteral("txtMA_CK_N"),
         QStringLiteral("txtSO_GP"), QStringLiteral("txtMA_NT"), QStringLiteral("txtTYGIA_VND"),
         QStringLiteral("txtSO_HD")},
        {QStringLiteral("txtNGAY_HDTM"), QStringLiteral("txtNGAY_GP"), QStringLiteral("txtNGAY_HHGP"),
         QStringLiteral("txtNGAY_HD"), QStringLiteral("txtNGAY_HHHD"), QStringLiteral("txtNGAYDEN"),
         QStringLiteral("txtNGAY_VANDON")}};
    static const ResetBoxes exports{
        {QStringLiteral("txtMa_HQ_CK_X"), QStringLiteral("txtTENCH_X"), QStringLiteral("txtMaNguoiNK_X"),
         QStringLiteral("txtDV_DT_X"), QStringLiteral("txtMA_DVUT_X"), QStringLiteral("txtTEN_DVUT_X"),
         QStringLiteral("txtMA_LH_X"), QStringLiteral("txtSO_HD_X"), QStringLiteral("txtMA_CK_X"),
         QStringLiteral("txtMA_NT_X"), QStringLiteral("txtTYGIA_VND_X"), QStringLiteral("txtSO_GP_X"),
         QStringLiteral("txtNUOC_XK_X")},
        {QStringLiteral("txtNGAY_HD_X"), QStringLiteral("txtNGAY_HHHD_X"), QStringLiteral("txtNGAY_GP_X"),
         QStringLiteral("txtNGAY_HHGP_X")}};
    return exportTab ? exports : import;
}

void ClsProfileForm::emptyBoxes(const QStringList &boxes)
{
    for (const QString &box : boxes) {
        setText(box, QString());
    }
}

void ClsProfileForm::emptyDates(const QStringList &dates)
{
    for (const QString &date : dates) {
        ControlLookup::control<DateInput>(m_form, date)->setValue(QVariant());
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
        for (const QString &key : ProfileKeys::billOfLading()) {
            if (key == QLatin1String("HangRoi")) {
                m_form->chkHangRoi()->setChecked(false);
            } else if (DateInput *date = m_form->dateBox(txt(key))) {
                date->setValue(QVariant());
            } else if (m_form->textBox(txt(key))) {
                setText(txt(key), QString());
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
