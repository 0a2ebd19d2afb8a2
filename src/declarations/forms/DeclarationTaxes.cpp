#include "DeclarationTaxes.h"

#include "DeclarationFormWindow.h"
#include "DeclarationGoodsLines.h"
#include "common/TablePro.h"
#include "common/core/constants.h"
#include "exchange/ToKhaiPro.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/ComboList.h"
#include "platform/forms/NumberInput.h"
#include "platform/forms/StandardMessages.h"
#include "platform/grid/DataGrid.h"

#include <QLineEdit>
#include <QSet>
#include <QTabWidget>

DeclarationTaxes::DeclarationTaxes(DeclarationFormController &controller)
    : c(controller)
{}

DeclarationCheckRules::HeaderValues DeclarationTaxes::headerValues() const
{
    DeclarationFormWindow *w = c.form();
    const auto chosen = [](const ComboList *combo, int column) {
        return combo->currentIndex() < 0 ? QVariant() : QVariant(combo->columnText(column));
    };
    DeclarationCheckRules::HeaderValues v;
    v.txtDV_DT = w->text(w->txtDV_DT);
    v.cmbSNUOC = w->cmbSNUOC->text();
    v.txtNUOC_XK = w->text(w->txtNUOC_XK);
    v.cmbSCUAKHAU = w->cmbSCUAKHAU->text();
    v.txtMa_CK = w->text(w->txtMa_CK);
    v.cmbSDKGH = w->cmbSDKGH->text();
    v.cmbSDKGH_Ma_GH = chosen(w->cmbSDKGH, 0);
    v.txtMA_NT = w->text(w->txtMA_NT);
    v.txtTYGIA_VND = w->text(w->txtTYGIA_VND);
    v.cmbSPTTT = w->cmbSPTTT->text();
    v.cmbSPTTT_Ma_PTTT = chosen(w->cmbSPTTT, 0);
    v.txtSO_KIEN = w->text(w->txtSO_KIEN);
    v.txtTR_LUONG_Gross = w->txtTR_LUONG_Gross->text();
    v.txtTR_LUONG_Net = w->txtTR_LUONG_Net->text();
    v.txtSO_CONTAINER20 = w->text(w->txtSO_CONTAINER20);
    v.txtSO_CONTAINER40 = w->text(w->txtSO_CONTAINER40);
    QLineEdit *dossier = w->txtSoHSTK;
    const qint32 key = c.key_ToKhaiID;
    v.IsValidSoHSTK = [dossier, key] { return IsValidSoHSTK(dossier, key); };
    return v;
}

bool DeclarationTaxes::showHeaderCheck(const DeclarationCheckRules::HeaderCheckResult &result)
{
    if (result.passed()) {
        return true;
    }
    DeclarationFormWindow *w = c.form();
    const DeclarationCheckRules::HeaderCheck &check = *result.failed;
    const auto focus = [w, &check] {
        if (check.page != DeclarationCheckRules::UnchangedPage) {
            w->tabs()->setCurrentIndex(check.page);
        }
        w->control(check.focus)->setFocus();
    };
    if (check.focusBeforeMessage) {
        focus();
    }
    if (!check.message.isEmpty()) {
        StandardMessages::notice(check.message);
    }
    if (!check.focusBeforeMessage) {
        focus();
    }
    return false;
}

