#include "ClsReportLibrary.h"

#include "common/core/constants.h"
#include "platform/core/Error.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/MdiHost.h"
#include "platform/reports/ReportPreview.h"
#include "platform/text/Tcvn3.h"

#include <QGuiApplication>
#include <QMdiArea>
#include <QScreen>
#include <cmath>

namespace {

// The runtime's error for a list read past its end: more fields in the report than recorded.
constexpr long subscriptOutOfRange = 9;

template<class T>
const T &entry(const QList<T> &list, int index)
{
    if (index < 0 || index >= list.size()) {
        throw Error(subscriptOutOfRange, QStringLiteral("PARV_SX"), QStringLiteral("Subscript out of range"));
    }
    return list.at(index);
}

// The preview fills most of the main window, as the main window's size in twips divided by the
// engine's own factors gives it.
QRect previewGeometry()
{
    QSize outer(1024, 720);
    if (QMdiArea *area = MdiHost::area()) {
        outer = area->window()->size();
    } else if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        outer = screen->availableSize();
    }
    constexpr double twipsPerPixel = 15;
    const int width = static_cast<int>(std::floor((outer.width() * twipsPerPixel - 120) / 15.5));
    const int height = static_cast<int>(std::floor((outer.height() * twipsPerPixel - 120) / 18));
    return {0, 0, std::max(width, 1), std::max(height, 1)};
}

} // namespace

ClsReportLibrary::ClsReportLibrary() = default;
ClsReportLibrary::~ClsReportLibrary() = default;

void ClsReportLibrary::ReportCaption(const QString &vData)
{
    m_caption = vData;
}

void ClsReportLibrary::AddSubReportInfo(const QString &strSubRptName, const QString &strTblName,
                                        const RecordsetPtr &Rs)
{
    m_subreportNames.append(strSubRptName);
    m_subreportTableNames.append(strTblName);
    m_subreportRecordsets.append(Rs);
}

void ClsReportLibrary::AddValueAndNameParameters(const QString &strValue, const QString &strName)
{
    m_parameterValues.append(strValue);
    m_parameterNames.append(strName);
}

void ClsReportLibrary::AddTableNamesAndRecordsets(const QString &strTableName, const RecordsetPtr &Rs)
{
    m_tableNames.append(strTableName);
    m_tableRecordsets.append(Rs);
}

void ClsReportLibrary::ShowReport(const QString &rptFileName, ReportPtr &Report)
{
    try {
        Report = ::Report::open(rptFileName);
        if (!m_parameterNames.isEmpty() && Report->parameterFieldCount() > 0) {
            for (int i = 0; i < Report->parameterFieldCount(); ++i) {
                Report->setParameterValue(entry(m_parameterNames, i), entry(m_parameterValues, i));
            }
        }
        if (!m_tableNames.isEmpty()) {
            for (int i = 0; i < Report->tableCount(); ++i) {
                Report->table(entry(m_tableNames, i)).setDataSource(entry(m_tableRecordsets, i));
            }
        }
        for (int i = 0; i < m_subreportNames.size(); ++i) {
            Report->openSubreport(m_subreportNames.at(i))
                .table(entry(m_subreportTableNames, i))
                .setDataSource(entry(m_subreportRecordsets, i));
        }
        ReportPreview::open(Report, m_caption, previewGeometry());
    } catch (const Error &error) {
        Dialogs::messageBox(QStringLiteral("L\u00e7i : ")
                                + Tcvn3::fromUnicode(error.source() + error.description()),
                            MsgStyle::Critical, CommonText::notice);
    }
}
