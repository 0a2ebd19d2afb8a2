#include "WorkbookApplication.h"

#include "Workbook.h"
#include "WorkbookEdit.h"
#include "WorkbookList.h"
#include "WorkbookSheet.h"
#include "platform/core/Error.h"

#include <utility>

namespace {

const QString errorSource = QStringLiteral("Class:Application");

WorkbookApplication::DocumentOpener &documentOpener()
{
    static WorkbookApplication::DocumentOpener opener;
    return opener;
}

} // namespace

WorkbookApplication::DocumentOpener WorkbookApplication::setDocumentOpener(DocumentOpener opener)
{
    return std::exchange(documentOpener(), std::move(opener));
}

bool WorkbookApplication::hasDocumentOpener()
{
    return bool(documentOpener());
}

bool WorkbookApplication::openDocument(const QString &path)
{
    const DocumentOpener &opener = documentOpener();
    return opener && opener(path);
}

WorkbookApplication::WorkbookApplication() = default;

WorkbookApplication::~WorkbookApplication()
{
    Quit();
}

WorkbookList WorkbookApplication::Workbooks()
{
    return WorkbookList(this);
}

Workbook *WorkbookApplication::ActiveWorkbook() const
{
    return m_active;
}

WorkbookSheet &WorkbookApplication::ActiveSheet() const
{
    if (!m_active) {
        throw Error(WorkbookError::ObjectNotSet, errorSource, QStringLiteral("No workbook is open."));
    }
    return m_active->ActiveSheet();
}

WorkbookSheets WorkbookApplication::Worksheets() const
{
    if (!m_active) {
        throw Error(WorkbookError::ObjectNotSet, errorSource, QStringLiteral("No workbook is open."));
    }
    return m_active->Worksheets();
}

WorkbookRange WorkbookApplication::ActiveCell() const
{
    WorkbookSheet &sheet = ActiveSheet();
    return sheet.Cells(sheet.data().activeRow, sheet.data().activeColumn);
}

WorkbookRange WorkbookApplication::Selection() const
{
    return ActiveSheet().Selection();
}

WorkbookRange WorkbookApplication::Range(const QString &address) const
{
    // "Sheet2!A1" names its sheet of the active workbook; a plain address is on the active sheet.
    const QString sheet = WorkbookAddress::splitSheet(address).first;
    if (!sheet.isEmpty()) {
        return Worksheets().Item(sheet).Range(address);
    }
    return ActiveSheet().Range(address);
}

WorkbookRange WorkbookApplication::Range(const QString &first, const QString &last) const
{
    return ActiveSheet().Range(first, last);
}

WorkbookRange WorkbookApplication::Range(const WorkbookRange &first, const WorkbookRange &last) const
{
    return first.Worksheet().Range(first, last);
}

WorkbookRange WorkbookApplication::Cells(int row, int column) const
{
    return ActiveSheet().Cells(row, column);
}

WorkbookRange WorkbookApplication::Cells(int row, const QString &columnLetters) const
{
    return ActiveSheet().Cells(row, columnLetters);
}

WorkbookRange WorkbookApplication::Rows(int row) const
{
    return ActiveSheet().Rows(row);
}

WorkbookRange WorkbookApplication::Rows(const QString &rows) const
{
    return ActiveSheet().Rows(rows);
}

WorkbookRange WorkbookApplication::Columns(int column) const
{
    return ActiveSheet().Columns(column);
}

WorkbookRange WorkbookApplication::Columns(const QString &columns) const
{
    return ActiveSheet().Columns(columns);
}

void WorkbookApplication::setVisible(bool visible)
{
    m_visible = visible;
    if (!visible) {
        return;
    }
    for (const auto &workbook : m_workbooks) {
        workbook->show();
    }
}

bool WorkbookApplication::CutCopyMode() const
{
    return m_clip != nullptr;
}

void WorkbookApplication::setCutCopyMode(bool mode)
{
    if (!mode) {
        m_clip.reset();
    }
}

void WorkbookApplication::setSheetsInNewWorkbook(int count)
{
    if (count < 1 || count > 255) {
        throw Error(WorkbookError::ApplicationDefined, errorSource,
                    QStringLiteral("A new workbook has 1 to 255 sheets."));
    }
    m_sheetsInNewWorkbook = count;
}

void WorkbookApplication::setCalculation(int calculation)
{
    if (calculation != xl::CalculationAutomatic && calculation != xl::CalculationManual
        && calculation != xl::CalculationSemiautomatic) {
        throw Error(WorkbookError::ApplicationDefined, errorSource,
                    QStringLiteral("There is no calculation mode %1.").arg(calculation));
    }
    m_calculation = calculation;
    for (const auto &workbook : m_workbooks) {
        workbook->data().calculation = calculation;
    }
}

void WorkbookApplication::Quit()
{
    m_clip.reset();
    m_active = nullptr;
    m_workbooks.clear();
}

Workbook &WorkbookApplication::addWorkbook(std::unique_ptr<Workbook> workbook)
{
    // The mode is the application's: the first workbook brings its own, later ones take it.
    if (m_workbooks.empty()) {
        m_calculation = workbook->data().calculation;
    } else {
        workbook->data().calculation = m_calculation;
    }
    m_workbooks.push_back(std::move(workbook));
    m_active = m_workbooks.back().get();
    return *m_active;
}

void WorkbookApplication::closeWorkbook(Workbook *workbook)
{
    for (auto it = m_workbooks.begin(); it != m_workbooks.end(); ++it) {
        if (it->get() == workbook) {
            m_workbooks.erase(it);
            break;
        }
    }
    if (m_active == workbook) {
        m_active = m_workbooks.empty() ? nullptr : m_workbooks.back().get();
    }
}

void WorkbookApplication::activate(Workbook *workbook)
{
    m_active = workbook;
}

void WorkbookApplication::setClip(std::unique_ptr<WorkbookClip> clip)
{
    m_clip = std::move(clip);
}
