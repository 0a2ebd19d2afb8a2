#include "GoldenFile.h"
#include "Sandbox.h"
#include "ScriptedDialogs.h"
#include "TestRegistry.h"
#include "common/Global.h"
#include "common/core/GlobalState.h"
#include "common/core/constants.h"
#include "declarations/formprints/clsInTKNHapvaXuat.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/settings/AppPaths.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookDump.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookRange.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "tst_formfailures.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace {

/// The catalogues, a contract and one declaration of the processing-contract tables, with goods
/// lines from a pattern.
class ContractFixture : public Sandbox
{
public:
    explicit ContractFixture(TestDatabase &db)
        : Sandbox(db, {.templates = true})
    {
        GlobalState &g = Global::state();
        g.Key_TenDNCurr = QStringLiteral("C\u00abng ty 1");
        g.DiaChiDNGCCurr = QStringLiteral("H\u00b5 N\u00e9i");
        g.DTFAXDNGCCurr = QStringLiteral("04 1234");
        m_ready
            = exec(QStringLiteral("INSERT INTO S_CucHQ (MaCHQ, TenCHQ) VALUES ('01', ?)"),
                   {QStringLiteral("C\u00f4c H\u00b6i quan TP")})
              && exec(QStringLiteral("INSERT INTO S_DonViHQ (MaDVHQ, TenDVHQ) VALUES ('C01A', ?), "
                                     "('X', 'Short'), ('C99B', 'Lost')"),
                      {QStringLiteral("Chi c\u00f4c 1")})
              && exec(QStringLiteral("INSERT INTO S_DonVi (MaDonVi, TenDonVi) VALUES ('UT1', ?), "
                                     "('DL1', 'Dai ly 1')"),
                      {QStringLiteral("U\u00fb th\u00b8c\r\n1")})
              && exec(QStringLiteral("INSERT INTO S_LoaiHinhXN (MaLHNK) VALUES ('NGC01')"))
              && exec(QStringLiteral("INSERT INTO S_NUOC (MaNuoc, TENNUOC) VALUES ('JP', 'Japan'), "
                                     "('CN', 'China')"))
              && exec(QStringLiteral("INSERT INTO S_CuaKhau (MaHQCK, TenHQCK) VALUES ('C01', 'Cang 1')"))
              && exec(QStringLiteral("INSERT INTO S_DieuKienGH (MaDKGH) VALUES ('CIF')"))
              && exec(QStringLiteral("INSERT INTO S_NguyenTe (MaNT) VALUES ('USD')"))
              && exec(QStringLiteral("INSERT INTO S_PTTT (MaPTTT) VALUES ('TTR')"))
              && exec(QStringLiteral("INSERT INTO S_DVT (TenDVT) VALUES (?)"), {QStringLiteral("Chi\u00d5c")})
              && exec(
                  QStringLiteral("INSERT INTO HDGC (SoHD, NgayKyHD, NgayKetThuc) VALUES ('HD01/GC', ?, ?)"),
                  {QDate(2026, 1, 2), QDate(2026, 12, 31)});
    }

    bool ready() const { return m_ready; }

    QVariant id(const char *sql, const QVariantList &params = {})
    {
        return scalar(QString::fromLatin1(sql), params);
    }

