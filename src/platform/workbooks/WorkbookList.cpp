#include "WorkbookList.h"

#include "Workbook.h"
#include "WorkbookApplication.h"
#include "WorkbookConstants.h"
#include "WorkbookData.h"
#include "XlsReader.h"
#include "XlsxReader.h"
#include "platform/core/Error.h"
#include "platform/settings/AppPaths.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString errorSource = QStringLiteral("Class:Workbooks");

// The file a path of the system names: an ".xls" that is kept as ".xlsx" opens as such.
QString existingFile(const QString &path)
{
    if (QFileInfo(path).isFile()) {
        return QFileInfo(path).absoluteFilePath();
    }
    const QString kept = Workbook::filePath(path);
    if (kept != path && QFileInfo(kept).isFile()) {
        return QFileInfo(kept).absoluteFilePath();
    }
    throw Error(WorkbookError::ApplicationDefined, errorSource,
                QStringLiteral("The workbook %1 could not be found.").arg(QDir::toNativeSeparators(path)));
}

std::unique_ptr<WorkbookData> readFile(const QString &path)
{
    if (XlsxReader::looksLikeXlsx(path)) {
        return XlsxReader::read(path);
    }
    if (XlsReader::looksLikeXls(path)) {
        return XlsReader::read(path);
    }
    throw Error(
        WorkbookError::ApplicationDefined, errorSource,
        QStringLiteral("%1 is not a workbook this program can read.").arg(QDir::toNativeSeparators(path)));
}

std::unique_ptr<WorkbookData> blankWorkbook(int sheets)
{
    auto data = std::make_unique<WorkbookData>();
    for (int i = 1; i <= sheets; ++i) {
        auto sheet = std::make_unique<WorkbookSheetData>();
        sheet->name = QStringLiteral("Sheet%1").arg(i);
        data->sheets.push_back(std::move(sheet));
    }
    return data;
}

// The user's default workbook, when the "Template" folder has one.
QString defaultTemplate()
{
    try {
        const QString path = QDir(AppPaths::dataFolder()).filePath(QStringLiteral("Template/Book.xlsx"));
        return QFileInfo(path).isFile() ? path : QString();
    } catch (const Error &) {
        return {};
    }
}

} // namespace

WorkbookList::WorkbookList(WorkbookApplication *application)
    : m_application(application)
{}

int WorkbookList::Count() const
{
    return m_application->workbookCount();
}

Workbook &WorkbookList::Item(int index) const
{
    if (index < 1 || index > Count()) {
        throw Error(WorkbookError::SubscriptOutOfRange, errorSource,
                    QStringLiteral("Subscript out of range: there is no workbook %1.").arg(index));
    }
    return m_application->workbookAt(index - 1);
}

Workbook &WorkbookList::Item(const QString &name) const
{
    for (int i = 0; i < Count(); ++i) {
        Workbook &book = m_application->workbookAt(i);
        if (book.Name().compare(name, Qt::CaseInsensitive) == 0
            || QFileInfo(book.Name()).completeBaseName().compare(name, Qt::CaseInsensitive) == 0) {
            return book;
        }
    }
    throw Error(WorkbookError::SubscriptOutOfRange, errorSource,
                QStringLiteral("Subscript out of range: no workbook is named \"%1\".").arg(name));
}

Workbook &WorkbookList::Add()
{
    const QString model = defaultTemplate();
    auto data
        = model.isEmpty() ? blankWorkbook(m_application->SheetsInNewWorkbook()) : XlsxReader::read(model);
    const QString name = QStringLiteral("Book%1").arg(m_application->nextBookNumber());
    return m_application->addWorkbook(
        std::make_unique<Workbook>(m_application, std::move(data), name, QString(), false));
}

Workbook &WorkbookList::Add(const QString &templatePath)
{
    const QString path = existingFile(templatePath);
    auto data = readFile(path);
    const QString name
        = QFileInfo(path).completeBaseName() + QString::number(m_application->nextBookNumber());
    return m_application->addWorkbook(
        std::make_unique<Workbook>(m_application, std::move(data), name, QString(), false));
}

Workbook &WorkbookList::Open(const QString &path, int updateLinks, bool readOnly)
{
    Q_UNUSED(updateLinks);
    const QString file = existingFile(path);
    for (int i = 0; i < Count(); ++i) {
        Workbook &book = m_application->workbookAt(i);
        if (!book.Path().isEmpty() && QFileInfo(book.FullName()) == QFileInfo(file)) {
            book.Activate();
            return book;
        }
    }
    auto data = readFile(file);
    return m_application->addWorkbook(std::make_unique<Workbook>(m_application, std::move(data),
                                                                 QFileInfo(file).fileName(), file, readOnly));
}
