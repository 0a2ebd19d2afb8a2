#pragma once

#include "WorkbookRange.h"

/// The font of a range: getters read the first cell, setters change every cell.
/// Colours: Color is the RGB value as the object model writes it (red + green*256 + blue*65536);
/// ColorIndex a number of the standard palette (xl::ColorIndexAutomatic for automatic).
class WorkbookFont
{
public:
    /// The font the program writes Vietnamese text in: workbooks leave the program in Unicode,
    /// and this serif (in place of the TCVN3 ".vntime", which desktops do not have) has every
    /// Vietnamese letter on every desktop.
    static QString textFontName() { return QStringLiteral("Times New Roman"); }

    explicit WorkbookFont(const WorkbookRange &range);

    QString Name() const;
    void setName(const QString &name);
    double Size() const;
    void setSize(double points);
    bool Bold() const;
    void setBold(bool bold);
    bool Italic() const;
    void setItalic(bool italic);
    bool Strikethrough() const;
    void setStrikethrough(bool strike);
    /// xl::UnderlineStyleNone, xl::UnderlineStyleSingle or xl::UnderlineStyleDouble.
    int Underline() const;
    void setUnderline(int style);
    long Color() const;
    void setColor(long color);
    int ColorIndex() const;
    void setColorIndex(int index);

private:
    WorkbookRange m_range;
};