    /// The declaration and its goods set; `contract` false: a contract key without its row.
    qint32 declaration(bool contract = true)
    {
        const QVariant office = id("SELECT S_DonViHQID FROM S_DonViHQ WHERE MaDVHQ = 'C01A'");
        const QVariant hdgc = contract ? id("SELECT MAX(HDGCID) FROM HDGC") : QVariant(999);
        if (!exec(QStringLiteral(
                      "INSERT INTO ToKhai (SOTK, NGAYDK, SoTiepNhan, MADVXN, TeDVDT, MaDVUT, MaDaiLy, "
                      "S_DonViHQID, S_LoaiHinhXNID, HDGCID, S_NUOCID, S_CuaKhauID, S_DieuKienGHID, "
                      "S_NguyenTeID, S_PTTTID, SoGP, NgayGP, NgayHHGP, SOHoaDonTM, NGAYHDTM, SoVTD, NGAYVTD, "
                      "CuaKhauNN, TENSoHieuPTVT, NGAYDEN, TygiaTT, _CT_HDTM_BC, _CT_VD_BS, SOKIEN, "
                      "TRONGLUONG) VALUES (812, ?, '77', '0100101', ?, 'UT1', 'DL1', ?, ?, ?, ?, ?, ?, ?, ?, "
                      "'GP1', ?, ?, 'TM1', ?, 'BL1', ?, 'Osaka', 'Vessel 9', ?, 23456.78125, '1', '2', 12, "
                      "1500)"),
                  {QDate(2026, 3, 5), QStringLiteral("Exporter\r\nJapan"), office,
                   id("SELECT MAX(S_LoaiHinhXNID) FROM S_LoaiHinhXN"), hdgc,
                   id("SELECT S_NUOCID FROM S_NUOC WHERE MaNuoc = 'JP'"),
                   id("SELECT MAX(S_CuaKhauID) FROM S_CuaKhau"),
                   id("SELECT MAX(S_DieuKienGHID) FROM S_DieuKienGH"),
                   id("SELECT MAX(S_NguyenTeID) FROM S_NguyenTe"), id("SELECT MAX(S_PTTTID) FROM S_PTTT"),
                   QDate(2026, 1, 5), QDate(2026, 6, 5), QDate(2026, 2, 4), QDate(2026, 3, 1),
                   QDate(2026, 3, 4)})) {
            return 0;
        }
        const qint32 key = id("SELECT MAX(ToKhaiID) FROM ToKhai").toInt();
        if (!exec(QStringLiteral("INSERT INTO TK_TT (ToKhaiID, TT) VALUES (?, 'KB')"), {key})) {
            return 0;
        }
        m_set = id("SELECT MAX(TK_TTID) FROM TK_TT").toInt();
        return key;
    }

