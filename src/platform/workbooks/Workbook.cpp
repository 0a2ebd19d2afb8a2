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

void Workbook::setName(const QString &name)
{
    m_name = name;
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
    // The file stays where it was written: the clerk is told where, to open it some other way.
    if (!WorkbookApplication::openDocument(written)) {
        throw Error(
            WorkbookError::NoProgram, errorSource,
            QStringLiteral("Kh\u00abng t\u00d7m th\u00cay ch\u00ad\u00acng tr\u00d7nh n\u00b5o m\u00eb "
                           "\u00ae\u00ad\u00eec b\u00b6ng t\u00ddnh tr\u00aan m\u00b8y n\u00b5y. "
                           "B\u00b6ng t\u00ddnh \u00ae\u00b7 \u00ae\u00ad\u00eec ghi v\u00b5o "
                           "t\u00d6p %1. H\u00b7y c\u00b5i m\u00e9t ch\u00ad\u00acng tr\u00d7nh "
                           "b\u00b6ng t\u00ddnh, ho\u00c6c ch\u00e4n ch\u00ad\u00acng tr\u00d7nh "
                           "m\u00eb t\u00d6p .xlsx trong ph\u00c7n \u00f8ng d\u00f4ng m\u00c6c "
                           "\u00ae\u00denh c\u00f1a m\u00b8y, r\u00e5i m\u00eb l\u00b9i t\u00d6p "
                           "\u00ae\u00e3.")
                .arg(QDir::toNativeSeparators(written)));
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

WorkbookData::Evaluation &Workbook::evaluation() const
{
    if (!m_evaluation) {
        m_evaluation = std::make_unique<WorkbookData::Evaluation>(*m_data);
    }
    return *m_evaluation;
}

WorkbookValue Workbook::value(int sheet, int row, int column) const
{
    return evaluation().value(sheet, row, column);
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
    // The print finish has worked out every formula already: a year's report holds millions.
    XlsxWriter::write(*m_data, path, evaluation(), m_saveProgress);
}

void Workbook::setSaveProgress(std::function<void(qint64 done, qint64 all)> progress)
{
    m_saveProgress = std::move(progress);
}
