#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

/// The header checks of the import declaration's save (IsToKhaiNhapValid) as one ordered table.
namespace ImportDeclarationChecks {

/// The header as the checks see it: the texts of the boxes and drop-downs and the values of the
/// drop-downs' chosen rows (Null without a chosen row).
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

/// The 27 checks in the order they run.
const QList<HeaderCheck> &headerChecks();

struct HeaderCheckResult
{
    /// The first check that refused; none when all passed.
    const HeaderCheck *failed = nullptr;
    /// The enterprise's factor was silently set from 0 to 1 (the box is to show 1).
    bool enterpriseFactorReset = false;

    bool passed() const { return failed == nullptr; }
};

/// IsToKhaiNhapValid: runs the checks in order and stops at the first refusal. Between checks
/// 25 and 26 an unused enterprise factor of 0 becomes 1 in `values`.
HeaderCheckResult IsToKhaiNhapValid(HeaderValues &values);

} // namespace ImportDeclarationChecks
