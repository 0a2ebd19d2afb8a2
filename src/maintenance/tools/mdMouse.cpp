#include "mdMouse.h"

#include "shell/mdShell.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QtEndian>
#include <optional>

namespace mdMouse {

namespace {

constexpr int JiffyMs = 1000 / 60;
// Animations slower than a step a minute or faster than the screen are not shown as such.
constexpr quint32 MaxJiffies = 3600;

quint32 u32(const QByteArray &data, qsizetype at)
{
    return at >= 0 && at + 4 <= data.size() ? qFromLittleEndian<quint32>(data.constData() + at) : 0;
}

quint16 u16(const QByteArray &data, qsizetype at)
{
    return at >= 0 && at + 2 <= data.size() ? qFromLittleEndian<quint16>(data.constData() + at) : 0;
}

// One frame: an icon or cursor file; a cursor's first image names its hot spot.
std::optional<QCursor> frameCursor(const QByteArray &icon)
{
    const quint16 type = u16(icon, 2);
    if (u16(icon, 0) != 0 || (type != 1 && type != 2) || u16(icon, 4) == 0) {
        return std::nullopt;
    }
    QByteArray asIcon = icon;
    int hotX = 0;
    int hotY = 0;
    if (type == 2) {
        hotX = u16(icon, 6 + 4);
        hotY = u16(icon, 6 + 6);
        // The image reader knows icons: same layout, planes and bit count where the hot spot is.
        qToLittleEndian<quint16>(1, asIcon.data() + 2);
        qToLittleEndian<quint16>(1, asIcon.data() + 6 + 4);
        qToLittleEndian<quint16>(32, asIcon.data() + 6 + 6);
    }
    const QImage image = QImage::fromData(asIcon, "ICO");
    if (image.isNull()) {
        return std::nullopt;
    }
    return QCursor(QPixmap::fromImage(image), hotX, hotY);
}

// The program-wide state: which windows show the animation and what they showed before.
class Animator : public QObject
{
public:
    struct Kept
    {
        QPointer<QWidget> window;
        bool ownCursor = false;
        QCursor cursor;
    };

    Animation animation;
    QList<Kept> kept;
    QTimer timer;
    int step = 0;

    explicit Animator(QObject *parent)
        : QObject(parent)
    {
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, this, [this] { advance(); });
        qApp->installEventFilter(this);
    }

    QCursor current() const { return animation.frames.value(animation.steps.value(step).frame); }

    bool isKept(const QWidget *window) const
    {
        return std::any_of(kept.cbegin(), kept.cend(),
                           [window](const Kept &k) { return k.window == window; });
    }

    void take(QWidget *window)
    {
        if (!window || isKept(window)) {
            return;
        }
        kept.append({window, window->testAttribute(Qt::WA_SetCursor), window->cursor()});
        window->setCursor(current());
    }

    void advance()
    {
        step = (step + 1) % int(animation.steps.size());
        const QCursor cursor = current();
        for (const Kept &k : std::as_const(kept)) {
            if (k.window) {
                k.window->setCursor(cursor);
            }
        }
        timer.start(animation.steps.at(step).milliseconds);
    }

    void restore()
    {
        timer.stop();
        for (const Kept &k : std::as_const(kept)) {
            if (!k.window) {
                continue;
            }
            if (k.ownCursor) {
                k.window->setCursor(k.cursor);
            } else {
                k.window->unsetCursor();
            }
        }
        kept.clear();
    }

protected:
    // A window that opens meanwhile (the progress of the sending) shows the animation too.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && !kept.isEmpty()) {
            auto *widget = qobject_cast<QWidget *>(watched);
            if (widget && widget->isWindow()) {
                take(widget);
            }
        }
        return false;
    }
};

// Owned by the application, so it goes with it.
QPointer<Animator> &animator()
{
    static QPointer<Animator> instance;
    return instance;
}

} // namespace