    /// Goods lines numbered from 1: "T" equipment, "N" raw material, "E"/"M" the same bearing
    /// special consumption tax, "u" equipment without its unit row, "c" raw material of a country
    /// not in the catalogue, "=" a raw-material line equal to the one before, "S" a product.
    bool lines(const QString &pattern)
    {
        const QVariant unit = id("SELECT MAX(S_DVTID) FROM S_DVT");
        const QVariant japan = id("SELECT S_NUOCID FROM S_NUOC WHERE MaNuoc = 'JP'");
        for (int k = 1; k <= pattern.size(); ++k) {
            const QChar c = pattern.at(k - 1);
            const bool excise = c == QLatin1Char('E') || c == QLatin1Char('M');
            const bool equipment = c == QLatin1Char('T') || c == QLatin1Char('E') || c == QLatin1Char('u');
            const QVariant null;
            const int stt = c == QLatin1Char('=') ? k - 1 : k;
            const QVariantList taxes{double(k),
                                     2.5 * k,
                                     1000.0 * k,
                                     5.0,
                                     10.5,
                                     10.0,
                                     100.5,
                                     excise ? QVariant(20.0) : null,
                                     excise ? QVariant(2.5) : null,
                                     k % 2 ? QVariant(1.0) : null,
                                     k % 2 ? QVariant(3.5) : null};
            const QString lineColumns = QStringLiteral(
                "LUONG, DGNT, TGNT, TS_XNK, Thue_XNK, TS_VAT, Thue_VAT, TS_TTDB, Thue_TTDB, TyLe_ThuKhac, "
                "TriGia_ThuKhac, TRIGIA_TT, HS, MaHS, STT, TK_TTID");
            QVariantList values = taxes;
            values << 900.0 * k << QStringLiteral("8471") << QStringLiteral("84713020") << stt << m_set;
            if (c == QLatin1Char('S')) {
                if (!exec(QStringLiteral("INSERT INTO SPCT_HDGC (MaSP, TenSP, S_DVTID) VALUES (?, ?, ?)"),
                          {QStringLiteral("SP%1").arg(k), QStringLiteral("\u00b8o %1").arg(k), unit})
                    || !exec(QStringLiteral(
                                 "INSERT INTO SPCTHD_TK (SPCT_HDGCID, TK_TTID, STT, HS, Luong, DGNT, "
                                 "TGNT, MaHS, TRIGIA_TT, Thue_XNK, Thue_VAT) VALUES (?, ?, ?, '6109', ?, "
                                 "4.25, ?, '61091010', ?, 7.5, 8.5)"),
                             {id("SELECT MAX(SPCT_HDGCID) FROM SPCT_HDGC"), m_set, stt, double(k), 4.25 * k,
                              800.0 * k})) {
                    return false;
                }
                continue;
            }
            if (equipment) {
                if (!exec(QStringLiteral(
                              "INSERT INTO ThietBi_HD (MaTB, TenTB, S_DVTID, S_NuocID) VALUES (?, ?, ?, ?)"),
                          {QStringLiteral("TB%1").arg(k), QStringLiteral("M\u00b8y %1").arg(k),
                           c == QLatin1Char('u') ? QVariant(999) : unit, japan})) {
                    return false;
                }
                values << id("SELECT MAX(ThietBi_HDID) FROM ThietBi_HD");
                if (!exec(QStringLiteral("INSERT INTO TBHD_TK (") + lineColumns
                              + QStringLiteral(
                                  ", ThietBi_HDID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                  "?, ?, ?)"),
                          values)) {
                    return false;
                }
                continue;
            }
            if (c != QLatin1Char('=')) {
                if (!exec(QStringLiteral("INSERT INTO NPL_HD (MaNPL, TenNPL, S_DVTID) VALUES (?, ?, ?)"),
                          {QStringLiteral("NPL%1").arg(k), QStringLiteral("V\u00b6i %1").arg(k), unit})) {
                    return false;
                }
                m_material = id("SELECT MAX(NPL_HDID) FROM NPL_HD");
            } else {
                values = m_lastValues;
            }
            m_lastValues = values;
            QVariantList row = values;
            row << m_material << (c == QLatin1Char('c') ? QStringLiteral("ZZ") : QStringLiteral("CN"));
            if (!exec(QStringLiteral("INSERT INTO NPLHD_TK (") + lineColumns
                          + QStringLiteral(
                              ", NPL_HDID, MaNuoc) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                              "?, ?, ?, ?)"),
                      row)) {
                return false;
            }
        }
        return true;
    }

private:
    bool m_ready = false;
    qint32 m_set = 0;
    QVariant m_material;
    QVariantList m_lastValues;
};

QString cellOf(const QString &path, int sheet, const QString &address)
{
    WorkbookApplication app;
    return app.Workbooks().Open(path, 0, true).Worksheets(sheet).Range(address).Text();
}

// The dump of a shown copy, the date of printing replaced so the golden file keeps.
QString dumpOf(const QString &path, const QString &dateCell)
{
    WorkbookApplication app;
    Workbook &book = app.Workbooks().Open(path, 0, true);
    WorkbookSheet &first = book.Worksheets(1);
    const QDate today = QDate::currentDate();
    const QString line = QStringLiteral("Ng\u00e0y %1 th\u00e1ng %2 n\u0103m %3")
                             .arg(today.day())
                             .arg(today.month())
                             .arg(today.year());
    if (first.Range(dateCell).Text() != line) {
        return QStringLiteral("not the day of printing: ") + first.Range(dateCell).Text();
    }
    first.Range(dateCell).setValue(QStringLiteral("(today)"));
    return WorkbookDump::text(book);
}

