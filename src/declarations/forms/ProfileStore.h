#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

/// The vocabulary of a user's declaration defaults: the keys of the import declaration, the bill
/// of lading and the export declaration, each list in the order the defaults window writes them.
namespace ProfileKeys {
QStringList importDeclaration();
QStringList billOfLading();
QStringList exportDeclaration();
/// Every key, 72 in all: import, bill of lading, export.
QStringList all();
} // namespace ProfileKeys

/// Stored dates travel as "dd/mm/yyyy" whatever the regional settings, so the window that writes
/// them and the declaration forms that read them always agree.
QString profileDateText(const QDate &date);
/// The date of a stored text; an invalid date when the text is empty or no date.
QDate profileDate(const QString &text);

/// One user's profile of declaration defaults in the tables Profile and ProfileValue, on the
/// working connection. Keys are matched without regard to letter case and with their apostrophes
/// removed; values are texts.
class ProfileStore
{
public:
    /// Reads the profile of the user (the first row when several carry the name) and its values.
    /// With create set, a user without a profile gets a new one (empty Ten) at once. Raises Error
    /// when a statement fails.
    void load(const QString &userName, bool create);
    bool hasProfile() const { return m_profileId != 0; }
    qint32 profileId() const { return m_profileId; }
    bool hasValues() const { return !m_rows.isEmpty(); }
    int valueCount() const { return int(m_rows.size()); }

    /// The stored value of the key, or the empty text when the profile has no row for it.
    QString value(const QString &key) const;
    /// Stores one value: the key's row takes the key as written here and the value; a key without
    /// a row gets one. Raises Error when the statement fails (the held values stay as they were).
    void setValue(const QString &key, const QString &value);
    /// Forgets the profile and its values.
    void close();

private:
    struct Row
    {
        QString key;
        QString value;
    };
    int indexOf(const QString &key) const;

    qint32 m_profileId = 0;
    QList<Row> m_rows;
};

/// The defaults that a new import declaration takes from the user's profile, in the order the
/// declaration applies them. Only keys the profile holds are present; a new declaration empties a
/// text box whose key is absent and leaves a date box as it is.
struct ImportDeclarationDefaults
{
    bool found = false; // the user has a profile with at least one value
    QString TENCH, MaNguoiXK, DV_DT, MA_DVUT, TEN_DVUT, MA_LH, SO_HDTM, SO_GP, TEN_PTVT_N, VAN_DON, CANGNN,
        MA_NT, TYGIA_VND, SO_HD, NUOC_XK_N, Ma_CK_N, SDKGH_N, SPTTT, PTVT, GIAYTO_N;
    QDate NGAY_HDTM, NGAY_GP, NGAY_HHGP, NGAYDEN, NGAY_VANDON, NGAY_HD, NGAY_HHHD;
    /// The declaration type is applied only when it is not blank.
    bool hasMA_LH() const { return !MA_LH.trimmed().isEmpty(); }
};

/// Reads the import defaults of the user; never creates or writes a profile. Failures are
/// reported through the common error reporter and give no defaults.
ImportDeclarationDefaults readImportDeclarationDefaults(const QString &userName);
