#include "Sandbox.h"
#include "TestRegistry.h"
#include "TestWait.h"
#include "maintenance/tools/mdMouse.h"
#include "shell/mdShell.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QTest>
#include <QWidget>
#include <QtEndian>

namespace {

QByteArray le32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

QByteArray chunk(const QByteArray &id, const QByteArray &body)
{
    QByteArray out = id + le32(quint32(body.size())) + body;
    if (body.size() & 1) {
        out.append('\0');
    }
    return out;
}

// A 16x16 icon of one colour; as a cursor with its hot spot when one is given.
QByteArray icon(QColor colour, std::optional<QPoint> hotSpot = std::nullopt)
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "ICO");
    if (hotSpot) {
        qToLittleEndian<quint16>(2, data.data() + 2);
        qToLittleEndian<quint16>(quint16(hotSpot->x()), data.data() + 10);
        qToLittleEndian<quint16>(quint16(hotSpot->y()), data.data() + 12);
    }
    return data;
}

struct AniParts
{
    QList<QByteArray> frames;
    quint32 declaredFrames = 0; // 0: as many as given
    quint32 steps = 0;
    quint32 rate = 6;
    QList<quint32> rates;
    QList<quint32> sequence;
};

AniParts makeParts(QList<QByteArray> frames, quint32 declaredFrames = 0, quint32 steps = 0, quint32 rate = 6,
                   QList<quint32> rates = {}, QList<quint32> sequence = {})
{
    AniParts parts;
    parts.frames = std::move(frames);
    parts.declaredFrames = declaredFrames;
    parts.steps = steps;
    parts.rate = rate;
    parts.rates = std::move(rates);
    parts.sequence = std::move(sequence);
    return parts;
}

QByteArray ani(const AniParts &parts)
{
    QByteArray header = le32(36)
                        + le32(parts.declaredFrames ? parts.declaredFrames : quint32(parts.frames.size()))
                        + le32(parts.steps ? parts.steps : quint32(parts.frames.size())) + le32(0) + le32(0)
                        + le32(0) + le32(0) + le32(parts.rate) + le32(1);
    QByteArray body = QByteArray("ACON") + chunk("anih", header);
    if (!parts.rates.isEmpty()) {
        QByteArray rates;
        for (quint32 r : parts.rates) {
            rates += le32(r);
        }
        body += chunk("rate", rates);
    }
    if (!parts.sequence.isEmpty()) {
        QByteArray sequence;
        for (quint32 s : parts.sequence) {
            sequence += le32(s);
        }
        body += chunk("seq ", sequence);
    }
    QByteArray frames("fram");
    for (const QByteArray &frame : parts.frames) {
        frames += chunk("icon", frame);
    }
    body += chunk("LIST", frames);
    return QByteArray("RIFF") + le32(quint32(body.size())) + body;
}

