#include "chameleonButtonLook.h"

#include "platform/core/Rounding.h"

#include <algorithm>

namespace chameleonButtonLook {

namespace {

int clampChannel(int v)
{
    return std::clamp(v, 0, 255);
}

int roundHalfEven(double v)
{
    return int(Rounding::round(v, 0, Rounding::Mode::HalfToEven));
}

} // namespace

Colour shift(Colour c, int n, bool softBevel, bool scaledBlue)
{
    if (softBevel)
        n /= 2;
    const int r = clampChannel(red(c) + n);
    const int g = clampChannel(green(c) + n);
    const int b = clampChannel(blue(c) + (scaledBlue ? n * blue(c) / 192 : n));
    return rgb(r, g, b);
}

Colour whiten(Colour c, int n)
{
    const auto one = [n](int channel) { return std::min(255, n + channel * (255 - n) / 255); };
    return rgb(one(red(c)), one(green(c)), one(blue(c)));
}

Colour translate(Colour c, const SystemColours &system)
{
    if (!(c & SystemColourFlag))
        return c;
    // the indices the platform gives its system colours
    switch (c & 0xFFu) {
    case 5:
        return system.window;
    case 8:
        return system.windowText;
    case 13:
        return system.selection;
    case 15:
        return system.buttonFace;
    case 16:
        return system.buttonShadow;
    case 18:
        return system.buttonText;
    case 20:
        return system.buttonHighlight;
    case 21:
        return system.darkShadow3d;
    case 22:
        return system.light3d;
    default:
        return system.buttonFace;
    }
}

Palette buildPalette(const PaletteInput &in, const SystemColours &system)
{
    Palette p;
    const bool soft = in.softBevel;
    switch (in.scheme) {
    case OwnScheme:
        p.face = translate(in.backColor, system);
        p.light = shift(p.face, 31, soft);
        p.highlight = shift(p.face, 47, soft);
        p.shadow = shift(p.face, -64, soft);
        p.darkShadow = shift(p.face, -192, soft);
        p.text = translate(in.foreColor, system);
        p.hoverText = translate(in.foreOver, system);
        p.accent = shift(p.face, -128, soft);
        p.paleAccent = p.face;
        break;
    case GreyScheme:
        p.face = rgb(192, 192, 192);
        p.light = rgb(223, 223, 223);
        p.highlight = rgb(255, 255, 255);
        p.shadow = rgb(128, 128, 128);
        p.darkShadow = rgb(0, 0, 0);
        p.text = rgb(0, 0, 0);
        p.hoverText = rgb(0, 0, 0);
        p.accent = rgb(0, 0, 128);
        p.paleAccent = rgb(173, 173, 209);
        break;
    case ContainerScheme:
        p.face = in.parentBack;
        p.light = shift(p.face, 31, soft);
        p.highlight = shift(p.face, 47, soft);
        p.shadow = shift(p.face, -64, soft);
        p.darkShadow = shift(p.face, -192, soft);
        p.text = in.parentText;
        p.hoverText = p.text;
        p.accent = system.selection;
        p.paleAccent = whiten(p.accent, 176);
        break;
    default:
        p.face = system.buttonFace;
        p.light = system.light3d;
        p.highlight = system.buttonHighlight;
        p.shadow = system.buttonShadow;
        p.darkShadow = system.darkShadow3d;
        p.text = system.buttonText;
        p.hoverText = p.text;
        p.accent = system.selection;
        p.paleAccent = whiten(p.accent, 176);
        break;
    }
    p.mask = translate(in.maskColor, system);
    p.tint = shift(p.face, 48, soft, in.buttonType == GradientRounded);
    return p;
}

Box focusFrame(int buttonType, int w, int h)
{
    if (buttonType >= ThinFrame && buttonType <= Elliptic)
        return {3, 3, w - 3, h - 3};
    if (buttonType == GlossRounded)
        return {6, 6, w - 4, h - 4};
    return {4, 4, w - 4, h - 4};
}

Box captionStart(int position, int w, int h, int pw, int ph)
{
    switch (position) {
    case PictureAtLeft:
        return {pw + 1, 1, w - 2, h - 2};
    case PictureAtRight:
        return {1, 1, w - pw - 2, h - 2};
    case PictureAtTop:
        return {1, ph + 1, w - 2, h - 2};
    case PictureAtBottom:
        return {1, 1, w - 2, h - ph - 2};
    default:
        return {1, 1, w - 2, h - 2};
    }
}

Box captionPlace(int position, int w, int h, int pw, int ph, int textWidth, int textHeight)
{
    Box box = captionStart(position, w, h, pw, ph);
    box.right = box.left + textWidth;
    box.bottom = box.top + textHeight;
    int dx = (w - box.right) / 2;
    int dy = (h - box.bottom) / 2;
    if (position == PictureAtRight)
        dx = (w - box.right - pw - 4) / 2;
    else if (position == PictureAtBottom)
        dy = (h - box.bottom - ph - 4) / 2;
    return {box.left + dx, box.top + dy, box.right + dx, box.bottom + dy};
}

QPoint picturePlace(int position, int w, int h, int pw, int ph, const Box &caption, bool captionBlank)
{
    if (captionBlank || position == PictureBehind)
        return {(w - pw) / 2, (h - ph) / 2};
    switch (position) {
    case PictureAtRight:
        return {caption.right + 4, (h - ph) / 2};
    case PictureAtTop:
        return {(w - pw) / 2, caption.top - ph - 2};
    case PictureAtBottom:
        return {(w - pw) / 2, caption.bottom + 2};
    default:
        return {caption.left - pw - 4, (h - ph) / 2};
    }
}

Shape shape(int buttonType, int w, int h)
{
    Shape s;
    switch (buttonType) {
    case OutlinedBevel:
    case GlossRounded:
        s.cut = {{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}};
        break;
    case CutCorner:
        s.cut = {{0, h - 1}, {w - 1, 0}};
        break;
    case GradientRounded:
    case LightRounded:
        s.cut = {{0, 0},         {1, 0},         {w - 2, 0}, {w - 1, 0}, {0, h - 1}, {1, h - 1},
                 {w - 2, h - 1}, {w - 1, h - 1}, {0, 1},     {w - 1, 1}, {0, h - 2}, {w - 1, h - 2}};
        break;
    case Elliptic:
        s.ellipse = true;
        break;
    default:
        break;
    }
    return s;
}

QChar accessKey(const QString &caption)
{
    const qsizetype length = caption.size();
    if (length < 2)
        return {};
    const qsizetype first = caption.indexOf(QLatin1Char('&'));
    if (first < 0 || first == length - 1)
        return {};
    qsizetype candidate = first + 1;
    if (caption.at(candidate) == QLatin1Char('&')) {
        // a doubled ampersand shows one: the key is after the next one
        const qsizetype next = caption.indexOf(QLatin1Char('&'), first + 2);
        if (next < 0)
            return {};
        candidate = next + 1;
        if (candidate >= length || caption.at(candidate) == QLatin1Char('&'))
            return {};
    }
    return caption.at(candidate).toLower();
}

int gradientShift(int span, int h, int i)
{
    return roundHalfEven(-(double(span) / double(h)) * double(i));
}

int greyscale(int r, int g, int b)
{
    const int r3 = roundHalfEven(0.3 * r);
    return roundHalfEven(r3 + 0.59 * g + 0.11 * b);
}

} // namespace chameleonButtonLook
