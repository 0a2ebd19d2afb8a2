#include "ButtonFixture.h"
#include "TestRegistry.h"

#include <QPainter>
#include <QSignalSpy>
#include <QTest>

using namespace chameleonButtonLook;
using ButtonFixture::Host;

namespace {

const QList<int> AllTypes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};

enum class Look { Up, Hover, Pressed, Disabled, Focus, Default };
const QList<Look> AllLooks{Look::Up, Look::Hover, Look::Pressed, Look::Disabled, Look::Focus, Look::Default};

void bring(Host &host, Look look)
{
    switch (look) {
    case Look::Up:
        break;
    case Look::Hover:
        host.hover();
        break;
    case Look::Pressed:
        host.press();
        break;
    case Look::Disabled:
        host.button->setEnabled(false);
        break;
    case Look::Focus:
        host.focus();
        break;
    case Look::Default:
        host.button->setDisplayAsDefault(true);
        break;
    }
}

// A sheet of paintings: a row per type, a column per look, two pixels apart.
QImage sheet(int scheme)
{
    const int cellW = ButtonFixture::Width + 2;
    const int cellH = ButtonFixture::Height + 2;
    QImage image(cellW * int(AllLooks.size()), cellH * int(AllTypes.size()), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    for (int row = 0; row < AllTypes.size(); ++row) {
        for (int column = 0; column < AllLooks.size(); ++column) {
            Host host(AllTypes.at(row), scheme);
            bring(host, AllLooks.at(column));
            painter.drawImage(column * cellW, row * cellH, host.surface());
        }
    }
    return image;
}

// 12 by 12: the mask colour round a dark square with a white centre and a red corner.
QImage picture()
{
    QImage image(12, 12, QImage::Format_RGB32);
    image.fill(qRgb(192, 192, 192));
    for (int y = 2; y < 10; ++y)
        for (int x = 2; x < 10; ++x)
            image.setPixel(x, y, qRgb(0, 0, 96));
    for (int y = 4; y < 8; ++y)
        for (int x = 4; x < 8; ++x)
            image.setPixel(x, y, qRgb(255, 255, 255));
    image.setPixel(2, 2, qRgb(255, 0, 0));
    return image;
}

QImage hoverPicture()
{
    QImage image = picture();
    for (int y = 4; y < 8; ++y)
        for (int x = 4; x < 8; ++x)
            image.setPixel(x, y, qRgb(0, 200, 0));
    return image;
}

} // namespace

// The self-drawn button: its paintings against kept images, its pointer, keys and click, and
// its form data.
class ChameleonButtonTest : public QObject
{
    Q_OBJECT

private slots:
    void paintings_data()
    {
        QTest::addColumn<int>("scheme");
        QTest::newRow("system scheme") << int(SystemScheme);
        QTest::newRow("own scheme") << int(OwnScheme);
        QTest::newRow("grey scheme") << int(GreyScheme);
        QTest::newRow("container scheme") << int(ContainerScheme);
    }
    // Every type in every look: up, hovered, pressed, disabled, focused, shown as default.
    void paintings()
    {
        QFETCH(int, scheme);
        const QString failure
            = ButtonFixture::compareGolden(QStringLiteral("button-scheme%1").arg(scheme), sheet(scheme));
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }

    // Effects, soft bevel, pictures in every position and transfer, the check-box look.
    void variants()
    {
        struct Case
        {
            int type;
            std::function<void(Host &)> set;
        };
        const QList<Case> cases{
            {2, [](Host &h) { h.button->setSpecialEffect(RaisedText); }},
            {2, [](Host &h) { h.button->setSpecialEffect(SunkenText); }},
            {2, [](Host &h) { h.button->setSpecialEffect(DropShadow); }},
            {3, [](Host &h) { h.button->setSpecialEffect(RaisedText); }},
            {14, [](Host &h) { h.button->setSpecialEffect(SunkenText); }},
            {3, [](Host &h) { h.button->setSoftBevel(true); }},
            {1, [](Host &h) { h.button->setSoftBevel(true); }},
            {2, [](Host &h) { h.button->setPictureNormal(picture()); }},
            {2,
             [](Host &h) {
                 h.button->setPictureNormal(picture());
                 h.button->setPicturePosition(PictureAtRight);
             }},
            {2,
             [](Host &h) {
                 h.resize(75, 40);
                 h.button->setPictureNormal(picture());
                 h.button->setPicturePosition(PictureAtTop);
             }},
            {2,
             [](Host &h) {
                 h.resize(75, 40);
                 h.button->setPictureNormal(picture());
                 h.button->setPicturePosition(PictureAtBottom);
             }},
            {2,
             [](Host &h) {
                 h.button->setPictureNormal(picture());
                 h.button->setPicturePosition(PictureBehind);
             }},
            {2,
             [](Host &h) {
                 h.button->setPictureNormal(picture());
                 h.button->setUseGreyscale(true);
             }},
            {2,
             [](Host &h) {
                 h.button->setPictureNormal(picture());
                 h.button->setUseMaskColor(false);
             }},
            {9, [](Host &h) { h.button->setPictureNormal(picture()); }},
            {9,
             [](Host &h) {
                 h.button->setPictureNormal(picture());
                 h.hover();
             }},
            {2,
             [](Host &h) {
                 h.button->setPictureNormal(picture());
                 h.button->setPictureOver(hoverPicture());
                 h.hover();
             }},
            {2,
             [](Host &h) {
                 h.button->setPictureNormal(picture());
                 h.button->setPictureOver(hoverPicture());
                 h.press();
             }},
            {5,
             [](Host &h) {
                 h.button->setPictureNormal(picture());
                 h.button->setPictureOver(hoverPicture());
                 h.press();
             }},
            {2,
             [](Host &h) {
                 h.button->setPictureNormal(picture());
                 h.button->setSpecialEffect(DropShadow);
             }},
            {2,
             [](Host &h) {
                 h.button->setPictureNormal(picture());
                 h.button->setEnabled(false);
             }},
            {3,
             [](Host &h) {
                 h.button->setPictureNormal(picture());
                 h.button->setEnabled(false);
             }},
            {6,
             [](Host &h) {
                 h.button->setPictureNormal(picture());
                 h.button->setEnabled(false);
             }},
            {2,
             [](Host &h) {
                 h.button->setCheckBoxBehaviour(true);
                 h.button->setValue(true);
             }},
            {2, [](Host &h) { h.button->setCaption(QStringLiteral("Two words wrapped")); }},
            {5,
             [](Host &h) {
                 h.focus();
                 h.press();
             }},
        };
        const int cellH = 40 + 2;
        QImage image(ButtonFixture::Width + 2, cellH * int(cases.size()), QImage::Format_RGB32);
        image.fill(Qt::magenta);
        QPainter painter(&image);
        for (int i = 0; i < cases.size(); ++i) {
            Host host(cases.at(i).type, OwnScheme);
            cases.at(i).set(host);
            painter.drawImage(0, i * cellH, host.surface());
        }
        painter.end();
        const QString failure = ButtonFixture::compareGolden(QStringLiteral("button-variants"), image);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }

    // Values outside the ranges act as their neighbours; type 10 has no caption.
    void actsAs()
    {
        Host effect5(2, OwnScheme);
        effect5.button->setSpecialEffect(5);
        Host effect3(2, OwnScheme);
        effect3.button->setSpecialEffect(3);
        QCOMPARE(effect5.surface(), effect3.surface());

        Host scheme7(3, 7);
        Host scheme1(3, SystemScheme);
        QCOMPARE(scheme7.surface(), scheme1.surface());

        Host captioned(10, SystemScheme);
        Host blank(10, SystemScheme, QString());
        QCOMPARE(captioned.surface(), blank.surface());
    }

    void greyscaleWhite()
    {
        QImage white(4, 4, QImage::Format_RGB32);
        white.fill(Qt::white);
        Host host(7, SystemScheme, QString());
        host.button->setPictureNormal(white);
        host.button->setUseGreyscale(true);
        const QPoint at((ButtonFixture::Width - 4) / 2, (ButtonFixture::Height - 4) / 2);
        QCOMPARE(host.surface().pixel(at) & 0xFFFFFF, 0xFEFEFEu);
    }

    // Type 9 never shows the hover picture; the others do while hovered.
    void hoverPictures()
    {
        for (const int type : {9, 2}) {
            Host with(type, OwnScheme);
            with.button->setPictureNormal(picture());
            with.button->setPictureOver(hoverPicture());
            with.hover();
            Host without(type, OwnScheme);
            without.button->setPictureNormal(picture());
            without.hover();
            QCOMPARE(with.surface() == without.surface(), type == 9);
        }
        // without a normal picture the hover one is never drawn
        Host overOnly(2, OwnScheme);
        overOnly.button->setPictureOver(hoverPicture());
        overOnly.hover();
        Host plain(2, OwnScheme);
        plain.hover();
        QCOMPARE(overOnly.surface(), plain.surface());
    }