// A declaration of lines from `pattern` (beside another one's) printed on the import or the export
// form: no message, the copy named by its number, the annex pages on the first sheet and the last
// line's number at `lastLineCell`. The copy's path in `path`.
void printContract(ContractFixture &fx, bool import, const QString &pattern, bool contract, int annexPages,
                   const QString &lastLineCell, QString &path)
{
    // Another declaration's lines stay out.
    QVERIFY(fx.declaration() > 0 && fx.lines(import ? QStringLiteral("TN") : QStringLiteral("TS")));
    const qint32 key = fx.declaration(contract);
    QVERIFY(key > 0 && fx.lines(pattern));

    ScriptedDialogs dialogs;
    clsInTKNHapvaXuat print;
    print.key_ToKhaiID = key;
    if (import) {
        print.InTKNKasExcel_MN();
    } else {
        print.InTKXKasExcel_MN();
    }
    QCOMPARE(dialogs.messages(), QStringList());
    QCOMPARE(dialogs.openedDocuments().size(), 1);
    path = dialogs.openedDocuments().constFirst();
    QCOMPARE(QFileInfo(path).fileName(),
             import ? QStringLiteral("ToKhaiHQ2N_812.xlsx") : QStringLiteral("ToKhaiHQ2X_812.xlsx"));
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(cellOf(path, 1, QStringLiteral("U6")), annexPages > 0 ? QString::number(annexPages) : QString());
    QCOMPARE(cellOf(path, annexPages > 0 ? 2 : 1, lastLineCell), QString::number(pattern.size()));
}

} // namespace

