#include "frmShowImport.h"

#include "ImportFileCheck.h"
#include "common/ErrorReport.h"
#include "common/Function.h"
#include "common/Global.h"
#include "common/GridExport.h"
#include "common/core/ProgramConnections.h"
#include "common/TablePro.h"
#include "common/WorkProgress.h"
#include "declarations/finder/SearchListColumn.h"
#include "declarations/forms/DeclarationOpeners.h"
#include "frmExportToKhai.h"
#include "platform/core/Error.h"
#include "platform/data/Connection.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormIcons.h"
#include "platform/forms/Forms.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"
#include "transfer/xmlfiles/clsExportToKhai.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

namespace {

// The shape of ImportTK with a text column for the check's messages.
const QString kWorkList = QStringLiteral(
    "SELECT Chon, ThuMuc, TenFile, SOTK, NAMDK, MA_LH, MA_HQ, NGAY_DK, KetQua AS TrangThai, KetQua, ToKhaiID "
    "FROM ImportTK WHERE 0=1");

QList<GridColumn> gridColumns()
{
    const auto column = searchListColumn;
    QList<GridColumn> columns{
        column(QStringLiteral("STT"), "", 45),
        column(QStringLiteral("Chän"), "Chon", 50),
        column(QStringLiteral("Tªn file"), "TenFile", 260),
        column(QStringLiteral("Sè tê khai"), "SoTK", 80),
        column(QStringLiteral("Ngµy ®¨ng ký"), "Ngay_DK", 95),
        column(QStringLiteral("M· LH"), "Ma_LH", 70),
        column(QStringLiteral("M· HQ"), "Ma_HQ", 70),
        column(QStringLiteral("Tr¹ng th¸i kiÓm tra"), "TrangThai", 440),
        column(QStringLiteral("KÕt qu¶ thùc hiÖn"), "KetQua", 300),
    };
    columns[1].readOnly = false;
    columns[1].editor = GridColumn::Editor::CheckBox;
    columns[1].trueValue = -1;
    columns[1].falseValue = 0;
    columns[4].format = QStringLiteral("dd/mm/yyyy");
    return columns;
}

const QString kChecking = QStringLiteral("\u00a7ang ki\u00d3m tra t\u00d6p: %1/%2");
const QString kCheckStopped
    = QStringLiteral("\u00a7\u00b7 d\u00f5ng ki\u00d3m tra; danh s\u00b8ch ch\u00d8 c\u00e3 "
                     "c\u00b8c t\u00d6p \u00ae\u00b7 ki\u00d3m tra.");
const QString kImporting = QStringLiteral("\u00a7ang import t\u00ea khai: %1/%2");
const QString kImportStopped = QStringLiteral(
    "\u00a7\u00b7 d\u00f5ng import. C\u00b8c t\u00ea khai \u00ae\u00b7 import \u00ae\u00ad\u00eec "
    "gi\u00f7 nguy\u00aan; t\u00ea khai \u00aeang import d\u00eb kh\u00abng \u00ae\u00ad\u00eec ghi.");

bool isTicked(const QVariant &value)
{
    return value.toString() == QLatin1String("-1");
}

} // namespace

frmShowImport::frmShowImport(QWidget *parent)
    : FormBase(parent)
{
    setObjectName(QStringLiteral("frmShowImport"));
    buildWindow();
}

frmShowImport::~frmShowImport() = default;

void frmShowImport::open(const QString &folder)
{
    frmShowImport *w = Forms::instance<frmShowImport>();
    if (!w->isLoaded()) {
        w->pathImport = folder;
    }
    w->showForm();
}

void frmShowImport::buildWindow()
{
    using namespace Controls;
    VnText::setWindowTitle(this, QStringLiteral("Danh s¸ch c¸c file tr\u00adíc khi thùc hiÖn Import"));
    resize(1320, 560);
    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("grdData"));
    m_grid->setColumns(gridColumns());
    m_grid->setAllowUpdate(true);
    m_grid->setAllowAddNew(false);
    m_grid->setAllowDelete(true);
    m_grid->setFetchCallback([](int bookmark, int column) {
        return column == 0 && bookmark > 0 ? QVariant(bookmark) : QVariant();
    });
    m_grid->setRowStyleCallback([](int bookmark, int, RowStyle &style) { SetGridRowColor(bookmark, style); });

    auto *buttons = new QHBoxLayout;
    m_gridExport = GridExport::exportButton(this, QStringLiteral("cmdExportExcel2"), m_grid);
    buttons->addWidget(m_gridExport);
    m_status = label(this, QStringLiteral("KÕt qu¶:"), QStringLiteral("labTrangThai"));
    m_status->setStyleSheet(QStringLiteral("QLabel { color: rgb(0, 0, 192); }"));
    m_status->setWordWrap(true);
    buttons->addWidget(m_status, 1);
    m_accept = button(this, QStringLiteral("cmdChapNhan"), QStringLiteral("&ChÊp nhËn"));
    m_detail = button(this, QStringLiteral("cmdChiTietTK"), QStringLiteral("&Xem chi tiÕt TK"));
    VnText::setToolTip(m_detail, QStringLiteral("Xem chi tiÕt tê khai sau khi ®· Import"));
    m_detail->setEnabled(false);
    m_exit = button(this, QStringLiteral("cmdExit"), QStringLiteral("&Bá qua"));
    buttons->addWidget(m_accept);
    buttons->addWidget(m_detail);
    buttons->addWidget(m_exit);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);

    connect(m_accept, &QPushButton::clicked, this, &frmShowImport::importRun);
    connect(m_detail, &QPushButton::clicked, this, &frmShowImport::ShowToKhai);
    connect(m_exit, &QPushButton::clicked, this, &QWidget::close);
    connect(m_grid, &DataGrid::afterRowColumnChange, this, [this] { currentRowChanged(); });
}

