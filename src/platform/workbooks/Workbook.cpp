#include "Workbook.h"

#include "WorkbookApplication.h"
#include "WorkbookConstants.h"
#include "WorkbookData.h"
#include "WorkbookSheet.h"
#include "XlsxWriter.h"
#include "platform/core/Error.h"
#include "platform/settings/AppPaths.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString errorSource = QStringLiteral("Class:Workbook");

} // namespace

Workbook::Workbook(WorkbookApplication *application, std::unique_ptr<WorkbookData> data, const QString &name,
                   const QString &fullName, bool readOnly)
    : m_application(application)
    , m_data(std::move(data))
    , m_name(name)
    , m_fullName(fullName)
    , m_readOnly(readOnly)
{
    for (const auto &sheet : m_data->sheets) {
        m_sheets.push_back(std::make_unique<WorkbookSheet>(this, sheet.get()));
    }
    m_data->activeSheet = std::clamp(m_data->activeSheet, 0, std::max(0, int(m_sheets.size()) - 1));
}

Workbook::~Workbook() = default;

WorkbookApplication &Workbook::Application() const
{
    return *m_application;
}

QString Workbook::Name() const
{
    return m_name;
}

QString Workbook::FullName() const
{
    return m_fullName.isEmpty() ? m_name : m_fullName;
}

QString Workbook::Path() const
{
    return m_fullName.isEmpty() ? QString() : QFileInfo(m_fullName).absolutePath();
}

bool Workbook::ReadOnly() const
{
    return m_readOnly;
}

bool Workbook::Saved() const
{
    return m_saved;
}

WorkbookSheets Workbook::Worksheets()
{
    return WorkbookSheets(this);
}

WorkbookSheet &Workbook::ActiveSheet() const
{
    return *m_sheets[size_t(m_data->activeSheet)];
}

void Workbook::Activate()
{
    m_application->activate(this);
}

void Workbook::Save()
{
    if (m_readOnly) {
        throw Error(
            WorkbookError::ApplicationDefined, errorSource,
            QStringLiteral("%1 was opened read-only; it can only be saved under another name.").arg(m_name));
    }
    if (m_fullName.isEmpty()) {
        throw Error(WorkbookError::ApplicationDefined, errorSource,
                    QStringLiteral("%1 has no file yet; it is saved with a name first.").arg(m_name));
    }
    writeTo(filePath(m_fullName));
    m_saved = true;
}

void Workbook::SaveAs(const QString &path)
{
    const QString target = QFileInfo(filePath(path)).absoluteFilePath();
    writeTo(target);
    m_fullName = target;
    m_name = QFileInfo(target).fileName();
    m_readOnly = false;
    m_saved = true;
}

void Workbook::Close(bool saveChanges)
{
    if (saveChanges && !m_saved) {
        Save();
    }
    m_application->closeWorkbook(this); // destroys this workbook: nothing may follow
}

QString Workbook::show()
{
    const QDir folder(AppPaths::folder(AppPaths::Folder::Tempts));
    QString base = QFileInfo(m_name).completeBaseName();
    if (base.isEmpty()) {
        base = QStringLiteral("Book");
    }
    // A workbook that already lives in "Tempts" (a printer's working copy) is shown there;
    // others get a file of their name, or a numbered one while that one is still open.
    QStringList candidates;
    if (!m_fullName.isEmpty() && QFileInfo(m_fullName).absoluteDir() == folder) {
        candidates << filePath(m_fullName);
    }
    candidates << folder.filePath(base + QStringLiteral(".xlsx"));
    for (int n = 2; n <= 50; ++n) {
        candidates << folder.filePath(QStringLiteral("%1 (%2).xlsx").arg(base).arg(n));
    }
    QString written;
    for (const QString &candidate : std::as_const(candidates)) {
        // A file the desktop's spreadsheet program still has open (it leaves a lock file
        // beside it) is left alone: the user may be working in it.
        const QFileInfo info(candidate);
        if (info.exists()
            && QFileInfo::exists(
                info.dir().filePath(QStringLiteral(".~lock.") + info.fileName() + QLatin1Char('#')))) {
            continue;
        }
        try {
            writeTo(candidate);
            written = candidate;
            break;
        } catch (const Error &error) {
            if (error.number() != WorkbookError::PermissionDenied) {
                throw;
            }
        }
    }
    if (written.isEmpty()) {
        throw Error(WorkbookError::PermissionDenied, errorSource,
                    QStringLiteral("Kh«ng ghi ®\u00adîc tÖp cho %1 trong th\u00ad môc %2.")
                        .arg(m_name, QDir::toNativeSeparators(folder.path())));
    }
    if (!WorkbookApplication::openDocument(written)) {
        throw Error(
            WorkbookError::ApplicationDefined, errorSource,
            QStringLiteral("Kh«ng cã ch\u00ad¬ng tr×nh nµo më ®\u00adîc b¶ng tÝnh %1.").arg(QDir::toNativeSeparators(written)));
    }
    m_application->noteShown(written);
    return written;
}

