#include "TestRegistry.h"
#include "updater/core/chameleonButtonLook.h"

#include <QTest>

using namespace chameleonButtonLook;

Q_DECLARE_METATYPE(chameleonButtonLook::Box)

// The button's colour arithmetic, palette, places, shapes and access key, without a window.
class ChameleonButtonLookTest : public QObject
{
    Q_OBJECT

private slots:
    void shifts_data()
    {
        QTest::addColumn<uint>("colour");
        QTest::addColumn<int>("n");
        QTest::addColumn<bool>("soft");
        QTest::addColumn<bool>("scaledBlue");
        QTest::addColumn<uint>("expected");
        QTest::newRow("+47 on 230 saturates to white")
            << uint(rgb(230, 230, 230)) << 47 << false << false << uint(rgb(255, 255, 255));
        QTest::newRow("-192 on 100 saturates to black")
            << uint(rgb(100, 100, 100)) << -192 << false << false << uint(rgb(0, 0, 0));
        QTest::newRow("soft bevel halves +31 to +15")
            << uint(rgb(100, 100, 100)) << 31 << true << false << uint(rgb(115, 115, 115));
        QTest::newRow("soft bevel halves -9 to -4")
            << uint(rgb(100, 100, 100)) << -9 << true << false << uint(rgb(96, 96, 96));
        QTest::newRow("channels apart")
            << uint(rgb(10, 200, 250)) << 40 << false << false << uint(rgb(50, 240, 255));
        QTest::newRow("scaled blue: 48 * 96 / 192")
            << uint(rgb(100, 100, 96)) << 48 << false << true << uint(rgb(148, 148, 120));
        QTest::newRow("scaled blue, negative drops toward zero")
            << uint(rgb(100, 100, 100)) << -25 << false << true << uint(rgb(75, 75, 87));
    }
    void shifts()
    {
        QFETCH(uint, colour);
        QFETCH(int, n);
        QFETCH(bool, soft);
        QFETCH(bool, scaledBlue);
        QFETCH(uint, expected);
        QCOMPARE(uint(shift(colour, n, soft, scaledBlue)), expected);
    }

    void whitening()
    {
        // 176 + 10 * 79 / 255 = 179; 176 + 36 * 79 / 255 = 187; 176 + 106 * 79 / 255 = 208
        QCOMPARE(uint(whiten(rgb(10, 36, 106), 176)), uint(rgb(179, 187, 208)));
        QCOMPARE(uint(whiten(rgb(255, 255, 255), 128)), uint(rgb(255, 255, 255)));
    }

    void palettes()
    {
        SystemColours system;
        PaletteInput own;
        own.scheme = OwnScheme;
        own.backColor = rgb(230, 230, 230);
        own.foreColor = rgb(1, 2, 3);
        own.foreOver = rgb(4, 5, 6);
        Palette p = buildPalette(own, system);
        QCOMPARE(uint(p.face), uint(rgb(230, 230, 230)));
        QCOMPARE(uint(p.highlight), uint(rgb(255, 255, 255)));
        QCOMPARE(uint(p.light), uint(rgb(255, 255, 255)));
        QCOMPARE(uint(p.shadow), uint(rgb(166, 166, 166)));
        QCOMPARE(uint(p.darkShadow), uint(rgb(38, 38, 38)));
        QCOMPARE(uint(p.accent), uint(rgb(102, 102, 102)));
        QCOMPARE(uint(p.paleAccent), uint(p.face));
        QCOMPARE(uint(p.text), uint(rgb(1, 2, 3)));
        QCOMPARE(uint(p.hoverText), uint(rgb(4, 5, 6)));
        QCOMPARE(uint(p.tint), uint(rgb(255, 255, 255)));

        // a system-colour reference is translated; the soft bevel halves the derived shifts
        own.backColor = SystemColourFlag | 15;
        own.softBevel = true;
        p = buildPalette(own, system);
        QCOMPARE(uint(p.face), uint(system.buttonFace));
        QCOMPARE(uint(p.light), uint(shift(system.buttonFace, 15, false)));

        // any scheme outside 2 to 4 is the system's; type 3 tints with scaled blue
        PaletteInput seven;
        seven.scheme = 7;
        seven.buttonType = GradientRounded;
        p = buildPalette(seven, system);
        QCOMPARE(uint(p.face), uint(system.buttonFace));
        QCOMPARE(uint(p.darkShadow), uint(system.darkShadow3d));
        QCOMPARE(uint(p.paleAccent), uint(whiten(system.selection, 176)));
        QCOMPARE(uint(p.tint), uint(rgb(255, 255, 250))); // 200 + 48 * 200 / 192
        QCOMPARE(uint(p.mask), uint(rgb(192, 192, 192)));

        PaletteInput grey;
        grey.scheme = GreyScheme;
        p = buildPalette(grey, system);
        QCOMPARE(uint(p.face), uint(rgb(192, 192, 192)));
        QCOMPARE(uint(p.paleAccent), uint(rgb(173, 173, 209)));
        QCOMPARE(uint(p.tint), uint(rgb(240, 240, 240)));

        PaletteInput container;
        container.scheme = ContainerScheme;
        container.parentBack = rgb(255, 255, 128);
        container.parentText = rgb(0, 0, 255);
        p = buildPalette(container, system);
        QCOMPARE(uint(p.face), uint(rgb(255, 255, 128)));
        QCOMPARE(uint(p.shadow), uint(rgb(191, 191, 64)));
        QCOMPARE(uint(p.text), uint(rgb(0, 0, 255)));
        QCOMPARE(uint(p.hoverText), uint(rgb(0, 0, 255)));
        QCOMPARE(uint(p.accent), uint(system.selection));
    }

