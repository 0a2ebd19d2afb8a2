#pragma once

#include "common/update/PackageDownload.h"
#include "platform/forms/FormBase.h"

#include <QString>
#include <QUrl>

class QFrame;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

/// What one download window is: the four windows (the program's online update, the two edition
/// packages, the remote-help tool) are one design that differs only by this row.
struct PackageWindowSpec
{
    enum class Ending {
        HandOver, // the program ends through its orderly exit and the package starts
        StartTool // the window closes and the tool starts; the program goes on
    };
    QString name;        // the window's name
    QString caption;     // TCVN3
    QString designText;  // txtMsg at load (TCVN3; ends with its line break), empty for none
    QString siteSetting; // the machine setting with the web site's address (empty: the maker's site)
    QString path;        // the address's path on that site
    QString temporary;   // in the Update folder
    QString final;       // in the Update folder
    int maximum = 6000;  // of the progress bar
    QString startText;   // appended when the download starts (TCVN3)
    QString endText;     // appended after the download (TCVN3), empty for none
    Ending ending = Ending::HandOver;
    bool ownCentring = true; // false: the design position (centred by CenterForm's rule only as a child)
};

/// The rows of the four windows.
namespace PackageWindows {
const PackageWindowSpec &onlineUpdate();
const PackageWindowSpec &tqdt();
const PackageWindowSpec &tqdt4();
const PackageWindowSpec &teamview();
} // namespace PackageWindows

/// The download window of one row: a message area, the note, the progress strip and the
/// buttons "Thực hiện" and "Đóng". Its command downloads the row's file into the Update folder
/// with its signature, checks the signature and then hands over to the package or starts the
/// tool. Closing the window during the download stops the transfer (the older file stays and
/// nothing starts).
class PackageWindow : public FormBase
{
    Q_OBJECT

public:
    PackageWindow(const PackageWindowSpec &spec, QWidget *parent = nullptr);
    ~PackageWindow() override;

    /// The download (the row's files in the Update folder) with the signature beside it: drives
    /// the byte label and the progress bar; the final file is replaced only by a complete,
    /// verified download. Raises what the transfer raises.
    PackageDownload::Download CopyURLToFile(const QString &address);
    /// The address of the row's file on its site.
    QUrl downloadAddress() const;
    QString temporaryPath() const;
    QString finalPath() const;

    const PackageWindowSpec &spec() const { return m_spec; }
    /// The message area's text as the program keeps it (TCVN3, lines joined by CR LF).
    QString message() const { return m_message; }
    /// The progress bar's value as it counts (single precision; the bar shows its whole part).
    float progressValue() const { return m_progress; }
    /// One read of the transfer: the label shows the kilobytes, the bar takes one more step.
    void countRead(qint64 totalBytes);
    bool isDownloading() const { return m_downloading; }

    QPlainTextEdit *txtMsg() const { return m_txtMsg; }
    QGroupBox *Frame1() const { return m_frame1; }
    QLabel *Label1() const { return m_label1; }
    QFrame *Picture1() const { return m_picture1; }
    QProgressBar *ProgressBar1() const { return m_progressBar1; }
    QLabel *lblTotalByte() const { return m_lblTotalByte; }
    QPushButton *cmdCapNhat() const { return m_cmdCapNhat; }
    QPushButton *cmDDong() const { return m_cmDDong; }

    /// The command "Thực hiện".
    void cmdCapNhat_Click();

protected:
    void loadForm() override;
    bool queryUnload() override;

    /// Appends TCVN3 text to the message area.
    void appendMessage(const QString &text);
    void setMessage(const QString &text);
    /// The location text of a member for the error reporter.
    QString location(const char *member) const;
    /// After a complete transfer (the online update records its date).
    virtual void transferCompleted() {}
    /// Buttons the command disables besides its own.
    virtual void setCommandsEnabled(bool enabled);
    /// Where the window's buttons go (the online update puts its Refresh first).
    QLayout *buttonRow() const { return m_buttons; }

private:
    const PackageWindowSpec &m_spec;
    QString m_message;
    float m_progress = 0;
    bool m_downloading = false;
    bool m_stopRequested = false;

    QPlainTextEdit *m_txtMsg = nullptr;
    QGroupBox *m_frame1 = nullptr;
    QLabel *m_label1 = nullptr;
    QFrame *m_picture1 = nullptr;
    QProgressBar *m_progressBar1 = nullptr;
    QLabel *m_lblTotalByte = nullptr;
    QPushButton *m_cmdCapNhat = nullptr;
    QPushButton *m_cmDDong = nullptr;
    QLayout *m_buttons = nullptr;
};
