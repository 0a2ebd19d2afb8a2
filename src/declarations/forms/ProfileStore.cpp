#include "ProfileStore.h"

#include "common/ConnectionPro.h"
#include "common/ErrorReport.h"
#include "common/STRPro.h"
#include "common/core/GlobalState.h"
#include "platform/core/Error.h"
#include "platform/forms/DateInput.h"

#include <QSqlQuery>

namespace ProfileKeys {

QStringList importDeclaration()
{
    return {QStringLiteral("Ma_HQ_CK"),    QStringLiteral("TENCH"),      QStringLiteral("MaNguoiXK"),
            QStringLiteral("DV_DT"),       QStringLiteral("MA_DVUT"),    QStringLiteral("TEN_DVUT"),
            QStringLiteral("MA_LH"),       QStringLiteral("SO_HDTM"),    QStringLiteral("NGAY_HDTM"),
            QStringLiteral("SO_GP"),       QStringLiteral("NGAY_GP"),    QStringLiteral("NGAY_HHGP"),
            QStringLiteral("MA_NT"),       QStringLiteral("TYGIA_VND"),  QStringLiteral("SO_HD"),
            QStringLiteral("NGAY_HD"),     QStringLiteral("NGAY_HHHD"),  QStringLiteral("NGAYDEN"),
            QStringLiteral("NGAY_VANDON"), QStringLiteral("TEN_PTVT_N"), QStringLiteral("VAN_DON"),
            QStringLiteral("NUOC_XK_N"),   QStringLiteral("CANGNN"),     QStringLiteral("MA_CK_N"),
            QStringLiteral("GIAYTO_N"),    QStringLiteral("SPTTT"),      QStringLiteral("PTVT"),
            QStringLiteral("SDKGH_N")};
}

QStringList billOfLading()
{
    return {QStringLiteral("So_Chung_Tu"),
            QStringLiteral("Ngay_Chung_Tu"),
            QStringLiteral("Ngay_Den_PTVT"),
            QStringLiteral("So_Hieu_PTVT"),
            QStringLiteral("Ten_PTVT"),
            QStringLiteral("HangRoi"),
            QStringLiteral("Ma_Hang_Van_Tai"),
            QStringLiteral("Ten_Hang_Van_Tai"),
            QStringLiteral("NUOC_QT"),
            QStringLiteral("NUOC_XN"),
            QStringLiteral("Ma_Nguoi_Nhan_Hang"),
            QStringLiteral("Ma_Nguoi_Giao_Hang"),
            QStringLiteral("Ten_Nguoi_Nhan_Hang"),
            QStringLiteral("Ten_Nguoi_Giao_Hang"),
            QStringLiteral("Ma_CK"),
            QStringLiteral("Cua_Khau_Xuat"),
            QStringLiteral("Ma_Nguoi_Nhan_Hang_TG"),
            QStringLiteral("SDKGH"),
            QStringLiteral("Ten_Nguoi_Nhan_Hang_TG"),
            QStringLiteral("Dia_Diem_Giao_Hang"),
            QStringLiteral("Ma_Cang_Do_Hang"),
            QStringLiteral("Ma_Cang_Xep_Hang"),
            QStringLiteral("Ten_Cang_Do_Hang"),
            QStringLiteral("Ten_Cang_Xep_Hang")};
}

QStringList exportDeclaration()
{
    return {QStringLiteral("Ma_HQ_CK_X"),  QStringLiteral("TENCH_X"),   QStringLiteral("MaNguoiNK_X"),
            QStringLiteral("DV_DT_X"),     QStringLiteral("MA_DVUT_X"), QStringLiteral("TEN_DVUT_X"),
            QStringLiteral("MA_LH_X"),     QStringLiteral("SO_HD_X"),   QStringLiteral("NGAY_HD_X"),
            QStringLiteral("NGAY_HHHD_X"), QStringLiteral("MA_CK_X"),   QStringLiteral("MA_NT_X"),
            QStringLiteral("TYGIA_VND_X"), QStringLiteral("SO_GP_X"),   QStringLiteral("NGAY_GP_X"),
            QStringLiteral("NGAY_HHGP_X"), QStringLiteral("NUOC_XK_X"), QStringLiteral("GIAYTO_X"),
            QStringLiteral("SDKGH_X"),     QStringLiteral("SPTTT_X")};
}

QStringList all()
{
    return importDeclaration() + billOfLading() + exportDeclaration();
}

} // namespace ProfileKeys

