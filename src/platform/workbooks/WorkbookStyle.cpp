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

size_t hashOf(const WorkbookColor &c, size_t seed)
{
    return qHashMulti(seed, quint8(c.kind), c.argb, c.index, c.tint);
}

size_t hashOf(const WorkbookLine &line, size_t seed)
{
    return hashOf(line.color, qHashMulti(seed, line.style));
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
    // Every cell format written passes here: a hash of the fields and a comparison, nothing
    // allocated for a format already known.
    const size_t key = hashOf(style);
    for (auto it = m_index.constFind(key); it != m_index.cend() && it.key() == key; ++it) {
        if (m_styles.at(it.value()) == style) {
            return it.value();
        }
    }
    const int index = int(m_styles.size());
    m_styles.append(style);
    m_index.insert(key, index);
    return index;
}

int WorkbookStyles::derived(int style, const QString &change,
                            const std::function<void(WorkbookCellStyle &)> &make)
{
    for (const RecentChange &recent : m_recent) {
        if (recent.style == style && recent.change == change) {
            return recent.index;
        }
    }
    const auto key = qMakePair(style, change);
    auto it = m_derived.constFind(key);
    if (it == m_derived.cend()) {
        WorkbookCellStyle changed = at(style);
        make(changed);
        it = m_derived.insert(key, intern(changed));
    }
    m_recent[m_nextRecent] = {style, change, it.value()};
    m_nextRecent = (m_nextRecent + 1) % m_recent.size();
    return it.value();
}

size_t WorkbookStyles::hashOf(const WorkbookCellStyle &style)
{
    const WorkbookFontStyle &f = style.font;
    size_t h = qHashMulti(0, f.name, f.size, f.bold, f.italic, f.strike, f.underline, f.vertAlign, f.family,
                          f.charset, f.scheme);
    h = ::hashOf(f.color, h);
    h = ::hashOf(style.fill.background, ::hashOf(style.fill.foreground, qHashMulti(h, style.fill.pattern)));
    const WorkbookBorderStyle &b = style.border;
    for (const WorkbookLine *line : {&b.left, &b.right, &b.top, &b.bottom, &b.diagonal}) {
        h = ::hashOf(*line, h);
    }
    const WorkbookAlignment &a = style.alignment;
    return qHashMulti(h, b.diagonalUp, b.diagonalDown, a.horizontal, a.vertical, a.wrap, a.shrink, a.indent,
                      a.rotation, style.numberFormat, style.locked, style.hidden);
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
