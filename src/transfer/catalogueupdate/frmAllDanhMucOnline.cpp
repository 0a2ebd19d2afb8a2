#include "frmAllDanhMucOnline.h"

#include "common/ErrorReport.h"
#include "common/Global.h"
#include "common/WorkProgress.h"
#include "common/core/constants.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Controls.h"
#include "platform/settings/AppPaths.h"
#include "platform/settings/RegPrg.h"
#include "platform/widgets/VnText.h"
#include "transfer/xmlfiles/clsImportDanhMuc.h"

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString plan()
{
    QString text = QStringLiteral("Thùc hiÖn cËp nhËt danh môc míi tõ Internet") + kCrLf;
    for (const frmAllDanhMucOnline::Catalogue &c : frmAllDanhMucOnline::catalogues()) {
        text += c.label.trimmed() + kCrLf;
    }
    return text;
}

} // namespace

const QList<frmAllDanhMucOnline::Catalogue> &frmAllDanhMucOnline::catalogues()
{
    static const QList<Catalogue> list{
        {QStringLiteral("1. §¬n vÞ H¶i quan: "), QStringLiteral("SHAIQUAN"), QStringLiteral("Ma_HQ")},
        {QStringLiteral("2. Côc H¶i quan: "), QStringLiteral("SCUCHQ"), QStringLiteral("Ma_CUC")},
        {QStringLiteral("3. C¶ng cöa khÈu: "), QStringLiteral("SCUAKHAU"), QStringLiteral("Ma_CK")},
        {QStringLiteral("4. C¸c n\u00adíc: "), QStringLiteral("SNUOC"), QStringLiteral("MA_NUOC")},
        {QStringLiteral("5. §¬n vÞ tÝnh: "), QStringLiteral("SDVT"), QStringLiteral("MA_DVT")},
        {QStringLiteral("6. Nguyªn tÖ: "), QStringLiteral("SNGTE"), QStringLiteral("MA_NT")},
        {QStringLiteral("7. Ph\u00ad¬ng tiÖn vËn t¶i: "), QStringLiteral("SPTVT"), QStringLiteral("MA_PTVT")},
        {QStringLiteral("8. §iÒu kiÖn giao hµng: "), QStringLiteral("SDKGH"), QStringLiteral("MA_GH")},
        {QStringLiteral("9. Lo¹i h×nh xuÊt nhËp khÈu: "), QStringLiteral("SLHINHMD"),
         QStringLiteral("Ma_LH")},
        {QStringLiteral("10. Ph\u00ad¬ng thøc thanh to¸n: "), QStringLiteral("SPTTT"),
         QStringLiteral("MA_PTTT")},
        {QStringLiteral("11. Lo¹i chøng tõ: "), QStringLiteral("SLOAI_CT"), QStringLiteral("MA_LOAI_CT")},
        {QStringLiteral("12. Lo¹i CO: "), QStringLiteral("SLOAI_CO"), QStringLiteral("Ma_Loai_CO")},
    };
    return list;
}

const QStringList &frmAllDanhMucOnline::exportOrder()
{
    static const QStringList order{
        QStringLiteral("SNGTE"),    QStringLiteral("SCUAKHAU"), QStringLiteral("SCUCHQ"),
        QStringLiteral("SDKGH"),    QStringLiteral("SDVT"),     QStringLiteral("SHAIQUAN"),
        QStringLiteral("SLHINHMD"), QStringLiteral("SNUOC"),    QStringLiteral("SPTTT"),
        QStringLiteral("SPTVT"),    QStringLiteral("SLOAI_CT"), QStringLiteral("SLOAI_CO"),
    };
    return order;
}