    void pointerButtons_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("pressedLook");
        QTest::addColumn<int>("clicks");
        QTest::newRow("left") << int(Qt::LeftButton) << true << 1;
        QTest::newRow("right: no pressed look, no click") << int(Qt::RightButton) << false << 0;
        QTest::newRow("middle: pressed look, no click") << int(Qt::MiddleButton) << true << 0;
    }
    void pointerButtons()
    {
        QFETCH(int, button);
        QFETCH(bool, pressedLook);
        QFETCH(int, clicks);
        Host host(2, SystemScheme);
        const QImage up = host.surface();
        QSignalSpy clicked(host.button, &chameleonButton::Click);
        host.press(Qt::MouseButton(button));
        QCOMPARE(host.surface() != up, pressedLook);
        host.release(Qt::MouseButton(button));
        QCOMPARE(host.surface(), up);
        QCOMPARE(int(clicked.count()), clicks);
    }

    // A host that makes the press a right-button one keeps the pressed look off and the click away.
    void hostChangesButton()
    {
        Host host(2, SystemScheme);
        const QImage up = host.surface();
        connect(host.button, &chameleonButton::MouseDown, host.button,
                [](int &button, int &, float &, float &) { button = 2; });
        QSignalSpy clicked(host.button, &chameleonButton::Click);
        host.press();
        QCOMPARE(host.surface(), up);
        host.release();
        QCOMPARE(clicked.count(), 0);
    }

    void disabledGivesNoClick()
    {
        Host host(2, SystemScheme);
        host.button->setEnabled(false);
        QSignalSpy clicked(host.button, &chameleonButton::Click);
        host.press();
        host.release();
        QCOMPARE(clicked.count(), 0);
    }

    void checkBox()
    {
        Host host(2, SystemScheme);
        Host pressed(2, SystemScheme);
        pressed.press();
        host.button->setCheckBoxBehaviour(true);
        QSignalSpy clicked(host.button, &chameleonButton::Click);
        bool valueAtClick = false;
        connect(host.button, &chameleonButton::Click, host.button,
                [&] { valueAtClick = host.button->Value(); });
        host.press();
        host.release();
        QCOMPARE(clicked.count(), 1);
        QVERIFY(valueAtClick);
        // on, it paints pressed whatever is asked
        QCOMPARE(host.surface(), pressed.surface());
        host.hover();
        QCOMPARE(host.surface(), pressed.surface());
        // setting the value raises no click
        host.button->setValue(false);
        QCOMPARE(clicked.count(), 1);
        QVERIFY(host.surface() != pressed.surface());
    }

    void spaceBar()
    {
        Host host(2, SystemScheme);
        QSignalSpy clicked(host.button, &chameleonButton::Click);
        QList<int> keyPresses;
        connect(host.button, &chameleonButton::KeyPress, host.button,
                [&keyPresses](int &ascii) { keyPresses.append(ascii); });
        host.key(QEvent::KeyRelease, Qt::Key_Space, QStringLiteral(" "));
        QCOMPARE(clicked.count(), 0); // no press before it
        host.key(QEvent::KeyPress, Qt::Key_Space, QStringLiteral(" "));
        QCOMPARE(keyPresses, QList<int>{32});
        host.key(QEvent::KeyRelease, Qt::Key_Space, QStringLiteral(" "));
        QCOMPARE(clicked.count(), 1);
        host.key(QEvent::KeyPress, Qt::Key_A, QStringLiteral("a"));
        host.key(QEvent::KeyRelease, Qt::Key_Space, QStringLiteral(" "));
        QCOMPARE(clicked.count(), 1);
    }

    void hoverRaisesMouseOverOnce()
    {
        Host host(8, SystemScheme);
        const QImage up = host.surface();
        QSignalSpy over(host.button, &chameleonButton::MouseOver);
        QSignalSpy out(host.button, &chameleonButton::MouseOut);
        host.hover();
        host.hover();
        QCOMPARE(over.count(), 1);
        QVERIFY(host.surface() != up);
        // leaving takes the hover look away
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(host.button, &leave);
        QCOMPARE(out.count(), 1);
        QCOMPARE(host.surface(), up);
    }

    void zeroHeightPaintsNothing()
    {
        Host host(2, SystemScheme, QStringLiteral("Cl&ose"), ButtonFixture::Width, 0);
        const QImage before = host.surface();
        host.button->setCaption(QStringLiteral("OK"));
        host.hover();
        QCOMPARE(host.surface(), before);
        host.resize(ButtonFixture::Width, ButtonFixture::Height);
        Host full(2, SystemScheme, QStringLiteral("OK"));
        QCOMPARE(host.surface(), full.surface());
    }

    void paintingSwitch()
    {
        Host host(2, SystemScheme);
        const QImage before = host.surface();
        host.button->DisableRefresh();
        host.button->setCaption(QStringLiteral("Other"));
        QCOMPARE(host.surface(), before);
        host.button->Refresh();
        Host other(2, SystemScheme, QStringLiteral("Other"));
        QCOMPARE(host.surface(), other.surface());
    }

    void formData()
    {
        Host host(4, OwnScheme);
        host.button->setPictureNormal(picture());
        host.button->setSpecialEffect(SunkenText);
        host.button->setCheckBoxBehaviour(true);
        host.button->setValue(true);
        const chameleonButton::FormData saved = host.button->WriteProperties();
        QCOMPARE(saved.size(), 23);
        QCOMPARE(saved.first().first, QStringLiteral("BTYPE"));
        QCOMPARE(saved.last().first, QStringLiteral("VALUE"));

        // read back under lower-case names, as the notice's form data holds them
        chameleonButton::FormData lower;
        for (const auto &entry : saved)
            lower.append({entry.first.toLower(), entry.second});
        chameleonButton loaded;
        QSignalSpy notices(&loaded, &chameleonButton::propertyChanged);
        loaded.ReadProperties(lower);
        QVERIFY(loaded.surface().isNull()); // loading paints nothing
        QCOMPARE(loaded.WriteProperties(), saved);
        QCOMPARE(loaded.accessKey(), QLatin1Char('o'));

        // absent values: the defaults, the hover colours those loaded
        chameleonButton defaults;
        defaults.ReadProperties({{QStringLiteral("bcol"), 255u}, {QStringLiteral("fcol"), 65280u}});
        QCOMPARE(defaults.ButtonType(), int(StandardBevel));
        QCOMPARE(defaults.ColorScheme(), int(SystemScheme));
        QCOMPARE(uint(defaults.BackOver()), 255u);
        QCOMPARE(uint(defaults.ForeOver()), 65280u);
        QCOMPARE(uint(defaults.MaskColor()), 12632256u);
        QVERIFY(defaults.Enabled());
        QVERIFY(defaults.ShowFocusRect());
        QVERIFY(defaults.UseMaskColor());
        QVERIFY(defaults.Caption().isEmpty());
    }

    void handPointer()
    {
        chameleonButton button;
        QSignalSpy notices(&button, &chameleonButton::propertyChanged);
        button.setHandPointer(true);
        QCOMPARE(button.MousePointer(), qint16(99));
        QCOMPARE(button.cursor().shape(), Qt::PointingHandCursor);
        button.setHandPointer(false);
        QCOMPARE(button.MousePointer(), qint16(1));
        QCOMPARE(notices.count(), 2);
        QCOMPARE(notices.at(0).at(0).toString(), QStringLiteral("HAND"));

        // loaded on, it replaces the pointer just loaded; off, the loaded one stays
        chameleonButton loaded;
        loaded.ReadProperties({{QStringLiteral("MPTR"), 3}, {QStringLiteral("HAND"), true}});
        QCOMPARE(loaded.MousePointer(), qint16(99));
        chameleonButton kept;
        kept.ReadProperties({{QStringLiteral("MPTR"), 3}, {QStringLiteral("HAND"), false}});
        QCOMPARE(kept.MousePointer(), qint16(3));
    }

    void changeNotices()
    {
        chameleonButton button;
        QSignalSpy notices(&button, &chameleonButton::propertyChanged);
        button.setPictureOver(picture());
        button.setFontBold(true); // no notice of its own
        button.setButtonType(CutCorner);
        QCOMPARE(notices.count(), 2);
        QCOMPARE(notices.at(0).at(0).toString(), QStringLiteral("PICO"));
        QCOMPARE(notices.at(1).at(0).toString(), QStringLiteral("BTYPE"));
    }

    void designMode()
    {
        chameleonButton button;
        button.setDesignMode(true);
        button.setBackColor(255);
        QCOMPARE(uint(button.BackOver()), 255u);
        button.setButtonType(CutCorner);
        QVERIFY(button.FontBold());

        chameleonButton running;
        running.setBackColor(255);
        QVERIFY(uint(running.BackOver()) != 255u);
        running.setButtonType(CutCorner);
        QVERIFY(!running.FontBold());
    }

    void accessKeyClicks()
    {
        QWidget form;
        form.resize(200, 100);
        auto *button = new chameleonButton(&form);
        button->setGeometry(10, 10, 75, 23);
        button->setCaption(QStringLiteral("Cl&ose"));
        form.show();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QSignalSpy clicked(button, &chameleonButton::Click);
        QTest::keyClick(&form, Qt::Key_O, Qt::AltModifier);
        QCOMPARE(clicked.count(), 1);
        button->setCaption(QStringLiteral("A&&B"));
        QTest::keyClick(&form, Qt::Key_O, Qt::AltModifier);
        QCOMPARE(clicked.count(), 1);
    }
};

PARV_TEST(ChameleonButtonTest)
#include "tst_chameleonbutton.moc"
