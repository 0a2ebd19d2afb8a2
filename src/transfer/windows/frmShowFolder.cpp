#include "frmShowFolder.h"

#include "common/ErrorReport.h"
#include "platform/core/Error.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormIcons.h"
#include "platform/forms/Forms.h"
#include "platform/settings/RegPrg.h"
#include "platform/widgets/VnText.h"

#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

const QString kApp = QStringLiteral("PARV_SX");
const QString kSection = QStringLiteral("UserInfo");
const QString kExportPath = QStringLiteral("ExportPath");

QString cleanFolder(const QString &folder)
{
    return QDir::cleanPath(QDir(folder).absolutePath());
}

} // namespace

frmShowFolder::frmShowFolder(QWidget *parent)
    : FormBase(parent)
{
    setObjectName(QStringLiteral("frmShowFolder"));
    buildWindow();
}

frmShowFolder::~frmShowFolder() = default;

QString frmShowFolder::choose()
{
    frmShowFolder *w = Forms::instance<frmShowFolder>();
    // The close box skips, as "&Bá qua" does.
    w->strFilePath.clear();
    w->showModal();
    return w->strFilePath;
}

void frmShowFolder::buildWindow()
{
    using namespace Controls;
    VnText::setWindowTitle(this, QStringLiteral("Ch\u00e4n th\u00ad môc"));
    resize(460, 480);

    auto *frame = new QGroupBox(this);
    auto *grid = new QVBoxLayout(frame);
    grid->addWidget(label(frame, QStringLiteral("Chän æ ®Üa:"), QStringLiteral("Label1")));
    m_drives = new QComboBox(frame);
    m_drives->setObjectName(QStringLiteral("DriveBoot"));
    grid->addWidget(m_drives);
    grid->addWidget(label(frame, QStringLiteral("Danh s¸ch th\u00ad môc:"), QStringLiteral("Label2")));
    m_model = new QFileSystemModel(this);
    m_model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    m_model->setRootPath(QString());
    m_tree = new QTreeView(frame);
    m_tree->setObjectName(QStringLiteral("DirDrive"));
    m_tree->setModel(m_model);
    for (int column = 1; column < m_model->columnCount(); ++column) {
        m_tree->hideColumn(column);
    }
    m_tree->header()->hide();
    grid->addWidget(m_tree, 1);
    m_folder = lineEdit(frame, QStringLiteral("txtFolder"));
    m_folder->setReadOnly(true);
    m_folder->setStyleSheet(QStringLiteral("QLineEdit { background: rgb(224, 224, 224); }"));
    grid->addWidget(m_folder);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    m_accept = button(frame, QStringLiteral("cmdChapNhan"), QStringLiteral("&ChÊp nhËn"));
    m_skip = button(frame, QStringLiteral("cmdExit"), QStringLiteral("&Bá qua"));
    buttons->addWidget(m_accept);
    buttons->addWidget(m_skip);
    grid->addLayout(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    setTabOrder(m_accept, m_skip);
    setTabOrder(m_skip, m_tree);
    setTabOrder(m_tree, m_drives);
    setTabOrder(m_drives, m_folder);

    connect(m_drives, &QComboBox::activated, this, [this] { driveChanged(); });
    connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) {
                if (!m_filling && current.isValid()) {
                    m_current = cleanFolder(m_model->filePath(current));
                    m_folder->setText(QDir::toNativeSeparators(m_current));
                }
            });
    connect(m_accept, &QPushButton::clicked, this, [this] { accept(); });
    connect(m_skip, &QPushButton::clicked, this, [this] { skip(); });
}

bool frmShowFolder::setCurrentFolder(const QString &folder)
{
    if (folder.isEmpty() || !QDir(folder).exists()) {
        return false;
    }
    m_current = cleanFolder(folder);
    const QModelIndex index = m_model->index(m_current);
    m_filling = true;
    m_tree->setCurrentIndex(index);
    m_tree->scrollTo(index);
    m_filling = false;
    m_folder->setText(QDir::toNativeSeparators(m_current));
    return true;
}

void frmShowFolder::loadForm()
{
    FormIcons::setProgramIcon(this);
    m_drives->clear();
    for (const QFileInfo &drive : QDir::drives()) {
        m_drives->addItem(QDir::toNativeSeparators(drive.absoluteFilePath()), drive.absoluteFilePath());
    }
    setCurrentFolder(QDir::currentPath());
    const QString stored = GetSettingHKCU(kApp, kSection, kExportPath);
    if (!stored.isEmpty() && !setCurrentFolder(stored)) {
        // The list stays on the working folder.
        ReportError(Error(75, objectName(),
                          QStringLiteral("Th\u00ad môc ") + stored + QStringLiteral(" kh«ng tån t¹i")),
                    QStringLiteral("frmShowFolder:\\Sub:Form_Load()\\"));
    }
}

void frmShowFolder::driveChanged()
{
    const QString drive = m_drives->currentData().toString();
    if (!setCurrentFolder(drive)) {
        ReportError(
            Error(71, objectName(), QStringLiteral("æ ®Üa ") + drive + QStringLiteral(" ch\u00ada s½n sµng")),
            QStringLiteral("frmShowFolder:\\Sub:DriveBoot_Change()\\"));
    }
}

void frmShowFolder::accept()
{
    guarded(QStringLiteral("frmShowFolder:\\Sub:cmdChapNhan()\\"), [&] {
        if (m_current.isEmpty()) {
            return;
        }
        SaveSettingHKCU(kApp, kSection, kExportPath, QDir::toNativeSeparators(m_current));
        strFilePath = QDir(m_current).isRoot() ? m_current : m_current + QLatin1Char('/');
        close();
    });
}

void frmShowFolder::skip()
{
    strFilePath.clear();
    close();
}
