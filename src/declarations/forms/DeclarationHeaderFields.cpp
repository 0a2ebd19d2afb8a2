#include "DeclarationHeaderFields.h"

#include "DeclarationFormWindow.h"
#include "DeclarationGoodsLines.h"
#include "ImportDeclarationDocuments.h"
#include "common/CodeLists.h"
#include "common/ErrorReport.h"
#include "common/NameLookups.h"
#include "common/TablePro.h"
#include "platform/forms/ComboList.h"
#include "platform/forms/DateInput.h"
#include "platform/widgets/VnText.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <optional>

namespace {

void fillList(ComboList *combo, const RecordsetPtr &rows, const QString &nameField, const QString &codeField)
{
    const QSignalBlocker blocker(combo);
    combo->clearRows();
    if (!rows || rows->recordCount() == 0) {
        return;
    }
    const RecordsetPtr walk = rows->clone();
    for (walk->moveFirst(); !walk->eof(); walk->moveNext()) {
        if (nameField.isEmpty()) {
            combo->addRow(QStringList{DeclarationFormController::textOf(walk->value(codeField))});
        } else {
            combo->addRow(QStringList{DeclarationFormController::textOf(walk->value(nameField)),
                                      DeclarationFormController::textOf(walk->value(codeField))});
        }
    }
    combo->setCurrentIndex(-1);
}

/// A code field: its catalogue, its list and box, and how its code is shown.
struct CodeFieldInfo
{
    const char *sql;                       // a list of its own (nullptr: a shared one)
    std::optional<CodeLists::List> shared; // the shared code list it shows
    const char *list;
    const char *box;
    const char *codeField;
    const char *nameField;
    bool upper;        // the box shows the code in capitals
    bool tip;          // Init puts the name into the list's tooltip
    bool keepPrevious; // leaving the box with an unknown code never empties it
};

const CodeFieldInfo &info(CodeField field)
{
    static const CodeFieldInfo fields[] = {
        {nullptr, CodeLists::List::ShownOffices, "cmbChiCucHQ", "txtMa_HQ", "Ma_HQ", "Ten_HQ", true, false,
         true},
        {nullptr, CodeLists::List::DeclarationTypes, "cmbLHINHMD", "txtMA_LH", "Ma_LH", "Ten_LH", false, true,
         true},
        {"SELECT Ma_PTVT, Ten_PTVT FROM SPTVT", std::nullopt, "cmbPTVT", "", "Ma_PTVT", "Ten_PTVT", false,
         false, false},
        {nullptr, CodeLists::List::ShownCountries, "cmbSNUOC", "txtNUOC_XK", "Ma_Nuoc", "Ten_Nuoc", true,
         false, false},
        {"SELECT Ma_CK, Ten_CK FROM SCUAKHAU WHERE HienThi = -1 ORDER BY Ten_CK", std::nullopt, "cmbSCUAKHAU",
         "txtMa_CK", "Ma_CK", "Ten_CK", true, true, false},
        {nullptr, CodeLists::List::DeliveryTerms, "cmbSDKGH", "", "Ma_GH", "", false, false, false},
        {nullptr, CodeLists::List::Currencies, "cmbSNGTE", "txtMA_NT", "Ma_NT", "Ten_NT", true, false, false},
        {"SELECT Ma_PTTT FROM SPTTT", std::nullopt, "cmbSPTTT", "", "Ma_PTTT", "", false, false, false},
    };
    return fields[int(field)];
}

} // namespace

DeclarationHeaderFields::DeclarationHeaderFields(DeclarationFormController &controller)
    : c(controller)
{
    ClearCTKT();
}

// --- Code fields and their lists ---------------------------------------------------------------

void DeclarationHeaderFields::loadLists()
{
    DeclarationFormWindow *w = c.form();
    for (const CodeField field : c.m_direction.lists) {
        const CodeFieldInfo &f = info(field);
        if (f.shared) {
            codeList(field) = CodeLists::openRs(*f.shared);
        } else {
            c.m_sql = QString::fromLatin1(f.sql);
            codeList(field) = OpenRs(c.m_sql);
        }
        fillList(w->list(QString::fromLatin1(f.list)), codeList(field), QString::fromLatin1(f.nameField),
                 QString::fromLatin1(f.codeField));
    }
}

void DeclarationHeaderFields::clearLists()
{
    DeclarationFormWindow *w = c.form();
    for (const CodeField field : c.m_direction.lists) {
        ComboList *combo = w->list(QString::fromLatin1(info(field).list));
        const QSignalBlocker blocker(combo);
        combo->setCurrentIndex(-1);
    }
}

bool DeclarationHeaderFields::initField(CodeField field, const QString &code)
{
    const CodeFieldInfo &f = info(field);
    RecordsetPtr &rows = codeList(field);
    if (!rows || !DeclarationGoodsLines::seek(*rows, QString::fromLatin1(f.codeField), code)) {
        return false;
    }
    DeclarationFormWindow *w = c.form();
    ComboList *combo = w->list(QString::fromLatin1(f.list));
    const QString found = rows->value(QString::fromLatin1(f.codeField)).toString();
    {
        const QSignalBlocker blocker(combo);
        combo->setBoundValue(found);
    }
    const QString box = QString::fromLatin1(f.box);
    if (!box.isEmpty()) {
        w->setText(box, f.upper ? found.toUpper() : found);
    }
    return true;
}