QString profileDateText(const QDate &date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QDate profileDate(const QString &text)
{
    return text.trimmed().isEmpty() ? QDate() : DateInput::parse(text.trimmed());
}

void ProfileStore::load(const QString &userName, bool create)
{
    close();
    Connection &conn = gConn();
    const QString findSql
        = QStringLiteral("SELECT ProfileID FROM Profile WHERE NguoiDung = ? ORDER BY ProfileID");
    const auto findProfile = [&]() -> qint32 {
        Global::state().gsLastSQL = findSql;
        auto query = conn.select(findSql, {userName});
        if (!query) {
            throw conn.lastError(QStringLiteral("Profile"));
        }
        return query->next() ? query->value(0).toInt() : 0;
    };
    qint32 id = findProfile();
    if (id == 0 && create) {
        const QString insertSql = QStringLiteral("INSERT INTO Profile (NguoiDung, Ten) VALUES (?, ?)");
        Global::state().gsLastSQL = insertSql;
        if (!conn.execute(insertSql, {userName, QString(QLatin1String(""))})) {
            throw conn.lastError(QStringLiteral("Profile"));
        }
        id = findProfile();
    }
    m_profileId = id;
    if (id == 0) {
        return;
    }
    const QString valuesSql = QStringLiteral("SELECT Ten, GiaTri FROM ProfileValue WHERE ProfileID = ?");
    Global::state().gsLastSQL = valuesSql;
    auto query = conn.select(valuesSql, {id});
    if (!query) {
        throw conn.lastError(QStringLiteral("ProfileValue"));
    }
    while (query->next()) {
        m_rows.append({query->value(0).toString(), query->value(1).toString()});
    }
}

int ProfileStore::indexOf(const QString &key) const
{
    const QString wanted = StandardString(key);
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows.at(i).key.compare(wanted, Qt::CaseInsensitive) == 0) {
            return i;
        }
    }
    return -1;
}

QString ProfileStore::value(const QString &key) const
{
    const int i = indexOf(key);
    return i < 0 ? QString() : m_rows.at(i).value;
}

void ProfileStore::setValue(const QString &key, const QString &value)
{
    if (m_profileId == 0) {
        throw Error(ErrorNumber::NoCurrentRecord, QStringLiteral("ProfileStore"),
                    QStringLiteral("Ch\u00ada cã hå s¬ tham sè ngÇm ®Þnh cña ng\u00adêi dïng."));
    }
    Connection &conn = gConn();
    const int i = indexOf(key);
    // Never NULL: the readers take every stored value as text.
    const QString text = value.isNull() ? QString(QLatin1String("")) : value;
    if (i < 0) {
        const QString sql = QStringLiteral(
            "INSERT INTO ProfileValue (ProfileID, Ten, GiaTri) VALUES (?, ?, ?)");
        Global::state().gsLastSQL = sql;
        if (!conn.execute(sql, {m_profileId, key, text})) {
            throw conn.lastError(QStringLiteral("ProfileValue"));
        }
        m_rows.append({key, text});
        return;
    }
    const QString sql = QStringLiteral("UPDATE ProfileValue SET Ten = ?, GiaTri = ? "
                                       "WHERE ProfileID = ? AND Ten = ?");
    Global::state().gsLastSQL = sql;
    if (!conn.execute(sql, {key, text, m_profileId, m_rows.at(i).key})) {
        throw conn.lastError(QStringLiteral("ProfileValue"));
    }
    m_rows[i] = {key, text};
}

void ProfileStore::close()
{
    m_profileId = 0;
    m_rows.clear();
}

ImportDeclarationDefaults readImportDeclarationDefaults(const QString &userName)
{
    ImportDeclarationDefaults d;
    try {
        ProfileStore store;
        store.load(userName, false);
        if (!store.hasValues()) {
            return d;
        }
        const auto v = [&store](const char *key) { return store.value(QString::fromLatin1(key)); };
        const auto date = [&v](const char *key) { return profileDate(v(key)); };
        d.found = true;
        d.TENCH = v("TENCH");
        d.MaNguoiXK = v("MaNguoiXK");
        d.DV_DT = v("DV_DT");
        d.MA_DVUT = v("MA_DVUT");
        d.TEN_DVUT = v("TEN_DVUT");
        d.MA_LH = v("MA_LH");
        d.SO_HDTM = v("SO_HDTM");
        d.NGAY_HDTM = date("NGAY_HDTM");
        d.SO_GP = v("SO_GP");
        d.NGAY_GP = date("NGAY_GP");
        d.NGAY_HHGP = date("NGAY_HHGP");
        d.NGAYDEN = date("NGAYDEN");
        d.NGAY_VANDON = date("NGAY_VANDON");
        d.TEN_PTVT_N = v("TEN_PTVT_N");
        d.VAN_DON = v("VAN_DON");
        d.CANGNN = v("CANGNN");
        d.MA_NT = v("MA_NT");
        d.TYGIA_VND = v("TYGIA_VND");
        d.SO_HD = v("SO_HD");
        d.NGAY_HD = date("NGAY_HD");
        d.NGAY_HHHD = date("NGAY_HHHD");
        d.NUOC_XK_N = StandardString(v("NUOC_XK_N"));
        d.Ma_CK_N = StandardString(v("Ma_CK_N"));
        d.SDKGH_N = StandardString(v("SDKGH_N"));
        d.SPTTT = v("SPTTT");
        d.PTVT = v("PTVT");
        d.GIAYTO_N = v("GIAYTO_N");
    } catch (...) {
        ReportCurrentError(QStringLiteral("Class:clsToKhaiNhapForm\\Sub:loadProfile()\\"));
        return {};
    }
    return d;
}
