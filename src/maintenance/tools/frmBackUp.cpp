#include "frmBackUp.h"

#include "DatabaseBackup.h"
#include "common/Global.h"
#include "common/core/GlobalState.h"
#include "common/core/ProgramConnections.h"
#include "common/core/constants.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormIcons.h"
#include "platform/settings/AppPaths.h"
#include "platform/settings/RegPrg.h"
#include "platform/widgets/VnText.h"
#include "shell/constants.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString section = QStringLiteral("Backup");
const QString helpTopic = QStringLiteral("68SaoLuuDuLieu.htm");
const QString lastBackupText = QStringLiteral("Sao l\u00adu lÇn cuèi ngµy: ");

QString setting(const QString &name)
{
    return GetSettingHKLM(QString(Shell::AppKey), section, name);
}

QString dataBackupFolder()
{
    const QString backups = QDir(AppPaths::dataFolder()).filePath(QStringLiteral("Backup"));
    QDir().mkpath(backups);
    return backups + QLatin1Char('/');
}

// With no folder remembered, the data folder's own "Backup" is proposed, made ready for it.
QString proposedFolder()
{
    const QString folder = setting(QStringLiteral("Directory"));
    return folder.isEmpty() ? dataBackupFolder() : folder;
}

} // namespace

frmBackUp::frmBackUp(QWidget *parent)
    : FormBase(parent)
    , m_txtFileName(Controls::lineEdit(this, QStringLiteral("txtFileName")))
    , m_cmdOpen(Controls::button(this, QStringLiteral("cmdOpen"), QStringLiteral("...")))
    , m_lblLastBackup(Controls::label(this, QString(), QStringLiteral("lblLastBackup")))
    , m_chkNhacNhoBackup(Controls::checkBox(this, QStringLiteral("chkNhacNhoBackup"),
                                            QStringLiteral("HiÖn thÞ nh¾c nhë sao l\u00adu sau:")))
    , m_cmbKhoangThoiGian(new QComboBox(this))
    , m_cmdBackUp(Controls::button(this, QStringLiteral("cmdBackUp"), QStringLiteral("&Sao l\u00adu")))
    , m_cmdExit(Controls::button(this, QStringLiteral("cmdExit"), QStringLiteral("§ã&ng")))
    , m_cmdHelp(Controls::button(this, QStringLiteral("cmdHelp"), QStringLiteral("&H\u00adíng dÉn chi tiÕt")))
{
    setObjectName(QStringLiteral("frmBackUp"));
    VnText::setWindowTitle(this, QStringLiteral("Sao l\u00adu d÷ liÖu"));
    setKeyPreview(true);
    m_cmbKhoangThoiGian->setObjectName(QStringLiteral("cmbKhoangThoiGian"));
    m_cmbKhoangThoiGian->setEditable(false);
    m_cmdOpen->setMaximumWidth(32);

    auto *file = new QHBoxLayout;
    file->addWidget(m_txtFileName, 1);
    file->addWidget(m_cmdOpen);
    auto *reminder = new QHBoxLayout;
    reminder->addWidget(m_chkNhacNhoBackup);
    reminder->addWidget(m_cmbKhoangThoiGian);
    reminder->addWidget(Controls::label(this, QStringLiteral("Ngµy"), QStringLiteral("Label2")));
    reminder->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_cmdHelp);
    buttons->addStretch();
    buttons->addWidget(m_cmdBackUp);
    buttons->addWidget(m_cmdExit);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Controls::label(
        this,
        QStringLiteral(
            "B¹n h·y ®¨ng nhËp víi ng\u00adêi sö dông cã quyÒn cao nhÊt ®Ó thùc hiÖn chøc n¨ng nµy"),
        QStringLiteral("Label1")));
    layout->addWidget(
        Controls::label(this, QStringLiteral("§Ó an toµn d÷ liÖu tr¸nh mÊt d÷ liÖu khi cã sù cè m¸y tÝnh."),
                        QStringLiteral("Label3")));
    layout->addWidget(Controls::label(this,
                                      QStringLiteral(" H·y thùc hiÖn sao l\u00adu d÷ liÖu th\u00adêng xuyªn"),
                                      QStringLiteral("Label4")));
    layout->addWidget(
        Controls::label(this, QStringLiteral("File sao l\u00adu trªn m¸y chñ"), QStringLiteral("Label5")));
    layout->addLayout(file);
    layout->addWidget(m_lblLastBackup);
    layout->addLayout(reminder);
    layout->addWidget(Controls::label(this, QStringLiteral("Chó ý:"), QStringLiteral("Label7")));
    layout->addWidget(Controls::label(
        this, QStringLiteral("NÕu trïng tªn FILE TÊt c¶ d÷ liÖu sao chÐp tr\u00adíc ®ã sÏ bÞ ghi ®Ì"),
        QStringLiteral("Label6")));
    layout->addLayout(buttons);

    connect(m_chkNhacNhoBackup, &QCheckBox::toggled, m_cmbKhoangThoiGian, &QComboBox::setEnabled);
    connect(m_cmdOpen, &QPushButton::clicked, this, [this] { chooseFile(); });
    connect(m_cmdBackUp, &QPushButton::clicked, this, [this] { backUp(); });
    connect(m_cmdExit, &QPushButton::clicked, this, [this] { close(); });
    connect(m_cmdHelp, &QPushButton::clicked, this, [this] { ShowHelpTopic(this, 112, helpTopic); });
}

frmBackUp::~frmBackUp() = default;