void DeclarationHeaderFields::lookUpCode(CodeField field, const char *member)
{
    guarded(c.location("Sub", member), [&] {
        const CodeFieldInfo &f = info(field);
        RecordsetPtr &rows = codeList(field);
        if (!rows) {
            return;
        }
        const QString box = QString::fromLatin1(f.box);
        const QString previous = DeclarationGoodsLines::onRow(rows)
                                     ? rows->value(QString::fromLatin1(f.codeField)).toString()
                                     : QString();
        const QString typed = c.form()->text(box);
        if (initField(field, typed)) {
            return;
        }
        if ((f.keepPrevious || !previous.isEmpty()) && initField(field, previous)) {
            return;
        }
        if (!f.keepPrevious) {
            c.form()->setText(box, QString());
        }
    });
}

void DeclarationHeaderFields::copyListCode(ComboList *combo, QWidget *box)
{
    if (combo->currentIndex() >= 0) {
        c.form()->setText(box, combo->columnText(1));
    }
}

void DeclarationHeaderFields::CmbSLHINHMD_Close()
{
    guarded(c.location("Sub", "CmbSLHINHMD_Close()"), [&] {
        DeclarationFormWindow *w = c.form();
        copyListCode(w->cmbLHINHMD, w->txtMA_LH);
        InitChkLH(w->cmbLHINHMD->columnText(1));
    });
}

void DeclarationHeaderFields::cmbSCUAKHAU_Close()
{
    guarded(c.location("Sub", "CmbSCuaKhau_Close()"),
            [&] { copyListCode(c.form()->cmbSCUAKHAU, c.form()->txtMa_CK); });
}

void DeclarationHeaderFields::cmbSNUOC_Close()
{
    guarded(c.location("Sub", "CmbSNuoc_Close()"),
            [&] { copyListCode(c.form()->cmbSNUOC, c.form()->txtNUOC_XK); });
}

void DeclarationHeaderFields::cmbSNGTE_Close()
{
    guarded(c.location("Sub", "CmbSNGTE_Close()"),
            [&] { copyListCode(c.form()->cmbSNGTE, c.form()->txtMA_NT); });
}

void DeclarationHeaderFields::CmbSHAIQUAN_Close()
{
    guarded(c.location("Sub", "CmbSHAIQUAN_Close()"),
            [&] { copyListCode(c.form()->cmbChiCucHQ, c.form()->txtMa_HQ); });
}

void DeclarationHeaderFields::MA_LH_LostFocus()
{
    lookUpCode(CodeField::Type, "MA_LH_LostFocus()");
    guarded(c.location("Sub", "MA_LH_LostFocus()"), [&] { InitChkLH(c.form()->text(c.form()->txtMA_LH)); });
}

void DeclarationHeaderFields::MA_LH_Init(const QString &code)
{
    guarded(c.location("Sub", "MA_LH_Init()"), [&] {
        if (initField(CodeField::Type, code)) {
            VnText::setToolTip(c.form()->cmbLHINHMD,
                               DeclarationFormController::textOf(
                                   codeList(CodeField::Type)->value(QStringLiteral("Ten_LH"))));
        }
        InitChkLH(code);
    });
}

void DeclarationHeaderFields::MA_HQ_LostFocus()
{
    lookUpCode(CodeField::Office, "MA_HQ_LostFocus()");
}

void DeclarationHeaderFields::MA_HQ_Init(const QString &code)
{
    guarded(c.location("Sub", "MA_HQ_Init()"), [&] { initField(CodeField::Office, code); });
}

void DeclarationHeaderFields::Nuoc_XK_LostFocus()
{
    lookUpCode(CodeField::Country, "Nuoc_XK_LostFocus()");
}

void DeclarationHeaderFields::Nuoc_XK_Init(const QString &code)
{
    guarded(c.location("Sub", "Nuoc_XK_Init()"), [&] { initField(CodeField::Country, code); });
}

void DeclarationHeaderFields::SCUAKHAU_LostFocus()
{
    lookUpCode(CodeField::Gate, "SCUAKHAU_LostFocus()");
}

void DeclarationHeaderFields::SCUAKHAU_Init(const QString &code)
{
    guarded(c.location("Sub", "SCUAKHAU_Init()"), [&] {
        if (initField(CodeField::Gate, code)) {
            VnText::setToolTip(c.form()->cmbSCUAKHAU,
                               DeclarationFormController::textOf(
                                   codeList(CodeField::Gate)->value(QStringLiteral("Ten_CK"))));
        }
    });
}

void DeclarationHeaderFields::SDKGH_Init(const QString &code)
{
    guarded(c.location("Sub", "SDKGH_Init()"), [&] { initField(CodeField::Term, code); });
}

