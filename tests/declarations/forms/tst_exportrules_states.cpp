#include "TestRegistry.h"
#include "declarations/forms/ExportDeclarationStates.h"

#include <QTest>

using namespace DeclarationStateRules;

namespace {

StateView exportView(const StateInput &input)
{
    return SetTTForm(ExportDeclarationStates::form(), input);
}

} // namespace

/// The export window's commands per state and SetTTForm's overrides.
class ExportStatesTest : public QObject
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
        const QString page = QStringLiteral("SSTabTKX[2]");
        QTest::newRow("N1") << "N" << 0 << false << "SetButtonN_New" << QStringLiteral("Tê khai míi")
                            << "cmdChungTuDetail";
        QTest::newRow("N2") << "N" << 0 << true << "SetButtonN_New_Changed"
                            << QStringLiteral("§ang nhËp tê khai míi") << "cmdChungTuDetail cmdGhi";
        const QString stored
            = QStringLiteral("cmdChungTuDetail cmdKhaiBao cmdTKMoi cmdXoa cmdINTK cmdXuLyKhaiDienTu ") + page;
        QTest::newRow("N3") << "N" << 9 << false << "SetButtonN_Update"
                            << QStringLiteral("Ch­a khai b¸o d÷ liÖu ®iÖn tö") << stored;
        QTest::newRow("N4") << "N" << 9 << true << "SetButtonN_Update_Changed"
                            << QStringLiteral("Ch­a khai b¸o ®iÖn tö-®ang söa")
                            << stored + QStringLiteral(" cmdGhi");
        QTest::newRow("E") << "E" << 9 << false << "SetButtonE"
                           << QStringLiteral("§· khai b¸o d÷ liÖu ®iÖn tö")
                           << QStringLiteral("cmdChungTuDetail cmdHuyKB cmdXNKB cmdInPTN cmdTKMoi cmdINTK "
                                             "cmdXuLyKhaiDienTu cmdXuLyDangKy ")
                                  + page;
        const QString registered = QStringLiteral("cmdChungTuDetail cmdXNKB cmdInPTN cmdTKMoi cmdINTK "
                                                  "cmdXuLyDangKy cmdKiemHoa cmdHuyToKhai ")
                                   + page;
        QTest::newRow("D") << "D" << 9 << false << "SetButtonD" << QStringLiteral("§¨ng ký thµnh c«ng")
                           << registered;
        QTest::newRow("P as D") << "P" << 9 << true << "SetButtonD" << QStringLiteral("§¨ng ký thµnh c«ng")
                                << registered;
        const QString later = QStringLiteral("cmdChungTuDetail cmdXNKB cmdInPTN cmdTKMoi cmdINTK cmdKiemHoa "
                                             "cmdTinhThue ")
                              + page;
        QTest::newRow("K") << "K" << 9 << false << "SetButtonK" << QStringLiteral("§· kiÓm ho¸") << later;
        QTest::newRow("S") << "S" << 9 << false << "SetButtonS" << QStringLiteral("§· tÝnh thuÕ sau kiÓm ho¸")
                           << later + QStringLiteral(" cmDDieuChinhThue");
        QTest::newRow("C") << "C" << 9 << false << "SetButtonC" << QStringLiteral("§iÒu chØnh thuÕ")
                           << later + QStringLiteral(" cmDDieuChinhThue");
        QTest::newRow("H") << "H" << 9 << false << "SetButtonH" << QStringLiteral("Tê khai ®· huû")
                           << later + QStringLiteral(" cmDDieuChinhThue cmdXoa");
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
        const StateView view = exportView(input);
        QVERIFY(view.set);
        QCOMPARE(setterName(*view.set), setter);
        QCOMPARE(view.sTTTKText, text);
        const QStringList enabled = on.split(u' ');
        const QStringList controls = setControls(ExportDeclarationStates::form());
        QCOMPARE(controls.size(), 16);
        QCOMPARE(controls.last(), QStringLiteral("SSTabTKX[2]"));
        for (qsizetype i = 0; i < controls.size(); ++i) {
            QCOMPARE(view.enabled.at(i).first, controls.at(i));
            QCOMPARE(view.enabledOf(controls.at(i)), std::optional<bool>(enabled.contains(controls.at(i))));
        }
        // The export sets leave the goods grid and its frames alone.
        QCOMPARE(view.goodsEditable, std::nullopt);
        QCOMPARE(view.enabledOf(QStringLiteral("Frame1")), std::nullopt);
        const bool isNew = TTTK == QLatin1String("N");
        QCOMPARE(view.declarationTypeLocked, !isNew);
        for (const QString &button : declarationTypeButtons()) {
            QCOMPARE(view.enabledOf(button), std::optional<bool>(isNew));
        }
    }

    void overrides_data()
    {
        QTest::addColumn<QString>("TTTK");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("editMode");
        QTest::addColumn<QString>("waiting");
        QTest::addColumn<bool>("programEditMode");
        // cmdKhaiBao cmdHuyKB cmdXNKB cmdXoa cmdGhi cmdTKMoi: 1 on, 0 off, - not written.
        QTest::addColumn<QString>("buttons");
        QTest::addColumn<bool>("typeLocked");
        QTest::addColumn<QString>("text");
        const QString previous = QStringLiteral("§· kiÓm ho¸");
        const QString stored = QStringLiteral("Ch­a khai b¸o d÷ liÖu ®iÖn tö");
        QTest::newRow("stored N waiting")
            << "N" << 9 << false << "Yes" << false << "001001" << false << stored;
        QTest::newRow("edit flag ignored in N")
            << "N" << 9 << true << "" << false << "100101" << false << stored;
        QTest::newRow("edit flag in E") << "E" << 9 << true << "" << false << "011111" << true
                                        << QStringLiteral("§· khai b¸o d÷ liÖu ®iÖn tö");
        QTest::newRow("edit flag in H, waiting")
            << "H" << 9 << true << "Yes" << false << "001011" << true << QStringLiteral("Tê khai ®· huû");
        QTest::newRow("program edit mode, new")
            << "N" << 0 << false << "" << true << "000100" << false << QStringLiteral("Tê khai míi");
        QTest::newRow("program edit mode beats waiting")
            << "D" << 9 << false << "Yes" << true << "001101" << true << QStringLiteral("§¨ng ký thµnh c«ng");
        QTest::newRow("waiting in lower case")
            << "N" << 9 << false << "yes" << false << "100101" << false << stored;
        QTest::newRow("lower-case letter")
            << "n" << 9 << false << "" << false << "------" << true << previous;
        QTest::newRow("empty letter, waiting")
            << "" << 0 << false << "Yes" << false << "0010--" << true << previous;
    }
    void overrides()
    {
        QFETCH(QString, TTTK);
        QFETCH(int, key);
        QFETCH(bool, editMode);
        QFETCH(QString, waiting);
        QFETCH(bool, programEditMode);
        QFETCH(QString, buttons);
        QFETCH(bool, typeLocked);
        QFETCH(QString, text);
        StateInput input;
        input.TTTK = TTTK;
        input.key_ToKhaiID = key;
        input.isEditMode = editMode;
        input.sKDT_WAITING = waiting;
        input.programEditMode = programEditMode;
        input.sTTTKText = QStringLiteral("§· kiÓm ho¸");
        const StateView view = exportView(input);
        const QStringList names{QStringLiteral("cmdKhaiBao"), QStringLiteral("cmdHuyKB"),
                                QStringLiteral("cmdXNKB"),    QStringLiteral("cmdXoa"),
                                QStringLiteral("cmdGhi"),     QStringLiteral("cmdTKMoi")};
        for (qsizetype i = 0; i < names.size(); ++i) {
            const std::optional<bool> got = view.enabledOf(names.at(i));
            const QChar shown = got ? (*got ? u'1' : u'0') : u'-';
            QVERIFY2(shown == buttons.at(i), qPrintable(names.at(i)));
        }
        QCOMPARE(view.declarationTypeLocked, typeLocked);
        QCOMPARE(view.sTTTKText, text);
        QCOMPARE(view.goodsEditable, std::nullopt);
    }
};

PARV_TEST(ExportStatesTest)
#include "tst_exportrules_states.moc"