bool DeclarationTaxes::checkGoods(const DeclarationCheckRules::GoodsRules &rules, const QString &declaredSql,
                                  DeclarationCheckRules::GoodsCheckInput input,
                                  DeclarationCheckRules::GoodsCheckResult &result)
{
    DeclarationFormWindow *w = c.form();
    c.m_loading = true;
    c.showTotal(w->totalBoxes().declared, QStringLiteral("0"));
    c.m_loading = false;
    if (!w->grdHangKB()->commitPendingEdit()) {
        return false;
    }
    QList<int> bookmarks;
    const RecordsetPtr walk = c.oRsDHangMDDK ? c.oRsDHangMDDK->clone() : RecordsetPtr();
    if (walk && walk->recordCount() > 0) {
        for (walk->moveFirst(); !walk->eof(); walk->moveNext()) {
            DeclarationCheckRules::GoodsLine line;
            line.MA_NPL_SP = walk->value(QStringLiteral("MA_NPL_SP"));
            line.TEN_HANG = walk->value(QStringLiteral("TEN_HANG"));
            line.MA_HANGKB = walk->value(QStringLiteral("MA_HANGKB"));
            line.LUONG = walk->value(QStringLiteral("LUONG"));
            line.MA_DVT = walk->value(QStringLiteral("MA_DVT"));
            line.DGIA_KB = walk->value(QStringLiteral("DGIA_KB"));
            line.TRIGIA_KB = walk->value(QStringLiteral("TRIGIA_KB"));
            line.NUOC_XX = walk->value(QStringLiteral("NUOC_XX"));
            input.lines.append(line);
            bookmarks.append(walk->bookmark());
        }
    }
    QSet<QString> codes;
    if (!input.lines.isEmpty()) {
        // One read of the enterprise's declared goods serves every line.
        c.m_sql = declaredSql;
        const RecordsetPtr declared = OpenRs(c.m_sql, {c.enterprise(), c.office()});
        if (!declared) {
            return false;
        }
        for (declared->recordCount() > 0 ? declared->moveFirst() : void(); !declared->eof();
             declared->moveNext()) {
            codes.insert(DeclarationFormController::textOf(declared->value(0)));
        }
    }
    input.isDeclared = [&codes](const QString &code) { return codes.contains(code.trimmed()); };
    result = DeclarationCheckRules::checkGoodsLines(input, rules);
    if (result.noLines) {
        if (Dialogs::messageBox(DeclarationCheckRules::noLinesQuestion(),
                                MsgStyle::YesNo + MsgStyle::Information, CommonText::notice)
            == MsgResult::Yes) {
            return true;
        }
        w->tabs()->setCurrentIndex(1);
        w->grdHangKB()->setCurrentColumn(1);
        w->grdHangKB()->setFocus();
        return false;
    }
    const int codeField = c.oRsDHangMDDK->fieldIndex(QStringLiteral("MA_NPL_SP"));
    const int valueField = c.oRsDHangMDDK->fieldIndex(QStringLiteral("TRIGIA_KB"));
    const int numberField = c.oRsDHangMDDK->fieldIndex(QStringLiteral("STTHANG"));
    for (const qsizetype i : result.emptiedCodes) {
        c.oRsDHangMDDK->setValueAt(bookmarks.at(i), codeField, QString(QLatin1String("")));
    }
    for (const qsizetype i : result.zeroedValues) {
        c.oRsDHangMDDK->setValueAt(bookmarks.at(i), valueField, 0.0);
    }
    for (qsizetype i = 0; i < result.STTHANG.size(); ++i) {
        if (c.oRsDHangMDDK->valueAt(bookmarks.at(i), numberField) != QVariant(result.STTHANG.at(i))) {
            c.oRsDHangMDDK->setValueAt(bookmarks.at(i), numberField, result.STTHANG.at(i));
        }
    }
    if (result.fault) {
        StandardMessages::notice(result.fault->message);
        w->tabs()->setCurrentIndex(1);
        c.oRsDHangMDDK->setBookmark(bookmarks.at(result.fault->line));
        w->grdHangKB()->setCurrentColumn(result.fault->column);
        w->grdHangKB()->setFocus();
        return false;
    }
    c.m_loading = true;
    c.showTotal(w->totalBoxes().declared, DeclarationFormController::numberText(result.totalDeclared));
    c.m_loading = false;
    return true;
}

bool DeclarationTaxes::currentGridCells(const QHash<int, QString> &fields,
                                        DeclarationMathRules::GridCells &cells) const
{
    if (!DeclarationGoodsLines::onRow(c.oRsDHangMDDK)) {
        return false;
    }
    for (auto it = fields.constBegin(); it != fields.constEnd(); ++it) {
        cells.insert(it.key(), c.oRsDHangMDDK->value(it.value()));
    }
    return true;
}

void DeclarationTaxes::writeGridCells(const QHash<int, QString> &fields,
                                      const DeclarationMathRules::GridCells &cells)
{
    for (auto it = cells.constBegin(); it != cells.constEnd(); ++it) {
        const QString field = fields.value(it.key());
        if (!field.isEmpty()) {
            c.oRsDHangMDDK->setValue(field, it.value());
        }
    }
}