void DeclarationHeaderFields::SNGTE_LostFocus()
{
    lookUpCode(CodeField::Currency, "SNGTE_LostFocus()");
}

void DeclarationHeaderFields::SNGTE_Init(const QString &code)
{
    guarded(c.location("Sub", "SNGTE_Init()"), [&] { initField(CodeField::Currency, code); });
}

void DeclarationHeaderFields::SPTTT_Init(const QString &code)
{
    guarded(c.location("Sub", "SPTTT_Init()"), [&] { initField(CodeField::Payment, code); });
}

void DeclarationHeaderFields::InitChkLH(const QString &code)
{
    DeclarationFormWindow *w = c.form();
    QRadioButton *b = w->chkKhac;
    for (const auto &[name, type] : c.m_direction.typeButtons) {
        if (code == type) {
            b = w->typeButton(name);
            break;
        }
    }
    // Selected without its click, so the type is not set a second time.
    const QSignalBlocker blocker(b);
    b->setChecked(true);
}

void DeclarationHeaderFields::partyLostFocus(const QLineEdit *codeBox, QWidget *nameBox)
{
    guarded(c.location("Sub", "partyLostFocus()"), [&] {
        DeclarationFormWindow *w = c.form();
        w->setText(nameBox, GetTenDNByMa(w->text(codeBox)));
    });
}

// --- Attached documents ------------------------------------------------------------------------

void DeclarationHeaderFields::ClearCTKT()
{
    m_ct = QStringList(DeclarationFormController::attachedDocumentColumns().size(), QString());
}

void DeclarationHeaderFields::setDocuments(const QStringList &values)
{
    ClearCTKT();
    for (qsizetype i = 0; i < values.size() && i < m_ct.size(); ++i) {
        m_ct[i] = values.at(i);
    }
}

void DeclarationHeaderFields::readDocuments(const Recordset &row)
{
    const QStringList &columns = DeclarationFormController::attachedDocumentColumns();
    for (qsizetype i = 0; i < m_ct.size(); ++i) {
        m_ct[i] = DeclarationFormController::textOf(row.value(columns.at(i)));
    }
}

void DeclarationHeaderFields::CTKTOpen()
{
    frmChungTuKemTheo *documents = Forms::instance<frmChungTuKemTheo>();
    documents->Key_XorN = c.m_direction.XorN;
    documents->takeBack = [this](const QStringList &values) { CTKTSave(values); };
    documents->setValues(m_ct);
    documents->showModal();
}

void DeclarationHeaderFields::CTKTSave(const QStringList &values)
{
    c.DataChange();
    setDocuments(values);
    c.form()->setText(c.form()->txtGIAYTO, frmChungTuKemTheo::summary(m_ct, c.m_direction.XorN));
}

// --- Profile defaults --------------------------------------------------------------------------

void DeclarationHeaderFields::loadProfile()
{
    guarded(c.location("Sub", "loadProfile()"), [&] {
        const QHash<QString, QString> values
            = c.m_direction.profileValues ? c.m_direction.profileValues() : QHash<QString, QString>();
        if (values.isEmpty()) {
            return;
        }
        applyProfile(values);
        c.isDataChanged = false;
    });
}

void DeclarationHeaderFields::applyProfile(const QHash<QString, QString> &values)
{
    DeclarationFormWindow *w = c.form();
    for (const ProfileStep &step : c.m_direction.profile) {
        const QString value = values.value(QString::fromLatin1(step.key));
        const QString target = QString::fromLatin1(step.target);
        switch (step.kind) {
        case ProfileStep::Text:
            w->setText(target, value);
            break;
        case ProfileStep::TextIfSet:
            if (!value.trimmed().isEmpty()) {
                w->setText(target, value);
            }
            break;
        case ProfileStep::Date:
            if (!value.isEmpty()) {
                w->dateBox(target)->setValue(value);
            }
            break;
        case ProfileStep::List: {
            ComboList *combo = w->list(target);
            const QSignalBlocker blocker(combo);
            if (value.isEmpty()) {
                combo->setCurrentIndex(-1);
            } else {
                combo->setBoundValue(value);
            }
            break;
        }
        case ProfileStep::CodeIfSet:
            if (value.trimmed().isEmpty()) {
                break;
            }
            [[fallthrough]];
        case ProfileStep::Code:
            switch (step.field) {
            case CodeField::Type:
                MA_LH_Init(value);
                break;
            case CodeField::Office:
                MA_HQ_Init(value);
                break;
            case CodeField::Country:
                Nuoc_XK_Init(value);
                break;
            case CodeField::Gate:
                SCUAKHAU_Init(value);
                break;
            case CodeField::Term:
                SDKGH_Init(value);
                break;
            case CodeField::Currency:
                SNGTE_Init(value);
                break;
            case CodeField::Payment:
                SPTTT_Init(value);
                break;
            case CodeField::Transport:
                initField(CodeField::Transport, value);
                break;
            }
            break;
        }
    }
}
