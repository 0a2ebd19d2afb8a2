#include "chameleonButton.h"

#include "platform/widgets/VnText.h"

#include <QApplication>
#include <QCursor>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QRegion>
#include <QShortcutEvent>
#include <cmath>
#include <cstdlib>

using namespace chameleonButtonLook;

namespace {

constexpr int TextFlags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap | Qt::TextShowMnemonic;

Colour fromQColor(const QColor &c)
{
    return rgb(c.red(), c.green(), c.blue());
}

QRgb toQRgb(Colour c)
{
    return qRgb(red(c), green(c), blue(c));
}

// The platform's virtual key codes, which the key events carry.
int keyCode(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Space:
        return 32;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Tab:
        return 9;
    default:
        return (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_Z) ? qtKey : (qtKey & 0xFF);
    }
}

QVariant lookUp(const chameleonButton::FormData &data, const QString &name, const QVariant &absent)
{
    for (const auto &entry : data) {
        if (entry.first.compare(name, Qt::CaseInsensitive) == 0)
            return entry.second;
    }
    return absent;
}

} // namespace

chameleonButton::chameleonButton(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // moves without a button held set the hover look
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    InitProperties(QString(), parent ? parent->font() : QApplication::font());
}

chameleonButton::~chameleonButton()
{
    m_painting = false;
}

void chameleonButton::InitProperties(const QString &hostName, const QFont &hostFont)
{
    m_enabled = true;
    m_showFocusRect = true;
    m_useMaskColor = true;
    m_caption = hostName;
    QWidget::setFont(hostFont);
    m_buttonType = StandardBevel;
    m_colorScheme = SystemScheme;
    buildPalette();
    m_backColor = m_backOver = m_palette.face;
    m_foreColor = m_foreOver = m_palette.text;
    m_maskColor = rgb(192, 192, 192);
    placeCaption();
    updateAccessKey();
}

void chameleonButton::ReadProperties(const FormData &data)
{
    m_buttonType = lookUp(data, QStringLiteral("BTYPE"), StandardBevel).toInt();
    m_caption = lookUp(data, QStringLiteral("TX"), QString()).toString();
    m_enabled = lookUp(data, QStringLiteral("ENAB"), true).toBool();
    QWidget::setFont(lookUp(data, QStringLiteral("FONT"), font()).value<QFont>());
    m_colorScheme = lookUp(data, QStringLiteral("COLTYPE"), SystemScheme).toInt();
    m_showFocusRect = lookUp(data, QStringLiteral("FOCUSR"), true).toBool();
    const Colour face = fromQColor(QWidget::palette().color(QPalette::Button));
    const Colour text = fromQColor(QWidget::palette().color(QPalette::ButtonText));
    m_backColor = lookUp(data, QStringLiteral("BCOL"), face).toUInt();
    m_backOver = lookUp(data, QStringLiteral("BCOLO"), m_backColor).toUInt();
    m_foreColor = lookUp(data, QStringLiteral("FCOL"), text).toUInt();
    m_foreOver = lookUp(data, QStringLiteral("FCOLO"), m_foreColor).toUInt();
    m_maskColor = lookUp(data, QStringLiteral("MCOL"), uint(rgb(192, 192, 192))).toUInt();
    setMousePointer(qint16(lookUp(data, QStringLiteral("MPTR"), 0).toInt()));
    setMouseIcon(lookUp(data, QStringLiteral("MICON"), QImage()).value<QImage>());
    m_pictureNormal = lookUp(data, QStringLiteral("PICN"), QImage()).value<QImage>();
    m_pictureOver = lookUp(data, QStringLiteral("PICH"), QImage()).value<QImage>();
    m_useMaskColor = lookUp(data, QStringLiteral("UMCOL"), true).toBool();
    m_softBevel = lookUp(data, QStringLiteral("SOFT"), false).toBool();
    m_picturePosition = lookUp(data, QStringLiteral("PICPOS"), PictureAtLeft).toInt();
    m_useGreyscale = lookUp(data, QStringLiteral("NGREY"), false).toBool();
    m_specialEffect = lookUp(data, QStringLiteral("FX"), NoEffect).toInt();
    m_handPointer = lookUp(data, QStringLiteral("HAND"), false).toBool();
    if (m_handPointer)
        setHandPointer(true);
    m_checkBox = lookUp(data, QStringLiteral("CHECK"), false).toBool();
    m_value = lookUp(data, QStringLiteral("VALUE"), false).toBool();
    QWidget::setEnabled(m_enabled);
    measurePicture();
    placeCaption();
    updateAccessKey();
}

chameleonButton::FormData chameleonButton::WriteProperties() const
{
    return {
        {QStringLiteral("BTYPE"), m_buttonType},     {QStringLiteral("TX"), m_caption},
        {QStringLiteral("ENAB"), m_enabled},         {QStringLiteral("FONT"), font()},
        {QStringLiteral("COLTYPE"), m_colorScheme},  {QStringLiteral("FOCUSR"), m_showFocusRect},
        {QStringLiteral("BCOL"), uint(m_backColor)}, {QStringLiteral("BCOLO"), uint(m_backOver)},
        {QStringLiteral("FCOL"), uint(m_foreColor)}, {QStringLiteral("FCOLO"), uint(m_foreOver)},
        {QStringLiteral("MCOL"), uint(m_maskColor)}, {QStringLiteral("MPTR"), int(m_mousePointer)},
        {QStringLiteral("MICON"), m_mouseIcon},      {QStringLiteral("PICN"), m_pictureNormal},
        {QStringLiteral("PICH"), m_pictureOver},     {QStringLiteral("UMCOL"), m_useMaskColor},
        {QStringLiteral("SOFT"), m_softBevel},       {QStringLiteral("PICPOS"), m_picturePosition},
        {QStringLiteral("NGREY"), m_useGreyscale},   {QStringLiteral("FX"), m_specialEffect},
        {QStringLiteral("HAND"), m_handPointer},     {QStringLiteral("CHECK"), m_checkBox},
        {QStringLiteral("VALUE"), m_value},
    };
}

// Properties

void chameleonButton::setBackColor(Colour colour)
{
    m_backColor = colour;
    if (m_designMode)
        setBackOver(colour);
    repaintColours(QStringLiteral("BCOL"));
}