void frmShowImport::GetDirList(const QString &folder)
{
    m_files.clear();
    guarded(QStringLiteral("Class:frmShowImport\\Sub:GetDirList\\"), [&] {
        QString path = QDir::fromNativeSeparators(folder);
        if (!path.endsWith(QLatin1Char('/'))) {
            path += QLatin1Char('/');
        }
        const QFileInfoList entries
            = QDir(path).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
        for (const QFileInfo &entry : entries) {
            QApplication::processEvents();
            const QString name = entry.fileName();
            const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
            m_files.append(dot < 0 ? FileEntry{name, QString(), path}
                                   : FileEntry{name.left(dot), name.mid(dot), path});
        }
    });
}

bool frmShowImport::CheckFile(const QString &path)
{
    try {
        ImportFileRow row;
        if (!ImportFileCheck::check(path, &row)) {
            return false;
        }
        const QFileInfo file(path);
        oRsFile->addNew({QStringLiteral("Chon"), QStringLiteral("ThuMuc"), QStringLiteral("TenFile"),
                         QStringLiteral("SOTK"), QStringLiteral("NAMDK"), QStringLiteral("MA_LH"),
                         QStringLiteral("MA_HQ"), QStringLiteral("NGAY_DK"), QStringLiteral("TrangThai")},
                        QVariantList{row.ticked ? -1 : 0, QString(file.absolutePath() + QLatin1Char('/')),
                                     file.fileName(), row.soTK, row.namDK, row.maLH, row.maHQ, row.ngayDK,
                                     row.trangThai});
        return true;
    } catch (const ImportFileCheck::LookupFailed &) {
        return false;
    } catch (...) {
        ReportCurrentError(QStringLiteral("Class:frmShowImport\\Sub:CheckFile\\"));
        return false;
    }
}

void frmShowImport::loadForm()
{
    m_busy = true;
    const auto done = qScopeGuard([this] { m_busy = false; });
    FormIcons::setProgramIcon(this);
    VnText::setText(m_status, QStringLiteral("KÕt qu¶:"));
    m_detail->setEnabled(false);
    guarded(QStringLiteral("Class:frmShowImport\\Sub:Form_Load\\"), [&] {
        GetDirList(pathImport);
        oRsFile = OpenRs(kWorkList);
        if (!oRsFile) {
            return;
        }
        oRsFile->setWorkingList();
        bool stopped = false;
        {
            // A folder of a year's files takes a while to check: the list keeps those checked.
            WorkProgress progress(kChecking, QStringLiteral("dlgCheckProgress"), m_files.size());
            qint64 done = 0;
            for (const FileEntry &entry : std::as_const(m_files)) {
                if (!progress.step(done++)) {
                    stopped = true;
                    break;
                }
                if (entry.extension.toUpper() == QLatin1String(".XML")) {
                    CheckFile(entry.folder + entry.name + entry.extension);
                }
            }
        }
        if (stopped) {
            WorkProgress::tellStopped(kCheckStopped);
        }
        if (oRsFile->recordCount() > 0) {
            oRsFile->moveFirst();
        }
        m_grid->setRecordset(oRsFile);
        currentRowChanged();
    });
}

bool frmShowImport::queryUnload()
{
    // A listing or a run in hand finishes first.
    return !m_busy;
}

void frmShowImport::unloadForm()
{
    m_grid->setRecordset(nullptr);
    oRsFile.reset();
    m_files.clear();
}

void frmShowImport::currentRowChanged()
{
    guarded(QStringLiteral("Class:frmShowImport\\Sub:grdData_RowColChange\\"), [&] {
        m_detail->setEnabled(oRsFile && !oRsFile->eof() && !oRsFile->bof()
                             && !oRsFile->isNull(QStringLiteral("ToKhaiID")));
    });
}

