#pragma once

// Self-drawn buttons painted at a fixed size, font and palette, without showing them, and
// their pictures compared with the kept images under tests/golden/updater.

#include "GoldenFile.h"
#include "updater/chameleonButton.h"

#include <QCoreApplication>
#include <QDir>
#include <QFocusEvent>
#include <QFont>
#include <QImage>
#include <QMouseEvent>
#include <QPalette>
#include <QResizeEvent>
#include <QShowEvent>
#include <QString>
#include <QWidget>
#include <memory>

namespace ButtonFixture {

constexpr int Width = 75;
constexpr int Height = 23;

inline QFont font()
{
    // DejaVu Sans is on every machine of the project (fonts-dejavu-core); no smoothing, so the
    // pixels do not follow the renderer's antialiasing
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(11);
    f.setStyleStrategy(QFont::NoAntialias);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

inline QPalette palette()
{
    // the classic desktop's 3D colours
    QPalette p;
    p.setColor(QPalette::Button, QColor(212, 208, 200));
    p.setColor(QPalette::Midlight, QColor(223, 220, 216));
    p.setColor(QPalette::Light, QColor(255, 255, 255));
    p.setColor(QPalette::Dark, QColor(128, 128, 128));
    p.setColor(QPalette::Shadow, QColor(64, 64, 64));
    p.setColor(QPalette::ButtonText, QColor(0, 0, 0));
    p.setColor(QPalette::Highlight, QColor(10, 36, 106));
    p.setColor(QPalette::Window, QColor(255, 255, 128));
    p.setColor(QPalette::WindowText, QColor(0, 0, 160));
    return p;
}

/// A host form with one button on it; neither is shown.
struct Host
{
    std::unique_ptr<QWidget> form;
    chameleonButton *button = nullptr;

    explicit Host(int type, int scheme, const QString &caption = QStringLiteral("Cl&ose"), int width = Width,
                  int height = Height)
        : form(std::make_unique<QWidget>())
    {
        form->setPalette(palette());
        form->setFont(font());
        form->resize(200, 100);
        button = new chameleonButton(form.get());
        button->setPalette(palette());
        button->InitProperties(QStringLiteral("cmdDong"), font());
        button->setCaption(caption);
        button->setBackColor(16777152);
        button->setBackOver(8454143);
        button->setForeColor(0);
        button->setForeOver(rgbOf(128, 0, 0));
        button->setColorScheme(scheme);
        button->setButtonType(type);
        resize(width, height);
        QShowEvent shown;
        QCoreApplication::sendEvent(button, &shown);
    }

    static chameleonButton::Colour rgbOf(int r, int g, int b) { return chameleonButtonLook::rgb(r, g, b); }

    void resize(int width, int height)
    {
        const QSize old = button->size();
        button->setGeometry(10, 10, width, height);
        QResizeEvent event(QSize(width, height), old);
        QCoreApplication::sendEvent(button, &event);
    }

    void mouse(QEvent::Type type, Qt::MouseButton which, Qt::MouseButtons held, QPointF at = {20, 10})
    {
        QMouseEvent event(type, at, button->mapToGlobal(at), which, held, Qt::NoModifier);
        QCoreApplication::sendEvent(button, &event);
    }
    void hover() { mouse(QEvent::MouseMove, Qt::NoButton, Qt::NoButton); }
    void press(Qt::MouseButton which = Qt::LeftButton) { mouse(QEvent::MouseButtonPress, which, which); }
    void release(Qt::MouseButton which = Qt::LeftButton)
    {
        mouse(QEvent::MouseButtonRelease, which, Qt::NoButton);
    }
    void focus()
    {
        QFocusEvent event(QEvent::FocusIn, Qt::TabFocusReason);
        QCoreApplication::sendEvent(button, &event);
    }
    void key(QEvent::Type type, int key, const QString &text = {})
    {
        QKeyEvent event(type, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(button, &event);
    }

    const QImage &surface() const { return button->surface(); }
};

/// The kept image of that name (becomes `actual` under PARV_UPDATE_GOLDEN); the empty text
/// when they agree, else where they first differ.
inline QString compareGolden(const QString &name, const QImage &actual)
{
    const QString path = GoldenFile::path(QStringLiteral("updater/") + name + QStringLiteral(".png"));
    const QImage shown = actual.convertToFormat(QImage::Format_RGB32);
    if (qEnvironmentVariableIsSet("PARV_UPDATE_GOLDEN")) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        shown.save(path, "PNG");
        return {};
    }
    const QImage kept = QImage(path).convertToFormat(QImage::Format_RGB32);
    if (kept.isNull())
        return QStringLiteral("no kept image ") + path;
    const QString saved = QDir::temp().filePath(name + QStringLiteral(".actual.png"));
    if (kept.size() != shown.size()) {
        shown.save(saved, "PNG");
        return QStringLiteral("size differs; painted image in ") + saved;
    }
    for (int y = 0; y < kept.height(); ++y) {
        for (int x = 0; x < kept.width(); ++x) {
            if (kept.pixel(x, y) != shown.pixel(x, y)) {
                shown.save(saved, "PNG");
                return QStringLiteral("first difference at %1,%2: kept %3, painted %4; painted image in %5")
                    .arg(x)
                    .arg(y)
                    .arg(kept.pixel(x, y) & 0xFFFFFF, 6, 16, QLatin1Char('0'))
                    .arg(shown.pixel(x, y) & 0xFFFFFF, 6, 16, QLatin1Char('0'))
                    .arg(saved);
            }
        }
    }
    return {};
}

} // namespace ButtonFixture