QList<DeclarationMathRules::TaxLine> DeclarationTaxes::taxLines(QList<int> &bookmarks) const
{
    QList<DeclarationMathRules::TaxLine> lines;
    if (!c.oRsDHangMDDK || c.oRsDHangMDDK->recordCount() == 0) {
        return lines;
    }
    const RecordsetPtr walk = c.oRsDHangMDDK->clone();
    for (walk->moveFirst(); !walk->eof(); walk->moveNext()) {
        DeclarationMathRules::TaxLine l;
        l.LUONG = walk->value(QStringLiteral("LUONG"));
        l.DGIA_KB = walk->value(QStringLiteral("DGIA_KB"));
        l.TRIGIA_KB = walk->value(QStringLiteral("TRIGIA_KB"));
        l.TRIGIA_TT = walk->value(QStringLiteral("TRIGIA_TT"));
        l.TGKB_VND = walk->value(QStringLiteral("TGKB_VND"));
        l.DGIA_TT = walk->value(QStringLiteral("DGIA_TT"));
        l.TS_XNK = walk->value(QStringLiteral("TS_XNK"));
        l.THUE_XNK = walk->value(QStringLiteral("THUE_XNK"));
        l.TS_TTDB = walk->value(QStringLiteral("TS_TTDB"));
        l.THUE_TTDB = walk->value(QStringLiteral("THUE_TTDB"));
        l.TRIGIA_THUKHAC = walk->value(QStringLiteral("TRIGIA_THUKHAC"));
        l.TS_VAT = walk->value(QStringLiteral("TS_VAT"));
        l.THUE_VAT = walk->value(QStringLiteral("THUE_VAT"));
        lines.append(l);
        bookmarks.append(walk->bookmark());
    }
    return lines;
}

void DeclarationTaxes::writeTaxLines(const QList<DeclarationMathRules::TaxLine> &lines,
                                     const QList<int> &bookmarks)
{
    for (qsizetype n = 0; n < lines.size() && n < bookmarks.size(); ++n) {
        const DeclarationMathRules::TaxLine &l = lines.at(n);
        const std::pair<const char *, const QVariant *> columns[] = {{"LUONG", &l.LUONG},
                                                                     {"DGIA_KB", &l.DGIA_KB},
                                                                     {"TRIGIA_KB", &l.TRIGIA_KB},
                                                                     {"TRIGIA_TT", &l.TRIGIA_TT},
                                                                     {"TGKB_VND", &l.TGKB_VND},
                                                                     {"DGIA_TT", &l.DGIA_TT},
                                                                     {"TS_XNK", &l.TS_XNK},
                                                                     {"THUE_XNK", &l.THUE_XNK},
                                                                     {"TS_TTDB", &l.TS_TTDB},
                                                                     {"THUE_TTDB", &l.THUE_TTDB},
                                                                     {"TRIGIA_THUKHAC", &l.TRIGIA_THUKHAC},
                                                                     {"TS_VAT", &l.TS_VAT},
                                                                     {"THUE_VAT", &l.THUE_VAT}};
        for (const auto &[name, value] : columns) {
            const int field = c.oRsDHangMDDK->fieldIndex(QString::fromLatin1(name));
            if (c.oRsDHangMDDK->valueAt(bookmarks.at(n), field) != *value) {
                c.oRsDHangMDDK->setValueAt(bookmarks.at(n), field, *value);
            }
        }
    }
}

QHash<int, QString> DeclarationTaxes::goodsGridFields(const QStringList &fromColumn19)
{
    static const char *const shared[]
        = {"MA_NPL_SP", "TEN_HANG",  "MA_HANGKB", "NUOC_XX",      "LUONG",          "MA_DVT",
           "DGIA_KB",   "TRIGIA_KB", "TRIGIA_TT", "TS_XNK",       "THUE_XNK",       "TS_TTDB",
           "THUE_TTDB", "TS_VAT",    "THUE_VAT",  "TYLE_THUKHAC", "TRIGIA_THUKHAC", "MIENTHUE"};
    QHash<int, QString> fields;
    int column = 1;
    for (const char *name : shared) {
        fields.insert(column++, QString::fromLatin1(name));
    }
    for (const QString &name : fromColumn19) {
        fields.insert(column++, name);
    }
    return fields;
}
