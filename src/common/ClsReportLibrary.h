#pragma once

#include "platform/data/Recordset.h"
#include "platform/reports/Report.h"

#include <QList>
#include <QString>
#include <QStringList>

/// Shows one report file in a preview window, inside the main window or in front of the window it
/// is asked from when that is a window of its own (ReportPreview::open). The caller records what
/// the report needs (parameter values by name, recordsets for the report's tables, subreports
/// with the recordset of a table inside them), sets an optional caption, and calls ShowReport.
/// Recordsets are held by reference; the class never opens or closes them.
///
///     ClsReportLibrary library;
///     library.AddTableNamesAndRecordsets(QStringLiteral("PhuLucHHXuatBH"), rows);
///     library.ShowReport(AppPaths::dataFolder() + QStringLiteral("\\Reports\\PhuLucHHXuatBH.rpt"), report);
class ClsReportLibrary
{
public:
    ClsReportLibrary();
    ~ClsReportLibrary();

    /// The preview window's title (TCVN3); empty unless set.
    void ReportCaption(const QString &vData);
    void AddSubReportInfo(const QString &strSubRptName, const QString &strTblName, const RecordsetPtr &Rs);
    void AddValueAndNameParameters(const QString &strValue, const QString &strName);
    void AddTableNamesAndRecordsets(const QString &strTableName, const RecordsetPtr &Rs);
    /// Kept as set; the class itself does not consult it.
    bool AreThereSubreport = false;

    /// Opens the report file into `Report`, hands it the parameters (for each of the report's
    /// parameter fields, the recorded one of the same number), the recordsets of its tables and
    /// subreports, and opens the preview. Any error shows "Lçi : " with the error's source and
    /// description in a box and ends the call; what was done before stays (`Report` may already
    /// hold the opened report).
    void ShowReport(const QString &rptFileName, ReportPtr &Report);

private:
    QString m_caption;
    QStringList m_parameterValues;
    QStringList m_parameterNames;
    QStringList m_tableNames;
    QList<RecordsetPtr> m_tableRecordsets;
    QStringList m_subreportNames;
    QStringList m_subreportTableNames;
    QList<RecordsetPtr> m_subreportRecordsets;
};
