#pragma once

#include "../tst_directionfixture.h"
#include "declarations/forms/ExportDeclarationChecks.h"
#include "declarations/forms/ImportDeclarationChecks.h"

#include <QTest>

/// The header checks of both declaration windows' saves, run on a header of the window's own
/// that every check accepts, changed one field at a time.
namespace HeaderChecks {

using DeclarationCheckRules::HeaderCheckResult;
using DeclarationCheckRules::HeaderValues;

/// A header every check of the direction accepts.
inline HeaderValues validHeader(Direction direction)
{
    HeaderValues v;
    if (direction == Direction::Import) {
        v.txtDV_DT = QStringLiteral("Cong ty A");
        v.cmbPTVT = QStringLiteral("Tµu biÓn");
        v.cmbPTVT_Ma_PTVT = QStringLiteral("2");
        v.cmbPTVT_Ten_PTVT = QStringLiteral("Tµu biÓn");
        v.txtTen_PTVT = QStringLiteral("HAI PHONG 01");
        v.txtNGAYDEN = QStringLiteral("05/03/2026");
        v.cmbSNUOC = QStringLiteral("NhËt B¶n");
        v.txtNUOC_XK = QStringLiteral("JP");
        v.cmbSCUAKHAU = QStringLiteral("C¶ng H¶i Phßng");
        v.txtMa_CK = QStringLiteral("C03A");
        v.cmbSDKGH = QStringLiteral("CIF");
        v.cmbSDKGH_Ma_GH = QStringLiteral("CIF");
        v.txtMA_NT = QStringLiteral("USD");
        v.txtTYGIA_VND = QStringLiteral("16000");
        v.txtTYGIA_USD = QStringLiteral("16000");
        v.cmbSPTTT = QStringLiteral("TTR");
        v.cmbSPTTT_Ma_PTTT = QStringLiteral("TTR");
        v.isUseHeSoCIFDN = 1;
        v.txtHeSoDoiCIFDN = 1;
    } else {
        v.txtDV_DT = QStringLiteral("Cong ty B");
        v.cmbSNUOC = QStringLiteral("NhËt B¶n");
        v.cmbSCUAKHAU = QStringLiteral("C¶ng H¶i Phßng");
        v.cmbSDKGH = QStringLiteral("FOB");
        v.cmbSDKGH_Ma_GH = QStringLiteral("FOB");
        v.txtMA_NT = QStringLiteral("USD");
        v.txtTYGIA_VND = QStringLiteral("16000");
        v.cmbSPTTT = QStringLiteral("TTR");
        v.cmbSPTTT_Ma_PTTT = QStringLiteral("TTR");
    }
    v.IsValidSoHSTK = [] { return true; };
    return v;
}

/// Sets one field of the header by its control name; the chosen rows' codes by their own names,
/// "-" (or "null" for the transport) standing for none.
inline void setField(HeaderValues &v, const QString &field, const QString &value)
{
    static const QHash<QString, QString HeaderValues::*> texts{
        {QStringLiteral("txtDV_DT"), &HeaderValues::txtDV_DT},
        {QStringLiteral("cmbPTVT"), &HeaderValues::cmbPTVT},
        {QStringLiteral("txtTen_PTVT"), &HeaderValues::txtTen_PTVT},
        {QStringLiteral("txtNGAYDEN"), &HeaderValues::txtNGAYDEN},
        {QStringLiteral("cmbSNUOC"), &HeaderValues::cmbSNUOC},
        {QStringLiteral("txtNUOC_XK"), &HeaderValues::txtNUOC_XK},
        {QStringLiteral("cmbSCUAKHAU"), &HeaderValues::cmbSCUAKHAU},
        {QStringLiteral("txtMa_CK"), &HeaderValues::txtMa_CK},
        {QStringLiteral("cmbSDKGH"), &HeaderValues::cmbSDKGH},
        {QStringLiteral("txtMA_NT"), &HeaderValues::txtMA_NT},
        {QStringLiteral("txtTYGIA_VND"), &HeaderValues::txtTYGIA_VND},
        {QStringLiteral("txtTYGIA_USD"), &HeaderValues::txtTYGIA_USD},
        {QStringLiteral("cmbSPTTT"), &HeaderValues::cmbSPTTT},
        {QStringLiteral("txtSO_KIEN"), &HeaderValues::txtSO_KIEN},
        {QStringLiteral("txtTR_LUONG_Gross"), &HeaderValues::txtTR_LUONG_Gross},
        {QStringLiteral("txtTR_LUONG_Net"), &HeaderValues::txtTR_LUONG_Net},
        {QStringLiteral("txtSO_CONTAINER20"), &HeaderValues::txtSO_CONTAINER20},
        {QStringLiteral("txtSO_CONTAINER40"), &HeaderValues::txtSO_CONTAINER40},
        {QStringLiteral("txtPHI_KHAC"), &HeaderValues::txtPHI_KHAC},
    };
    if (texts.contains(field)) {
        v.*texts.value(field) = value;
    } else if (field == QLatin1String("Ma_PTVT")) {
        v.cmbPTVT_Ma_PTVT = value == QLatin1String("null") ? QVariant() : QVariant(value);
    } else if (field == QLatin1String("cmbSDKGH_Ma_GH")) {
        v.cmbSDKGH_Ma_GH = value == QLatin1String("-") ? QVariant() : QVariant(value);
    } else if (field == QLatin1String("cmbSPTTT_Ma_PTTT")) {
        v.cmbSPTTT_Ma_PTTT = value == QLatin1String("-") ? QVariant() : QVariant(value);
    } else if (field == QLatin1String("txtHeSoDoiCIFDN")) {
        v.txtHeSoDoiCIFDN = value.toDouble();
    } else if (field == QLatin1String("isUseHeSoCIFDN")) {
        v.isUseHeSoCIFDN = qint16(value.toInt());
    } else if (field == QLatin1String("txtSoHSTK")) {
        v.IsValidSoHSTK = [] { return false; };
    } else {
        QFAIL(qPrintable(QStringLiteral("no field ") + field));
    }
}

inline HeaderCheckResult check(Direction direction, HeaderValues &values)
{
    return direction == Direction::Import ? ImportDeclarationChecks::IsToKhaiNhapValid(values)
                                          : ExportDeclarationChecks::IsToKhaiXuatValid(values);
}

/// The columns of the first-failure rows.
inline void addFirstFailureColumns()
{
    QTest::addColumn<QString>("changes"); // field=value, '|' between changes
    QTest::addColumn<int>("check");       // 0: all pass
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("message");
}

/// The first check the row's changed header fails, where and with what it stops. Only the
/// import's rate check moves the focus before its box shows.
inline void expectFirstFailure(Direction direction)
{
    QFETCH(QString, changes);
    QFETCH(int, check);
    QFETCH(int, page);
    QFETCH(QString, focus);
    QFETCH(QString, message);
    HeaderValues values = validHeader(direction);
    for (const QString &change : changes.split(u'|', Qt::SkipEmptyParts)) {
        setField(values, change.section(u'=', 0, 0), change.section(u'=', 1));
    }
    const HeaderCheckResult result = HeaderChecks::check(direction, values);
    QCOMPARE(result.failed ? result.failed->number : 0, check);
    if (result.failed) {
        QCOMPARE(result.failed->page, page);
        QCOMPARE(result.failed->focus, focus);
        QCOMPARE(result.failed->message, message);
        QCOMPARE(result.failed->focusBeforeMessage, direction == Direction::Import && check == 14);
    }
}

/// The dossier number, which asks the database, is checked last: not while `field` (refused by
/// check `refusing` when it holds "x") fails, once when everything passes.
inline void expectDossierAskedLast(Direction direction, QString HeaderValues::*field, int refusing)
{
    int asked = 0;
    HeaderValues values = validHeader(direction);
    values.IsValidSoHSTK = [&asked] {
        ++asked;
        return true;
    };
    values.*field = QStringLiteral("x");
    QCOMPARE(check(direction, values).failed->number, refusing);
    QCOMPARE(asked, 0);
    (values.*field).clear();
    QVERIFY(check(direction, values).passed());
    QCOMPARE(asked, 1);
}

} // namespace HeaderChecks
