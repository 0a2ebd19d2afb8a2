#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

/// The header checks of a declaration's save as ordered tables: the values a check reads, one
/// row per check (control, message, page, focus) and the one runner that stops at the first
/// refusal. The import and export tables share the rows that are the same on both windows.
namespace DeclarationCheckRules {

/// The header as the checks see it: the texts of the boxes and drop-downs and the values of the
/// drop-downs' chosen rows (Null without a chosen row). A window fills what its checks read.
struct HeaderValues
{
    QString txtDV_DT;
    QString cmbPTVT;          ///< text shown
    QVariant cmbPTVT_Ma_PTVT; ///< Ma_PTVT of the chosen row
    QVariant cmbPTVT_Ten_PTVT;
    QString txtTen_PTVT;
    QString txtNGAYDEN;
    QString cmbSNUOC;
    QString txtNUOC_XK;
    QString cmbSCUAKHAU;
    QString txtMa_CK;
    QString cmbSDKGH;
    QVariant cmbSDKGH_Ma_GH;
    QString txtMA_NT;
    QString txtTYGIA_VND;
    QString txtTYGIA_USD;
    QString cmbSPTTT;
    QVariant cmbSPTTT_Ma_PTTT;
    QString txtSO_KIEN;
    QString txtTR_LUONG_Gross;
    QString txtTR_LUONG_Net;
    QString txtSO_CONTAINER20;
    QString txtSO_CONTAINER40;
    qint16 isUseHeSoCIFDN = 0;
    double txtHeSoDoiCIFDN = 0; ///< value of the number box
    QString txtPHI_KHAC;
    /// The dossier-number check against the enterprise's other declarations; it shows its own
    /// box. Asked only when every other check passed; missing counts as passed.
    std::function<bool()> IsValidSoHSTK;
};

/// The tab page a check leaves alone.
constexpr int UnchangedPage = -1;

struct HeaderCheck
{
    /// Its place in its table, from 1.
    int number;
    /// The control whose value is checked.
    QString input;
    /// TCVN3; empty for the dossier-number check, whose own box has spoken.
    QString message;
    int page;
    QString focus;
    /// The page and the focus are set before the box is shown.
    bool focusBeforeMessage;
    bool (*refused)(const HeaderValues &values);
};

struct HeaderCheckResult
{
    /// The first check that refused; none when all passed.
    const HeaderCheck *failed = nullptr;
    /// The import enterprise's factor was silently set from 0 to 1 (the box is to show 1).
    bool enterpriseFactorReset = false;

    bool passed() const { return failed == nullptr; }
};

/// Runs a table in order and stops at the first refusal. `afterPassed` sees each check that
/// passed, with the values and the result, before the next one runs.
HeaderCheckResult runHeaderChecks(
    const QList<HeaderCheck> &checks, HeaderValues &values,
    const std::function<void(const HeaderCheck &, HeaderValues &, HeaderCheckResult &)> &afterPassed = {});

/// The rows numbered by their place, from 1.
QList<HeaderCheck> numbered(QList<HeaderCheck> rows);

/// What the checks read: a text or value that reads as a number.
bool isNumeric(const QString &text);
/// No number, or a number not above 0.
bool notPositive(const QString &text);
/// Filled and still no number; blanks count as filled.
bool filledNotNumeric(const QString &text);
/// A chosen row's column as text, the empty text for Null.
QString rowText(const QVariant &value);

/// Rows the import and export tables both hold (their number is set by numbered()).
namespace Shared {
HeaderCheck deliveryTermEmpty();
HeaderCheck deliveryTermNotListed();
HeaderCheck currencyEmpty();
HeaderCheck rateNotNumber(bool focusBeforeMessage);
HeaderCheck paymentEmpty();
HeaderCheck paymentNotListed();
HeaderCheck packagesNotNumber();
HeaderCheck grossWeightNotNumber();
HeaderCheck netWeightNotNumber();
HeaderCheck containers20NotNumber();
HeaderCheck containers40NotNumber();
HeaderCheck dossierNumberRepeated();
} // namespace Shared

} // namespace DeclarationCheckRules