void frmShowImport::importRun()
{
    if (m_busy || !oRsFile) {
        return;
    }
    m_busy = true;
    const auto done = qScopeGuard([this] { m_busy = false; });
    try {
        m_grid->commitPendingEdit();
        if (Dialogs::messageBox(
                QStringLiteral("B¹n cã ch¾c ch¾n import danh s¸ch tê khai ®· ®\u00adîc ®¸nh dÊu chän kh«ng?"),
                MsgStyle::YesNo + MsgStyle::Question, QStringLiteral("Th«ng b¸o"))
            != MsgResult::Yes) {
            return;
        }
        int succeeded = 0;
        int failed = 0;
        bool stopped = false;
        std::unique_ptr<clsExportToKhai> importer;
        const RecordsetPtr rows = oRsFile->clone();
        if (rows->recordCount() > 0) {
            qint64 ticked = 0;
            for (rows->moveFirst(); !rows->eof(); rows->moveNext()) {
                ticked += isTicked(rows->value(QStringLiteral("Chon"))) ? 1 : 0;
            }
            SetMouseWait();
            const auto pointer = qScopeGuard([] { SetMouseDefault(); });
            // Each file is stored whole or not at all: a stop while one is written rolls it back.
            WorkProgress progress(kImporting, QStringLiteral("dlgImportProgress"), ticked);
            for (rows->moveFirst(); !rows->eof(); rows->moveNext()) {
                if (!isTicked(rows->value(QStringLiteral("Chon")))) {
                    continue;
                }
                if (!progress.step(succeeded + failed)) {
                    stopped = true;
                    break;
                }
                if (!importer) {
                    importer = std::make_unique<clsExportToKhai>();
                }
                QString error;
                {
                    const AskedStatements asked(gConn(), [&progress] { return progress.going(); });
                    error = importer->ImportToKhai(rows->value(QStringLiteral("ThuMuc")).toString()
                                                   + rows->value(QStringLiteral("TenFile")).toString());
                }
                if (progress.stopped()) {
                    // The file keeps its tick: nothing of it was stored.
                    stopped = true;
                    break;
                }
                QString result;
                if (error.isEmpty()) {
                    result = QStringLiteral("Import thµnh c«ng (OK)");
                    ++succeeded;
                } else {
                    result = QStringLiteral("Cã lçi khi Import: (Error : ") + error + QStringLiteral(")");
                    ++failed;
                }
                rows->setValue(QStringLiteral("Chon"), 0);
                rows->setValue(QStringLiteral("KetQua"), result);
                if (importer->key_ToKhaiID > 0) {
                    rows->setValue(QStringLiteral("ToKhaiID"), importer->key_ToKhaiID);
                }
            }
        }
        m_grid->refresh();
        VnText::setText(m_status,
                        QStringLiteral("KÕt qu¶: thµnh c«ng: ") + QString::number(succeeded)
                            + QStringLiteral("; kh«ng thµnh c«ng:") + QString::number(failed)
                            + QStringLiteral("; Chän tê khai võa import thµnh c«ng ®Ó xem chi tiÕt"));
        if (stopped) {
            WorkProgress::tellStopped(kImportStopped);
            frmExportToKhai::requeryOpenWindow();
            currentRowChanged();
            return;
        }
        Dialogs::messageBox(
            QStringLiteral("§· thùc hiÖn xong.\r\n")
                + QStringLiteral("Chó ý: §Ó nh×n thÊy tê khai võa Import b¹n ph¶i chän doanh "
                                 "nghiÖp khai b¸o lµ doanh nghiÖp cã m· sè thuÕ cña tê khai võa "
                                 "Import"),
            MsgStyle::Information, QStringLiteral("Th«ng b¸o"));
        frmExportToKhai::requeryOpenWindow();
        currentRowChanged();
    } catch (...) {
        SetMouseDefault();
        ReportCurrentError(QStringLiteral("frmShowImport:\\Sub:cmdChapNhan()\\"));
    }
}

void frmShowImport::ShowToKhai()
{
    guarded(QStringLiteral("Class:frmShowImport\\Sub:ShowToKhai\\"), [&] {
        if (!oRsFile || oRsFile->eof() || oRsFile->bof()) {
            return;
        }
        const QString type = oRsFile->value(QStringLiteral("Ma_LH")).toString();
        if (type.isEmpty() || oRsFile->isNull(QStringLiteral("ToKhaiID"))) {
            return;
        }
        const qint32 key = qint32(oRsFile->value(QStringLiteral("ToKhaiID")).toLongLong());
        SetMouseWait();
        if (!DeclarationOpeners::open(type.at(0) == QLatin1Char('N') ? QChar(u'N') : QChar(u'X'), key)) {
            SetMouseDefault();
        }
    });
}