void chameleonButton::setBackOver(Colour colour)
{
    m_backOver = colour;
    repaintColours(QStringLiteral("BCOLO"));
}

void chameleonButton::setForeColor(Colour colour)
{
    m_foreColor = colour;
    if (m_designMode)
        setForeOver(colour);
    repaintColours(QStringLiteral("FCOL"));
}

void chameleonButton::setForeOver(Colour colour)
{
    m_foreOver = colour;
    repaintColours(QStringLiteral("FCOLO"));
}

void chameleonButton::setMaskColor(Colour colour)
{
    m_maskColor = colour;
    repaintColours(QStringLiteral("MCOL"));
}

void chameleonButton::repaintColours(const QString &property)
{
    buildPalette();
    paintDrawn(true);
    notify(property);
}

void chameleonButton::applyFont(const QFont &newFont)
{
    QWidget::setFont(newFont);
    placeCaption();
    paintButton(Up, true);
}

void chameleonButton::setButtonType(int type)
{
    m_buttonType = type;
    if (m_designMode) {
        if (type == CutCorner)
            setFontBold(true);
    } else if (type == SeeThrough && m_painting) {
        captureBackdrop();
    }
    notify(QStringLiteral("BTYPE"));
    layOut();
}

void chameleonButton::setCaption(const QString &caption)
{
    m_caption = caption;
    updateAccessKey();
    placeCaption();
    paintButton(Up, true);
    notify(QStringLiteral("TX"));
}

void chameleonButton::setEnabled(bool enabled)
{
    m_enabled = enabled;
    paintButton(Up, true);
    QWidget::setEnabled(enabled);
    notify(QStringLiteral("ENAB"));
}

void chameleonButton::setFont(const QFont &newFont)
{
    applyFont(newFont);
    notify(QStringLiteral("FONT"));
}

void chameleonButton::setFontBold(bool bold)
{
    QFont f = font();
    f.setBold(bold);
    applyFont(f);
}

void chameleonButton::setFontItalic(bool italic)
{
    QFont f = font();
    f.setItalic(italic);
    applyFont(f);
}

void chameleonButton::setFontUnderline(bool underline)
{
    QFont f = font();
    f.setUnderline(underline);
    applyFont(f);
}

qint16 chameleonButton::FontSize() const
{
    return qint16(std::lround(font().pointSizeF()));
}

void chameleonButton::setFontSize(qint16 size)
{
    QFont f = font();
    f.setPointSize(size);
    applyFont(f);
}

void chameleonButton::setFontName(const QString &name)
{
    QFont f = font();
    f.setFamily(name);
    applyFont(f);
}

void chameleonButton::setColorScheme(int scheme)
{
    m_colorScheme = scheme;
    buildPalette();
    paintButton(Up, true);
    notify(QStringLiteral("COLTYPE"));
}

void chameleonButton::setShowFocusRect(bool show)
{
    m_showFocusRect = show;
    paintDrawn(true);
    notify(QStringLiteral("FOCUSR"));
}

void chameleonButton::setMousePointer(qint16 pointer)
{
    m_mousePointer = pointer;
    switch (pointer) {
    case 0:
        unsetCursor();
        break;
    case 99:
        if (!m_mouseIcon.isNull())
            setCursor(QCursor(QPixmap::fromImage(m_mouseIcon)));
        break;
    case 2:
        setCursor(Qt::CrossCursor);
        break;
    case 3:
        setCursor(Qt::IBeamCursor);
        break;
    case 11:
        setCursor(Qt::WaitCursor);
        break;
    default:
        setCursor(Qt::ArrowCursor);
        break;
    }
    notify(QStringLiteral("MPTR"));
}

void chameleonButton::setMouseIcon(const QImage &icon)
{
    m_mouseIcon = icon;
    // a picture that makes no pointer is ignored, as the platform's failure would be
    if (m_mousePointer == 99 && !icon.isNull())
        setCursor(QCursor(QPixmap::fromImage(icon)));
    notify(QStringLiteral("MICON"));
}

void chameleonButton::setHandPointer(bool hand)
{
    m_handPointer = hand;
    if (hand) {
        // the program's hand cursor
        m_mouseIcon = QImage();
        m_mousePointer = 99;
        setCursor(Qt::PointingHandCursor);
    } else {
        m_mouseIcon = QImage();
        m_mousePointer = 1;
        setCursor(Qt::ArrowCursor);
    }
    notify(QStringLiteral("HAND"));
}

void chameleonButton::setSoftBevel(bool soft)
{
    m_softBevel = soft;
    repaintColours(QStringLiteral("SOFT"));
}

void chameleonButton::setPictureNormal(const QImage &picture)
{
    m_pictureNormal = picture;
    measurePicture();
    placeCaption();
    paintDrawn(true);
    notify(QStringLiteral("PICN"));
}

void chameleonButton::setPictureOver(const QImage &picture)
{
    m_pictureOver = picture;
    if (m_hover)
        paintDrawn(true);
    notify(QStringLiteral("PICO"));
}

void chameleonButton::setPicturePosition(int position)
{
    m_picturePosition = position;
    placeCaption();
    paintDrawn(true);
    notify(QStringLiteral("PICPOS"));
}

void chameleonButton::setUseMaskColor(bool use)
{
    m_useMaskColor = use;
    if (!m_pictureNormal.isNull())
        paintDrawn(true);
    notify(QStringLiteral("UMCOL"));
}

void chameleonButton::setUseGreyscale(bool use)
{
    m_useGreyscale = use;
    if (!m_pictureNormal.isNull())
        paintDrawn(true);
    notify(QStringLiteral("NGREY"));
}

void chameleonButton::setSpecialEffect(int effect)
{
    m_specialEffect = effect;
    paintDrawn(true);
    notify(QStringLiteral("FX"));
}

void chameleonButton::setCheckBoxBehaviour(bool checkBox)
{
    m_checkBox = checkBox;
    paintDrawn(true);
    notify(QStringLiteral("CHECK"));
}

void chameleonButton::setValue(bool value)
{
    m_value = value;
    if (m_checkBox)
        paintButton(Up, true);
    notify(QStringLiteral("VALUE"));
}

void chameleonButton::DisableRefresh()
{
    m_painting = false;
}