frmAllDanhMucOnline::frmAllDanhMucOnline(QWidget *parent)
    : FormBase(parent)
{
    setObjectName(QStringLiteral("frmAllDanhMucOnline"));
    VnText::setWindowTitle(this, QStringLiteral("CËp nhËt tÊt c¶ danh môc míi tõ Internet"));

    auto *frame = new QGroupBox(this);
    txtMsg = new QPlainTextEdit(frame);
    txtMsg->setObjectName(QStringLiteral("txtMsg"));
    txtMsg->setReadOnly(true);
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(txtMsg);
    setMessage(plan());

    Label1 = Controls::label(
        this, QStringLiteral("L\u00adu ý: B¹n ph¶i kÕt nèi internet ®Ó thùc hiÖn chøc n¨ng nµy"),
        QStringLiteral("Label1"));
    cmdCapNhat = Controls::button(this, QStringLiteral("cmdCapNhat"), QStringLiteral("&Thùc hiÖn"));
    cmdExport = Controls::button(this, QStringLiteral("cmdExport"), QStringLiteral("Export"));
    cmDDong = Controls::button(this, QStringLiteral("cmDDong"), QStringLiteral("§ã&ng"));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Label1, 1);
    buttons->addWidget(cmdCapNhat);
    buttons->addWidget(cmdExport);
    buttons->addWidget(cmDDong);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame, 1);
    layout->addLayout(buttons);
    resize(720, 460);

    connect(cmdCapNhat, &QPushButton::clicked, this, [this] { cmdCapNhat_Click(); });
    connect(cmdExport, &QPushButton::clicked, this, [this] { cmdExport_Click(); });
    connect(cmDDong, &QPushButton::clicked, this, [this] { close(); });
}

frmAllDanhMucOnline::~frmAllDanhMucOnline() = default;

void frmAllDanhMucOnline::setMessage(const QString &text)
{
    m_message = text;
    VnText::setText(txtMsg, QString(text).replace(kCrLf, QStringLiteral("\n")));
    txtMsg->moveCursor(QTextCursor::End);
}

void frmAllDanhMucOnline::loadForm()
{
    guarded(QStringLiteral("form:frmAllDanhMucOnline\\Sub:Form_Load()\\"), [&] {
        // The window is kept between openings: each one shows the plan again.
        setMessage(plan());
        setWindowIcon(QApplication::windowIcon());
        CenterForm(this);
        cmdExport->setVisible(
            GetSettingHKLM(QStringLiteral("ORIMK2"), QStringLiteral("UserInfo"), QStringLiteral("Key_export"))
            == QLatin1String("1"));
    });
}

void frmAllDanhMucOnline::cmdCapNhat_Click()
{
    std::unique_ptr<clsImportDanhMuc> service;
    try {
        setMessage({});
        const int answer = Dialogs::messageBox(
            QStringLiteral("B¹n c\u00e3 ch¾c ch¾n cËp nhËt danh môc míi tõ Internet?") + kCrLf
                + QStringLiteral("§¶m b¶o b¹n ®ang kÕt nèi internet ®Ó thùc hiÖn chøc n¨ng nµy"),
            MsgStyle::YesNo + MsgStyle::Question, CommonText::notice);
        if (answer != MsgResult::Yes) {
            return;
        }
        service = std::make_unique<clsImportDanhMuc>();
        service->isError = false;
        // Twelve exchanges in a row: the window has a stop, taken between two catalogues, so each
        // catalogue is updated whole or not at all.
        WorkProgress progress(QStringLiteral("\u00a7ang c\u00cbp nh\u00cbt danh m\u00f4c: %1/%2"),
                              QStringLiteral("dlgCatalogueUpdate"), catalogues().size());
        qint64 done = 0;
        for (const Catalogue &c : catalogues()) {
            if (!progress.step(++done)) {
                setMessage(m_message
                           + QStringLiteral("   \u00a7\u00b7 d\u00f5ng, c\u00b8c danh m\u00f4c sau "
                                            "ch\u00ada \u00ae\u00ad\u00eec c\u00cbp nh\u00cbt."));
                return;
            }
            const QString before = m_message;
            const QString result = service->importDanhMuc(c.table, c.key);
            setMessage(before + c.label + result + kCrLf);
            if (service->isError) {
                return; // the exchange failed: the service is out of reach for the rest too
            }
        }
        setMessage(m_message + QStringLiteral("   §· thùc hiÖn xong!"));
    } catch (...) {
        ReportCurrentError(QStringLiteral("form:frmAllDanhMucOnline\\Sub:cmdCapNhat_Click()\\"));
    }
}

void frmAllDanhMucOnline::cmdExport_Click()
{
    try {
        clsImportDanhMuc service;
        const QString folder = AppPaths::dataFolder();
        bool all = true;
        // A file that failed has shown its error; the others are still written.
        for (const QString &table : exportOrder()) {
            all = service.ExportDanhMuc(table, QDir(folder).filePath(table + QStringLiteral(".xml"))) && all;
        }
        if (all) {
            Dialogs::messageBox(QStringLiteral("§· export thµnh c«ng"), MsgStyle::Information,
                                CommonText::notice);
        }
    } catch (...) {
        ReportCurrentError(QStringLiteral("form:frmAllDanhMucOnline\\Sub:cmdExport_Click()\\"));
    }
}
