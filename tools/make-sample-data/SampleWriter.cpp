#include "SampleWriter.h"

#include "SampleYear.h"
#include "declarations/forms/StageWriter.h"
#include "platform/core/Error.h"
#include "platform/data/Connection.h"
#include "platform/data/RowWriter.h"
#include "platform/data/SqlDialect.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QSqlError>
#include <QSqlRecord>
#include <algorithm>
#include <cmath>
#include <functional>

namespace {

using Year = SampleYear;

QString failure(const Connection &connection, const QString &what)
{
    QStringList lines{what + QStringLiteral(" failed.")};
    for (const ProviderError &e : connection.errors()) {
        lines.append(e.description);
    }
    return lines.join(QLatin1Char('\n'));
}

QVariant orNull(int value)
{
    return value != 0 ? QVariant(value) : QVariant(QMetaType::fromType<int>());
}

QVariant orNull(const QString &value)
{
    return value.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(value);
}

// Inserts one row unless a row with that code is there: the user may have entered the office.
bool insertUnlessPresent(Connection &connection, const QString &table, const QStringList &columns,
                         const QVariantList &values)
{
    const QVariant present
        = connection.scalar(QStringLiteral("SELECT count(*) FROM ") + table + QStringLiteral(" WHERE ")
                                + columns.first() + QStringLiteral(" = ?"),
                            {values.first()});
    if (!present.isValid()) {
        return false;
    }
    if (present.toInt() > 0) {
        return true;
    }
    return connection.execute(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (")
                                  + columns.join(QLatin1Char(',')) + QStringLiteral(") VALUES (")
                                  + QStringList(columns.size(), QStringLiteral("?")).join(QLatin1Char(','))
                                  + QLatin1Char(')'),
                              values);
}

// One row with its generated key handed back.
std::optional<int> insertReturningKey(Connection &connection, QSqlQuery &query, const QString &table,
                                      const QStringList &columns, const QString &key,
                                      const QVariantList &values)
{
    const SqlDialect &dialect = connection.dialect();
    const QString sql = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (")
                        + columns.join(QLatin1Char(',')) + QStringLiteral(") VALUES (")
                        + QStringList(columns.size(), QStringLiteral("?")).join(QLatin1Char(','))
                        + QLatin1Char(')') + dialect.returningClause(key);
    connection.setLastSql(sql);
    if (query.lastQuery().isEmpty() && !query.prepare(dialect.nativeSql(sql))) {
        connection.recordError(query.lastError(), dialect.sourceName());
        return std::nullopt;
    }
    for (qsizetype i = 0; i < values.size(); ++i) {
        query.bindValue(int(i), dialect.bindValue(values.at(i)));
    }
    if (!query.exec() || !query.next()) {
        connection.recordError(query.lastError(), dialect.sourceName());
        return std::nullopt;
    }
    const int id = query.value(0).toInt();
    query.finish();
    return id;
}

bool writeOffice(Connection &c)
{
    return insertUnlessPresent(c, QStringLiteral("SCUCHQ"),
                               {QStringLiteral("Ma_CUC"), QStringLiteral("Ten_CUC")},
                               {Year::departmentCode(), Year::departmentName()})
           && insertUnlessPresent(c, QStringLiteral("SHAIQUAN"),
                                  {QStringLiteral("MA_HQ"), QStringLiteral("Ten_HQ"),
                                   QStringLiteral("HienThi"), QStringLiteral("Cap_HQ")},
                                  {Year::officeCode(), Year::officeName(), -1, 1})
           && insertUnlessPresent(
               c, QStringLiteral("SCUAKHAU"),
               {QStringLiteral("Ma_CK"), QStringLiteral("Ten_CK"), QStringLiteral("HienThi")},
               {Year::seaGate(), QStringLiteral("C¶ng biÓn MÉu"), -1})
           && insertUnlessPresent(
               c, QStringLiteral("SCUAKHAU"),
               {QStringLiteral("Ma_CK"), QStringLiteral("Ten_CK"), QStringLiteral("HienThi")},
               {Year::airGate(), QStringLiteral("S©n bay MÉu"), -1})
           && insertUnlessPresent(c, QStringLiteral("SDONVI"),
                                  {QStringLiteral("Ma_DV"), QStringLiteral("TEN_DV"),
                                   QStringLiteral("DiaChi"), QStringLiteral("DienThoai"),
                                   QStringLiteral("Fax")},
                                  {Year::enterpriseCode(), Year::enterpriseName(), Year::enterpriseAddress(),
                                   QStringLiteral("024 0000 0001"), QStringLiteral("024 0000 0002")})
           // Registered with the program, so the enterprise can be chosen at log-on.
           && insertUnlessPresent(c, QStringLiteral("SYSDNUSER"),
                                  {QStringLiteral("Ma_DN"), QStringLiteral("DateReg")},
                                  {Year::enterpriseCode(), QDate(Year::kYear - 1, 12, 1)})
           // The kinds of package the bills of lading name.
           && insertUnlessPresent(c, QStringLiteral("SLOAI_KIEN"),
                                  {QStringLiteral("MA_LK"), QStringLiteral("TEN_LK")},
                                  {QStringLiteral("CT"), QStringLiteral("Thïng carton")})
           && insertUnlessPresent(c, QStringLiteral("SLOAI_KIEN"),
                                  {QStringLiteral("MA_LK"), QStringLiteral("TEN_LK")},
                                  {QStringLiteral("PK"), QStringLiteral("KiÖn")})
           && insertUnlessPresent(c, QStringLiteral("SLOAI_KIEN"),
                                  {QStringLiteral("MA_LK"), QStringLiteral("TEN_LK")},
                                  {QStringLiteral("PL"), QStringLiteral("Pallet")});
}

struct Lists
{
    int materials = 0, products = 0, norms = 0;
};

// The three catalogue lists, declared and approved before the year began.
std::optional<Lists> writeLists(Connection &c)
{
    const QDate declared(Year::kYear - 1, 12, 15);
    const QStringList columns{QStringLiteral("MA_DV"),     QStringLiteral("MA_HQ"),
                              QStringLiteral("TrangThai"), QStringLiteral("NgayKB"),
                              QStringLiteral("NgayTN"),    QStringLiteral("SoTN"),
                              QStringLiteral("GhiChu"),    QStringLiteral("KDT_WAITING")};
    const auto write = [&](const QString &table, const QString &key, int number,
                           const QString &note) -> std::optional<int> {
        QSqlQuery query(c.database());
        return insertReturningKey(
            c, query, table, columns, key,
            QVariantList{Year::enterpriseCode(), Year::officeCode(), 2, declared, declared.addDays(1), number,
                         QString(note + QLatin1Char(' ') + QString::number(Year::kYear)),
                         QStringLiteral("No")});
    };
    const std::optional<int> materials = write(QStringLiteral("KBNPL"), QStringLiteral("KBNPLID"), 1,
                                               QStringLiteral("Danh s¸ch nguyªn phô liÖu n¨m"));
    const std::optional<int> products = materials ? write(QStringLiteral("KBSP"), QStringLiteral("KBSPID"), 2,
                                                          QStringLiteral("Danh s¸ch s¶n phÈm n¨m"))
                                                  : std::nullopt;
    const std::optional<int> norms = products ? write(QStringLiteral("KBDM"), QStringLiteral("KBDMID"), 3,
                                                      QStringLiteral("§Þnh møc s¶n phÈm n¨m"))
                                              : std::nullopt;
    if (!norms) {
        return std::nullopt;
    }
    return Lists{*materials, *products, *norms};
}

bool writeCatalogues(Connection &c, const SampleYear &year, const Lists &lists)
{
    const QDate declared(Year::kYear - 1, 12, 15);
    RowWriter materials(c, QStringLiteral("SNPL"),
                        {QStringLiteral("MA_DV"), QStringLiteral("MA_HQ"), QStringLiteral("MA_NPL"),
                         QStringLiteral("Ten_NPL"), QStringLiteral("MA_DVT"), QStringLiteral("TrangThai"),
                         QStringLiteral("KBNPLID"), QStringLiteral("Ma_HS"), QStringLiteral("TS"),
                         QStringLiteral("VAT"), QStringLiteral("ThuKhac"), QStringLiteral("IS_HIENTHI")});
    for (const Year::Material &m : year.materials()) {
        if (!materials.addRow({Year::enterpriseCode(), Year::officeCode(), m.code, m.name, m.unit, 2,
                               lists.materials, m.hsCode, m.duty, m.vat, 0.0, -1})) {
            return false;
        }
    }
    RowWriter products(c, QStringLiteral("SSP"),
                       {QStringLiteral("MA_DV"), QStringLiteral("MA_HQ"), QStringLiteral("Ma_SP"),
                        QStringLiteral("Ten_SP"), QStringLiteral("Ma_DVT"), QStringLiteral("TrangThai"),
                        QStringLiteral("TrangThaiKBDM"), QStringLiteral("KBSPID"), QStringLiteral("KBDMID"),
                        QStringLiteral("Ma_HS"), QStringLiteral("TS"), QStringLiteral("VAT"),
                        QStringLiteral("ThuKhac"), QStringLiteral("IS_HIENTHI")});
    RowWriter normHeaders(c, QStringLiteral("DDINHMUC_TT"),
                          {QStringLiteral("MA_DV"), QStringLiteral("MA_HQ"), QStringLiteral("MA_SP"),
                           QStringLiteral("NGAY_DK"), QStringLiteral("SO_DM"), QStringLiteral("THANH_LY"),
                           QStringLiteral("NGAY_AD")});
    RowWriter norms(c, QStringLiteral("DDINHMUC"),
                    {QStringLiteral("MA_DV"), QStringLiteral("MA_HQ"), QStringLiteral("MA_SP"),
                     QStringLiteral("MA_NPL"), QStringLiteral("DM_SD"), QStringLiteral("TL_HH"),
                     QStringLiteral("DM_CHUNG"), QStringLiteral("Ten_NPL"), QStringLiteral("Ma_DVT")});
    for (const Year::Product &p : year.products()) {
        const QDate normDate = p.normDate.isValid() ? p.normDate : declared;
        if (!products.addRow({Year::enterpriseCode(), Year::officeCode(), p.code, p.name, p.unit, 2, 2,
                              lists.products, lists.norms, p.hsCode, 0.0, 0.0, 0.0, -1})
            || !normHeaders.addRow(
                {Year::enterpriseCode(), Year::officeCode(), p.code, normDate, p.normNumber, 0,
                 p.normDate.isValid() ? QVariant(p.normDate) : QVariant(QMetaType::fromType<QDate>())})) {
            return false;
        }
        for (const Year::NormLine &n : p.norm) {
            const Year::Material &m = year.materials().at(n.material);
            if (!norms.addRow({Year::enterpriseCode(), Year::officeCode(), p.code, m.code, n.use, n.wastage,
                               n.total, m.name, m.unit})) {
                return false;
            }
        }
    }
    return materials.finish() && products.finish() && normHeaders.finish() && norms.finish();
}

const QStringList &declarationColumns()
{
    static const QStringList columns{
        QStringLiteral("MA_DV"),           QStringLiteral("MA_HQ"),          QStringLiteral("_XorN"),
        QStringLiteral("MA_LH"),           QStringLiteral("SOTK"),           QStringLiteral("NAMDK"),
        QStringLiteral("NGAY_DK"),         QStringLiteral("TTTK"),           QStringLiteral("_SoTN"),
        QStringLiteral("_NgayTN"),         QStringLiteral("_NamTN"),         QStringLiteral("NGAY_THN_THX"),
        QStringLiteral("XUAT_NPL_SP"),     QStringLiteral("DV_DT"),          QStringLiteral("SO_HD"),
        QStringLiteral("NGAY_HD"),         QStringLiteral("NGAY_HHHD"),      QStringLiteral("SO_HDTM"),
        QStringLiteral("NGAY_HDTM"),       QStringLiteral("VAN_DON"),        QStringLiteral("NGAY_VANDON"),
        QStringLiteral("NGAYDEN"),         QStringLiteral("TEN_PTVT"),       QStringLiteral("MA_PTVT"),
        QStringLiteral("MA_CK"),           QStringLiteral("MA_GH"),          QStringLiteral("MA_PTTT"),
        QStringLiteral("MA_NT"),           QStringLiteral("TYGIA_VND"),      QStringLiteral("TyGia_USD"),
        QStringLiteral("NUOC_XK"),         QStringLiteral("NUOC_NK"),        QStringLiteral("TONGTGKB"),
        QStringLiteral("TongTGTT"),        QStringLiteral("TongTienThue"),   QStringLiteral("TongTienThueKH"),
        QStringLiteral("TongTienThueTH"),  QStringLiteral("NGAY_TH"),        QStringLiteral("TR_LUONG"),
        QStringLiteral("_TR_LUONG_Net"),   QStringLiteral("SO_KIEN"),        QStringLiteral("SO_CONTAINER"),
        QStringLiteral("SO_CONTAINER40"),  QStringLiteral("SoHang"),         QStringLiteral("_MA_PHU_Max"),
        QStringLiteral("PLUONG"),          QStringLiteral("THANH_LY"),       QStringLiteral("KDT_WAITING"),
        QStringLiteral("HeSoCIFDN"),       QStringLiteral("isUseHeSoCIFDN"), QStringLiteral("isUseHeSoI"),
        QStringLiteral("IsNewInfomation"),
    };
    // The bill of lading and the containers of sizes the list above leaves out.
    static const QStringList all
        = columns
          + QStringList{QStringLiteral("DVan_DonID"), QStringLiteral("SO_CONTAINER45"),
                        QStringLiteral("SO_CONTAINER_KHAC")};
    return all;
}

QVariantList declarationValues(const SampleYear &year, const Year::Declaration &d, const QVariant &bill)
{
    const Year::Partner &partner = d.import ? year.suppliers().at(d.partner) : year.buyers().at(d.partner);
    const bool registered = d.registered();
    const bool inspected = registered && d.state != QLatin1String("D");
    const double tax = d.totalTax();
    return {
        Year::enterpriseCode(),
        Year::officeCode(),
        d.import ? QStringLiteral("N") : QStringLiteral("X"),
        d.type,
        // As customs received it: registration numbers it (writeStages).
        QVariant(QMetaType::fromType<int>()),
        QVariant(QMetaType::fromType<int>()),
        QDate(),
        registered ? QStringLiteral("E") : d.state,
        orNull(d.receipt),
        d.receipt != 0 ? d.date : QDate(),
        d.receipt != 0 ? QVariant(d.date.year()) : QVariant(QMetaType::fromType<int>()),
        d.goodsDate,
        d.import || d.rawMaterials ? QStringLiteral("N") : QStringLiteral("S"),
        partner.name,
        partner.contract,
        partner.contractDate,
        QDate(Year::kYear + 1, 12, 31),
        d.invoice,
        d.invoiceDate,
        orNull(d.billOfLading),
        d.billDate,
        d.arrivalDate,
        orNull(d.vessel),
        d.transport,
        d.gate,
        d.deliveryTerm,
        d.payment,
        d.currency,
        d.rate,
        d.usdRate,
        d.import ? partner.country : QStringLiteral("VN"),
        d.import ? QStringLiteral("VN") : partner.country,
        d.totalValue(),
        d.totalTaxableValue(),
        tax,
        inspected ? QVariant(tax) : QVariant(QMetaType::fromType<double>()),
        d.taxDate.isValid() ? QVariant(tax) : QVariant(QMetaType::fromType<double>()),
        d.taxDate.isValid() ? QVariant(d.taxDate.startOfDay()) : QVariant(QMetaType::fromType<QDateTime>()),
        d.grossWeight,
        d.netWeight,
        d.packages,
        orNull(d.containers20),
        orNull(d.containers40),
        int(d.lines.size()),
        int(d.lines.size()),
        orNull(d.channel),
        // Settled in part by a dossier of the year before: stock left.
        d.carriedShare > 0 ? QStringLiteral("L") : QString(),
        QStringLiteral("No"),
        1.0,
        1,
        0,
        0,
        bill,
        orNull(d.containers45),
        d.otherContainers != 0 ? QVariant(QString::number(d.otherContainers))
                               : QVariant(QMetaType::fromType<QString>()),
    };
}

const QStringList &lineColumns()
{
    static const QStringList columns{
        QStringLiteral("_DToKhaiMDID"),   QStringLiteral("SOTK"),      QStringLiteral("MA_LH"),
        QStringLiteral("MA_HQ"),          QStringLiteral("NAMDK"),     QStringLiteral("STTHANG"),
        QStringLiteral("MA_NPL_SP"),      QStringLiteral("MA_HANGKB"), QStringLiteral("MA_PHU"),
        QStringLiteral("TEN_HANG"),       QStringLiteral("NUOC_XX"),   QStringLiteral("MA_DVT"),
        QStringLiteral("LUONG"),          QStringLiteral("DGIA_KB"),   QStringLiteral("DGIA_TT"),
        QStringLiteral("TRIGIA_KB"),      QStringLiteral("TRIGIA_TT"), QStringLiteral("TGKB_VND"),
        QStringLiteral("TS_XNK"),         QStringLiteral("TS_TTDB"),   QStringLiteral("TS_VAT"),
        QStringLiteral("THUE_XNK"),       QStringLiteral("THUE_TTDB"), QStringLiteral("THUE_VAT"),
        QStringLiteral("PHU_THU"),        QStringLiteral("MIENTHUE"),  QStringLiteral("TYLE_THUKHAC"),
        QStringLiteral("TRIGIA_THUKHAC"),
    };
    return columns;
}

// The declared lines of a declaration, numbered as it is (null before registration).
bool addLines(RowWriter &lines, const SampleYear &year, const Year::Declaration &d, int key,
              const QVariant &number, const QVariant &registeredYear)
{
    for (qsizetype i = 0; i < d.lines.size(); ++i) {
        const Year::Line &l = d.lines.at(i);
        const int lineNumber = int(i) + 1;
        QString code, name, unit, hsCode;
        if (d.import || d.rawMaterials) {
            const Year::Material &m = year.materials().at(l.item);
            code = m.code, name = m.name, unit = m.unit, hsCode = m.hsCode;
        } else {
            const Year::Product &p = year.products().at(l.item);
            code = p.code, name = p.name, unit = p.unit, hsCode = p.hsCode;
        }
        // The sub-code is the declaration's key followed by the line's counter.
        const QString subCode = QString::number(key) + QString::number(lineNumber);
        if (!lines.addRow({key,
                           number,
                           d.type,
                           Year::officeCode(),
                           registeredYear,
                           lineNumber,
                           code,
                           hsCode,
                           subCode,
                           name,
                           l.origin,
                           unit,
                           l.quantity,
                           l.unitPrice,
                           l.taxablePrice,
                           l.value,
                           l.taxableValue,
                           l.taxableValue,
                           l.dutyRate,
                           0.0,
                           l.vatRate,
                           l.duty,
                           0.0,
                           l.vat,
                           0.0,
                           0.0,
                           0.0,
                           0.0})) {
            return false;
        }
    }
    return true;
}

const QStringList &containerColumns()
{
    static const QStringList columns{
        QStringLiteral("DVan_DonID"),         QStringLiteral("Container_No"),   QStringLiteral("Seal_No"),
        QStringLiteral("DIA_DIEM_DONG_HANG"), QStringLiteral("LUONG"),          QStringLiteral("TR_LUONG"),
        QStringLiteral("TR_LUONG_NET"),       QStringLiteral("Container_Type"), QStringLiteral("TINH_CHAT"),
        QStringLiteral("Trang_thai"),
    };
    return columns;
}

// A bill of lading with its containers, in their order; its key, or nullopt.
std::optional<int> writeBill(Connection &c, QSqlQuery &query, RowWriter &containers,
                             const Year::BillOfLading &b)
{
    const std::optional<int> key
        = insertReturningKey(c, query, QStringLiteral("DVAN_DON"),
                             {QStringLiteral("So_Chung_Tu"),
                              QStringLiteral("Ngay_Chung_Tu"),
                              QStringLiteral("Ngay_Den_PTVT"),
                              QStringLiteral("SO_HIEU_PTVT"),
                              QStringLiteral("TEN_PTVT"),
                              QStringLiteral("Nuoc_XN"),
                              QStringLiteral("Ten_Nguoi_Nhan_Hang"),
                              QStringLiteral("Ma_Nguoi_Nhan_Hang"),
                              QStringLiteral("Ten_Nguoi_Giao_Hang"),
                              QStringLiteral("Ma_Nguoi_Giao_Hang"),
                              QStringLiteral("Cua_Khau_Xuat"),
                              QStringLiteral("Ten_Nguoi_Nhan_Hang_TG"),
                              QStringLiteral("Ma_Nguoi_Nhan_Hang_TG"),
                              QStringLiteral("Ten_Hang_Van_Tai"),
                              QStringLiteral("Ma_Hang_Van_Tai"),
                              QStringLiteral("Quoc_Tich_PTVT"),
                              QStringLiteral("Container"),
                              QStringLiteral("DIA_DIEM_CHUYEN_TAI"),
                              QStringLiteral("LOAI_VAN_DON"),
                              QStringLiteral("Kieu_Dong_Goi")},
                             QStringLiteral("DVAN_DONID"),
                             {b.number, b.date, b.arrival, b.vesselNumber, b.vessel, b.country, b.consignee,
                              orNull(b.consigneeCode), b.shipper, orNull(b.shipperCode), b.loadingPort,
                              orNull(b.notifyParty), orNull(b.notifyCode), b.carrier, b.carrierCode,
                              b.vesselCountry, b.containerText(), orNull(b.transhipment),
                              // By sea.
                              QStringLiteral("1"), b.packageKind});
    if (!key) {
        return std::nullopt;
    }
    for (const Year::Container &k : b.containers) {
        if (!containers.addRow({*key, k.number, k.seal, k.packedAt, double(k.packages), k.grossWeight,
                                k.netWeight, k.type, k.nature,
                                k.full ? QStringLiteral("1") : QStringLiteral("0")})) {
            return std::nullopt;
        }
    }
    return key;
}

// The declarations with their declared lines and bills of lading as they were sent; their keys
// in `keys`.
bool writeDeclarations(Connection &c, const SampleYear &year, QList<int> *keys)
{
    QSqlQuery header(c.database());
    QSqlQuery billHeader(c.database());
    RowWriter lines(c, QStringLiteral("DHANGMDDK"), lineColumns());
    RowWriter containers(c, QStringLiteral("DVAN_DON_CHI_TIET"), containerColumns());
    for (const Year::Declaration &d : year.declarations()) {
        QVariant billKey(QMetaType::fromType<int>());
        if (d.bill) {
            const std::optional<int> bill = writeBill(c, billHeader, containers, *d.bill);
            if (!bill) {
                return false;
            }
            billKey = *bill;
        }
        const std::optional<int> key
            = insertReturningKey(c, header, QStringLiteral("DTOKHAIMD"), declarationColumns(),
                                 QStringLiteral("_DToKhaiMDID"), declarationValues(year, d, billKey));
        if (!key) {
            return false;
        }
        keys->append(*key);
        // Numbered with their declaration at registration.
        if (!addLines(lines, year, d, *key, QVariant(QMetaType::fromType<int>()),
                      QVariant(QMetaType::fromType<int>()))) {
            return false;
        }
    }
    return lines.finish() && containers.finish();
}

// The amended versions, each naming the row it replaces: the same declaration at customs, so
// they keep its number and registration, marked as a version apart from the one customs
// registered (settlement and the lists of registered declarations read that one). A draft is
// still being sent: no channel yet.
bool writeAmendments(Connection &c, const SampleYear &year, const QList<int> &keys)
{
    QSqlQuery header(c.database());
    QSqlQuery billHeader(c.database());
    RowWriter lines(c, QStringLiteral("DHANGMDDK"), lineColumns());
    RowWriter containers(c, QStringLiteral("DVAN_DON_CHI_TIET"), containerColumns());
    QStringList columns = declarationColumns();
    columns << QStringLiteral("PreTOKhaiID") << QStringLiteral("PhienBan_TK") << QStringLiteral("NGAY_KB");
    QList<int> amendmentKeys;
    for (const Year::Amendment &a : year.amendments()) {
        const Year::Declaration &d = a.version;
        QVariant billKey(QMetaType::fromType<int>());
        if (d.bill) {
            const std::optional<int> bill = writeBill(c, billHeader, containers, *d.bill);
            if (!bill) {
                return false;
            }
            billKey = *bill;
        }
        QVariantList values = declarationValues(year, d, billKey);
        const auto set = [&](const char *column, const QVariant &value) {
            values[declarationColumns().indexOf(QLatin1String(column))] = value;
        };
        set("SOTK", d.number);
        set("NAMDK", d.date.year());
        set("NGAY_DK", d.date);
        set("TTTK", a.accepted ? QStringLiteral("D") : QStringLiteral("E"));
        if (!a.accepted) {
            set("PLUONG", QVariant(QMetaType::fromType<QString>()));
        }
        values << (a.earlier < 0 ? keys.at(a.declaration) : amendmentKeys.at(a.earlier))
               << QStringLiteral("SD") << std::min(d.date.addDays(7), QDate(Year::kYear, 12, 31));
        const std::optional<int> key = insertReturningKey(c, header, QStringLiteral("DTOKHAIMD"), columns,
                                                          QStringLiteral("_DToKhaiMDID"), values);
        if (!key) {
            return false;
        }
        amendmentKeys.append(*key);
        if (!addLines(lines, year, d, *key, d.number, d.date.year())) {
            return false;
        }
    }
    return lines.finish() && containers.finish()
           && c.execute(QStringLiteral("UPDATE DTOKHAIMD SET _DToKhaiMDIDTempt = _DToKhaiMDID "
                                       "WHERE _DToKhaiMDIDTempt IS NULL"));
}

// The registered declarations go through their stages as the program moves them, so their
// inspected, taxed and set-0 lines are those of a registered declaration.
bool writeStages(Connection &c, const SampleYear &year, const QList<int> &keys, QString *error)
{
    StageWriter stages(c);
    try {
        for (qsizetype i = 0; i < keys.size(); ++i) {
            const Year::Declaration &d = year.declarations().at(i);
            if (!d.registered()) {
                continue;
            }
            const int key = keys.at(i);
            stages.registerDeclaration(key, d.number, d.date, d.type, Year::officeCode(), d.date.year());
            if (d.state == QLatin1String("D")) {
                continue;
            }
            stages.inspect(key);
            if (d.state == QLatin1String("K")) {
                continue;
            }
            stages.tax(key);
            // Adjusted: tax adjustment sets its letter; set 0 is the tax first assessed.
            if (d.state != QLatin1String("S")
                && !c.execute(QStringLiteral("UPDATE DTOKHAIMD SET TTTK = ? WHERE _DToKhaiMDID = ?"),
                              {d.state, key})) {
                throw c.lastError(QStringLiteral("Setting the state letter"));
            }
        }
    } catch (const Error &e) {
        if (error) {
            *error = e.description();
        }
        return false;
    }
    // The schedule lists find a declaration by this copy of its key.
    if (!c.execute(QStringLiteral("UPDATE DTOKHAIMD SET _DToKhaiMDIDTempt = _DToKhaiMDID"))) {
        if (error) {
            *error = failure(c, QStringLiteral("Keeping the declarations' key copies"));
        }
        return false;
    }
    return true;
}

// The customs key of a declaration as a schedule row repeats it: SOTK, MA_LH, NAMDK, MA_HQ.
QVariantList customsKey(const Year::Declaration &d)
{
    return {d.number, d.type, d.date.year(), Year::officeCode()};
}

// Stock carried over from the year before: what its dossiers left of each line of those imports.
bool writeCarriedStock(Connection &c, const SampleYear &year, const QList<int> &keys)
{
    RowWriter stock(
        c, QStringLiteral("ENPLNHAP"),
        {QStringLiteral("MA_DV"),        QStringLiteral("SOTK"),          QStringLiteral("MA_LH"),
         QStringLiteral("NAMDK"),        QStringLiteral("MA_HQ"),         QStringLiteral("MA_NPL"),
         QStringLiteral("MA_PHU"),       QStringLiteral("IS_CHUYEN_TON"), QStringLiteral("LUONG"),
         QStringLiteral("TON"),          QStringLiteral("DGIA_TT"),       QStringLiteral("NGAY_DK"),
         QStringLiteral("NGAY_THN_THX"), QStringLiteral("TYGIA_VND"),     QStringLiteral("TS_XNK"),
         QStringLiteral("TS_TTDB"),      QStringLiteral("TS_VAT"),        QStringLiteral("TYLE_THUKHAC"),
         QStringLiteral("THUE_XNK"),     QStringLiteral("THUE_TTDB"),     QStringLiteral("THUE_VAT"),
         QStringLiteral("PHU_THU"),      QStringLiteral("TRIGIA_THUKHAC")});
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const Year::Declaration &d = year.declarations().at(i);
        if (!(d.carriedShare > 0) || !d.registered()) {
            continue;
        }
        for (qsizetype l = 0; l < d.lines.size(); ++l) {
            const Year::Line &line = d.lines.at(l);
            const double left = std::max(0.001, std::round(line.quantity * d.carriedShare * 1000) / 1000);
            if (!stock.addRow(QVariantList{Year::enterpriseCode()} + customsKey(d)
                              + QVariantList{year.materials().at(line.item).code,
                                             QString(QString::number(keys.at(i)) + QString::number(l + 1)), 1,
                                             line.quantity, left, line.taxablePrice, d.date, d.goodsDate,
                                             d.rate, line.dutyRate, 0.0, line.vatRate, 0.0, line.duty, 0.0,
                                             line.vat, 0.0, 0.0})) {
                return false;
            }
        }
    }
    return stock.finish();
}

// The rows of one schedule against import goods lines: the dossier's link, the import's key and
// the raw material, then the schedule's own columns.
bool writeScheduleRows(Connection &c, const QString &table, bool declarationKey, const QStringList &columns,
                       qint32 dossier, const SampleYear &year, const QList<int> &keys,
                       const QList<Year::ScheduleRow> &rows,
                       const std::function<QVariantList(const Year::ScheduleRow &)> &values)
{
    QStringList all{QStringLiteral("_DLanThanhLyID"), QStringLiteral("LAN_TL"), QStringLiteral("MA_DV")};
    if (declarationKey) {
        all << QStringLiteral("_DToKhaiMDID");
    }
    all << QStringLiteral("SOTK") << QStringLiteral("MA_LH") << QStringLiteral("NAMDK")
        << QStringLiteral("MA_HQ") << QStringLiteral("MA_NPL") << columns;
    RowWriter insert(c, table, all);
    for (const Year::ScheduleRow &row : rows) {
        const Year::Declaration &d = year.declarations().at(row.declaration);
        QVariantList v{dossier, 1, Year::enterpriseCode()};
        if (declarationKey) {
            v << keys.at(row.declaration);
        }
        v << customsKey(d) << year.materials().at(row.material).code << values(row);
        if (!insert.addRow(v)) {
            return false;
        }
    }
    return insert.finish();
}

// Every schedule that holds rows declared to customs and given its receipt number, as after the
// dossier's declaration; the others stay undeclared.
bool declareSchedules(Connection &c, qint32 dossier)
{
    const char *const tables[] = {"DDSTKNFIFO", "DDSTKXFIFO", "DNPLCHUATL", "DNPLXHMAN", "DNPLTXMAN",
                                  "DNPLSDMAN",  "DNPLNTMAN",  "DNPLXGC",    "DCHITIETNT"};
    int receipt = 0;
    for (const char *table : tables) {
        ++receipt;
        const QString code = QStringLiteral("BK%1").arg(receipt, 2, 10, QLatin1Char('0'));
        if (!c.execute(QStringLiteral("UPDATE KBTL SET TrangThai = 1, SoTN = ?, KDT_WAITING = 'No' "
                                      "WHERE _DLanThanhLyID = ? AND MaBK = ? AND EXISTS (SELECT 1 FROM ")
                           + QLatin1String(table) + QStringLiteral(" WHERE _DLanThanhLyID = ?)"),
                       {QString::number(Year::kYear * 100 + receipt), dossier, code, dossier})) {
            return false;
        }
    }
    return true;
}

// The enterprise on the second engine with its carried-over stock, the day gap the allocation
// keeps, and dossier 1 of the year, still being entered, with its schedule list and schedules.
bool writeSettlement(Connection &c, const SampleYear &year, const QList<int> &keys)
{
    const Year::Settlement &s = *year.settlement();
    if (!c.execute(QStringLiteral("DELETE FROM SXXK_SYSPARAMS WHERE PARAM_NAME = ?"),
                   {QStringLiteral("DELTA_THN_THX")})
        || !c.execute(QStringLiteral("INSERT INTO SXXK_SYSPARAMS (PARAM_NAME, PARAM_VALUE) VALUES (?, ?)"),
                      {QStringLiteral("DELTA_THN_THX"), QString::number(Year::dayGap())})
        || !writeCarriedStock(c, year, keys)) {
        return false;
    }
    if (s.engine == 1) {
        // No version row: the first engine settles, from its own stock table.
        const QString columns = QStringLiteral(
            "MA_DV, _DToKhaiMDID, SOTK, MA_LH, MA_HQ, NAMDK, TON, MA_NPL, MA_PHU, IS_CHUYEN_TON, LUONG, "
            "DGIA_TT, NGAY_DK, NGAY_THN_THX, PHU_THU, THUE_TTDB, THUE_VAT, THUE_XNK, TRIGIA_THUKHAC, "
            "TS_TTDB, "
            "TS_VAT, TS_XNK, TYGIA_VND, TYLE_THUKHAC");
        if (!c.execute(QStringLiteral("INSERT INTO DNPLNHAP (") + columns + QStringLiteral(") SELECT ")
                       + columns
                       + QStringLiteral(" FROM ENPLNHAP WHERE IS_CHUYEN_TON = 1 ORDER BY ENPLNHAPID"))) {
            return false;
        }
    } else if (!c.execute(
                   // Settling with the second engine since its stock was carried over, with no
                   // dossier of the first engine before.
                   QStringLiteral(
                       "INSERT INTO SYSPARA (Code, LICENSECODE, DNCODE, ORIMNumber) VALUES (?, ?, ?, ?)"),
                   {QStringLiteral("THANH_LY_VER"), Year::enterpriseCode(), QStringLiteral("0"), 2})) {
        return false;
    }
    QSqlQuery insert(c.database());
    const std::optional<int> dossier = insertReturningKey(
        c, insert, QStringLiteral("DLANTHANHLY"),
        {QStringLiteral("MA_DV"), QStringLiteral("MA_HQ"), QStringLiteral("LAN_TL"),
         QStringLiteral("TRANG_THAI"), QStringLiteral("TRANG_THAI_V2"), QStringLiteral("_TrangThai"),
         QStringLiteral("NGAY_BD_TL"), QStringLiteral("NAM_TL")},
        QStringLiteral("_DLanThanhLyID"),
        {Year::enterpriseCode(), Year::officeCode(), 1, 0, 0, 0, Year::settlementStart(), Year::kYear});
    if (!dossier) {
        return false;
    }
    const QVariantList owner{*dossier, Year::enterpriseCode(), Year::officeCode()};
    // Every registered declaration of the enterprise that has gone through customs.
    const bool listed
        = c.execute(QStringLiteral("INSERT INTO KBTL (_DLanThanhLyID, MaBK) SELECT ?, MaBK FROM SBK_TL"),
                    {*dossier})
          && c.execute(
              QStringLiteral("INSERT INTO DDSTKNFIFO (_DLanThanhLyID, LAN_TL, MA_DV, _DToKhaiMDID, SOTK, "
                             "MA_LH, NAMDK, MA_HQ) SELECT ?, 1, MA_DV, _DToKhaiMDID, SOTK, MA_LH, NAMDK, "
                             "MA_HQ FROM DTOKHAIMD WHERE MA_DV = ? AND MA_HQ = ? AND _XorN = 'N' "
                             "AND SOTK IS NOT NULL AND NGAY_THN_THX IS NOT NULL ORDER BY _DToKhaiMDID"),
              owner)
          && c.execute(
              QStringLiteral("INSERT INTO DDSTKXFIFO (_DLanThanhLyID, LAN_TL, MA_DV, MA_HQ, _DToKhaiMDID, "
                             "SOTKX, MA_LHX, NAMDKX, MA_HQX, NGAY_THX) SELECT ?, 1, MA_DV, MA_HQ, "
                             "_DToKhaiMDID, SOTK, MA_LH, NAMDK, MA_HQ, NGAY_THN_THX FROM DTOKHAIMD "
                             "WHERE MA_DV = ? AND MA_HQ = ? AND _XorN = 'X' AND SOTK IS NOT NULL "
                             "AND NGAY_THN_THX IS NOT NULL ORDER BY _DToKhaiMDID"),
              owner);
    if (!listed) {
        return false;
    }
    const auto exportOf
        = [&year](const Year::ScheduleRow &r) { return customsKey(year.declarations().at(r.other)); };
    const auto dayOrNull = [](const QDate &day) {
        return day.isValid() ? QVariant(day) : QVariant(QMetaType::fromType<QDate>());
    };
    int report = 0;
    const bool written
        = writeScheduleRows(c, QStringLiteral("DNPLCHUATL"), true, {QStringLiteral("LUONG")}, *dossier, year,
                            keys, s.heldBack,
                            [](const Year::ScheduleRow &r) { return QVariantList{r.quantity}; })
          && writeScheduleRows(
              c, QStringLiteral("DNPLXHMAN"), false,
              {QStringLiteral("LUONG_HUY"), QStringLiteral("BB_HUY"), QStringLiteral("NGAY_HUY")}, *dossier,
              year, keys, s.destroyed,
              [&](const Year::ScheduleRow &r) {
                  return QVariantList{
                      r.quantity,
                      QStringLiteral("%1/BBH-%2").arg(++report, 3, 10, QLatin1Char('0')).arg(Year::kYear),
                      dayOrNull(r.day)};
              })
          // BK05's own key is the re-export's.
          && writeScheduleRows(
              c, QStringLiteral("DNPLTXMAN"), false,
              {QStringLiteral("_DToKhaiMDID"), QStringLiteral("SOTKTX"), QStringLiteral("MA_LHTX"),
               QStringLiteral("NAMDKTX"), QStringLiteral("MA_HQTX"), QStringLiteral("LUONG_TX")},
              *dossier, year, keys, s.reExported,
              [&](const Year::ScheduleRow &r) {
                  return QVariantList{keys.at(r.other)} + exportOf(r) + QVariantList{r.quantity};
              })
          && writeScheduleRows(
              c, QStringLiteral("DNPLSDMAN"), false,
              {QStringLiteral("SOTKX"), QStringLiteral("MA_LHX"), QStringLiteral("NAMDKX"),
               QStringLiteral("MA_HQX"), QStringLiteral("MA_SP"), QStringLiteral("LUONG_SD")},
              *dossier, year, keys, s.usedForExport,
              [&](const Year::ScheduleRow &r) {
                  return exportOf(r) + QVariantList{year.products().at(r.product).code, r.quantity};
              })
          && writeScheduleRows(c, QStringLiteral("DNPLNTMAN"), false, {QStringLiteral("LUONG_NT")}, *dossier,
                               year, keys, s.taxPaid,
                               [](const Year::ScheduleRow &r) { return QVariantList{r.quantity}; })
          && writeScheduleRows(
              c, QStringLiteral("DNPLXGC"), true,
              {QStringLiteral("SOTKX"), QStringLiteral("MA_LHX"), QStringLiteral("NAMDKX"),
               QStringLiteral("MA_HQX"), QStringLiteral("LUONG_XGC")},
              *dossier, year, keys, s.processing,
              [&](const Year::ScheduleRow &r) { return exportOf(r) + QVariantList{r.quantity}; })
          // BK09: the tax paid on BK07's quantities.
          && writeScheduleRows(c, QStringLiteral("DCHITIETNT"), false,
                               {QStringLiteral("NOP_NK"), QStringLiteral("NOP_VAT"),
                                QStringLiteral("NOP_TTDB"), QStringLiteral("NOP_CLGIA"),
                                QStringLiteral("NGAY_NT")},
                               *dossier, year, keys, s.taxPaid, [&](const Year::ScheduleRow &r) {
                                   return QVariantList{r.duty, r.vat, 0.0, 0.0, dayOrNull(r.day)};
                               });
    return written && (!s.declared || declareSchedules(c, *dossier));
}

QString valueText(const QVariant &v)
{
    if (v.isNull()) {
        return QStringLiteral("\x01");
    }
    switch (v.typeId()) {
    case QMetaType::Double:
        return QString::number(v.toDouble(), 'g', 17);
    case QMetaType::QDateTime:
        return v.toDateTime().toString(Qt::ISODate);
    default:
        return v.toString();
    }
}

} // namespace

QStringList SampleWriter::tables()
{
    return {
        QStringLiteral("SCUCHQ"),         QStringLiteral("SHAIQUAN"),    QStringLiteral("SCUAKHAU"),
        QStringLiteral("SDONVI"),         QStringLiteral("KBNPL"),       QStringLiteral("KBSP"),
        QStringLiteral("KBDM"),           QStringLiteral("SNPL"),        QStringLiteral("SSP"),
        QStringLiteral("DDINHMUC_TT"),    QStringLiteral("DDINHMUC"),    QStringLiteral("DTOKHAIMD"),
        QStringLiteral("DHANGMDDK"),      QStringLiteral("DHANGMDKH"),   QStringLiteral("DHANGMDTH"),
        QStringLiteral("DDIEUCHINH"),     QStringLiteral("DHANGMDDC"),   QStringLiteral("DHANGMDDC_CT"),
        QStringLiteral("ENPLNHAP"),       QStringLiteral("DLANTHANHLY"), QStringLiteral("KBTL"),
        QStringLiteral("DDSTKNFIFO"),     QStringLiteral("DDSTKXFIFO"),  QStringLiteral("DNPLCHUATL"),
        QStringLiteral("DNPLXHMAN"),      QStringLiteral("DNPLTXMAN"),   QStringLiteral("DNPLSDMAN"),
        QStringLiteral("DNPLNTMAN"),      QStringLiteral("DNPLXGC"),     QStringLiteral("DCHITIETNT"),
        QStringLiteral("SXXK_SYSPARAMS"), QStringLiteral("DVAN_DON"),    QStringLiteral("DVAN_DON_CHI_TIET")};
}

bool SampleWriter::write(Connection &connection, const SampleYear &year, QString *error)
{
    const auto fail = [&](const QString &what) {
        if (error) {
            *error = failure(connection, what);
        }
        return false;
    };

    for (const char *table : {"DTOKHAIMD", "SNPL", "SSP", "DDINHMUC", "DLANTHANHLY", "ENPLNHAP"}) {
        const QVariant rows
            = connection.scalar(QStringLiteral("SELECT count(*) FROM ") + QLatin1String(table));
        if (!rows.isValid()) {
            return fail(QStringLiteral("Reading ") + QLatin1String(table));
        }
        if (rows.toLongLong() > 0) {
            if (error) {
                *error
                    = QStringLiteral("The database already holds rows in %1: a sample year goes into a new "
                                     "database.")
                          .arg(QLatin1String(table));
            }
            return false;
        }
    }

    Transaction transaction(connection);
    if (!transaction.isActive()) {
        return fail(QStringLiteral("Beginning the transaction"));
    }
    if (!writeOffice(connection)) {
        return fail(QStringLiteral("Writing the enterprise and its customs office"));
    }
    const std::optional<Lists> lists = writeLists(connection);
    if (!lists) {
        return fail(QStringLiteral("Writing the catalogue lists"));
    }
    if (!writeCatalogues(connection, year, *lists)) {
        return fail(QStringLiteral("Writing the raw materials, products and norms"));
    }
    QList<int> keys;
    if (!writeDeclarations(connection, year, &keys)) {
        return fail(QStringLiteral("Writing the declarations"));
    }
    QString stageError;
    if (!writeStages(connection, year, keys, &stageError)) {
        if (error) {
            *error = QStringLiteral("Registering the declarations failed.\n") + stageError;
        }
        return false;
    }
    if (year.settlement() && !writeSettlement(connection, year, keys)) {
        return fail(QStringLiteral("Writing the settlement dossier"));
    }
    // After the settlement, whose lists take the registered declarations.
    if (!writeAmendments(connection, year, keys)) {
        return fail(QStringLiteral("Writing the amended declarations"));
    }
    if (!transaction.commit()) {
        return fail(QStringLiteral("Committing the sample year"));
    }
    return true;
}

std::optional<QList<SampleWriter::TableSummary>> SampleWriter::summary(Connection &connection, QString *error)
{
    QList<TableSummary> result;
    for (const QString &table : tables()) {
        std::optional<QSqlQuery> q = connection.select(QStringLiteral("SELECT * FROM ") + table);
        if (!q) {
            if (error) {
                *error = failure(connection, QStringLiteral("Reading ") + table);
            }
            return std::nullopt;
        }
        // Rows in no particular order: each row holds its key, so sorting their texts is enough.
        QStringList rows;
        const SqlDialect &dialect = connection.dialect();
        const int columns = q->record().count();
        // The column types once per table: the driver builds them anew at every asking.
        QList<QMetaType> types;
        while (q->next()) {
            if (types.isEmpty()) {
                for (int i = 0; i < columns; ++i) {
                    types.append(dialect.columnType(*q, i));
                }
            }
            QStringList values;
            for (int i = 0; i < columns; ++i) {
                values.append(valueText(dialect.readValue(q->value(i), types.at(i))));
            }
            rows.append(values.join(QLatin1Char('\x1f')));
        }
        std::sort(rows.begin(), rows.end());
        QCryptographicHash hash(QCryptographicHash::Md5);
        for (const QString &row : rows) {
            hash.addData(row.toUtf8());
            hash.addData(QByteArrayView("\x1e"));
        }
        result.append({table, rows.size(), QString::fromLatin1(hash.result().toHex())});
    }
    return result;
}
