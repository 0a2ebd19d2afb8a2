#pragma once

#include <QPointer>
#include <QString>
#include <QVariant>

class WorkbookSheet;
struct WorkbookPageSetupData;

/// The page set-up of a worksheet. Margins are in points (72 to the inch), as the object model
/// gives them; the file keeps inches.
class WorkbookPageSetup
{
public:
    explicit WorkbookPageSetup(WorkbookSheet *sheet);

    double LeftMargin() const;
    void setLeftMargin(double points);
    double RightMargin() const;
    void setRightMargin(double points);
    double TopMargin() const;
    void setTopMargin(double points);
    double BottomMargin() const;
    void setBottomMargin(double points);
    double HeaderMargin() const;
    void setHeaderMargin(double points);
    double FooterMargin() const;
    void setFooterMargin(double points);
    /// xl::Portrait or xl::Landscape.
    int Orientation() const;
    void setOrientation(int orientation);
    /// xl::PaperA4, xl::PaperLetter, ...
    int PaperSize() const;
    void setPaperSize(int size);
    /// A percentage, or false when the page is fitted to FitToPagesWide x FitToPagesTall.
    QVariant Zoom() const;
    void setZoom(const QVariant &zoom);
    /// Pages across and down when fitting; false for as many as needed.
    QVariant FitToPagesWide() const;
    void setFitToPagesWide(const QVariant &pages);
    QVariant FitToPagesTall() const;
    void setFitToPagesTall(const QVariant &pages);
    bool CenterHorizontally() const;
    void setCenterHorizontally(bool center);
    bool CenterVertically() const;
    void setCenterVertically(bool center);
    bool PrintGridlines() const;
    void setPrintGridlines(bool print);
    /// Rows repeated on every page ("$1:$3"), empty for none.
    QString PrintTitleRows() const;
    void setPrintTitleRows(const QString &rows);
    QString PrintTitleColumns() const;
    void setPrintTitleColumns(const QString &columns);
    /// The block printed ("$A$1:$H$40"), empty for the whole sheet.
    QString PrintArea() const;
    void setPrintArea(const QString &area);
    /// Header and footer texts with their codes (&P page, &N pages, &D date).
    QString LeftHeader() const;
    void setLeftHeader(const QString &text);
    QString CenterHeader() const;
    void setCenterHeader(const QString &text);
    QString RightHeader() const;
    void setRightHeader(const QString &text);
    QString LeftFooter() const;
    void setLeftFooter(const QString &text);
    QString CenterFooter() const;
    void setCenterFooter(const QString &text);
    QString RightFooter() const;
    void setRightFooter(const QString &text);
    /// 0 for automatic.
    int FirstPageNumber() const;
    void setFirstPageNumber(int number);

private:
    WorkbookPageSetupData &read() const;
    WorkbookPageSetupData &write();
    QString part(bool header, QChar section) const;
    void setPart(bool header, QChar section, const QString &text);

    QPointer<WorkbookSheet> m_sheet;
};