void chameleonButton::Refresh()
{
    if (m_buttonType == SeeThrough)
        captureBackdrop();
    buildPalette();
    placeCaption();
    m_painting = true;
    paintDrawn(true);
}

void chameleonButton::setDesignMode(bool design)
{
    m_designMode = design;
}

void chameleonButton::setDisplayAsDefault(bool asDefault)
{
    m_displayAsDefault = asDefault;
    buildPalette();
    paintDrawn(true);
}

// Layout

void chameleonButton::buildPalette()
{
    const QPalette &qp = QWidget::palette();
    SystemColours system;
    system.buttonFace = fromQColor(qp.color(QPalette::Button));
    system.light3d = fromQColor(qp.color(QPalette::Midlight));
    system.buttonHighlight = fromQColor(qp.color(QPalette::Light));
    system.buttonShadow = fromQColor(qp.color(QPalette::Dark));
    system.darkShadow3d = fromQColor(qp.color(QPalette::Shadow));
    system.buttonText = fromQColor(qp.color(QPalette::ButtonText));
    system.selection = fromQColor(qp.color(QPalette::Highlight));
    system.window = fromQColor(qp.color(QPalette::Window));
    system.windowText = fromQColor(qp.color(QPalette::WindowText));

    PaletteInput in;
    in.scheme = m_colorScheme;
    in.buttonType = m_buttonType;
    in.softBevel = m_softBevel;
    in.backColor = m_backColor;
    in.foreColor = m_foreColor;
    in.foreOver = m_foreOver;
    in.maskColor = m_maskColor;
    if (m_colorScheme == ContainerScheme) {
        const QWidget *host = parentWidget() ? parentWidget() : this;
        in.parentBack = fromQColor(host->palette().color(host->backgroundRole()));
        in.parentText = fromQColor(host->palette().color(host->foregroundRole()));
    }
    m_palette = chameleonButtonLook::buildPalette(in, system);
}

void chameleonButton::layOut()
{
    if (m_sizing)
        return;
    m_w = width();
    m_h = height();
    m_focusFrame = focusFrame(m_buttonType, m_w, m_h);
    placeCaption();
    buildShape();
    if (m_h != 0)
        paintButton(Up, true);
}

void chameleonButton::placeCaption()
{
    const Box start = captionStart(m_picturePosition, m_w, m_h, m_pictureW, m_pictureH);
    // measured on an image like the surface, which may not exist yet
    static const QImage measure(1, 1, QImage::Format_RGB32);
    const QFontMetrics metrics(font(), &measure);
    const QRect extent = metrics.boundingRect(QRect(0, 0, std::max(start.width(), 0), 1 << 20), TextFlags,
                                              VnText::toScreen(m_caption));
    const int textWidth = m_caption.isEmpty() ? 0 : extent.width();
    const int textHeight = m_caption.isEmpty() ? 0 : extent.height();
    m_captionPlace = captionPlace(m_picturePosition, m_w, m_h, m_pictureW, m_pictureH, textWidth, textHeight);
    m_pressedCaptionPlace = {m_captionPlace.left + 1, m_captionPlace.top + 1, m_captionPlace.right + 1,
                             m_captionPlace.bottom + 1};
    placePicture();
}

void chameleonButton::measurePicture()
{
    m_pictureW = m_pictureNormal.isNull() ? 0 : m_pictureNormal.width();
    m_pictureH = m_pictureNormal.isNull() ? 0 : m_pictureNormal.height();
}

void chameleonButton::placePicture()
{
    if (m_pictureNormal.isNull() && m_pictureOver.isNull())
        return;
    m_picturePlace = picturePlace(m_picturePosition, m_w, m_h, m_pictureW, m_pictureH, m_captionPlace,
                                  m_caption.trimmed().isEmpty());
}

void chameleonButton::buildShape()
{
    if (m_w <= 0 || m_h <= 0) {
        clearMask();
        return;
    }
    const Shape s = shape(m_buttonType, m_w, m_h);
    QRegion region = s.ellipse ? QRegion(0, 0, m_w, m_h, QRegion::Ellipse) : QRegion(0, 0, m_w, m_h);
    for (const QPoint &p : s.cut)
        region -= QRegion(p.x(), p.y(), 1, 1);
    setMask(region);
}

void chameleonButton::captureBackdrop()
{
    QWidget *parent = parentWidget();
    m_sizing = true;
    if (m_backdropMade && parent) {
        // the parent's own painting under the control, without its children
        QImage under(m_backdrop.size(), QImage::Format_RGB32);
        under.fill(toQRgb(m_palette.face));
        parent->render(&under, QPoint(), QRegion(QRect(pos(), m_backdrop.size())),
                       QWidget::DrawWindowBackground);
        m_backdrop = under;
    }
    m_sizing = false;
}

void chameleonButton::updateAccessKey()
{
    if (m_shortcutId != 0) {
        releaseShortcut(m_shortcutId);
        m_shortcutId = 0;
    }
    m_accessKey = chameleonButtonLook::accessKey(m_caption);
    if (m_accessKey.isNull())
        return;
    const QChar shown = VnText::toScreen(QString(m_accessKey)).at(0).toUpper();
    m_shortcutId = grabShortcut(QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(shown.unicode()))));
}

// Painting

void chameleonButton::paintButton(int state, bool forced)
{
    if (m_checkBox && m_value)
        state = Pressed;
    if (!forced && state == m_drawnState && m_caption == m_drawnCaption)
        return;
    if (!m_painting || m_h == 0 || m_w == 0)
        return;
    m_drawnState = state;
    m_drawnCaption = m_caption;
    if (m_surface.size() != QSize(m_w, m_h))
        m_surface = QImage(m_w, m_h, QImage::Format_RGB32);
    m_surface.fill(Qt::black);

    const bool overColours = m_colorScheme == OwnScheme && m_hover;
    const Colour setAside = m_backColor;
    if (overColours) {
        m_backColor = m_backOver;
        buildPalette();
    }
    fill(0, 0, m_w, m_h, m_palette.face);
    if (m_enabled) {
        if (state == Pressed) {
            drawPressed();
            drawPictures(Pressed);
        } else {
            drawUp();
            drawPictures(Up);
        }
    } else {
        drawDisabled();
        drawPictures(-1);
    }
    if (overColours) {
        m_backColor = setAside;
        buildPalette();
    }
    update();
}

