#pragma once

#include <QChar>
#include <QList>
#include <QPoint>
#include <QString>
#include <QtGlobal>

/// The arithmetic of the self-drawn button's look, apart from any window: colour values,
/// the palette, where the caption and the picture go, the window's shape and the access key.
namespace chameleonButtonLook {

/// A colour as the platform writes it: red in the low byte, then green, then blue; with the
/// top bit set, a reference to a system colour by its index (the low byte).
using Colour = quint32;

constexpr Colour SystemColourFlag = 0x80000000u;

constexpr int red(Colour c)
{
    return int(c % 256);
}
constexpr int green(Colour c)
{
    return int((c / 256) % 256);
}
constexpr int blue(Colour c)
{
    return int((c / 65536) % 256);
}
constexpr Colour rgb(int r, int g, int b)
{
    return Colour(r) + 256u * Colour(g) + 65536u * Colour(b);
}

enum ButtonType {
    OutlinedBevel = 1,
    StandardBevel = 2,
    GradientRounded = 3,
    LightRounded = 4,
    CutCorner = 5,
    PaleBevel = 6,
    ThinFrame = 7,
    HoverThinFrame = 8,
    AccentFlat = 9,
    FaceOnly = 10, // names no type: face and pictures only
    SeeThrough = 11,
    HoverBevel = 12,
    Elliptic = 13,
    GlossRounded = 14
};

enum ColorScheme { SystemScheme = 1, OwnScheme = 2, GreyScheme = 3, ContainerScheme = 4 };

enum SpecialEffect { NoEffect = 0, RaisedText = 1, SunkenText = 2, DropShadow = 3 };

enum PicturePosition {
    PictureAtLeft = 0,
    PictureAtRight = 1,
    PictureAtTop = 2,
    PictureAtBottom = 3,
    PictureBehind = 4
};

/// The channel shift C+n (C-n with a negative n): halved first under the soft bevel; with
/// scaled blue the blue channel gets n * blue / 192 instead; each channel saturates.
Colour shift(Colour c, int n, bool softBevel, bool scaledBlue = false);
/// Whitening by n: each channel n + channel * (255 - n) / 255, at most 255.
Colour whiten(Colour c, int n);

/// The desktop's colours that scheme 1 uses, and the parent's for scheme 4.
struct SystemColours
{
    Colour buttonFace = rgb(212, 208, 200);
    Colour light3d = rgb(212, 208, 200);
    Colour buttonHighlight = rgb(255, 255, 255);
    Colour buttonShadow = rgb(128, 128, 128);
    Colour darkShadow3d = rgb(64, 64, 64);
    Colour buttonText = rgb(0, 0, 0);
    Colour selection = rgb(10, 36, 106);
    Colour window = rgb(255, 255, 255);
    Colour windowText = rgb(0, 0, 0);
};

/// A system-colour reference turned into its RGB value; an RGB value stays as it is.
Colour translate(Colour c, const SystemColours &system);

struct PaletteInput
{
    int scheme = SystemScheme;
    int buttonType = StandardBevel;
    bool softBevel = false;
    Colour backColor = 0;
    Colour foreColor = 0;
    Colour foreOver = 0;
    Colour maskColor = rgb(192, 192, 192);
    Colour parentBack = 0; // scheme 4: the parent's background
    Colour parentText = 0; // scheme 4: the parent's text colour
};

struct Palette
{
    Colour face = 0;
    Colour light = 0;
    Colour highlight = 0;
    Colour shadow = 0;
    Colour darkShadow = 0;
    Colour text = 0;
    Colour hoverText = 0;
    Colour accent = 0;
    Colour paleAccent = 0;
    Colour tint = 0;
    Colour mask = 0;
};

Palette buildPalette(const PaletteInput &input, const SystemColours &system);

/// A rectangle as the platform's graphics write it: right and bottom excluded.
struct Box
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool operator==(const Box &) const = default;
};

/// The rectangle of the focus mark for the type in a client area of w by h.
Box focusFrame(int buttonType, int w, int h);
/// Where the caption is measured from, by picture position (pw, ph the picture size).
Box captionStart(int position, int w, int h, int pw, int ph);
/// The caption place, given the caption's extent measured with word wrapping at the width of
/// captionStart().
Box captionPlace(int position, int w, int h, int pw, int ph, int textWidth, int textHeight);
/// The picture's top-left corner; captionBlank when the caption is empty after trimming.
QPoint picturePlace(int position, int w, int h, int pw, int ph, const Box &caption, bool captionBlank);

/// The window's shape: the client rectangle less the cut pixels, or the ellipse filling it.
struct Shape
{
    bool ellipse = false;
    QList<QPoint> cut;
};
Shape shape(int buttonType, int w, int h);

/// The access key of a caption in lower case, or a null character for none.
QChar accessKey(const QString &caption);

/// The gradient's shift at row i of h rows over a span: -(span / h) * i, halves to even.
int gradientShift(int span, int h, int i);
/// A picture pixel in greyscale: 0.3 red (rounded), then + 0.59 green + 0.11 blue, halves to even.
int greyscale(int r, int g, int b);

} // namespace chameleonButtonLook
