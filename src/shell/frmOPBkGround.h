#pragma once

#include "platform/forms/FormBase.h"

#include <QString>

class QLabel;
class QLineEdit;

/// The main window's fixed background: a picture centred in the client area with the current
/// customs office and declaring enterprise written on it, and two links (comments to the maker,
/// the guide of the new settlement version). A borderless child window of the main window,
/// shown by the main window's load before log-on and kept until the program ends.
///
/// Others write its two boxes (TCVN3, through VnText::setText):
///     VnText::setText(Forms::instance<frmOPBkGround>()->txtTenHQ(), name);
class frmOPBkGround : public FormBase
{
    Q_OBJECT

public:
    explicit frmOPBkGround(QWidget *parent = nullptr);
    ~frmOPBkGround() override;

    QLabel *PicBkGround() const { return m_picture; }
    /// Name of the current customs office.
    QLineEdit *txtTenHQ() const { return m_txtTenHQ; }
    /// The current declaring enterprise.
    QLineEdit *txtTenDN() const { return m_txtTenDN; }
    QLabel *txtNew() const { return m_txtNew; }
    QLabel *txtTLv2() const { return m_txtTLv2; }

    /// Writes both boxes as log-on does: the office's name, and the enterprise's name, " - ",
    /// address, "-" and telephone/fax.
    void showLogonTexts(const QString &tenHQ, const QString &tenDN, const QString &diaChi,
                        const QString &dtFax);

    /// Places the window in the middle of the main window's client area, in each direction in
    /// which the area is larger than the picture (at the first load: in both directions).
    void centreInArea(bool onlyWhereLarger);

    /// Where the guide of the new settlement version lies.
    static QString guideDocumentPath();

protected:
    void loadForm() override;
    void unloadForm() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static void fitWhole(QLineEdit *box);
    void openGuide();

    QLabel *m_picture = nullptr;
    QLineEdit *m_txtTenHQ = nullptr;
    QLineEdit *m_txtTenDN = nullptr;
    QLabel *m_txtNew = nullptr;
    QLabel *m_txtTLv2 = nullptr;
    QString m_programFolder;
    bool m_firstLoad = true;
    bool m_failed = false;
};