void chameleonButton::drawUp()
{
    const Palette &p = m_palette;
    const int W = m_w;
    const int H = m_h;
    const int up = m_hover ? 1 : 0;
    switch (m_buttonType) {
    case OutlinedBevel:
        drawCaption(up);
        bevel(p.highlight, p.shadow, p.highlight, p.shadow, 1, true);
        box(0, 0, W, H, p.darkShadow);
        focusMark();
        break;
    case StandardBevel:
        drawCaption(up);
        if (m_displayAsDefault && m_showFocusRect) {
            bevel(p.highlight, p.darkShadow, p.light, p.shadow, 1, true);
            focusMark();
            box(0, 0, W, H, p.darkShadow);
        } else {
            bevel(p.highlight, p.darkShadow, p.light, p.shadow, 0, true);
        }
        break;
    case GradientRounded:
        for (int i = 1; i <= H; ++i)
            line(0, i, W, i, sh(p.tint, gradientShift(25, H, i), true));
        drawCaption(up);
        box(0, 0, W, H, rgb(0, 60, 115));
        corners(rgb(16, 77, 123));
        drawType3Edges();
        break;
    case LightRounded:
        fill(1, 1, W - 2, H - 2, p.light);
        drawCaption(up);
        drawRoundedOutline();
        break;
    case CutCorner:
        fill(1, 1, W - 1, H - 1, sh(p.face, 12));
        drawCaption(up);
        box(1, 1, W - 1, H - 1, p.highlight);
        box(0, 0, W - 1, H - 1, sh(p.shadow, -26));
        dot(1, H - 2, sh(p.shadow, 26));
        dot(W - 2, 1, sh(p.shadow, 26));
        drawCaptionFocusBox();
        break;
    case PaleBevel:
        drawCaption(up);
        bevel(sh(p.light, 8), p.shadow, sh(p.light, 8), p.shadow, 0, true);
        focusMark();
        break;
    case ThinFrame:
        drawCaption(up);
        bevel(p.highlight, p.shadow, 0, 0, 0, false);
        focusMark();
        break;
    case HoverThinFrame:
        drawCaption(up);
        if (m_hover)
            bevel(p.highlight, p.shadow, 0, 0, 0, false);
        focusMark();
        break;
    case AccentFlat:
        if (m_hover)
            fill(1, 1, W, H, p.paleAccent);
        drawCaption(up);
        if (m_hover)
            box(0, 0, W, H, p.accent);
        focusMark();
        break;
    case SeeThrough:
        drawBackdrop();
        drawCaption(up);
        focusMark();
        break;
    case HoverBevel:
        drawCaption(up);
        if (m_hover)
            bevel(p.highlight, p.darkShadow, p.light, p.shadow, 0, true);
        focusMark();
        break;
    case Elliptic:
        oval(m_hover ? p.shadow : p.face, p.face);
        drawCaption(up);
        break;
    case GlossRounded:
        if (m_hover) {
            fill(0, 0, W, H, p.light);
        } else {
            for (int i = 1; i <= H; ++i)
                line(0, i, W, i, sh(p.highlight, gradientShift(58, H, i)));
        }
        if (m_displayAsDefault) {
            // bold for the default button, with painting off so the font's own repaint waits
            const bool wasBold = FontBold();
            m_painting = false;
            setFontBold(true);
            drawCaption(up);
            setFontBold(wasBold);
            m_painting = true;
        } else {
            drawCaption(up);
        }
        box(0, 0, W, H, sh(p.shadow, -50));
        box(1, 1, W - 2, H - 2, sh(p.face, -9));
        fill(2, 2, W - 4, 2, p.highlight);
        fill(2, 4, 2, H - 6, p.highlight);
        focusMark();
        break;
    default:
        break;
    }
}

void chameleonButton::drawType3Edges()
{
    const Colour t = m_palette.tint;
    const int W = m_w;
    const int H = m_h;
    const auto set = [&](Colour e1, Colour e2, Colour e3, Colour e4, Colour e5) {
        box(1, 2, W - 2, H - 4, e1);
        line(2, H - 2, W - 2, H - 2, e2);
        line(2, 1, W - 2, 1, e3);
        line(1, 2, W - 1, 2, e4);
        line(2, 3, 2, H - 3, e5);
        line(W - 3, 3, W - 3, H - 3, e5);
    };
    if (m_hover) {
        set(rgb(255, 178, 49), rgb(231, 150, 0), rgb(255, 243, 206), rgb(255, 219, 140), rgb(255, 203, 107));
    } else if ((m_focus || m_displayAsDefault) && m_showFocusRect) {
        set(rgb(140, 174, 231), rgb(107, 130, 239), rgb(206, 231, 255), rgb(189, 215, 247),
            rgb(181, 209, 240));
    } else {
        line(2, H - 2, W - 2, H - 2, sh(t, -48, true));
        line(1, H - 3, W - 2, H - 3, sh(t, -32, true));
        line(W - 2, 2, W - 2, H - 2, sh(t, -36, true));
        line(W - 3, 3, W - 3, H - 3, sh(t, -24, true));
        line(2, 1, W - 2, 1, sh(t, 16, true));
        line(1, 2, W - 2, 2, sh(t, 10, true));
        line(1, 2, 1, H - 2, sh(t, -5, true));
        line(2, 3, 2, H - 3, sh(t, -10, true));
    }
}

void chameleonButton::drawRoundedOutline()
{
    const Palette &p = m_palette;
    const int W = m_w;
    const int H = m_h;
    box(0, 0, W, H, p.darkShadow);
    corners(p.darkShadow);
    line(1, 2, 2, 0, p.face);
    line(3, 2, W - 3, 2, p.highlight);
    line(2, 2, 2, H - 3, p.highlight);
    dot(3, 3, p.highlight);
    line(W - 3, 1, W - 3, H - 3, p.face);
    line(1, H - 3, W - 3, H - 3, p.face);
    dot(W - 4, H - 4, p.face);
    line(W - 2, 2, W - 2, H - 2, p.shadow);
    line(2, H - 2, W - 2, H - 2, p.shadow);
    dot(W - 3, H - 3, p.shadow);
}

void chameleonButton::drawBackdrop()
{
    if (!m_backdrop.isNull()) {
        QPainter painter(&m_surface);
        painter.drawImage(0, 0, m_backdrop);
    }
}

