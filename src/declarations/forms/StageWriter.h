#pragma once

#include <QDate>
#include <QHash>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <optional>

class Connection;

/// The statements of a declaration's stages on one connection, inside a transaction the caller
/// holds (StageTransaction). Each step raises Error at its first failure and leaves the undoing
/// to that transaction. Statements are prepared once per writer, so one writer serves many
/// declarations quickly.
///
/// The declared (DHANGMDDK), inspected (DHANGMDKH) and taxed (DHANGMDTH) lines of a declaration
/// are found by its row key; the adjustment tables (DDIEUCHINH, DHANGMDDC, DHANGMDDC_CT) by its
/// customs key SOTK, MA_LH, MA_HQ, NAMDK with the set number LAN_DC, set 0 being the tax as
/// first assessed.
class StageWriter
{
public:
    /// What the header row says of a declaration.
    struct Header
    {
        QVariant number; // SOTK, Null before registration
        QString type;    // MA_LH
        QString office;  // MA_HQ
        QVariant year;   // NAMDK
        QDate goodsDate; // NGAY_THN_THX, the actual import or export date
    };

    explicit StageWriter(Connection &connection);
    StageWriter(const StageWriter &) = delete;
    StageWriter &operator=(const StageWriter &) = delete;

    /// The header of the declaration; raises Error when there is no such declaration.
    Header header(qint32 key);

    /// Registration ("D"): number, date and year into the header, the customs key into the
    /// declared lines, and the inspected, taxed and set-0 copies rebuilt from the declared lines.
    /// The grace days of set 0 come from the DELTA_NHAC_TL parameter (275 without one), read once
    /// a writer. Raises Error when there is no such declaration.
    void registerDeclaration(qint32 key, qint32 number, const QDate &date, const QString &type,
                             const QString &office, int year);
    /// Inspection ("K"): the inspected lines become the taxed lines and set 0, whose effective
    /// date becomes the actual import or export date.
    void inspect(qint32 key);
    /// Tax after inspection ("S"): the taxed lines become set 0.
    void tax(qint32 key);
    /// Advances the declaration's sub-code counter and answers its new value; the row stays held
    /// until the transaction ends. Raises Error when there is no such declaration.
    qint32 nextSubCodeCounter(qint32 key);

    /// The sub-code of a counter value: the key's digits followed by the counter's.
    static QString subCode(qint32 key, qint32 counter);

    /// The column lists the stage copies name, for writers that copy many declarations at once:
    /// the goods-line record, the record after the customs key of an adjusted line (after
    /// LAN_DC), and the tax columns of set 0.
    static const QString &lineColumns();
    static const QString &adjustedColumns();
    static const QString &taxColumns();
    /// The grace days of set 0: the DELTA_NHAC_TL parameter, 275 without one; read once a writer.
    int graceDays();

private:
    /// Runs a statement; answers the rows it changed.
    int run(const QString &sql, const QVariantList &params, const QString &operation);
    /// First column of the first row; an invalid QVariant when there is no row.
    QVariant read(const QString &sql, const QVariantList &params, const QString &operation);
    QSqlQuery &prepared(const QString &sql, const QVariantList &params, const QString &operation);
    void deleteSetZero(const Header &key, const QString &operation);
    void copyToSetZero(const QString &fromTable, qint32 key, const QString &operation);

    Connection &m_connection;
    QHash<QString, QSqlQuery> m_queries;
    std::optional<int> m_graceDays; // read once a writer: a parameter of the database scripts
};
