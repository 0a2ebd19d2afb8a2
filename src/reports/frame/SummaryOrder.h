#pragma once

#include "ReportRows.h"
#include "ReportSheet.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariant>

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class RowReader;

/// The second engine's summary rows (ETLNPLSD_TH) in the reports' order, sorted by the program
/// rather than by the database: by the import declaration's day (Nulls first) and number (and
/// for some reports its type and year), the raw material, the export's day and number (Nulls
/// first) and the row's key. The statement reads SOTKN, MA_LHN, NAMDKN, MA_HQ, NGAY_DKN,
/// NGAY_THN, MA_NPL, NHAP, DGIA_TT, TYGIA_VND, TS_XNK, SOTKX, MA_LHX, NGAY_DKX, NGAY_THX,
/// LUONG_SD, NPL_TON, THUE_XNK, THUE_XNK_TON in that order, then fields of the export
/// declaration, last ETLNPLSD_THID, in no order. Where the order could differ from the
/// database's (a Null where the statement leaves its place to the database, a code a collation
/// may order otherwise than by its characters, days whose stored texts sort otherwise than their
/// moments, a key of another kind), read() says so and the caller lets the statement order them.
class SummaryOrder
{
public:
    /// `byTypeAndYear`: declarations of one day and number ordered by type and year. `extraName`,
    /// when given, a field after the statement's that `extra` makes of an export's first row.
    explicit SummaryOrder(bool byTypeAndYear, QString extraName = {},
                          std::function<QVariant(const RowReader &row)> extra = {});

    /// Reads the statement's rows; false when their order is left to the statement.
    bool read(const QString &sql, const QVariantList &params, const QString &what);
    /// Each row in the order, the key left out.
    void each(const std::function<void(ReportSheet::SourceRow row)> &each);

private:
    // A declaration's values and its place in the order, ties sharing one.
    struct Declaration
    {
        std::vector<ReportSheet::PackedValues::Value> values;
        quint32 day = 0; // index, 0 for Null
        // Nulls first (the export's number), then by number.
        std::pair<bool, double> number;
        quint32 type = 0; // text index
        double year = 0;
        quint32 rank = 0;
    };
    static constexpr size_t kOwnFields = 9;
    struct Row
    {
        std::array<ReportSheet::PackedValues::Value, kOwnFields> own;
        quint32 import = 0;
        quint32 exported = 0;
        quint32 material = 0;
        qint64 id = 0;
    };

    void clear();
    quint32 textOf(const RowReader &r, size_t f);
    quint32 dayOf(const RowReader &r, size_t f);
    quint32 importOf(const RowReader &r);
    quint32 exportOf(const RowReader &r);
    void add(const RowReader &r);
    void rank();

    bool m_byTypeAndYear;
    QString m_extraName;
    std::function<QVariant(const RowReader &row)> m_extra;
    std::vector<size_t> m_exportFields;
    size_t m_idAt = 0;
    size_t m_values = 0;
    bool m_sure = true;
    ReportSheet::SourceRow::Names m_names;
    std::shared_ptr<ReportSheet::PackedValues> m_store;
    std::deque<Row> m_rows;
    std::vector<Declaration> m_imports;
    std::vector<Declaration> m_exports;
    QHash<QByteArray, quint32> m_importIndex;
    QHash<QByteArray, quint32> m_exportIndex;
    quint32 m_lastImport = 0;
    quint32 m_lastExport = 0;
    std::string m_key;
    std::vector<QString> m_texts;
    QHash<QString, quint32> m_textIndex;
    std::vector<quint32> m_textRanks;
    ReportRows::StoredDays m_days;
};