void chameleonButton::drawCaptionFocusBox()
{
    if (m_focus && m_showFocusRect) {
        box(m_captionPlace.left - 2, m_captionPlace.top - 1, m_captionPlace.width() + 4,
            m_captionPlace.height() + 2, rgb(153, 153, 204));
    }
}

void chameleonButton::drawPressed()
{
    const Palette &p = m_palette;
    const int W = m_w;
    const int H = m_h;
    switch (m_buttonType) {
    case OutlinedBevel:
        drawCaption(2);
        bevel(p.shadow, p.highlight, p.shadow, p.highlight, 1, true);
        box(0, 0, W, H, p.darkShadow);
        focusMark();
        break;
    case StandardBevel:
        drawCaption(2);
        if (m_showFocusRect && m_displayAsDefault) {
            box(0, 0, W, H, p.darkShadow);
            box(1, 1, W - 2, H - 2, p.shadow);
            focusMark();
        } else {
            bevel(p.darkShadow, p.highlight, p.shadow, p.light, 0, true);
        }
        break;
    case GradientRounded: {
        const Colour b = sh(p.tint, -32, true);
        for (int i = 1; i <= H; ++i)
            line(0, H - i, W, H - i, sh(b, gradientShift(25, H, i), true));
        drawCaption(2);
        box(0, 0, W, H, rgb(0, 60, 115));
        corners(rgb(16, 77, 123));
        line(2, H - 2, W - 2, H - 2, sh(b, 16, true));
        line(1, H - 3, W - 2, H - 3, sh(b, 10, true));
        line(W - 2, 2, W - 2, H - 2, sh(b, 5, true));
        line(W - 3, 3, W - 3, H - 3, p.tint);
        line(2, 1, W - 2, 1, sh(b, -32, true));
        line(1, 2, W - 2, 2, sh(b, -24, true));
        line(1, 2, 1, H - 2, sh(b, -32, true));
        line(2, 2, 2, H - 2, sh(b, -22, true));
        break;
    }
    case LightRounded: {
        const Colour s16 = sh(p.shadow, -16);
        fill(1, 1, W - 2, H - 2, s16);
        m_palette.tint = s16;
        drawCaption(2);
        m_palette.tint = sh(p.face, 48);
        box(0, 0, W, H, p.darkShadow);
        box(1, 1, W - 2, H - 2, sh(p.shadow, -64));
        box(2, 2, W - 4, H - 4, sh(p.shadow, -32));
        dot(2, 2, sh(p.shadow, -64));
        dot(3, 3, sh(p.shadow, -32));
        corners(p.darkShadow);
        line(W - 3, 1, W - 3, H - 3, p.shadow);
        line(1, H - 3, W - 2, H - 3, p.shadow);
        dot(W - 4, H - 4, p.shadow);
        line(W - 2, 3, W - 2, H - 2, s16);
        line(3, H - 2, W - 2, H - 2, s16);
        line(W - 2, H - 3, W - 4, H - 1, sh(p.shadow, -32));
        dot(2, H - 2, sh(p.shadow, -32));
        dot(W - 2, 2, sh(p.shadow, -32));
        break;
    }
    case CutCorner:
        fill(1, 1, W - 2, H - 2, sh(p.shadow, 16));
        box(0, 0, W - 1, H - 1, sh(p.shadow, -26));
        line(W - 1, 1, W - 1, H, p.highlight);
        line(1, H - 1, W - 1, H - 1, p.highlight);
        drawCaptionText(m_captionPlace, p.hoverText);
        drawCaptionFocusBox();
        break;
    case PaleBevel:
        drawCaption(2);
        bevel(p.shadow, sh(p.light, 8), p.shadow, sh(p.light, 8), 0, true);
        focusMark();
        break;
    case ThinFrame:
    case HoverThinFrame:
        drawCaption(2);
        bevel(p.shadow, p.highlight, 0, 0, 0, false);
        focusMark();
        break;
    case AccentFlat:
        if (m_hover)
            fill(0, 0, W, H, m_colorScheme == OwnScheme ? sh(p.paleAccent, -32) : whiten(p.accent, 128));
        drawCaption(2);
        box(0, 0, W, H, p.accent);
        focusMark();
        break;
    case SeeThrough:
        drawBackdrop();
        drawCaption(2);
        focusMark();
        break;
    case HoverBevel:
        drawCaption(2);
        bevel(p.darkShadow, p.highlight, p.shadow, p.light, 0, true);
        focusMark();
        break;
    case Elliptic:
        oval(p.darkShadow, sh(p.face, -32));
        drawCaption(2);
        break;
    case GlossRounded:
        fill(1, 1, W, H, sh(p.face, -9));
        box(0, 0, W, H, sh(p.shadow, -48));
        line(2, H - 2, W - 2, H - 2, p.highlight);
        line(W - 2, 2, W - 2, H - 1, p.highlight);
        drawCaption(7);
        focusMark();
        break;
    default:
        break;
    }
}

void chameleonButton::drawDisabled()
{
    const Palette &p = m_palette;
    const int W = m_w;
    const int H = m_h;
    switch (m_buttonType) {
    case OutlinedBevel:
        drawCaption(3);
        bevel(p.highlight, p.shadow, p.highlight, p.shadow, 1, true);
        box(0, 0, W, H, p.darkShadow);
        break;
    case StandardBevel:
        drawCaption(3);
        bevel(p.highlight, p.darkShadow, p.light, p.shadow, 0, true);
        break;
    case GradientRounded:
        fill(0, 0, W, H, sh(p.tint, -24, true));
        drawCaption(5);
        box(0, 0, W, H, sh(p.tint, -84, true));
        corners(sh(p.tint, -72, true));
        break;
    case LightRounded:
        fill(1, 1, W - 2, H - 2, p.light);
        drawCaption(3);
        drawRoundedOutline();
        break;
    case CutCorner:
        drawCaption(4);
        box(0, 0, W, H, p.shadow);
        break;
    case PaleBevel:
        drawCaption(4);
        bevel(sh(p.light, 8), p.shadow, sh(p.light, 8), p.shadow, 0, true);
        break;
    case ThinFrame:
        drawCaption(3);
        bevel(p.highlight, p.shadow, 0, 0, 0, false);
        break;
    case HoverThinFrame:
    case HoverBevel:
    case Elliptic:
        drawCaption(3);
        break;
    case AccentFlat:
        drawCaption(4);
        break;
    case SeeThrough:
        drawBackdrop();
        drawCaption(3);
        break;
    case GlossRounded:
        for (int i = 1; i <= H; ++i)
            line(0, i, W, i, sh(p.highlight, gradientShift(58, H, i)));
        box(0, 0, W, H, sh(p.shadow, -50));
        box(1, 1, W - 2, H - 2, sh(p.face, -9));
        fill(2, 2, W - 4, 2, p.highlight);
        fill(2, 4, 2, H - 6, p.highlight);
        drawCaption(6);
        break;
    default:
        break;
    }
}

