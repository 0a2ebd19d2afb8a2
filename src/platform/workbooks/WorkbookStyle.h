#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <array>
#include <functional>

/// A colour as a workbook file keeps it: none, automatic, an RGB value, an index into the
/// legacy palette, or a theme colour with its tint.
struct WorkbookColor
{
    enum class Kind : quint8 { None, Auto, Rgb, Indexed, Theme };
    Kind kind = Kind::None;
    quint32 argb = 0;
    int index = 0; // palette index (Indexed) or theme slot (Theme)
    double tint = 0;

    static WorkbookColor rgb(quint32 argb) { return {Kind::Rgb, argb | 0xFF000000u, 0, 0}; }
    static WorkbookColor automatic() { return {Kind::Auto, 0, 0, 0}; }
    bool isSet() const { return kind != Kind::None; }
    /// The RGB value shown for it (automatic as black); themes are read from the standard theme.
    quint32 resolvedRgb() const;
    bool operator==(const WorkbookColor &) const = default;
};

struct WorkbookFontStyle
{
    QString name = QStringLiteral("Arial");
    double size = 10;
    bool bold = false;
    bool italic = false;
    bool strike = false;
    QString underline; ///< empty, "single", "double", "singleAccounting", "doubleAccounting"
    QString vertAlign; ///< empty, "superscript", "subscript"
    WorkbookColor color;
    int family = 0;
    int charset = -1;
    QString scheme;
    bool operator==(const WorkbookFontStyle &) const = default;
};

struct WorkbookFill
{
    QString pattern = QStringLiteral("none"); ///< "none", "solid", "gray125", ...
    WorkbookColor foreground;
    WorkbookColor background;
    bool operator==(const WorkbookFill &) const = default;
};

struct WorkbookLine
{
    QString style; ///< empty for none; "thin", "medium", "dashed", "double", "hair", ...
    WorkbookColor color;
    bool isSet() const { return !style.isEmpty(); }
    bool operator==(const WorkbookLine &) const = default;
};

struct WorkbookBorderStyle
{
    WorkbookLine left;
    WorkbookLine right;
    WorkbookLine top;
    WorkbookLine bottom;
    WorkbookLine diagonal;
    bool diagonalUp = false;
    bool diagonalDown = false;
    bool operator==(const WorkbookBorderStyle &) const = default;
};

struct WorkbookAlignment
{
    QString horizontal; ///< empty (general), "left", "center", "right", "fill", "justify",
                        ///< "centerContinuous", "distributed"
    QString vertical;   ///< empty (bottom), "top", "center", "justify", "distributed"
    bool wrap = false;
    bool shrink = false;
    int indent = 0;
    int rotation = 0;
    bool operator==(const WorkbookAlignment &) const = default;
};

/// Everything a cell's format holds.
struct WorkbookCellStyle
{
    WorkbookFontStyle font;
    WorkbookFill fill;
    WorkbookBorderStyle border;
    WorkbookAlignment alignment;
    QString numberFormat = QStringLiteral("General");
    bool locked = true;
    bool hidden = false;
    bool operator==(const WorkbookCellStyle &) const = default;
};

/// The formats of one workbook, each kept once; cells refer to them by index. Index 0 is the
/// workbook's default format (its font is the workbook's standard font).
class WorkbookStyles
{
public:
    WorkbookStyles();
    explicit WorkbookStyles(const WorkbookCellStyle &defaultStyle);

    int count() const { return int(m_styles.size()); }
    /// The format of an index; an index out of range gives the default format.
    const WorkbookCellStyle &at(int index) const;
    /// The index of an equal format, added when it is new.
    int intern(const WorkbookCellStyle &style);
    /// The index of the format `style` becomes under a change that `change` names (one name, one
    /// change, whatever the cell); `make` applies it the first time it is asked.
    int derived(int style, const QString &change, const std::function<void(WorkbookCellStyle &)> &make);
    const WorkbookCellStyle &defaultStyle() const { return m_styles.front(); }

private:
    static size_t hashOf(const WorkbookCellStyle &style);
    QList<WorkbookCellStyle> m_styles;
    QMultiHash<size_t, int> m_index;
    // Formats are never changed once kept, so what a change made of one stays its answer.
    QHash<QPair<int, QString>, int> m_derived;
    // The last answers: a report's cells take turns between a few formats and changes.
    struct RecentChange
    {
        int style = -1;
        QString change;
        int index = 0;
    };
    std::array<RecentChange, 4> m_recent;
    size_t m_nextRecent = 0;
};

/// The 56 colours of the legacy palette (colour index 1 to 56), as RGB.
namespace WorkbookPalette {
quint32 rgb(int colorIndex);
/// The colour index of an RGB value: the palette's colour nearest to it.
int indexOf(quint32 rgb);
/// RGB from the object model's colour number (red + green*256 + blue*65536) and back.
quint32 fromObjectColor(long color);
long toObjectColor(quint32 rgb);
} // namespace WorkbookPalette