Animation readAnimation(const QByteArray &data)
{
    Animation result;
    if (data.size() < 12 || !data.startsWith("RIFF") || data.mid(8, 4) != "ACON") {
        return result;
    }
    quint32 frameCount = 0;
    quint32 stepCount = 0;
    quint32 defaultRate = 0;
    QList<quint32> rates;
    QList<quint32> sequence;
    const qsizetype end = qMin<qsizetype>(data.size(), qsizetype(u32(data, 4)) + 8);
    qsizetype at = 12;
    while (at + 8 <= end) {
        const QByteArray id = data.mid(at, 4);
        const qsizetype size = u32(data, at + 4);
        const qsizetype body = at + 8;
        if (size < 0 || body + size > end) {
            return {};
        }
        if (id == "anih" && size >= 36) {
            frameCount = u32(data, body + 4);
            stepCount = u32(data, body + 8);
            defaultRate = u32(data, body + 28);
        } else if (id == "rate") {
            for (qsizetype i = 0; i + 4 <= size; i += 4) {
                rates.append(u32(data, body + i));
            }
        } else if (id == "seq ") {
            for (qsizetype i = 0; i + 4 <= size; i += 4) {
                sequence.append(u32(data, body + i));
            }
        } else if (id == "LIST" && data.mid(body, 4) == "fram") {
            qsizetype icon = body + 4;
            while (icon + 8 <= body + size) {
                const qsizetype iconSize = u32(data, icon + 4);
                if (iconSize < 0 || icon + 8 + iconSize > body + size) {
                    return {};
                }
                if (data.mid(icon, 4) == "icon") {
                    const std::optional<QCursor> frame = frameCursor(data.mid(icon + 8, iconSize));
                    if (!frame) {
                        return {};
                    }
                    result.frames.append(*frame);
                }
                icon += 8 + iconSize + (iconSize & 1);
            }
        }
        at = body + size + (size & 1);
    }
    if (result.frames.isEmpty() || (frameCount != 0 && frameCount != quint32(result.frames.size()))) {
        return {};
    }
    const quint32 steps = stepCount != 0 ? stepCount : quint32(result.frames.size());
    for (quint32 i = 0; i < steps && i < 10000; ++i) {
        const quint32 frame
            = i < quint32(sequence.size()) ? sequence.at(i) : i % quint32(result.frames.size());
        const quint32 jiffies = i < quint32(rates.size()) ? rates.at(i) : defaultRate;
        if (frame >= quint32(result.frames.size())) {
            return {};
        }
        result.steps.append({int(frame), int(qBound<quint32>(1, jiffies, MaxJiffies)) * JiffyMs});
    }
    return result;
}

void SetAnimatedCursor()
{
    setAnimatedCursorFrom(mdShell::programFolder() + QStringLiteral("/hand.ani"));
}

void setAnimatedCursorFrom(const QString &file)
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()) || isAnimated()) {
        return;
    }
    QFile source(file);
    if (!source.exists() || !source.open(QIODevice::ReadOnly)) {
        return;
    }
    // An animated cursor is small; anything far larger is no cursor.
    Animation animation = readAnimation(source.read(4 * 1024 * 1024));
    if (!animation.isValid()) {
        return;
    }
    QPointer<Animator> &state = animator();
    if (!state) {
        state = new Animator(qApp);
    }
    state->animation = std::move(animation);
    state->step = 0;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible()) {
            state->take(window);
        }
    }
    if (state->kept.isEmpty()) {
        // No window shows yet: the animation still counts as in place for the next one.
        state->kept.append({nullptr, false, QCursor()});
    }
    if (state->animation.steps.size() > 1) {
        state->timer.start(state->animation.steps.constFirst().milliseconds);
    }
}

void RestoreSystemCursor()
{
    if (const QPointer<Animator> &state = animator()) {
        state->restore();
    }
}

bool isAnimated()
{
    const QPointer<Animator> &state = animator();
    return state && !state->kept.isEmpty();
}

} // namespace mdMouse