void chameleonButton::drawCaption(int style)
{
    const Palette &p = m_palette;
    m_captionStyle = style;
    switch (style) {
    case 0:
        drawCaptionEffect(m_captionPlace);
        drawCaptionText(m_captionPlace, p.text);
        break;
    case 1:
        drawCaptionEffect(m_captionPlace);
        drawCaptionText(m_captionPlace, p.hoverText);
        break;
    case 2:
        drawCaptionEffect(m_pressedCaptionPlace);
        drawCaptionText(m_pressedCaptionPlace, m_buttonType == LightRounded ? p.light : p.hoverText);
        break;
    case 3:
        drawCaptionText(m_pressedCaptionPlace, p.highlight);
        drawCaptionText(m_captionPlace, p.shadow);
        break;
    case 4:
        drawCaptionText(m_captionPlace, p.shadow);
        break;
    case 5:
        drawCaptionText(m_captionPlace, sh(p.tint, -104, true));
        break;
    case 6:
        drawCaptionText(m_pressedCaptionPlace, p.highlight);
        drawCaptionText(m_captionPlace, p.face);
        break;
    case 7:
        drawCaptionText(m_pressedCaptionPlace, sh(p.shadow, -50));
        drawCaptionText(m_captionPlace, p.highlight);
        break;
    default:
        break;
    }
}

void chameleonButton::drawCaptionText(const Box &place, Colour colour)
{
    if (m_caption.isEmpty())
        return;
    QPainter painter(&m_surface);
    painter.setFont(font());
    painter.setPen(QColor(toQRgb(colour)));
    painter.drawText(QRect(place.left, place.top, place.width(), place.height()), TextFlags,
                     VnText::toScreen(m_caption));
}

void chameleonButton::drawCaptionEffect(const Box &place)
{
    if (m_specialEffect <= 0)
        return;
    Colour base = m_palette.face;
    if (m_buttonType == GradientRounded || m_buttonType == LightRounded || m_buttonType == GlossRounded)
        base = m_palette.tint;
    else if (m_buttonType == AccentFlat && m_drawnState == Up && m_hover && m_colorScheme != OwnScheme)
        base = m_palette.paleAccent;
    const auto moved = [&place](int d) {
        return Box{place.left + d, place.top + d, place.right + d, place.bottom + d};
    };
    if (m_specialEffect == SunkenText) {
        drawCaptionText(moved(1), sh(base, 40));
        drawCaptionText(moved(-1), sh(base, -40));
    } else if (m_specialEffect == RaisedText) {
        drawCaptionText(moved(1), sh(base, -40));
        drawCaptionText(moved(-1), sh(base, 40));
    } else {
        drawCaptionText(moved(1), sh(base, -40));
    }
}

void chameleonButton::drawPictures(int look)
{
    if (m_pictureNormal.isNull())
        return;
    const Palette &p = m_palette;
    const int x = m_picturePlace.x();
    const int y = m_picturePlace.y();
    const bool accent = m_buttonType == AccentFlat;
    if (look == Up && !m_hover) {
        drawPictureEffect(m_pictureNormal, 0);
        transfer(m_pictureNormal, x, y,
                 m_useGreyscale ? Transfer::Greyscale : (accent ? Transfer::Faded : Transfer::OwnColours));
    } else if (look == Up && accent) {
        drawPictureEffect(m_pictureNormal, -1);
        transfer(m_pictureNormal, x + 1, y + 1, Transfer::Silhouette, p.shadow);
        transfer(m_pictureNormal, x - 1, y - 1, Transfer::OwnColours);
    } else if (look == Up) {
        const QImage &shown = m_pictureOver.isNull() ? m_pictureNormal : m_pictureOver;
        drawPictureEffect(shown, 0);
        transfer(shown, x, y, Transfer::OwnColours);
    } else if (look == Pressed) {
        if (!m_pictureOver.isNull() && !accent) {
            const int d = m_buttonType == CutCorner ? 0 : 1;
            transfer(m_pictureOver, x + d, y + d, Transfer::OwnColours);
        } else if (m_buttonType == CutCorner || accent) {
            drawPictureEffect(m_pictureNormal, 0);
            transfer(m_pictureNormal, x, y, Transfer::OwnColours);
        } else {
            drawPictureEffect(m_pictureNormal, 1);
            transfer(m_pictureNormal, x + 1, y + 1, Transfer::OwnColours);
        }
    } else {
        switch (m_buttonType) {
        case GradientRounded:
            transfer(m_pictureNormal, x + 1, y + 1, Transfer::Greyscale);
            break;
        case CutCorner:
        case PaleBevel:
            transfer(m_pictureNormal, x, y, Transfer::DarkPixels, p.shadow);
            break;
        case AccentFlat:
            transfer(m_pictureNormal, x, y, Transfer::DarkPixels, sh(p.shadow, 13));
            break;
        default:
            transfer(m_pictureNormal, x + 1, y + 1, Transfer::DarkPixels, p.highlight);
            transfer(m_pictureNormal, x, y, Transfer::DarkPixels, p.shadow);
            break;
        }
    }
    if (m_picturePosition == PictureBehind)
        drawCaption(m_captionStyle);
}

