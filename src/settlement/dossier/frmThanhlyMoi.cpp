#include "frmThanhlyMoi.h"

#include "DossierCommands.h"
#include "DossierRuns.h"
#include "EngineNotices.h"
#include "common/ErrorReport.h"
#include "common/Global.h"
#include "common/TablePro.h"
#include "common/TableWait.h"
#include "common/WorkProgress.h"
#include "common/core/ProgramConnections.h"
#include "platform/data/LockWait.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormIcons.h"
#include "platform/widgets/VnText.h"
#include "settlement/engine/EngineCarryOver.h"
#include "settlement/engine/EngineCompare.h"
#include "settlement/engine/EngineRun.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTime>
#include <QVBoxLayout>

#include <tuple>

namespace {

const QString kNotice = QStringLiteral("Th«ng b¸o");

QFrame *reportFrame(QWidget *parent, const QString &name,
                    const QList<std::tuple<const char *, QString, QString>> &buttons,
                    QList<QPushButton *> &all)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setFrameShape(QFrame::StyledPanel);
    auto *grid = new QGridLayout(frame);
    int row = 0;
    for (const auto &[objectName, caption, description] : buttons) {
        QPushButton *b = Controls::button(frame, QLatin1String(objectName), caption);
        grid->addWidget(b, row, 0);
        grid->addWidget(Controls::label(frame, description), row, 1);
        all << b;
        ++row;
    }
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(1, 1);
    return frame;
}

} // namespace

