#include "../tst_profilefixture.h"
#include "TestRegistry.h"
#include "common/GetDetailByKeyPro.h"
#include "declarations/forms/ThongSoNgamDinhPro.h"
#include "declarations/forms/frmThietLapThongSoNganDinh.h"
#include "declarations/forms/frmThietLapThongSoNganDinhX.h"
#include "platform/forms/ComboList.h"
#include "platform/forms/Forms.h"
#include "platform/settings/RegPrg.h"
#include "platform/widgets/VnText.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

QString setting(const char *name)
{
    return GetSettingHKCU(QStringLiteral("PARV_SX"), QStringLiteral("NgamDinh"), QString::fromLatin1(name));
}

// Two rows in each catalogue of the second schema; gives the identifier of each table's second row.
QHash<QString, int> fillSecondSchema(ProfileFixture &fx)
{
    const QList<std::pair<const char *, const char *>> tables = {
        {"S_DonViHQ", "TenDVHQ"}, {"S_LoaiHinhXN", "TenLHNK"}, {"S_PhuongTienVT", "TenPT"},
        {"S_NUOC", "TENNUOC"},    {"S_CuaKhau", "TenHQCK"},    {"S_DieuKienGH", "MaDKGH"},
        {"S_NguyenTe", "TenNT"},  {"S_PTTT", "MaPTTT"},
    };
    QHash<QString, int> second;
    for (const auto &[tableName, columnName] : tables) {
        const QString table = QString::fromLatin1(tableName);
        const QString column = QString::fromLatin1(columnName);
        if (!fx.exec(QStringLiteral("DELETE FROM ") + table)) {
            return {};
        }
        for (const QString &name : {QStringLiteral("Dßng 1"), QStringLiteral("Dßng 2")}) {
            if (!fx.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(table, column), {name})) {
                return {};
            }
        }
        second.insert(table, fx.scalar(QStringLiteral("SELECT %1ID FROM %1 WHERE %2 = ?").arg(table, column),
                                       {QStringLiteral("Dßng 2")})
                                 .toInt());
    }
    const int office = second.value(QStringLiteral("S_DonViHQ"));
    if (!fx.exec(QStringLiteral("UPDATE S_DonViHQ SET MaDVHQ = 'HQ2' WHERE S_DonViHQID = ?"), {office})
        || !fx.exec(QStringLiteral("UPDATE SHAIQUAN SET MaDVHQ = 'HQ2', S_DonViHQID = ? WHERE MA_HQ = 'C02'"),
                    {office})) {
        return {};
    }
    return second;
}

} // namespace

class ProfileSecondSchemaTest : public QObject
{
    Q_OBJECT

private slots:
    // Choices are stored as per-user settings and come back; a list left unchosen stores "0" and
    // loads unchosen; the export window shares the export type with the first one.
    void choicesAreStoredAndComeBack_data() { TestDatabase::addKindRows(); }
    void choicesAreStoredAndComeBack()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        PARV_PROFILE_FIXTURE(fx, db);
        const QHash<QString, int> second = fillSecondSchema(fx);
        QVERIFY(!second.isEmpty());
        const int office = second.value(QStringLiteral("S_DonViHQ"));
        const int transport = second.value(QStringLiteral("S_PhuongTienVT"));
        const int payment = second.value(QStringLiteral("S_PTTT"));
        ScriptedDialogs dialogs;
        auto *w = Forms::instance<frmThietLapThongSoNganDinh>();
        w->showForm();
        QCOMPARE(w->cmbDonViHQ()->rowCount(), 2);
        SetComboItemData(w->cmbDonViHQ(), office);
        w->chkTinhSoConDuocNX()->setChecked(true);
        VnText::setText(w->txtMaLoaiHinhNK(), QStringLiteral("NSX01"));
        VnText::setText(w->txtMaNuoc(), QStringLiteral("JP"));
        SetComboItemData(w->cmbPhuongTienVT(), transport);
        dialogs.expectMessage(QStringLiteral("§· ThiÕt lËp xong"), MsgResult::Ok);
        w->cmdThietLap()->click();
        QCOMPARE(setting("MADVHQ"), QStringLiteral("HQ2"));
        QCOMPARE(setting("IsTinh"), QStringLiteral("Yes"));
        QCOMPARE(setting("PTVTID"), QString::number(transport));
        QCOMPARE(setting("DKGHID"), QStringLiteral("0"));
        QCOMPARE(setting("PTTTID"), QStringLiteral("0"));
        QCOMPARE(setting("MaNuoc"), QStringLiteral("JP"));

        auto *x = Forms::instance<frmThietLapThongSoNganDinhX>();
        x->showForm();
        VnText::setText(x->txtMaLoaiHinhXK(), QStringLiteral("XSX01"));
        SetComboItemData(x->cmbPhuongThucTT(), payment);
        dialogs.expectMessage(QStringLiteral("§· ThiÕt lËp xong"), MsgResult::Ok);
        x->cmdThietLap()->click();
        QCOMPARE(setting("MaLoaiHinhXK"), QStringLiteral("XSX01"));
        QCOMPARE(setting("PTTTIDX"), QString::number(payment));

        SaveSettingHKCU(QStringLiteral("PARV_SX"), QStringLiteral("NgamDinh"), QStringLiteral("IsTinh"),
                        QStringLiteral("yes"));
        Forms::reset();
        w = Forms::instance<frmThietLapThongSoNganDinh>();
        w->showForm();
        QCOMPARE(GetComboItemData(w->cmbDonViHQ()), office);
        QCOMPARE(GetComboItemData(w->cmbPhuongTienVT()), transport);
        QCOMPARE(w->cmbDieuKienGH()->currentIndex(), -1);
        QCOMPARE(VnText::text(w->txtMaLoaiHinhXK()), QStringLiteral("XSX01"));
        QVERIFY(!w->chkTinhSoConDuocNX()->isChecked());
        QCOMPARE(dialogs.pending(), 0);
    }

    // Without the tables of the second schema (a database that lacks them) the window still opens
    // and its code boxes load.
    void missingSecondSchemaLeavesListsEmpty()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        PARV_PROFILE_FIXTURE(fx, db);
        const QStringList tables{QStringLiteral("S_LoaiHinhXN"), QStringLiteral("S_PhuongTienVT"),
                                 QStringLiteral("S_CuaKhau"),    QStringLiteral("S_DieuKienGH"),
                                 QStringLiteral("S_NguyenTe"),   QStringLiteral("S_PTTT")};
        for (const QString &table : tables) {
            QVERIFY(fx.exec(QStringLiteral("DROP TABLE ") + table));
        }
        SaveSettingHKCU(QStringLiteral("PARV_SX"), QStringLiteral("NgamDinh"), QStringLiteral("MaCKX"),
                        QStringLiteral("HPH"));
        ScriptedDialogs dialogs;
        // Each missing table is reported by the opening of its list, with its statement, and the
        // window goes on.
        for (const QString &table : tables) {
            expectErrorWindow(dialogs);
            dialogs.expectMessage(QStringLiteral("From ") + table, MsgResult::Ok);
        }
        auto *x = Forms::instance<frmThietLapThongSoNganDinhX>();
        x->showForm();
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(x->isVisible());
        QCOMPARE(x->cmbCuaKhau()->rowCount(), 0);
        QCOMPARE(VnText::text(x->txtMaCuaKhau()), QStringLiteral("HPH"));
    }
};

PARV_TEST(ProfileSecondSchemaTest)
#include "tst_profilesecondschema.moc"
