#include "TestRegistry.h"
#include "declarations/forms/ImportDeclarationStates.h"

#include <QTest>

using namespace ImportDeclarationStates;

/// The button sets of the import declaration and SetTTForm's overrides.
class ImportStatesTest : public QObject
{
    Q_OBJECT

private slots:
    void buttonSets_data()
    {
        QTest::addColumn<QString>("TTTK");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QString>("setter");
        QTest::addColumn<QString>("text");
        // Every control of the sets that is on; the rest must be off.
        QTest::addColumn<QString>("on");
        const QString page = resultPage();
        QTest::newRow("new, untouched")
            << "N" << 0 << false << "SetButtonN_New" << QStringLiteral("Tê khai míi") << "cmdChungTuDetail";
        QTest::newRow("new, being entered")
            << "N" << 0 << true << "SetButtonN_New_Changed" << QStringLiteral("§ang nhËp tê khai míi")
            << "cmdChungTuDetail cmdGhi";
        const QString stored
            = QStringLiteral("cmdChungTuDetail cmdKhaiBao cmdTKMoi cmdXoa cmdINTK cmdXuLyKhaiDienTu ") + page;
        QTest::newRow("stored") << "N" << 7 << false << "SetButtonN_Update"
                                << QStringLiteral("Ch­a khai b¸o d÷ liÖu ®iÖn tö") << stored;
        QTest::newRow("stored, being edited")
            << "N" << 7 << true << "SetButtonN_Update_Changed"
            << QStringLiteral("Ch­a khai b¸o ®iÖn tö-®ang söa") << stored + QStringLiteral(" cmdGhi");
        QTest::newRow("E") << "E" << 7 << true << "SetButtonE"
                           << QStringLiteral("§· khai b¸o d÷ liÖu ®iÖn tö")
                           << QStringLiteral("cmdChungTuDetail cmdHuyKB cmdXNKB cmdInPTN cmdTKMoi cmdINTK "
                                             "cmdXuLyKhaiDienTu cmdXuLyDangKy ")
                                  + page;
        const QString registered
            = QStringLiteral("cmdChungTuDetail cmdXNKB cmdInPTN cmdTKMoi cmdINTK cmdXuLyDangKy "
                             "cmdKiemHoa cmdHuyToKhai ")
              + page;
        QTest::newRow("D") << "D" << 7 << false << "SetButtonD" << QStringLiteral("§¨ng ký thµnh c«ng")
                           << registered;
        QTest::newRow("P shows as D")
            << "P" << 7 << false << "SetButtonD" << QStringLiteral("§¨ng ký thµnh c«ng") << registered;
        const QString later
            = QStringLiteral("cmdChungTuDetail cmdXNKB cmdInPTN cmdTKMoi cmdINTK cmdKiemHoa ") + page;
        QTest::newRow("K") << "K" << 7 << false << "SetButtonK" << QStringLiteral("§· kiÓm ho¸")
                           << later + QStringLiteral(" cmdTinhThue");
        const QString taxed = later + QStringLiteral(" cmdTinhThue cmDDieuChinhThue");
        QTest::newRow("S") << "S" << 7 << false << "SetButtonS" << QStringLiteral("§· tÝnh thuÕ sau kiÓm ho¸")
                           << taxed;
        QTest::newRow("C") << "C" << 7 << false << "SetButtonC" << QStringLiteral("§iÒu chØnh thuÕ") << taxed;
        QTest::newRow("H") << "H" << 7 << false << "SetButtonH" << QStringLiteral("Tê khai ®· huû")
                           << taxed + QStringLiteral(" cmdXoa");
    }
    void buttonSets()
    {
        QFETCH(QString, TTTK);
        QFETCH(int, key);
        QFETCH(bool, changed);
        QFETCH(QString, setter);
        QFETCH(QString, text);
        QFETCH(QString, on);
        StateInput input;
        input.TTTK = TTTK;
        input.key_ToKhaiID = key;
        input.isDataChanged = changed;
        const StateView view = SetTTForm(input);
        QVERIFY(view.set);
        QCOMPARE(setterName(*view.set), setter);
        QCOMPARE(view.sTTTKText, text);
        const QStringList enabled = on.split(u' ');
        QCOMPARE(setControls().size(), 16);
        for (const QString &control : setControls()) {
            QCOMPARE(view.enabledOf(control), std::optional<bool>(enabled.contains(control)));
            QCOMPARE(setEnables(*view.set, control), enabled.contains(control));
        }
        // Every set writes all sixteen, in the table's order, before anything else.
        for (qsizetype i = 0; i < setControls().size(); ++i) {
            QCOMPARE(view.enabled.at(i).first, setControls().at(i));
        }
        const bool isNew = TTTK == QLatin1String("N");
        QCOMPARE(view.goodsEditable, std::optional<bool>(isNew));
        QCOMPARE(view.declarationTypeLocked, !isNew);
        QCOMPARE(view.enabledOf(QStringLiteral("chkLHSXXK")), std::optional<bool>(isNew));
    }