frmThanhlyMoi::frmThanhlyMoi(QWidget *parent)
    : FormBase(parent)
{
    using Controls::button;
    setObjectName(QStringLiteral("frmThanhlyMoi"));
    VnText::setWindowTitle(this, QStringLiteral("Thanh lý phiªn b¶n V2"));

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));

    auto *runPage = new QWidget(m_tabs);
    auto *runFrame = new QFrame(runPage);
    runFrame->setObjectName(QStringLiteral("fraChayThanhLy"));
    runFrame->setFrameShape(QFrame::StyledPanel);
    m_run = button(runFrame, QStringLiteral("cmdChayThanhLy"), QStringLiteral("Ch¹y thanh lý"));
    m_delete
        = button(runFrame, QStringLiteral("cmdXoaKQCHayTL"), QStringLiteral("Xo¸ kÕt qu¶ ch¹y thanh lý"));
    m_check = button(runFrame, QStringLiteral("cmdKiemTra"), QStringLiteral("KiÓm tra"));
    m_log = new QPlainTextEdit(runFrame);
    m_log->setObjectName(QStringLiteral("txtThongTin"));
    auto *runButtons = new QHBoxLayout;
    runButtons->addWidget(m_run);
    runButtons->addWidget(m_delete);
    runButtons->addWidget(m_check);
    runButtons->addStretch();
    auto *runLayout = new QVBoxLayout(runFrame);
    runLayout->addLayout(runButtons);
    runLayout->addWidget(Controls::label(runFrame, QStringLiteral("Th«ng tin")));
    runLayout->addWidget(m_log, 1);
    m_progress = new QProgressBar(runFrame);
    m_progress->setObjectName(QStringLiteral("prgThanhLy"));
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    runLayout->addWidget(m_progress);
    (new QVBoxLayout(runPage))->addWidget(runFrame);
    VnText::addTab(m_tabs, runPage, QStringLiteral("Ch¹y thanh lý"));

    const QString stock = QStringLiteral("B¸o c¸o nguyªn liÖu, vËt t\u00ad nhËp - xuÊt - tån");
    const QString tax = QStringLiteral("B¸o c¸o tÝnh thuÕ trªn nguyªn liÖu, vËt t\u00ad nhËp khÈu");
    const QString left = QStringLiteral("B¸o c¸o nguyªn phô liÖu tån sau thanh lý");
    auto *tt79Page = new QWidget(m_tabs);
    m_reportsTT79 = reportFrame(tt79Page, QStringLiteral("fraBaoCaoTT79"),
                                {{"cmdBCTT79_18", QStringLiteral("BC18"), stock},
                                 {"cmdBCTT79_19", QStringLiteral("BC19"), tax},
                                 {"cmdBC20", QStringLiteral("BC"), left}},
                                m_reportButtons);
    (new QVBoxLayout(tt79Page))->addWidget(m_reportsTT79);
    VnText::addTab(m_tabs, tt79Page, QStringLiteral("B¸o c¸o thanh lý theo TT79"));
    auto *dnPage = new QWidget(m_tabs);
    m_reportsDN = reportFrame(dnPage, QStringLiteral("fraBaoCaoDN"),
                              {{"cmdBCTT79_18_DT", QStringLiteral("BC18"), stock},
                               {"cmdBCTT79_19_DT", QStringLiteral("BC19"), tax},
                               {"cmdBCTT79_20_DT", QStringLiteral("BC"), left},
                               {"cmdBCTT79_21_DT", QStringLiteral("BC"),
                                QStringLiteral("B¸o c¸o tæng hîp c¸c tê khai nhËp thanh lý")},
                               {"cmdBCTT79_22_DT", QStringLiteral("BC"),
                                QStringLiteral("B¸o c¸o tæng hîp c¸c tê khai xuÊt thanh lý")}},
                              m_reportButtons);
    (new QVBoxLayout(dnPage))->addWidget(m_reportsDN);
    VnText::addTab(m_tabs, dnPage, QStringLiteral("B¸o c¸o theo mÉu doanh nghiÖp"));

    m_checkLines = button(this, QStringLiteral("cmdKiemTraMA_PHU"), QStringLiteral("KiÓm tra MA_PHU"));
    m_carry = button(this, QStringLiteral("cmdChuyenTon"), QStringLiteral("ChuyÓn tån"));
    m_reset = button(this, QStringLiteral("cmdReset"), QStringLiteral("Reset"));
    m_close = button(this, QStringLiteral("cmDDong"), QStringLiteral("§ãng"));
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_checkLines);
    bottom->addWidget(m_carry);
    bottom->addWidget(m_reset);
    bottom->addStretch();
    bottom->addWidget(m_close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs, 1);
    layout->addLayout(bottom);
    resize(640, 420);

    connect(m_run, &QPushButton::clicked, this, [this] { runBatch(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { deleteRun(); });
    connect(m_check, &QPushButton::clicked, this, [this] { check(false); });
    connect(m_checkLines, &QPushButton::clicked, this, [this] { check(true); });
    connect(m_carry, &QPushButton::clicked, this, [this] { carryOver(); });
    connect(m_reset, &QPushButton::clicked, this, [this] { reset(); });
    connect(m_close, &QPushButton::clicked, this, [this] { close(); });
}

frmThanhlyMoi::~frmThanhlyMoi() = default;

std::function<QString()> &frmThanhlyMoi::carryOverHook()
{
    static std::function<QString()> hook = [] {
        ThanhLyE::EngineMessages told;
        const QString text = ThanhLyE::E_ChuyenSang_V2(&told);
        EngineNotices::show(told);
        return text;
    };
    return hook;
}

void frmThanhlyMoi::loadForm()
{
    FormIcons::setProgramIcon(this);
    m_tabs->setCurrentIndex(0);
    m_tabs->setFocus();
    m_lastText.clear();
    setLog({});
    // Every control starts enabled; the state then takes away what it must.
    for (QWidget *w :
         {static_cast<QWidget *>(m_run), static_cast<QWidget *>(m_delete), static_cast<QWidget *>(m_check),
          static_cast<QWidget *>(m_reportsTT79), static_cast<QWidget *>(m_reportsDN)}) {
        w->setEnabled(true);
    }
    SetTTButtonV2();
}

QString frmThanhlyMoi::stamped(const QString &label)
{
    return label + QTime::currentTime().toString(QStringLiteral("hh:mm:ss"));
}

void frmThanhlyMoi::notify(const QString &text)
{
    Dialogs::messageBox(text, MsgStyle::Information, kNotice);
}

void frmThanhlyMoi::setLog(const QString &tcvn3)
{
    m_logText = tcvn3;
    VnText::setText(m_log, m_logText);
}

void frmThanhlyMoi::appendLog(const QString &tcvn3)
{
    setLog(m_logText + QStringLiteral("\r\n") + tcvn3);
}

void frmThanhlyMoi::showProgress(int percent)
{
    m_progress->setValue(percent);
    // The run holds this thread: let the bar and the windows paint, but take no clicks meanwhile.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void frmThanhlyMoi::runBatch()
{
    setLog(stamped(QStringLiteral("B¾t ®Çu ch¹y thanh lý:")));
    SetMouseWait();
    ThanhLyE::EngineMessages told;
    if (TableWait::waitForTables(gConn(), DossierRuns::runTables())) {
        const LockWatch watch(gConn());
        // A year's run takes a while: its window has a stop, and a stopped run writes nothing.
        WorkProgress progress(QStringLiteral("\u00a7ang ch\u00b9y thanh l\u00fd..."),
                              QStringLiteral("dlgSettlementRun"));
        ThanhLyE::RunScope scope;
        scope.going = [&progress] { return progress.going(); };
        m_lastText = ThanhLyE::E_Chay_TL(
            DossierCommands::currentDossier(Key_LAN_TL, Key_DLanThanhLyID),
            [this](int percent) { showProgress(percent); }, &told, scope);
        progress.finish();
    } else {
        m_lastText = DossierRuns::stoppedText();
    }
    // A run that did not finish wrote nothing: its bar goes back to rest.
    if (!m_lastText.isEmpty()) {
        m_progress->setValue(0);
    }
    EngineNotices::show(told);
    SetMouseDefault();
    appendLog(m_lastText);
    appendLog(stamped(QStringLiteral("KÕt thóc ch¹y thanh lý:")));
    SetTTButtonV2();
}

void frmThanhlyMoi::deleteRun()
{
    setLog(stamped(QStringLiteral("B¾t ®Çu xo¸ ch¹y thanh lý:")));
    SetMouseWait();
    ThanhLyE::EngineMessages told;
    if (TableWait::waitForTables(gConn(), DossierRuns::deletionTables())) {
        const LockWatch watch(gConn());
        m_lastText = ThanhLyE::E_XoaChay_TL(
            DossierCommands::currentDossier(Key_LAN_TL, Key_DLanThanhLyID),
            [this](int percent) { showProgress(percent); }, &told);
    } else {
        m_lastText = DossierRuns::stoppedText();
    }
    EngineNotices::show(told);
    SetMouseDefault();
    appendLog(stamped(QStringLiteral("KÕt thóc xo¸ ch¹y thanh lý:")));
    if (!m_lastText.isEmpty()) {
        notify(m_lastText);
    }
    SetTTButtonV2();
}

void frmThanhlyMoi::check(bool perGoodsLine)
{
    SetMouseWait();
    ThanhLyE::EngineMessages told;
    m_lastText = perGoodsLine ? ThanhLyE::E_DoiChieu_TL(Key_DLanThanhLyID, &told)
                              : ThanhLyE::E_DoiChieu_TL_TheoNPL(Key_DLanThanhLyID, &told);
    EngineNotices::show(told);
    SetMouseDefault();
    if (!m_lastText.isEmpty()) {
        setLog(m_lastText);
    }
}

void frmThanhlyMoi::carryOver()
{
    setLog(stamped(QStringLiteral("B¾t ®Çu xo¸ chuyÓn tån:")));
    SetMouseWait();
    // Without the carry-over nothing was carried: never log it as done silently.
    m_lastText = carryOverHook() ? carryOverHook()() : QStringLiteral("Ch\u00ada cã chøc n¨ng chuyÓn tån");
    SetMouseDefault();
    if (!m_lastText.isEmpty()) {
        appendLog(m_lastText);
    }
    appendLog(stamped(QStringLiteral("Hoµn thµnh chuyÓn tån:")));
}

void frmThanhlyMoi::reset()
{
    setLog(stamped(QStringLiteral("B¾t ®Çu xo¸ ch¹y thanh lý:")));
    appendLog(stamped(QStringLiteral("KÕt thóc xo¸ ch¹y thanh lý:")));
    if (!m_lastText.isEmpty()) {
        notify(m_lastText);
    }
    SetTTButtonV2();
}

void frmThanhlyMoi::SetTTButtonV2()
{
    const RecordsetPtr rs
        = OpenRs(QStringLiteral("SELECT TRANG_THAI_V2 FROM DLANTHANHLY WHERE _DLanThanhLyID = ?"),
                 {Key_DLanThanhLyID});
    if (!rs) {
        return; // reported by OpenRs; the buttons stay as they are
    }
    const QVariant v = rs->eof() ? QVariant() : rs->value(QStringLiteral("TRANG_THAI_V2"));
    m_state = v.isNull() ? qint16(0) : qint16(v.toInt());
    if (m_state == 0 || m_state == 1) {
        const bool run = m_state == 1;
        m_run->setEnabled(!run);
        m_delete->setEnabled(run);
        m_check->setEnabled(run);
        m_reportsTT79->setEnabled(run);
        m_reportsDN->setEnabled(run);
    }
}