QString Workbook::filePath(const QString &systemPath)
{
    if (systemPath.endsWith(QLatin1String(".xls"), Qt::CaseInsensitive)) {
        return systemPath + QLatin1Char('x');
    }
    return systemPath;
}

int Workbook::indexOf(const WorkbookSheet *sheet) const
{
    for (size_t i = 0; i < m_sheets.size(); ++i) {
        if (m_sheets[i].get() == sheet) {
            return int(i);
        }
    }
    return -1;
}

WorkbookValue Workbook::value(int sheet, int row, int column) const
{
    if (!m_evaluation) {
        m_evaluation = std::make_unique<WorkbookData::Evaluation>(*m_data);
    }
    return m_evaluation->value(sheet, row, column);
}

// What was worked out is kept by sheet position: adding, removing or moving a sheet drops it.
WorkbookSheet &Workbook::adoptSheet(int index)
{
    m_evaluation.reset();
    auto sheet = std::make_unique<WorkbookSheet>(this, m_data->sheets[size_t(index)].get());
    WorkbookSheet &added = *sheet;
    m_sheets.insert(m_sheets.begin() + index, std::move(sheet));
    if (m_data->activeSheet >= index && int(m_sheets.size()) > 1) {
        ++m_data->activeSheet;
    }
    return added;
}

void Workbook::removeSheet(int index)
{
    m_evaluation.reset();
    m_sheets.erase(m_sheets.begin() + index);
    m_data->sheets.erase(m_data->sheets.begin() + index);
    if (m_data->activeSheet > index || m_data->activeSheet >= int(m_sheets.size())) {
        m_data->activeSheet = std::max(0, m_data->activeSheet - 1);
    }
    // The active sheet is always a visible one.
    for (int step = 0; step < int(m_sheets.size()); ++step) {
        const int candidate = (m_data->activeSheet + step) % int(m_sheets.size());
        if (m_data->sheets[size_t(candidate)]->visibility == WorkbookSheetData::Visibility::Visible) {
            m_data->activeSheet = candidate;
            break;
        }
    }
}

void Workbook::moveSheet(int from, int to)
{
    if (from == to) {
        return;
    }
    m_evaluation.reset();
    WorkbookSheet *active = m_sheets[size_t(m_data->activeSheet)].get();
    auto sheet = std::move(m_sheets[size_t(from)]);
    auto sheetData = std::move(m_data->sheets[size_t(from)]);
    m_sheets.erase(m_sheets.begin() + from);
    m_data->sheets.erase(m_data->sheets.begin() + from);
    m_sheets.insert(m_sheets.begin() + to, std::move(sheet));
    m_data->sheets.insert(m_data->sheets.begin() + to, std::move(sheetData));
    m_data->activeSheet = indexOf(active);
}

void Workbook::setActiveSheet(int index)
{
    m_data->activeSheet = index;
}

void Workbook::writeTo(const QString &path)
{
    XlsxWriter::write(*m_data, path);
}