    void accessKeys_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("key");
        QTest::newRow("Cl&ose") << QStringLiteral("Cl&ose") << QStringLiteral("o");
        QTest::newRow("upper case is lowered") << QStringLiteral("&Yes") << QStringLiteral("y");
        QTest::newRow("A&&B: only a doubled ampersand") << QStringLiteral("A&&B") << QString();
        QTest::newRow("&&&x") << QStringLiteral("&&&x") << QStringLiteral("x");
        QTest::newRow("A&&B&c") << QStringLiteral("A&&B&c") << QStringLiteral("c");
        QTest::newRow("&&&&: doubled twice") << QStringLiteral("&&&&") << QString();
        QTest::newRow("lone ampersand") << QStringLiteral("&") << QString();
        QTest::newRow("ending in its only ampersand") << QStringLiteral("Close&") << QString();
        QTest::newRow("none") << QStringLiteral("Close") << QString();
        QTest::newRow("pair at the end") << QStringLiteral("ab&&") << QString();
        QTest::newRow("the notice's close") << QStringLiteral("\u00a7\u00e3&ng") << QStringLiteral("n");
    }
    void accessKeys()
    {
        QFETCH(QString, caption);
        QFETCH(QString, key);
        const QChar found = accessKey(caption);
        QCOMPARE(found.isNull() ? QString() : QString(found), key);
    }

    void focusFrames()
    {
        QCOMPARE(focusFrame(StandardBevel, 75, 23), (Box{4, 4, 71, 19}));
        QCOMPARE(focusFrame(ThinFrame, 75, 23), (Box{3, 3, 72, 20}));
        QCOMPARE(focusFrame(Elliptic, 75, 23), (Box{3, 3, 72, 20}));
        QCOMPARE(focusFrame(GlossRounded, 75, 23), (Box{6, 6, 71, 19}));
    }

    void captionPlaces_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<Box>("expected");
        // 80 by 40, a picture of 16 by 16 and a caption of 30 by 13
        QTest::newRow("left") << 0 << Box{33, 14, 63, 27};
        QTest::newRow("right") << 1 << Box{15, 14, 45, 27};
        QTest::newRow("top") << 2 << Box{25, 22, 55, 35};
        QTest::newRow("bottom") << 3 << Box{25, 4, 55, 17};
        QTest::newRow("behind") << 4 << Box{25, 14, 55, 27};
    }
    void captionPlaces()
    {
        QFETCH(int, position);
        QFETCH(Box, expected);
        QCOMPARE(captionPlace(position, 80, 40, 16, 16, 30, 13), expected);
    }

    void picturePlaces()
    {
        const Box left = captionPlace(0, 80, 40, 16, 16, 30, 13);
        QCOMPARE(picturePlace(0, 80, 40, 16, 16, left, false), QPoint(13, 12));
        const Box right = captionPlace(1, 80, 40, 16, 16, 30, 13);
        QCOMPARE(picturePlace(1, 80, 40, 16, 16, right, false), QPoint(49, 12));
        const Box top = captionPlace(2, 80, 40, 16, 16, 30, 13);
        QCOMPARE(picturePlace(2, 80, 40, 16, 16, top, false), QPoint(32, 4));
        const Box bottom = captionPlace(3, 80, 40, 16, 16, 30, 13);
        QCOMPARE(picturePlace(3, 80, 40, 16, 16, bottom, false), QPoint(32, 19));
        // a blank caption centres the picture whatever the position
        QCOMPARE(picturePlace(0, 80, 40, 16, 16, left, true), QPoint(32, 12));
        QCOMPARE(picturePlace(4, 80, 40, 16, 16, left, false), QPoint(32, 12));
    }

    void shapes()
    {
        QCOMPARE(shape(StandardBevel, 10, 8).cut.size(), 0);
        QVERIFY(!shape(StandardBevel, 10, 8).ellipse);
        QCOMPARE(shape(OutlinedBevel, 10, 8).cut, (QList<QPoint>{{0, 0}, {9, 0}, {0, 7}, {9, 7}}));
        QCOMPARE(shape(GlossRounded, 10, 8).cut, (QList<QPoint>{{0, 0}, {9, 0}, {0, 7}, {9, 7}}));
        QCOMPARE(shape(CutCorner, 10, 8).cut, (QList<QPoint>{{0, 7}, {9, 0}}));
        const QList<QPoint> rounded{{0, 0}, {1, 0}, {8, 0}, {9, 0}, {0, 7}, {1, 7},
                                    {8, 7}, {9, 7}, {0, 1}, {9, 1}, {0, 6}, {9, 6}};
        QCOMPARE(shape(GradientRounded, 10, 8).cut, rounded);
        QCOMPARE(shape(LightRounded, 10, 8).cut, rounded);
        QVERIFY(shape(Elliptic, 10, 8).ellipse);
        QCOMPARE(shape(Elliptic, 10, 8).cut.size(), 0);
    }

    void roundings()
    {
        // white is 254 in greyscale: 76.5 goes to 76, then 254.5 to 254
        QCOMPARE(greyscale(255, 255, 255), 254);
        QCOMPARE(greyscale(0, 0, 0), 0);
        QCOMPARE(greyscale(5, 0, 0), 2); // 1.5 goes to 2
        // -(25 / 10) * 1 = -2.5 goes to -2; * 3 = -7.5 goes to -8
        QCOMPARE(gradientShift(25, 10, 1), -2);
        QCOMPARE(gradientShift(25, 10, 3), -8);
        QCOMPARE(gradientShift(25, 23, 23), -25);
    }
};

PARV_TEST(ChameleonButtonLookTest)
#include "tst_chameleonbuttonlook.moc"