void chameleonButton::drawPictureEffect(const QImage &picture, int o)
{
    if (m_specialEffect <= 0)
        return;
    Colour base = m_palette.face;
    if (m_buttonType == GradientRounded)
        base = m_palette.tint;
    else if (o == -1 && m_colorScheme != OwnScheme)
        base = m_palette.paleAccent;
    const int x = m_picturePlace.x();
    const int y = m_picturePlace.y();
    if (m_specialEffect == SunkenText) {
        transfer(picture, x + o + 1, y + o + 1, Transfer::Silhouette, sh(base, 40));
        transfer(picture, x + o - 1, y + o - 1, Transfer::Silhouette, sh(base, -40));
    } else if (m_specialEffect == RaisedText) {
        transfer(picture, x + o + 1, y + o + 1, Transfer::Silhouette, sh(base, -40));
        transfer(picture, x + o - 1, y + o - 1, Transfer::Silhouette, sh(base, 40));
    } else {
        transfer(picture, x + o + 1, y + o + 1, Transfer::Silhouette, sh(base, -40));
    }
}

void chameleonButton::transfer(const QImage &picture, int x, int y, Transfer mode, Colour colour)
{
    const int w = m_pictureW;
    const int h = m_pictureH;
    if (w == 0 || h == 0 || picture.isNull())
        return;
    QImage source(w, h, QImage::Format_RGB32);
    if (picture.hasAlphaChannel() || picture.size() != QSize(w, h)) {
        // an icon is laid on the mask colour first; the hover picture takes the normal one's size
        source.fill(toQRgb(m_palette.mask));
        QPainter painter(&source);
        painter.drawImage(QRect(0, 0, w, h), picture);
    } else {
        source = picture.convertToFormat(QImage::Format_RGB32);
    }
    const QRgb mask = toQRgb(m_palette.mask) & 0xFFFFFF;
    for (int j = 0; j < h; ++j) {
        const int sy = y + j;
        if (sy < 0 || sy >= m_surface.height())
            continue;
        const QRgb *in = reinterpret_cast<const QRgb *>(source.constScanLine(j));
        QRgb *out = reinterpret_cast<QRgb *>(m_surface.scanLine(sy));
        for (int i = 0; i < w; ++i) {
            const int sx = x + i;
            if (sx < 0 || sx >= m_surface.width())
                continue;
            const QRgb p = in[i];
            if (m_useMaskColor && (p & 0xFFFFFF) == mask)
                continue;
            const QRgb area = out[sx];
            switch (mode) {
            case Transfer::OwnColours:
                out[sx] = p | 0xFF000000;
                break;
            case Transfer::Greyscale: {
                const int g = greyscale(qRed(p), qGreen(p), qBlue(p));
                out[sx] = qRgb(g, g, g);
                break;
            }
            case Transfer::Faded:
                out[sx] = qRgb((qRed(area) + 2 * qRed(p)) / 3, (qGreen(area) + 2 * qGreen(p)) / 3,
                               (qBlue(area) + 2 * qBlue(p)) / 3);
                break;
            case Transfer::Silhouette:
                out[sx] = toQRgb(colour);
                break;
            case Transfer::DarkPixels:
                if (qRed(p) + qGreen(p) + qBlue(p) <= 384)
                    out[sx] = toQRgb(colour);
                break;
            }
        }
    }
}

void chameleonButton::focusMark()
{
    if (!m_showFocusRect || !m_focus)
        return;
    const Box &f = m_focusFrame;
    const Colour c = m_palette.text;
    // the platform's dotted focus rectangle: every other pixel round the frame
    for (int x = f.left; x < f.right; ++x) {
        if ((x - f.left) % 2 == 0) {
            dot(x, f.top, c);
            if (((x - f.left) + (f.bottom - 1 - f.top)) % 2 == 0)
                dot(x, f.bottom - 1, c);
        }
    }
    for (int y = f.top; y < f.bottom; ++y) {
        if ((y - f.top) % 2 == 0) {
            dot(f.left, y, c);
            if (((f.right - 1 - f.left) + (y - f.top)) % 2 == 0)
                dot(f.right - 1, y, c);
        }
    }
}

// Primitives

Colour chameleonButton::sh(Colour c, int n, bool scaledBlue) const
{
    return shift(c, n, m_softBevel, scaledBlue);
}

void chameleonButton::fill(int x, int y, int w, int h, Colour c)
{
    const QRect area = QRect(x, y, w, h).intersected(m_surface.rect());
    if (w <= 0 || h <= 0 || area.isEmpty())
        return;
    const QRgb value = toQRgb(c);
    for (int j = area.top(); j <= area.bottom(); ++j) {
        QRgb *row = reinterpret_cast<QRgb *>(m_surface.scanLine(j));
        for (int i = area.left(); i <= area.right(); ++i)
            row[i] = value;
    }
}

void chameleonButton::box(int x, int y, int w, int h, Colour c)
{
    if (w <= 0 || h <= 0)
        return;
    fill(x, y, w, 1, c);
    fill(x, y + h - 1, w, 1, c);
    fill(x, y, 1, h, c);
    fill(x + w - 1, y, 1, h, c);
}

void chameleonButton::line(int x1, int y1, int x2, int y2, Colour c)
{
    const int dx = std::abs(x2 - x1);
    const int dy = -std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1;
    const int sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    int x = x1;
    int y = y1;
    // the end point is not drawn
    while (x != x2 || y != y2) {
        dot(x, y, c);
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

void chameleonButton::dot(int x, int y, Colour c)
{
    if (m_surface.rect().contains(x, y))
        m_surface.setPixel(x, y, toQRgb(c));
}

void chameleonButton::bevel(Colour a, Colour b, Colour c, Colour d, int k, bool twoRings)
{
    const int W = m_w;
    const int H = m_h;
    line(k, H - 1 - k, k, k, a);
    line(k, k, W - 1 - k, k, a);
    line(W - 1 - k, k, W - 1 - k, H - 1 - k, b);
    line(W - 1 - k, H - 1 - k, k - 1, H - 1 - k, b);
    if (!twoRings)
        return;
    line(k + 1, H - 2 - k, k + 1, k + 1, c);
    line(k + 1, k + 1, W - 2 - k, k + 1, c);
    line(W - 2 - k, k + 1, W - 2 - k, H - 2 - k, d);
    line(W - 2 - k, H - 2 - k, k, H - 2 - k, d);
}

void chameleonButton::oval(Colour pen, Colour face)
{
    QPainter painter(&m_surface);
    painter.setPen(QPen(QColor(toQRgb(pen)), 2));
    painter.setBrush(QColor(toQRgb(face)));
    painter.drawEllipse(QRect(1, 1, m_w - 2, m_h - 2));
}

void chameleonButton::corners(Colour c)
{
    dot(1, 1, c);
    dot(1, m_h - 2, c);
    dot(m_w - 2, 1, c);
    dot(m_w - 2, m_h - 2, c);
}

// Events

bool chameleonButton::event(QEvent *e)
{
    if (e->type() == QEvent::Shortcut) {
        const auto *shortcut = static_cast<QShortcutEvent *>(e);
        if (shortcut->shortcutId() == m_shortcutId && m_shortcutId != 0) {
            m_downButton = 1;
            clicked();
            return true;
        }
    }
    return QWidget::event(e);
}

void chameleonButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_surface.isNull())
        painter.fillRect(rect(), QColor(toQRgb(m_palette.face)));
    else
        painter.drawImage(0, 0, m_surface);
}

