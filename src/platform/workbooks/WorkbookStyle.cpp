#include "WorkbookStyle.h"

#include <QDataStream>
#include <QIODevice>
#include <algorithm>
#include <array>

namespace {

// The standard palette of colour indexes 1..56.
constexpr std::array<quint32, 56> palette = {
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF, 0x800000, 0x008000,
    0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080, 0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF,
    0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF, 0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000,
    0x008080, 0x0000FF, 0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,
    0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696, 0x003366, 0x339966,
    0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333,
};

// The colours of the default office theme, by slot (dark 1, light 1, dark 2, light 2, accents 1-6,
// hyperlink, followed hyperlink); used when a file names a theme colour.
constexpr std::array<quint32, 12> themeColors = {
    0x000000, 0xFFFFFF, 0x44546A, 0xE7E6E6, 0x4472C4, 0xED7D31,
    0xA5A5A5, 0xFFC000, 0x5B9BD5, 0x70AD47, 0x0563C1, 0x954F72,
};

// Legacy indexes 0..7 repeat the first eight palette colours; 8..63 are the palette.
quint32 indexedRgb(int index)
{
    if (index >= 0 && index < 8) {
        return palette[size_t(index)];
    }
    if (index >= 8 && index < 64) {
        return palette[size_t(index - 8)];
    }
    if (index == 64) { // system foreground
        return 0x000000;
    }
    return 0xFFFFFF; // system background and anything else
}

quint32 applyTint(quint32 rgb, double tint)
{
    if (tint == 0) {
        return rgb;
    }
    auto channel = [tint](quint32 value) {
        double c = double(value);
        c = tint < 0 ? c * (1.0 + tint) : c + (255.0 - c) * tint;
        return quint32(std::clamp(int(c + 0.5), 0, 255));
    };
    return (channel((rgb >> 16) & 0xFF) << 16) | (channel((rgb >> 8) & 0xFF) << 8) | channel(rgb & 0xFF);
}

void write(QDataStream &out, const WorkbookColor &color)
{
    out << quint8(color.kind) << color.argb << qint32(color.index) << color.tint;
}

void write(QDataStream &out, const WorkbookLine &line)
{
    out << line.style;
    write(out, line.color);
}

} // namespace

quint32 WorkbookColor::resolvedRgb() const
{
    switch (kind) {
    case Kind::Rgb:
        return argb & 0xFFFFFF;
    case Kind::Indexed:
        return indexedRgb(index);
    case Kind::Theme:
        return applyTint(index >= 0 && index < int(themeColors.size()) ? themeColors[size_t(index)] : 0,
                         tint);
    case Kind::None:
    case Kind::Auto:
        break;
    }
    return 0;
}

WorkbookStyles::WorkbookStyles()
    : WorkbookStyles(WorkbookCellStyle())
{}

WorkbookStyles::WorkbookStyles(const WorkbookCellStyle &defaultStyle)
{
    intern(defaultStyle);
}

const WorkbookCellStyle &WorkbookStyles::at(int index) const
{
    if (index < 0 || index >= m_styles.size()) {
        return m_styles.front();
    }
    return m_styles[index];
}

int WorkbookStyles::intern(const WorkbookCellStyle &style)
{
    const QByteArray key = keyOf(style);
    const auto found = m_index.constFind(key);
    if (found != m_index.cend()) {
        return found.value();
    }
    const int index = int(m_styles.size());
    m_styles.append(style);
    m_index.insert(key, index);
    return index;
}

QByteArray WorkbookStyles::keyOf(const WorkbookCellStyle &style)
{
    QByteArray key;
    key.reserve(160);
    QDataStream out(&key, QIODevice::WriteOnly);
    const WorkbookFontStyle &f = style.font;
    out << f.name << f.size << f.bold << f.italic << f.strike << f.underline << f.vertAlign
        << qint32(f.family) << qint32(f.charset) << f.scheme;
    write(out, f.color);
    out << style.fill.pattern;
    write(out, style.fill.foreground);
    write(out, style.fill.background);
    const WorkbookBorderStyle &b = style.border;
    for (const WorkbookLine *line : {&b.left, &b.right, &b.top, &b.bottom, &b.diagonal}) {
        write(out, *line);
    }
    out << b.diagonalUp << b.diagonalDown;
    const WorkbookAlignment &a = style.alignment;
    out << a.horizontal << a.vertical << a.wrap << a.shrink << qint32(a.indent) << qint32(a.rotation);
    out << style.numberFormat << style.locked << style.hidden;
    return key;
}

quint32 WorkbookPalette::rgb(int colorIndex)
{
    if (colorIndex < 1 || colorIndex > int(palette.size())) {
        return 0;
    }
    return palette[size_t(colorIndex - 1)];
}

int WorkbookPalette::indexOf(quint32 rgb)
{
    rgb &= 0xFFFFFF;
    int best = 1;
    long bestDistance = -1;
    for (size_t i = 0; i < palette.size(); ++i) {
        auto channel = [](quint32 value, int shift) { return long((value >> shift) & 0xFF); };
        long distance = 0;
        for (int shift : {0, 8, 16}) {
            const long d = channel(palette[i], shift) - channel(rgb, shift);
            distance += d * d;
        }
        if (bestDistance < 0 || distance < bestDistance) {
            bestDistance = distance;
            best = int(i) + 1;
        }
        if (distance == 0) {
            break;
        }
    }
    return best;
}

quint32 WorkbookPalette::fromObjectColor(long color)
{
    const quint32 value = quint32(color) & 0xFFFFFF;
    return ((value & 0xFF) << 16) | (value & 0xFF00) | ((value >> 16) & 0xFF);
}

long WorkbookPalette::toObjectColor(quint32 rgb)
{
    return long(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
}