/// The layout-2 forms from the processing-contract tables: the customs department's name, the
/// forms as golden workbooks from either database, and a key without its declaration.
class LayoutTwoContractsTest : public QObject
{
    Q_OBJECT

private slots:
    void departmentName_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("office"); // MaDVHQ; empty: a key without its row
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message"); // TCVN3
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            const auto row = [&](const char *name) {
                return (kindName + QLatin1Char(' ') + QLatin1String(name)).toLocal8Bit();
            };
            QTest::newRow(row("found"))
                << kind << QStringLiteral("C01A") << QStringLiteral("C\u00f4c H\u00b6i quan TP") << QString();
            QTest::newRow(row("no office"))
                << kind << QString() << QString()
                << QStringLiteral("\u00a7\u00e4c \u00ae\u00acn vi hai quan kh\u00abng th\u00b5nh c\u00abng ");
            QTest::newRow(row("code too short"))
                << kind << QStringLiteral("X") << QString()
                << QStringLiteral(
                       "\u00a7\u00e4c m\u00b7 c\u00f4c  hai quan kh\u00abng th\u00b5nh c\u00abng ");
            QTest::newRow(row("no department"))
                << kind << QStringLiteral("C99B") << QString()
                << QStringLiteral("C\u00f4c  hai quan c\u00e3 m\u00b7  99 kh\u00abng c\u00e3");
        }
    }
    void departmentName()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, office);
        QFETCH(QString, name);
        QFETCH(QString, message);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        ContractFixture fx(db);
        QVERIFY(fx.ready());
        const qint32 key
            = office.isEmpty()
                  ? fx.id("SELECT MAX(S_DonViHQID) FROM S_DonViHQ").toInt() + 1
                  : fx.id("SELECT S_DonViHQID FROM S_DonViHQ WHERE MaDVHQ = ?", {office}).toInt();
        ScriptedDialogs dialogs;
        if (!message.isEmpty()) {
            dialogs.expectMessage(message, MsgResult::Ok);
        }
        clsInTKNHapvaXuat print;
        QCOMPARE(print.GetTenCuHQ(key), name);
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(dialogs.messages().size(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty()) {
            QCOMPARE(dialogs.messages().constFirst(), message);
            QCOMPARE(dialogs.shown().constFirst().style & 0xF0, int(MsgStyle::Critical));
            QCOMPARE(dialogs.shown().constFirst().title, CommonText::notice);
        }
    }

    void importForms_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("contract");
        QTest::addColumn<int>("annexPages");       // 0: all on the first sheet
        QTest::addColumn<QString>("lastLineCell"); // where the last line's number stands
        QTest::addColumn<bool>("notes");
        const struct
        {
            const char *name;
            const char *pattern;
            bool contract;
            int pages;
            const char *last;
            bool notes;
        } cases[] = {
            {"one", "T", true, 0, "A37", true},
            {"three", "NTN", true, 0, "A33", false},
            {"two-special", "EM", true, 1, "A11", false},
            {"eleven", "TNTNTNTNTNT", true, 2, "A46", true},
            // Missing unit, country and contract rows leave their texts empty; the lines stay.
            {"missing", "ucN", false, 0, "A33", false},
            // Two equal lines are two lines.
            {"equal", "N=", true, 0, "A32", false},
        };
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            for (const auto &c : cases) {
                QTest::newRow(qPrintable(kindName + QLatin1Char(' ') + QLatin1String(c.name)))
                    << kind << QString::fromLatin1(c.name) << QString::fromLatin1(c.pattern) << c.contract
                    << c.pages << QString::fromLatin1(c.last) << c.notes;
            }
        }
    }
    void importForms()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, name);
        QFETCH(QString, pattern);
        QFETCH(bool, contract);
        QFETCH(int, annexPages);
        QFETCH(QString, lastLineCell);
        QFETCH(bool, notes);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        ContractFixture fx(db);
        QVERIFY(fx.ready());
        QString path;
        printContract(fx, true, pattern, contract, annexPages, lastLineCell, path);
        if (QTest::currentTestFailed()) {
            return;
        }
        QCOMPARE(cellOf(path, 1, QStringLiteral("B38")).startsWith(QStringLiteral("H\u00e0ng G/C")), notes);
        const QString dump = dumpOf(path, QStringLiteral("Z45"));
        QCOMPARE(dump, GoldenFile::expected(
                           QStringLiteral("declarations/formprints/layout2-contract-import-%1.txt").arg(name),
                           dump));
    }

    void exportForms_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("contract");
        QTest::addColumn<int>("annexPages");       // 0: all on the first sheet
        QTest::addColumn<QString>("lastLineCell"); // where the last line's number stands
        const struct
        {
            const char *name;
            const char *pattern;
            bool contract;
            int pages;
            const char *last;
        } cases[] = {
            // The three kinds interleave by their numbers.
            {"three-kinds", "TSN", true, 0, "A30"}, {"nine", "TSNTSNTSN", true, 0, "A36"},
            {"ten", "TSNTSNTSNT", true, 2, "A45"},  {"special", "EMSSSSSS", true, 2, "A45"},
            {"missing", "ucS", false, 0, "A30"},    {"equal", "N=", true, 0, "A29"},
        };
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            for (const auto &c : cases) {
                QTest::newRow(qPrintable(kindName + QLatin1Char(' ') + QLatin1String(c.name)))
                    << kind << QString::fromLatin1(c.name) << QString::fromLatin1(c.pattern) << c.contract
                    << c.pages << QString::fromLatin1(c.last);
            }
        }
    }
    void exportForms()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, name);
        QFETCH(QString, pattern);
        QFETCH(bool, contract);
        QFETCH(int, annexPages);
        QFETCH(QString, lastLineCell);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        ContractFixture fx(db);
        QVERIFY(fx.ready());
        QString path;
        printContract(fx, false, pattern, contract, annexPages, lastLineCell, path);
        if (QTest::currentTestFailed()) {
            return;
        }
        const QString dump = dumpOf(path, QStringLiteral("Y40"));
        QCOMPARE(dump, GoldenFile::expected(
                           QStringLiteral("declarations/formprints/layout2-contract-export-%1.txt").arg(name),
                           dump));
    }

    void failures_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<bool>("import");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("style");
        const struct
        {
            const char *failure;
            const char *message; // "%1": the template's name
            int style;
        } cases[] = {
            // The workbook layer's own words, with the path.
            {"template missing", "could not be found", MsgStyle::Critical},
            {"copy in use", "H\u00b7y \u00ae\u00e3ng c\u00b8c file Excel \u00aeang m\u00eb",
             MsgStyle::Exclamation},
            {"unreadable template",
             "B\u00b9n h\u00b7y ki\u00d3m tra l\u00b9i file c\u00cau h\u00d7nh Excel %1.xls",
             MsgStyle::Exclamation},
        };
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            for (const bool import : {true, false}) {
                for (const auto &c : cases) {
                    const QString form = import ? QStringLiteral("ToKhaiHQ2N") : QStringLiteral("ToKhaiHQ2X");
                    QString message = QString::fromUtf8(c.message);
                    if (message.contains(QLatin1String("%1"))) {
                        message = message.arg(form);
                    }
                    QTest::newRow(
                        qPrintable(QStringLiteral("%1 %2 %3").arg(kindName, form, QLatin1String(c.failure))))
                        << kind << import << QString::fromLatin1(c.failure) << message << c.style;
                }
            }
        }
    }
    void failures()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(bool, import);
        QFETCH(QString, failure);
        QFETCH(QString, message);
        QFETCH(int, style);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        ContractFixture fx(db);
        QVERIFY(fx.ready());
        const qint32 key = fx.declaration(true);
        QVERIFY(key > 0 && fx.lines(import ? QStringLiteral("TN") : QStringLiteral("TS")));
        const QString form = import ? QStringLiteral("ToKhaiHQ2N") : QStringLiteral("ToKhaiHQ2X");
        const QString copyName = form + QStringLiteral("_812.xlsx");
        const QString templatePath
            = QDir(AppPaths::folder(AppPaths::Folder::Template)).filePath(form + QStringLiteral(".xlsx"));
        QVERIFY(FormFailures::arrange(failure, templatePath, copyName, "old copy"));

        ScriptedDialogs dialogs;
        dialogs.expectMessage(message, MsgResult::Ok);
        clsInTKNHapvaXuat print;
        print.key_ToKhaiID = key;
        if (import) {
            print.InTKNKasExcel_MN();
        } else {
            print.InTKXKasExcel_MN();
        }
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(dialogs.messages().size(), 1);
        QCOMPARE(dialogs.shown().constFirst().style & 0xF0, style);
        QVERIFY(dialogs.openedDocuments().isEmpty());
        QVERIFY(!QApplication::overrideCursor());
        // The copy the spreadsheet program holds is left as it was.
        if (failure == QLatin1String("copy in use")) {
            QFile old(QDir(AppPaths::folder(AppPaths::Folder::Tempts)).filePath(copyName));
            QVERIFY(old.open(QIODevice::ReadOnly));
            QCOMPARE(old.readAll(), QByteArray("old copy"));
        }
        QFile log(fx.folder() + QStringLiteral("/PARV_SX_Err.log"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(log.readAll().contains(import ? "InTKNKasExcel_MN" : "InTKXKasExcel_MN"));
    }

    void noDeclaration_data() { TestDatabase::addKindRows(); }
    void noDeclaration()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        ContractFixture fx(db);
        QVERIFY(fx.ready());
        const qint32 key = fx.declaration();
        QVERIFY(key > 0);
        ScriptedDialogs dialogs;
        const QString message
            = QStringLiteral("B\u00b9n ch\u00ada ch\u00e4n T\u00ea khai xin h\u00b7y ch\u00e4n l\u00b9i");
        dialogs.expectMessage(message, MsgResult::Ok);
        clsInTKNHapvaXuat print;
        print.key_ToKhaiID = key + 1;
        print.InTKNKasExcel_MN();
        dialogs.expectMessage(message, MsgResult::Ok);
        print.InTKXKasExcel_MN();
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(dialogs.messages(), (QStringList{message, message}));
        QVERIFY(dialogs.openedDocuments().isEmpty());
        QVERIFY(!QApplication::overrideCursor());
    }
};

PARV_TEST(LayoutTwoContractsTest)

#include "tst_layouttwocontracts.moc"
