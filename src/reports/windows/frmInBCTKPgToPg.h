#pragma once

#include "platform/forms/FormBase.h"
#include "reports/frame/ReportRange.h"

#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

/// "In báo cáo thanh khoản": the range of raw-material groups a paged report writes. The report
/// puts its number of groups into txtTongSoTo and shows the window modally; afterwards it reads
/// isSelect, fromPage and toPage. The input boxes start empty at every showing.
class frmInBCTKPgToPg : public FormBase
{
    Q_OBJECT

public:
    explicit frmInBCTKPgToPg(QWidget *parent = nullptr);
    ~frmInBCTKPgToPg() override;

    /// The box a refused range puts the focus into.
    enum class Focus { None, FromPage, ToPage };

    /// What IsValidRange answers for the three texts: the check that refused them (1 to 4, 0 when
    /// they pass) with its message (TCVN3) and focus, and for a valid range its two numbers
    /// rounded half to even.
    struct RangeCheck
    {
        int failed = 0;
        QString message;
        Focus focus = Focus::None;
        qint32 from = 0;
        qint32 to = 0;
    };
    static RangeCheck checkRange(const QString &from, const QString &to, const QString &total);

    /// Shows the window for `total` groups and answers what the clerk chose.
    ReportRange::Choice ask(int total);

    /// The dialog as every paged report's range (ReportRange::setAsker), and its window by name.
    static void install();

    QLineEdit *txtTongSoTo() const { return m_txtTongSoTo; }
    QLineEdit *txtFromPage() const { return m_txtFromPage; }
    QLineEdit *txtToPage() const { return m_txtToPage; }
    QPushButton *cmdIn() const { return m_cmdIn; }
    QPushButton *cmDDong() const { return m_cmDDong; }

    /// The results: isSelect only after a confirmed valid range; fromPage and toPage keep the
    /// last confirmed range.
    bool isSelect = false;
    qint32 fromPage = 0;
    qint32 toPage = 0;

protected:
    void loadForm() override;

private:
    bool IsValidRange();
    void confirm();

    QLineEdit *m_txtTongSoTo;
    QLineEdit *m_txtFromPage;
    QLineEdit *m_txtToPage;
    QPushButton *m_cmdIn;
    QPushButton *m_cmDDong;
};