QString writeFile(const Sandbox &box, const QByteArray &data)
{
    const QString path = box.path(QStringLiteral("hand.ani"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(data);
    return path;
}

QRgb colourOf(const QWidget &window)
{
    return window.cursor().pixmap().toImage().pixel(8, 8);
}

} // namespace

Q_DECLARE_METATYPE(AniParts)

class SendPointerTest : public QObject
{
    Q_OBJECT

private slots:
    void animationsAreRead_data()
    {
        QTest::addColumn<AniParts>("parts");
        QTest::addColumn<QString>("steps"); // frame:ms, or "invalid"
        const QByteArray red = icon(Qt::red);
        const QByteArray blue = icon(Qt::blue);
        QTest::newRow("frames in order at the header's rate") << makeParts({red, blue}) << "0:96 1:96";
        QTest::newRow("sequence and rates")
            << makeParts({red, blue}, 0, 3, 6, {3, 6, 9}, {1, 0, 1}) << "1:48 0:96 1:144";
        QTest::newRow("cursor frames") << makeParts({icon(Qt::red, QPoint(5, 7))}) << "0:96";
        QTest::newRow("a step beyond the frames") << makeParts({red}, 0, 2, 6, {}, {0, 3}) << "invalid";
        QTest::newRow("frame count that does not match") << makeParts({red}, 2) << "invalid";
        QTest::newRow("no frames") << AniParts() << "invalid";
        QTest::newRow("a frame that is no icon") << makeParts({QByteArray("not an icon")}) << "invalid";
    }
    void animationsAreRead()
    {
        QFETCH(AniParts, parts);
        QFETCH(QString, steps);
        const mdMouse::Animation animation = mdMouse::readAnimation(ani(parts));
        if (steps == QLatin1String("invalid")) {
            QVERIFY(!animation.isValid());
            return;
        }
        QVERIFY(animation.isValid());
        QStringList shown;
        for (const mdMouse::Animation::Step &step : animation.steps) {
            shown.append(QStringLiteral("%1:%2").arg(step.frame).arg(step.milliseconds));
        }
        QCOMPARE(shown.join(QLatin1Char(' ')), steps);
        if (QTest::currentDataTag() == QByteArray("cursor frames")) {
            QCOMPARE(animation.frames.constFirst().hotSpot(), QPoint(5, 7));
        }
    }

    void notAnimationsAreNothing_data()
    {
        QTest::addColumn<QByteArray>("data");
        const QByteArray good = ani(makeParts({icon(Qt::red)}));
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("another RIFF") << QByteArray(good).replace(8, 4, "WAVE");
        QTest::newRow("cut short") << good.left(good.size() - 20);
    }
    void notAnimationsAreNothing()
    {
        QFETCH(QByteArray, data);
        QVERIFY(!mdMouse::readAnimation(data).isValid());
    }

    void everyWindowGetsItsPointerBack()
    {
        Sandbox box;
        const QString file = writeFile(box, ani(makeParts({icon(Qt::red), icon(Qt::blue)}, 0, 0, 1)));
        QWidget plain;
        QWidget own;
        own.setCursor(Qt::IBeamCursor);
        plain.show();
        own.show();
        mdMouse::setAnimatedCursorFrom(file);
        QVERIFY(mdMouse::isAnimated());
        QCOMPARE(plain.cursor().shape(), Qt::BitmapCursor);
        QCOMPARE(own.cursor().shape(), Qt::BitmapCursor);
        // A window that opens during the sending shows it too.
        QWidget progress;
        progress.show();
        QCOMPARE(progress.cursor().shape(), Qt::BitmapCursor);
        // It moves on to the next frame.
        const QRgb first = colourOf(plain);
        PARV_TRY_VERIFY(colourOf(plain) != first);
        // A second start keeps the pointers from before the first.
        mdMouse::setAnimatedCursorFrom(file);

        mdMouse::RestoreSystemCursor();
        QVERIFY(!mdMouse::isAnimated());
        QCOMPARE(plain.cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(own.cursor().shape(), Qt::IBeamCursor);
        QCOMPARE(progress.cursor().shape(), Qt::ArrowCursor);
        // The copy served once: a second restore leaves what the windows show now.
        plain.setCursor(Qt::CrossCursor);
        mdMouse::RestoreSystemCursor();
        QCOMPARE(plain.cursor().shape(), Qt::CrossCursor);
    }

    void withoutTheFileNothingChanges()
    {
        Sandbox box;
        QWidget own;
        own.setCursor(Qt::IBeamCursor);
        own.show();
        if (!QFile::exists(mdShell::programFolder() + QStringLiteral("/hand.ani"))) {
            mdMouse::SetAnimatedCursor();
            QVERIFY(!mdMouse::isAnimated());
        }
        mdMouse::setAnimatedCursorFrom(box.path(QStringLiteral("none.ani")));
        QVERIFY(!mdMouse::isAnimated());
        // A file that is no animation is passed over as silently.
        mdMouse::setAnimatedCursorFrom(writeFile(box, QByteArray("RIFF....ACON")));
        QVERIFY(!mdMouse::isAnimated());
        QCOMPARE(own.cursor().shape(), Qt::IBeamCursor);
        mdMouse::RestoreSystemCursor();
        QCOMPARE(own.cursor().shape(), Qt::IBeamCursor);
    }
};

PARV_TEST(SendPointerTest)
#include "tst_sendpointer.moc"