    void overrides_data()
    {
        QTest::addColumn<QString>("TTTK");
        QTest::addColumn<bool>("editMode");
        QTest::addColumn<QString>("waiting");
        QTest::addColumn<bool>("programEditMode");
        // cmdKhaiBao cmdHuyKB cmdXNKB cmdXoa cmdGhi cmdTKMoi: 1 on, 0 off, - not written.
        QTest::addColumn<QString>("buttons");
        QTest::addColumn<int>("goods"); // -1 keeps its lock
        QTest::addColumn<bool>("typeLocked");
        QTest::addColumn<QString>("text");
        const QString last = QStringLiteral("§· kiÓm ho¸");
        QTest::newRow("E edited") << "E" << true << "" << false << "011111" << 1 << true
                                  << QStringLiteral("§· khai b¸o d÷ liÖu ®iÖn tö");
        QTest::newRow("C edited") << "C" << true << "" << false << "001111" << 1 << true
                                  << QStringLiteral("§iÒu chØnh thuÕ");
        QTest::newRow("C cannot be deleted")
            << "C" << false << "" << false << "001001" << 0 << true << QStringLiteral("§iÒu chØnh thuÕ");
        QTest::newRow("N ignores the edit flag") << "N" << true << "" << false << "100101" << 1 << false
                                                 << QStringLiteral("Ch­a khai b¸o d÷ liÖu ®iÖn tö");
        QTest::newRow("waiting") << "N" << false << "Yes" << false << "001001" << 1 << false
                                 << QStringLiteral("Ch­a khai b¸o d÷ liÖu ®iÖn tö");
        QTest::newRow("waiting, E") << "E" << false << "Yes" << false << "001001" << 0 << true
                                    << QStringLiteral("§· khai b¸o d÷ liÖu ®iÖn tö");
        QTest::newRow("waiting in another case") << "N" << false << "yes" << false << "100101" << 1 << false
                                                 << QStringLiteral("Ch­a khai b¸o d÷ liÖu ®iÖn tö");
        QTest::newRow("waiting, program edit mode") << "N" << false << "Yes" << true << "001101" << 1 << false
                                                    << QStringLiteral("Ch­a khai b¸o d÷ liÖu ®iÖn tö");
        QTest::newRow("program edit mode, C")
            << "C" << false << "" << true << "001101" << 0 << true << QStringLiteral("§iÒu chØnh thuÕ");
        QTest::newRow("letter outside the table")
            << "n" << false << "" << false << "------" << -1 << true << last;
        QTest::newRow("empty letter") << "" << true << "Yes" << false << "0010--" << -1 << true << last;
    }
    void overrides()
    {
        QFETCH(QString, TTTK);
        QFETCH(bool, editMode);
        QFETCH(QString, waiting);
        QFETCH(bool, programEditMode);
        QFETCH(QString, buttons);
        QFETCH(int, goods);
        QFETCH(bool, typeLocked);
        QFETCH(QString, text);
        StateInput input;
        input.TTTK = TTTK;
        input.key_ToKhaiID = 7;
        input.isEditMode = editMode;
        input.sKDT_WAITING = waiting;
        input.programEditMode = programEditMode;
        input.sTTTKText = QStringLiteral("§· kiÓm ho¸");
        const StateView view = SetTTForm(input);
        const QStringList names{QStringLiteral("cmdKhaiBao"), QStringLiteral("cmdHuyKB"),
                                QStringLiteral("cmdXNKB"),    QStringLiteral("cmdXoa"),
                                QStringLiteral("cmdGhi"),     QStringLiteral("cmdTKMoi")};
        for (qsizetype i = 0; i < names.size(); ++i) {
            const std::optional<bool> got = view.enabledOf(names.at(i));
            const QChar shown = got ? (*got ? u'1' : u'0') : u'-';
            QVERIFY2(shown == buttons.at(i), qPrintable(names.at(i)));
        }
        QCOMPARE(view.goodsEditable, goods < 0 ? std::nullopt : std::optional<bool>(goods == 1));
        QCOMPARE(view.declarationTypeLocked, typeLocked);
        QCOMPARE(view.enabledOf(QStringLiteral("chkLHKD")), std::optional<bool>(!typeLocked));
        QCOMPARE(view.sTTTKText, text);
        QCOMPARE(view.enabledOf(QStringLiteral("Frame1")),
                 goods == 1 ? std::optional<bool>(true) : std::nullopt);
    }
};

PARV_TEST(ImportStatesTest)
#include "tst_importrules_states.moc"