void frmBackUp::loadForm()
{
    FormIcons::setProgramIcon(this);
    CenterForm(this);
    const QString date = setting(QStringLiteral("Date"));
    VnText::setText(m_lblLastBackup, date.isEmpty() ? QString() : lastBackupText + date);
    // Paths are the file system's own text, shown and taken as they are.
    m_txtFileName->setText(DatabaseBackup::defaultFileName(proposedFolder(), QDate::currentDate()));
    m_cmbKhoangThoiGian->clear();
    m_cmbKhoangThoiGian->addItems(
        {QStringLiteral("7"), QStringLiteral("15"), QStringLiteral("30"), QStringLiteral("60")});
    const GlobalState &g = Global::state();
    int selected = -1;
    for (int i = m_cmbKhoangThoiGian->count() - 1; i >= 0 && selected < 0; --i) {
        if (m_cmbKhoangThoiGian->itemText(i) == g.KhoangThoiGianBackup) {
            selected = i;
        }
    }
    m_cmbKhoangThoiGian->setCurrentIndex(selected);
    m_chkNhacNhoBackup->setChecked(g.NhacNhoBackup == QLatin1String("1"));
    m_cmbKhoangThoiGian->setEnabled(m_chkNhacNhoBackup->isChecked());
}

void frmBackUp::unloadForm()
{
    SaveData();
}

void frmBackUp::keyDown(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        event->accept();
        ShowHelpTopic(this, 112, helpTopic);
    }
}

void frmBackUp::SaveData()
{
    GlobalState &g = Global::state();
    g.NhacNhoBackup = m_chkNhacNhoBackup->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    g.KhoangThoiGianBackup = m_cmbKhoangThoiGian->currentText();
    SaveSettingHKLM(QString(Shell::AppKey), section, QStringLiteral("NhacNhoBackup"), g.NhacNhoBackup);
    SaveSettingHKLM(QString(Shell::AppKey), section, QStringLiteral("KhoangThoiGianBackup"),
                    g.KhoangThoiGianBackup);
}

void frmBackUp::chooseFile()
{
    const QString current = m_txtFileName->text();
    const QString chosen = Dialogs::saveFileName(QStringLiteral("Sao l\u00adu d÷ liÖu"), current,
                                                 QStringLiteral("Backup (*.BAK);;* (*)"));
    if (!chosen.isEmpty()) {
        m_txtFileName->setText(chosen);
    }
}

void frmBackUp::backUp()
{
    Connection &connection = gConn();
    const QString database = DatabaseBackup::databaseName(connection);
    const QString server = DatabaseBackup::serverName(connection);
    SetMouseWait();
    if (Dialogs::messageBox(QStringLiteral("B¹n cã ch¾c ch¾n muèn sao l\u00adu c¬ së d÷ liÖu [") + database
                                + QStringLiteral("] trªn m¸y chñ [") + server + QStringLiteral("] kh«ng?"),
                            MsgStyle::YesNo | MsgStyle::Question, CommonText::notice)
        != MsgResult::Yes) {
        SetMouseDefault();
        return;
    }
    const QString fileName = m_txtFileName->text().trimmed();
    const QString folder = DatabaseBackup::folderOf(fileName);
    // A bare name goes where the window proposes backups, never wherever the program was started.
    const QString target = QFileInfo(fileName).isRelative() ? dataBackupFolder() + fileName : fileName;
    QString error;
    const GlobalState &g = Global::state();
    const ConnectionSettings &settings = connection.settings();
    // The remembered password is the login's password now, also after a change since log-on.
    const bool remembered = settings.kind == DatabaseKind::PostgreSQL
                            && g.DBKind.compare(QStringLiteral("PostgreSQL"), Qt::CaseInsensitive) == 0
                            && g.UserID == settings.user;
    const DatabaseBackup::Outcome outcome = DatabaseBackup::backUp(
        connection, target, &error, remembered ? std::optional<QString>(g.gsPassWord) : std::nullopt);
    SetMouseDefault();
    if (outcome == DatabaseBackup::Outcome::OverDatabase) {
        Dialogs::messageBox(
            QStringLiteral("File sao l\u00adu kh«ng ®\u00adîc trïng víi file c¬ së d÷ liÖu ®ang sö dông"),
            MsgStyle::OkOnly | MsgStyle::Critical, CommonText::notice);
        return;
    }
    if (outcome == DatabaseBackup::Outcome::Failed) {
        Dialogs::messageBox(QStringLiteral("B¹n ch\u00ada t¹o th\u00ad môc  [")
                                + DatabaseBackup::folderOf(target) + QStringLiteral("] trªn m¸y chñ [")
                                + server + QStringLiteral("]\n") + error,
                            MsgStyle::OkOnly | MsgStyle::Critical, CommonText::notice);
        return;
    }
    SaveSettingHKLM(QString(Shell::AppKey), section, QStringLiteral("Directory"), folder);
    SaveSettingHKLM(QString(Shell::AppKey), section, QStringLiteral("Date"),
                    QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    if (Dialogs::messageBox(
            QStringLiteral(
                "B¹n ®· sao l\u00adu thµnh c«ng. \n"
                "H·y cÊt file sao l\u00adu vµo mét n¬i oan toµn.(h·y cÊt file sao l\u00adu sang m¸y "
                "kh¸c hoÆc thiÕt bÞ l\u00adu tr÷ ngoµi)\n"
                "B¹n cã muèn më th\u00ad môc file chøa file ")
                + fileName + QStringLiteral(" kh«ng?"),
            MsgStyle::YesNo | MsgStyle::Question, CommonText::notice)
        == MsgResult::Yes) {
        Dialogs::openDocument(QFileInfo(target).absolutePath() + QLatin1Char('/'));
    }
}
