#pragma once

#include "Sandbox.h"
#include "TestDatabase.h"
#include "common/core/GlobalState.h"

#include <QLocale>
#include <QTest>

/// One clean run of the declaration defaults in the sandbox, the program's second connection its
/// own: small catalogues and a logged-on user.
class ProfileFixture : public Sandbox
{
public:
    explicit ProfileFixture(TestDatabase &db)
        : Sandbox(db, {.ownRoot = true})
    {
        GlobalState &gs = Global::state();
        gs.gsUserName = QStringLiteral("thuy");
        gs.MaHQ = QStringLiteral("C01");
        gs.Key_MADN = QStringLiteral("0100100100");
        gs.Key_TenDN = QStringLiteral("C«ng ty May");
        gs.Key_MADNCurr = gs.Key_MADN;
        gs.Key_TenDNCurr = gs.Key_TenDN;
        gs.DiaChiDNGCCurr = QStringLiteral("Hµ Néi");
        gs.DTFAXDNGCCurr = QStringLiteral("04-123");
        seedCatalogues();
    }
    ~ProfileFixture() { QLocale::setDefault(QLocale::c()); }

    bool isReady() const { return Sandbox::isReady() && m_seeded; }

    int count(const QString &sql, const QVariantList &params = {}) { return scalar(sql, params).toInt(); }
    /// The stored value of a key of the user's profile; an invalid value when there is no row.
    QVariant stored(const QString &key)
    {
        return scalar(
            QStringLiteral("SELECT v.GiaTri FROM ProfileValue v JOIN Profile p ON p.ProfileID = v.ProfileID "
                           "WHERE p.NguoiDung = ? AND v.Ten = ?"),
            {Global::state().gsUserName, key});
    }

private:
    void seedCatalogues()
    {
        m_seeded = true;
        for (const char *table :
             {"SHAIQUAN", "SLHINHMD", "SPTVT", "SNUOC", "SCUAKHAU", "SDKGH", "SNGTE", "SPTTT"}) {
            m_seeded &= exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
        }
        const QList<std::pair<QString, QVariantList>> rows = {
            {QStringLiteral("INSERT INTO SHAIQUAN (MA_HQ, Ten_HQ, HienThi) VALUES (?, ?, ?)"),
             {QStringLiteral("C01"), QStringLiteral("Chi côc A"), -1}},
            {QStringLiteral("INSERT INTO SHAIQUAN (MA_HQ, Ten_HQ, HienThi) VALUES (?, ?, ?)"),
             {QStringLiteral("C02"), QStringLiteral("Chi côc B"), -1}},
            {QStringLiteral("INSERT INTO SHAIQUAN (MA_HQ, Ten_HQ, HienThi) VALUES (?, ?, ?)"),
             {QStringLiteral("C09"), QStringLiteral("Chi côc cò"), 0}},
            {QStringLiteral("INSERT INTO SLHINHMD (MA_LH, Ten_LH) VALUES (?, ?)"),
             {QStringLiteral("NSX01"), QStringLiteral("NhËp SXXK")}},
            {QStringLiteral("INSERT INTO SLHINHMD (MA_LH, Ten_LH) VALUES (?, ?)"),
             {QStringLiteral("NKD01"), QStringLiteral("NhËp kinh doanh")}},
            {QStringLiteral("INSERT INTO SLHINHMD (MA_LH, Ten_LH) VALUES (?, ?)"),
             {QStringLiteral("NXX99"), QStringLiteral("NhËp kh¸c")}},
            {QStringLiteral("INSERT INTO SLHINHMD (MA_LH, Ten_LH) VALUES (?, ?)"),
             {QStringLiteral("XSX01"), QStringLiteral("XuÊt SXXK")}},
            {QStringLiteral("INSERT INTO SLHINHMD (MA_LH, Ten_LH) VALUES (?, ?)"),
             {QStringLiteral("XTA01"), QStringLiteral("XuÊt tr¶ l¹i")}},
            {QStringLiteral("INSERT INTO SPTVT (MA_PTVT, TEN_PTVT) VALUES (?, ?)"),
             {QStringLiteral("1"), QStringLiteral("§\u00adêng biÓn")}},
            {QStringLiteral("INSERT INTO SPTVT (MA_PTVT, TEN_PTVT) VALUES (?, ?)"),
             {QStringLiteral("2"), QStringLiteral("§\u00adêng bé")}},
            {QStringLiteral("INSERT INTO SNUOC (MA_NUOC, TEN_NUOC, HienThi) VALUES (?, ?, ?)"),
             {QStringLiteral("JP"), QStringLiteral("NhËt B¶n"), -1}},
            {QStringLiteral("INSERT INTO SNUOC (MA_NUOC, TEN_NUOC, HienThi) VALUES (?, ?, ?)"),
             {QStringLiteral("KR"), QStringLiteral("Hµn Quèc"), -1}},
            {QStringLiteral("INSERT INTO SCUAKHAU (Ma_CK, Ten_CK, HienThi) VALUES (?, ?, ?)"),
             {QStringLiteral("HPH"), QStringLiteral("C¶ng H¶i Phßng"), -1}},
            {QStringLiteral("INSERT INTO SCUAKHAU (Ma_CK, Ten_CK, HienThi) VALUES (?, ?, ?)"),
             {QStringLiteral("SGN"), QStringLiteral("C¶ng Sµi Gßn"), -1}},
            {QStringLiteral("INSERT INTO SDKGH (Ma_GH) VALUES (?)"), {QStringLiteral("CIF")}},
            {QStringLiteral("INSERT INTO SDKGH (Ma_GH) VALUES (?)"), {QStringLiteral("FOB")}},
            {QStringLiteral("INSERT INTO SNGTE (MA_NT, TEN_NT) VALUES (?, ?)"),
             {QStringLiteral("USD"), QStringLiteral("§« la Mü")}},
            {QStringLiteral("INSERT INTO SNGTE (MA_NT, TEN_NT) VALUES (?, ?)"),
             {QStringLiteral("JPY"), QStringLiteral("Yªn NhËt")}},
            {QStringLiteral("INSERT INTO SPTTT (Ma_PTTT) VALUES (?)"), {QStringLiteral("TTR")}},
            {QStringLiteral("INSERT INTO SPTTT (Ma_PTTT) VALUES (?)"), {QStringLiteral("LC")}},
        };
        for (const auto &[sql, params] : rows) {
            m_seeded &= exec(sql, params);
        }
    }

    bool m_seeded = false;
};

#define PARV_PROFILE_FIXTURE(var, db)                                                                        \
    ProfileFixture var(db);                                                                                  \
    QVERIFY(var.isReady())