void chameleonButton::resizeEvent(QResizeEvent *)
{
    layOut();
}

void chameleonButton::showEvent(QShowEvent *)
{
    if (m_buttonType == SeeThrough) {
        // made once, at the size of the first showing
        if (!m_backdropMade) {
            m_backdrop = QImage(std::max(m_w, 1), std::max(m_h, 1), QImage::Format_RGB32);
            m_backdrop.fill(toQRgb(m_palette.face));
            m_backdropMade = true;
        }
        captureBackdrop();
    }
    m_painting = true;
    buildPalette();
    paintButton(Up, true);
}

void chameleonButton::hideEvent(QHideEvent *)
{
    m_painting = false;
}

int chameleonButton::buttonCode(Qt::MouseButtons buttons)
{
    int code = 0;
    if (buttons & Qt::LeftButton)
        code += 1;
    if (buttons & Qt::RightButton)
        code += 2;
    if (buttons & Qt::MiddleButton)
        code += 4;
    return code;
}

int chameleonButton::shiftCode(Qt::KeyboardModifiers modifiers)
{
    int code = 0;
    if (modifiers & Qt::ShiftModifier)
        code += 1;
    if (modifiers & Qt::ControlModifier)
        code += 2;
    if (modifiers & Qt::AltModifier)
        code += 4;
    return code;
}

bool chameleonButton::pointerOver(const QPointF &pos) const
{
    const QPoint at = pos.toPoint();
    if (!rect().contains(at))
        return false;
    return mask().isEmpty() || mask().contains(at);
}

void chameleonButton::press(int button, int shift, float x, float y)
{
    emit MouseDown(button, shift, x, y);
    m_downButton = button;
    if (button != 2)
        paintButton(Pressed, false);
}

void chameleonButton::release(int button, int shift, float x, float y)
{
    emit MouseUp(button, shift, x, y);
    if (button != 2)
        paintButton(Up, false);
}

void chameleonButton::clicked()
{
    if (m_downButton != 1 || !m_enabled)
        return;
    if (m_checkBox)
        m_value = !m_value;
    paintButton(Up, true);
    repaint();
    emit Click();
}

void chameleonButton::mousePressEvent(QMouseEvent *e)
{
    m_pressedInside = pointerOver(e->position());
    press(buttonCode(e->button()), shiftCode(e->modifiers()), float(e->position().x()),
          float(e->position().y()));
}

void chameleonButton::mouseReleaseEvent(QMouseEvent *e)
{
    release(buttonCode(e->button()), shiftCode(e->modifiers()), float(e->position().x()),
            float(e->position().y()));
    // a press and a release over the control make a click
    const bool click = m_pressedInside && pointerOver(e->position()) && e->button() == Qt::LeftButton;
    m_pressedInside = false;
    if (click)
        clicked();
}

void chameleonButton::mouseMoveEvent(QMouseEvent *e)
{
    int button = buttonCode(e->buttons());
    int shift = shiftCode(e->modifiers());
    float x = float(e->position().x());
    float y = float(e->position().y());
    emit MouseMove(button, shift, x, y);
    if (button >= 2)
        return;
    if (!pointerOver(e->position())) {
        paintButton(Up, false);
    } else if (button == 0 && !m_hover) {
        m_hover = true;
        paintButton(Up, true);
        emit MouseOver();
    } else if (button == 1) {
        m_hover = true;
        paintButton(Pressed, false);
        m_hover = false;
    }
}

void chameleonButton::mouseDoubleClickEvent(QMouseEvent *)
{
    if (m_downButton != 1)
        return;
    m_pressedInside = true;
    press(1, 0, 0.0f, 0.0f);
    // the widget holds the pointer until the release
}

void chameleonButton::leaveEvent(QEvent *)
{
    // the pointer has gone: the hover look goes with it
    if (!m_hover)
        return;
    m_hover = false;
    paintButton(Up, true);
    emit MouseOut();
}

void chameleonButton::keyPressEvent(QKeyEvent *e)
{
    int code = keyCode(e->key());
    int shift = shiftCode(e->modifiers());
    emit KeyDown(code, shift);
    m_downKey = code & 0xFF;
    if (code == 32) {
        paintButton(Pressed, false);
    } else if (code == 37 || code == 38) {
        focusNextPrevChild(false);
    } else if (code == 39 || code == 40) {
        focusNextPrevChild(true);
    }
    if (!e->text().isEmpty()) {
        int ascii = e->text().at(0).unicode();
        emit KeyPress(ascii);
    }
}

void chameleonButton::keyReleaseEvent(QKeyEvent *e)
{
    int code = keyCode(e->key());
    int shift = shiftCode(e->modifiers());
    emit KeyUp(code, shift);
    if (code != 32 || m_downKey != 32)
        return;
    if (m_checkBox)
        m_value = !m_value;
    paintButton(Up, false);
    repaint();
    emit Click();
}

void chameleonButton::focusInEvent(QFocusEvent *)
{
    m_focus = true;
    paintDrawn(true);
}

void chameleonButton::focusOutEvent(QFocusEvent *)
{
    m_focus = false;
    paintDrawn(true);
}

void chameleonButton::changeEvent(QEvent *e)
{
    // the host's ambient colours changed
    if (e->type() == QEvent::PaletteChange) {
        buildPalette();
        paintDrawn(true);
    }
    QWidget::changeEvent(e);
}
