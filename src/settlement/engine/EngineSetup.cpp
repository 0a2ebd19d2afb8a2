#include "EngineSetup.h"

#include "EngineStep.h"

#include "common/core/ProgramConnections.h"
#include "platform/core/Rounding.h"
#include "platform/data/Connection.h"
#include "platform/data/RowWriter.h"
#include "platform/data/SqlDialect.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

namespace ThanhLyE {

namespace {

// A date as a calendar day for binding; Null stays Null.
QVariant calendarDay(const QVariant &value)
{
    if (value.isNull()) {
        return QVariant(QMetaType::fromType<QDate>());
    }
    return value.toDateTime().date();
}

// The customs key of a declaration as the needs look it up. A key with a Null part matches none.
struct CustomsKey
{
    qint64 sotk = 0;
    QString maLH{};
    qint64 namdk = 0;
    QString maHQ{};

    bool operator==(const CustomsKey &o) const
    {
        return sotk == o.sotk && namdk == o.namdk && maLH == o.maLH && maHQ == o.maHQ;
    }
};

size_t qHash(const CustomsKey &k, size_t seed = 0)
{
    return qHashMulti(seed, k.sotk, k.maLH, k.namdk, k.maHQ);
}

// The key of columns first..first+3 (SOTK, MA_LH, NAMDK, MA_HQ); false when a part is Null.
bool readKey(const QSqlQuery &q, int first, CustomsKey &key)
{
    for (int i = first; i < first + 4; ++i) {
        if (q.isNull(i)) {
            return false;
        }
    }
    key.sotk = q.value(first).toLongLong();
    key.maLH = q.value(first + 1).toString();
    key.namdk = q.value(first + 2).toLongLong();
    key.maHQ = q.value(first + 3).toString();
    return true;
}

// The dates of the product-export declarations of one customs key, each distinct pair once with
// the number of declarations that carry it: every one of them counts the lines again.
struct ExportDates
{
    QVariant raw[2];  // as stored, to tell pairs apart as the database groups them
    QVariant read[2]; // as the needs store them
    int count = 0;
};

// One norm line: how much of a raw material a unit of the product takes.
struct Norm
{
    int material = 0; // rank of MA_NPL in the database's own order
    QVariant dmSD{};
    QVariant tlHH{};
};

// A goods line of the dossier's export declarations whose product has no needs yet.
struct ExportLine
{
    qint64 declaration = 0;
    CustomsKey key{};
    int keyIndex = -1; // into the keys of the declarations that export products; -1: none
    int product = -1;  // rank of MA_NPL_SP among the norm products; -1: no norm
    QString productCode{};
    QVariant luong{};
    bool inSnapshot = false; // its key is one of BK02's, as the dossier's snapshot takes the needs
};

// What one goods line, declaration and norm line add to one need.
struct Share
{
    int product = 0;
    int material = 0;
    int keyIndex = 0;
    int dates = 0;
    const ExportLine *line = nullptr;
    const Norm *norm = nullptr;
    int times = 0;
};

// Equal as the database groups stored values: Null only with Null.
bool sameStored(const QVariant &a, const QVariant &b)
{
    return a.isNull() == b.isNull() && (a.isNull() || a == b);
}

void addMax(double &max, bool &has, const QVariant &value)
{
    if (value.isNull()) {
        return;
    }
    const double v = value.toDouble();
    if (!has || v > max) {
        max = v;
        has = true;
    }
}

} // namespace

QList<QVariantList> readRows(const QString &sql, const QVariantList &params)
{
    QSqlQuery q = query(sql, params);
    ColumnReader column(gConn().dialect());
    QList<QVariantList> rows;
    // The driver builds a record anew at every asking: once a query is enough.
    int columns = -1;
    while (q.next()) {
        QVariantList row;
        if (columns < 0) {
            columns = q.record().count();
        }
        row.reserve(columns);
        for (int i = 0; i < columns; ++i) {
            row << column(q, i);
        }
        rows << row;
    }
    return rows;
}

QString E1_KhoiTao_NPLNHAP(qint32 batchKey)
{
    return runStep(stepLocation("E1_KhoiTao_NPLNHAP"), [batchKey] {
        const EngineBatch batch = readBatch(batchKey);
        if (!batch.ngayBD.isValid()) {
            return; // no start date: nothing new comes into the stock
        }
        // The day itself at 00:00: a declaration imported later that day waits for the next dossier.
        const QString newDeclarations = QStringLiteral(
            "SELECT DISTINCT A.MA_DV, A.SOTK, A.MA_LH, A.MA_HQ, A.NAMDK, B.NGAY_DK, B.TYGIA_VND, "
            "B.NGAY_THN_THX FROM DDSTKNFIFO A "
            "INNER JOIN DTOKHAIMD B ON A._DToKhaiMDID = B._DToKhaiMDID "
            "WHERE A._DLanThanhLyID = ? AND B.NGAY_THN_THX <= ? "
            "AND NOT EXISTS (SELECT 1 FROM ENPLNHAP N WHERE N.SOTK = A.SOTK "
            "AND N.MA_LH = A.MA_LH AND N.NAMDK = A.NAMDK AND N.MA_HQ = A.MA_HQ)");
        const QString order = QStringLiteral(" ORDER BY A.NAMDK, A.SOTK, A.MA_LH, A.MA_HQ, A.MA_DV");
        // The stock keeps a declaration's days. When every date is stored as its day already, all
        // lines go in with one statement, in the same order: declaration, then MA_PHU as the
        // look-up by key gives a declaration's lines.
        const SqlDialect &dialect = gConn().dialect();
        const auto storedAsDay = [&dialect](const QVariant &stored) {
            if (stored.isNull()) {
                return true;
            }
            if (stored.typeId() == QMetaType::QString) {
                const QDateTime read = SqlDialect::parseDateText(stored.toString());
                return read.isValid() && stored == dialect.bindValue(QVariant(read.date()));
            }
            const QDateTime read = stored.toDateTime();
            return read.isValid() && read == read.date().startOfDay();
        };
        QList<QVariantList> declarations;
        bool byDay = true;
        {
            QSqlQuery q = query(newDeclarations + order, {batchKey, batch.ngayBD});
            ColumnReader column(dialect);
            while (q.next()) {
                byDay = byDay && storedAsDay(q.value(5)) && storedAsDay(q.value(7));
                QVariantList row;
                for (int i = 0; i < 8; ++i) {
                    row << column(q, i);
                }
                declarations << row;
            }
        }
        if (byDay) {
            exec(QStringLiteral(
                     "INSERT INTO ENPLNHAP (MA_DV, SOTK, MA_LH, NAMDK, MA_HQ, MA_NPL, MA_PHU, NGAY_DK, "
                     "NGAY_THN_THX, DGIA_TT, TYGIA_VND, TS_XNK, TS_TTDB, TS_VAT, TYLE_THUKHAC, LUONG, TON, "
                     "THUE_XNK, THUE_TTDB, THUE_VAT, PHU_THU, TRIGIA_THUKHAC) "
                     "SELECT D.MA_DV, L.SOTK, L.MA_LH, L.NAMDK, L.MA_HQ, L.MA_NPL_SP, L.MA_PHU, D.NGAY_DK, "
                     "D.NGAY_THN_THX, L.DGIA_TT, D.TYGIA_VND, L.TS_XNK, L.TS_TTDB, L.TS_VAT, L.TYLE_THUKHAC, "
                     "L.LUONG, L.LUONG, L.THUE_XNK, L.THUE_TTDB, L.THUE_VAT, L.PHU_THU, L.TRIGIA_THUKHAC "
                     "FROM (")
                     + newDeclarations
                     + QStringLiteral(
                         ") D INNER JOIN DHANGMDDC L ON L.LAN_DC = 0 AND L.SOTK = D.SOTK AND L.MA_LH = "
                         "D.MA_LH "
                         "AND L.MA_HQ = D.MA_HQ AND L.NAMDK = D.NAMDK "
                         "ORDER BY D.NAMDK, D.SOTK, D.MA_LH, D.MA_HQ, D.MA_DV, D.NGAY_DK, D.TYGIA_VND, "
                         "D.NGAY_THN_THX, L.MA_PHU, L.DHangMDDCID"),
                 {batchKey, batch.ngayBD});
            return;
        }
        for (const QVariantList &d : declarations) {
            exec(QStringLiteral(
                     "INSERT INTO ENPLNHAP (MA_DV, SOTK, MA_LH, NAMDK, MA_HQ, MA_NPL, MA_PHU, NGAY_DK, "
                     "NGAY_THN_THX, DGIA_TT, TYGIA_VND, TS_XNK, TS_TTDB, TS_VAT, TYLE_THUKHAC, LUONG, TON, "
                     "THUE_XNK, THUE_TTDB, THUE_VAT, PHU_THU, TRIGIA_THUKHAC) "
                     "SELECT ?, SOTK, MA_LH, NAMDK, MA_HQ, MA_NPL_SP, MA_PHU, ?, ?, DGIA_TT, ?, TS_XNK, "
                     "TS_TTDB, TS_VAT, TYLE_THUKHAC, LUONG, LUONG, THUE_XNK, THUE_TTDB, THUE_VAT, PHU_THU, "
                     "TRIGIA_THUKHAC FROM DHANGMDDC "
                     "WHERE LAN_DC = 0 AND SOTK = ? AND MA_LH = ? AND MA_HQ = ? AND NAMDK = ?"),
                 {d.at(0), calendarDay(d.at(5)), calendarDay(d.at(7)), d.at(6), d.at(1), d.at(2), d.at(3),
                  d.at(4)});
        }
    });
}

QString E1_KhoiTao_NPLNHAP_TL(qint32 batchKey)
{
    return runStep(stepLocation("E1_KhoiTao_NPLNHAP_TL"), [batchKey] {
        const EngineBatch batch = readBatch(batchKey);
        exec(QStringLiteral(
                 "INSERT INTO ENPLNHAP_TL (_DLanThanhLyID, LAN_TL, _DToKhaiMDID, MA_DV, SOTK, MA_LH, NAMDK, "
                 "MA_HQ, MA_NPL, MA_PHU, NGAY_DK, NGAY_THN_THX, DGIA_TT, TYGIA_VND, TS_XNK, TS_TTDB, TS_VAT, "
                 "TYLE_THUKHAC, LUONG, TON_DAU, TON, LUONG_CTL, THUE_XNK, THUE_TTDB, THUE_VAT, "
                 "TRIGIA_THUKHAC, PHU_THU) "
                 "SELECT ?, ?, N._DToKhaiMDID, N.MA_DV, N.SOTK, N.MA_LH, N.NAMDK, N.MA_HQ, N.MA_NPL, "
                 "N.MA_PHU, N.NGAY_DK, N.NGAY_THN_THX, N.DGIA_TT, N.TYGIA_VND, N.TS_XNK, N.TS_TTDB, "
                 "N.TS_VAT, N.TYLE_THUKHAC, N.LUONG, N.TON, N.TON, 0, N.THUE_XNK, N.THUE_TTDB, N.THUE_VAT, "
                 "N.TRIGIA_THUKHAC, N.PHU_THU FROM ENPLNHAP N "
                 // BK01's keys looked up as one set, not scanned again for every stock line; the lines
                 // found are then read by row key in its order, so no whole rows are sorted.
                 "WHERE N.ENPLNHAPID IN (SELECT S.ENPLNHAPID FROM ENPLNHAP S WHERE (S.SOTK, S.MA_LH, "
                 "S.NAMDK, S.MA_HQ) IN (SELECT F.SOTK, F.MA_LH, F.NAMDK, F.MA_HQ FROM DDSTKNFIFO F "
                 "WHERE F._DLanThanhLyID = ?)) ORDER BY N.ENPLNHAPID"),
             {batchKey, batch.lanTL, batchKey});
    });
}

namespace {

// What the needs of the dossier's product exports are made of, read once.
struct ExportNeedInputs
{
    // The enterprise and office of each declaration of BK02, whose norms apply to it.
    QHash<std::pair<QString, QString>, int> pairIndex;
    QHash<qint64, QList<int>> pairsOf;
    // Products and materials ranked in the database's own order, which the needs follow.
    QHash<QString, int> productRank;
    QList<QString> materials;                               // by rank; Null stays Null
    std::unordered_map<quint64, std::vector<Norm>> normsOf; // pair index, product rank
    // The product-export declarations by customs key, with their distinct dates.
    QHash<CustomsKey, int> keyIndex;
    std::vector<std::vector<ExportDates>> datesOf;
    // The goods lines of BK02 whose product has no needs yet and has norms, by declaration.
    std::vector<ExportLine> lines;
};

quint64 normKey(int pair, int product)
{
    return quint64(pair) << 32 | quint32(product);
}

void readDeclarationOffices(qint32 batchKey, ExportNeedInputs &in)
{
    QSqlQuery q = query(QStringLiteral("SELECT DISTINCT _DToKhaiMDID, MA_DV, MA_HQ FROM DDSTKXFIFO "
                                       "WHERE _DLanThanhLyID = ? AND _DToKhaiMDID IS NOT NULL "
                                       "AND MA_DV IS NOT NULL AND MA_HQ IS NOT NULL"),
                        {batchKey});
    while (q.next()) {
        const std::pair<QString, QString> pair(q.value(1).toString(), q.value(2).toString());
        auto index = in.pairIndex.constFind(pair);
        if (index == in.pairIndex.cend()) {
            index = in.pairIndex.insert(pair, int(in.pairIndex.size()));
        }
        in.pairsOf[q.value(0).toLongLong()].append(*index);
    }
}

// The norms are few: they are joined here rather than in the database, which sorted every line
// times norm to group them.
void readNorms(qint32 batchKey, ExportNeedInputs &in)
{
    const QString normsOfDossier
        = QStringLiteral(" FROM DDINHMUC C INNER JOIN (SELECT DISTINCT MA_DV, MA_HQ FROM DDSTKXFIFO "
                         "WHERE _DLanThanhLyID = ?) P ON C.MA_DV = P.MA_DV AND C.MA_HQ = P.MA_HQ WHERE "
                         "C.MA_SP IS NOT NULL");
    {
        QSqlQuery q = query(QStringLiteral("SELECT DISTINCT C.MA_SP") + normsOfDossier
                                + QStringLiteral(" ORDER BY C.MA_SP"),
                            {batchKey});
        while (q.next()) {
            in.productRank.insert(q.value(0).toString(), int(in.productRank.size()));
        }
    }
    QSqlQuery q = query(QStringLiteral("SELECT C.MA_DV, C.MA_HQ, C.MA_SP, C.MA_NPL, C.DM_SD, C.TL_HH")
                            + normsOfDossier + QStringLiteral(" ORDER BY C.MA_NPL"),
                        {batchKey});
    bool lastNull = false;
    while (q.next()) {
        const bool isNull = q.isNull(3);
        const QString material = q.value(3).toString();
        if (in.materials.isEmpty() || isNull != lastNull
            || (!isNull && material != in.materials.constLast())) {
            in.materials.append(material);
            lastNull = isNull;
        }
        const auto pair = in.pairIndex.constFind({q.value(0).toString(), q.value(1).toString()});
        const auto product = in.productRank.constFind(q.value(2).toString());
        if (pair == in.pairIndex.cend() || product == in.productRank.cend()) {
            continue;
        }
        in.normsOf[normKey(*pair, *product)].push_back(
            {int(in.materials.size()) - 1, q.value(4), q.value(5)});
    }
}

// Product exports of the current version only.
void readExportDates(qint32 batchKey, ExportNeedInputs &in)
{
    QSqlQuery q = query(
        QStringLiteral("SELECT E.SOTK, E.MA_LH, E.NAMDK, E.MA_HQ, E.NGAY_DK, E.NGAY_THN_THX FROM DTOKHAIMD E "
                       "WHERE COALESCE(E.PhienBan_TK, '') IN ('', 'CT') AND E.XUAT_NPL_SP = 'S' "
                       "AND EXISTS (SELECT 1 FROM DHANGMDTH L INNER JOIN DDSTKXFIFO F "
                       "ON F._DToKhaiMDID = L._DToKhaiMDID WHERE F._DLanThanhLyID = ? AND L.SOTK = E.SOTK "
                       "AND L.MA_LH = E.MA_LH AND L.NAMDK = E.NAMDK AND L.MA_HQ = E.MA_HQ)"),
        {batchKey});
    ColumnReader column(gConn().dialect());
    CustomsKey key;
    while (q.next()) {
        if (!readKey(q, 0, key)) {
            continue;
        }
        auto index = in.keyIndex.constFind(key);
        if (index == in.keyIndex.cend()) {
            index = in.keyIndex.insert(key, int(in.datesOf.size()));
            in.datesOf.emplace_back();
        }
        const QVariant raw[2] = {q.value(4), q.value(5)};
        std::vector<ExportDates> &dates = in.datesOf[size_t(*index)];
        auto same = std::find_if(dates.begin(), dates.end(), [&raw](const ExportDates &d) {
            return sameStored(d.raw[0], raw[0]) && sameStored(d.raw[1], raw[1]);
        });
        if (same == dates.end()) {
            same = dates.insert(dates.end(), {{raw[0], raw[1]}, {column(q, 4), column(q, 5)}, 0});
        }
        ++same->count;
    }
}

// A goods line whose product already has needs on that declaration is not counted again. With
// `snapshot`, each line is told whether the dossier's snapshot takes its needs: the database
// matches its key against BK02's as the snapshot's copy would.
void readExportLines(qint32 batchKey, ExportNeedInputs &in, bool snapshot = false)
{
    const QString inSnapshot
        = snapshot
              ? QStringLiteral(", CASE WHEN (L.SOTK, L.MA_LH, L.NAMDK, L.MA_HQ) IN (SELECT F.SOTKX, "
                               "F.MA_LHX, F.NAMDKX, F.MA_HQX FROM DDSTKXFIFO F WHERE F._DLanThanhLyID = ?) "
                               "THEN 1 ELSE 0 END")
              : QString();
    QSqlQuery q = query(
        QStringLiteral("SELECT L._DToKhaiMDID, L.SOTK, L.MA_LH, L.NAMDK, L.MA_HQ, L.MA_NPL_SP, L.LUONG")
            + inSnapshot
            + QStringLiteral(
                " FROM DHANGMDTH L WHERE L._DToKhaiMDID IN (SELECT F._DToKhaiMDID FROM DDSTKXFIFO F "
                "WHERE F._DLanThanhLyID = ?) "
                "AND NOT EXISTS (SELECT 1 FROM ENPLXUAT X WHERE X.SOTK = L.SOTK AND X.MA_LH = L.MA_LH "
                "AND X.NAMDK = L.NAMDK AND X.MA_HQ = L.MA_HQ AND X.MA_SP = L.MA_NPL_SP)"),
        snapshot ? QVariantList{batchKey, batchKey} : QVariantList{batchKey});
    ExportLine line;
    while (q.next()) {
        if (q.isNull(5) || !readKey(q, 1, line.key)) {
            continue;
        }
        line.productCode = q.value(5).toString();
        const auto product = in.productRank.constFind(line.productCode);
        const auto key = in.keyIndex.constFind(line.key);
        if (product == in.productRank.cend() || key == in.keyIndex.cend()) {
            continue;
        }
        line.declaration = q.value(0).toLongLong();
        line.product = *product;
        line.keyIndex = *key;
        line.luong = q.value(6);
        line.inSnapshot = snapshot && q.value(7).toInt() == 1;
        in.lines.push_back(line);
    }
    std::stable_sort(in.lines.begin(), in.lines.end(),
                     [](const ExportLine &a, const ExportLine &b) { return a.declaration < b.declaration; });
}

// What each goods line of lines[first, end) (one declaration) adds to the needs, for every norm
// line of its product and every date pair of its customs key, in the order the needs are
// written: product, material, key, dates.
void sharesOfDeclaration(const ExportNeedInputs &in, size_t first, size_t end, std::vector<Share> &shares)
{
    shares.clear();
    const QList<int> pairs = in.pairsOf.value(in.lines[first].declaration);
    for (size_t i = first; i < end; ++i) {
        const ExportLine &line = in.lines[i];
        const std::vector<ExportDates> &dates = in.datesOf[size_t(line.keyIndex)];
        for (const int pair : pairs) {
            const auto norms = in.normsOf.find(normKey(pair, line.product));
            if (norms == in.normsOf.end()) {
                continue;
            }
            for (const Norm &norm : norms->second) {
                for (size_t d = 0; d < dates.size(); ++d) {
                    shares.push_back(
                        {line.product, norm.material, line.keyIndex, int(d), &line, &norm, dates[d].count});
                }
            }
        }
    }
    std::stable_sort(shares.begin(), shares.end(), [](const Share &a, const Share &b) {
        return std::tie(a.product, a.material, a.keyIndex, a.dates)
               < std::tie(b.product, b.material, b.keyIndex, b.dates);
    });
}

// A need written that the dossier's snapshot takes as well.
struct SnapshotNeed
{
    const ExportLine *line = nullptr;
    int material = 0;
    int keyIndex = 0;
    int dates = 0;
    double luong = 0;
    double norm = 0;
    double need = 0;
};

// One need per product, material, key and date pair: its product's lines summed, each as many
// times as declarations carry the dates, with the largest norm and loss rate of its lines. With
// `snapshot`, the needs the snapshot takes go in closed and are kept there for it.
void writeNeedsOf(const ExportNeedInputs &in, const EngineBatch &batch, const std::vector<Share> &shares,
                  RowWriter &insert, std::vector<SnapshotNeed> *snapshot = nullptr)
{
    const bool smallNorms = target().smallNorms;
    for (size_t s = 0; s < shares.size();) {
        const Share &head = shares[s];
        double luong = 0;
        double dmSD = 0, tlHH = 0;
        bool hasDM = false, hasTL = false;
        for (; s < shares.size() && shares[s].product == head.product && shares[s].material == head.material
               && shares[s].keyIndex == head.keyIndex && shares[s].dates == head.dates;
             ++s) {
            const Share &share = shares[s];
            if (!share.line->luong.isNull()) {
                const double value = share.line->luong.toDouble();
                for (int t = 0; t < share.times; ++t) {
                    luong += value;
                }
            }
            addMax(dmSD, hasDM, share.norm->dmSD);
            addMax(tlHH, hasTL, share.norm->tlHH);
        }
        // A norm line without a loss rate has no loss; one without a norm needs nothing.
        const double norm = dmSD * (1 + tlHH * 0.01);
        // Rounded, a norm below the eighth decimal would need nothing at all.
        const double need = smallNorms ? luong * norm : luong * Rounding::round(norm, 8);
        const ExportLine &line = *head.line;
        const ExportDates &dates = in.datesOf[size_t(head.keyIndex)][size_t(head.dates)];
        insert.setInt(0, line.declaration);
        insert.setInt(1, line.key.sotk);
        insert.setText(2, line.key.maLH);
        insert.setInt(3, line.key.namdk);
        insert.setText(4, line.key.maHQ);
        insert.setText(5, line.productCode);
        insert.setValue(6, dates.read[0]);
        insert.setValue(7, dates.read[1]);
        insert.setText(8, batch.maDV);
        insert.setDouble(9, luong);
        insert.setText(10, in.materials.at(head.material));
        insert.setDouble(11, norm);
        insert.setDouble(12, need);
        const bool taken = snapshot && line.inSnapshot;
        insert.setDouble(13, taken ? 0 : need);
        if (taken) {
            snapshot->push_back({&line, head.material, head.keyIndex, head.dates, luong, norm, need});
        }
        if (!insert.addRow()) {
            throw gConn().lastError(QStringLiteral("ThanhLyE"));
        }
    }
}

} // namespace

namespace {

// The needs of BK02's product exports not yet there (E3_KhoiTao_NPLXUAT); with `snapshot`, those
// the dossier's snapshot takes are kept there.
void writeNeeds(qint32 batchKey, std::vector<SnapshotNeed> *snapshot, ExportNeedInputs &in)
{
    const EngineBatch batch = readBatch(batchKey);
    // A need sums its product's lines of one declaration for every norm line of its
    // material; a goods line listed twice in BK02 counts once.
    readDeclarationOffices(batchKey, in);
    readNorms(batchKey, in);
    readExportDates(batchKey, in);
    readExportLines(batchKey, in, snapshot != nullptr);

    Connection &c = gConn();
    RowWriter insert(c, targeted(QStringLiteral("ENPLXUAT")),
                     {QStringLiteral("_DToKhaiMDID"), QStringLiteral("SOTK"), QStringLiteral("MA_LH"),
                      QStringLiteral("NAMDK"), QStringLiteral("MA_HQ"), QStringLiteral("MA_SP"),
                      QStringLiteral("NGAY_DK"), QStringLiteral("NGAY_THX"), QStringLiteral("MA_DV"),
                      QStringLiteral("LUONG"), QStringLiteral("MA_NPL"), QStringLiteral("DM_CHUNG"),
                      QStringLiteral("LUONG_NPL"), QStringLiteral("TON_NPL")});
    // The needs are worked out while the server stores the ones before.
    insert.setStreaming(true);
    std::vector<Share> shares;
    for (size_t first = 0; first < in.lines.size();) {
        size_t end = first;
        while (end < in.lines.size() && in.lines[end].declaration == in.lines[first].declaration) {
            ++end;
        }
        sharesOfDeclaration(in, first, end, shares);
        writeNeedsOf(in, batch, shares, insert, snapshot);
        first = end;
    }
    if (!insert.finish()) {
        throw c.lastError(QStringLiteral("ThanhLyE"));
    }
}

// The snapshot's copy of the needs in `needs`, after those copied before them, in the order written.
void writeSnapshot(const EngineBatch &batch, const ExportNeedInputs &in,
                   const std::vector<SnapshotNeed> &needs)
{
    Connection &c = gConn();
    RowWriter insert(c, targeted(QStringLiteral("ENPLXUAT_TL")),
                     {QStringLiteral("_DLanThanhLyID"), QStringLiteral("LAN_TL"),
                      QStringLiteral("_DToKhaiMDID"), QStringLiteral("MA_DV"), QStringLiteral("MA_HQ"),
                      QStringLiteral("SOTK"), QStringLiteral("MA_LH"), QStringLiteral("NAMDK"),
                      QStringLiteral("MA_SP"), QStringLiteral("NGAY_DK"), QStringLiteral("NGAY_THX"),
                      QStringLiteral("LUONG"), QStringLiteral("MA_NPL"), QStringLiteral("LUONG_NPL"),
                      QStringLiteral("DM_CHUNG"), QStringLiteral("TON_DAU_NPL"), QStringLiteral("TON_NPL")});
    insert.setStreaming(true);
    for (const SnapshotNeed &n : needs) {
        const ExportLine &line = *n.line;
        const ExportDates &dates = in.datesOf[size_t(n.keyIndex)][size_t(n.dates)];
        insert.setInt(0, batch.key);
        insert.setInt(1, batch.lanTL);
        insert.setInt(2, line.declaration);
        insert.setText(3, batch.maDV);
        insert.setText(4, line.key.maHQ);
        insert.setInt(5, line.key.sotk);
        insert.setText(6, line.key.maLH);
        insert.setInt(7, line.key.namdk);
        insert.setText(8, line.productCode);
        insert.setValue(9, dates.read[0]);
        insert.setValue(10, dates.read[1]);
        insert.setDouble(11, n.luong);
        insert.setText(12, in.materials.at(n.material));
        insert.setDouble(13, n.need);
        insert.setDouble(14, n.norm);
        // Open as the need was written; closed, as the allocation covers or charges it.
        insert.setDouble(15, n.need);
        insert.setDouble(16, 0);
        if (!insert.addRow()) {
            throw c.lastError(QStringLiteral("ThanhLyE"));
        }
    }
    if (!insert.finish()) {
        throw c.lastError(QStringLiteral("ThanhLyE"));
    }
}

void copySnapshot(qint32 batchKey);

} // namespace

QString E3_KhoiTao_NPLXUAT(qint32 batchKey)
{
    return runStep(stepLocation("E3_KhoiTao_NPLXUAT"), [batchKey] {
        ExportNeedInputs in;
        writeNeeds(batchKey, nullptr, in);
    });
}

QString E3_E4_KhoiTao_NPLXUAT(qint32 batchKey)
{
    // The needs already there first, as the copy after the new ones would take them (by row key).
    QString text = runStep(stepLocation("E4_KhoiTao_NPLXUAT_TL"), [batchKey] { copySnapshot(batchKey); });
    if (!text.isEmpty()) {
        return text;
    }
    return runStep(stepLocation("E3_KhoiTao_NPLXUAT"), [batchKey] {
        ExportNeedInputs in;
        std::vector<SnapshotNeed> snapshot;
        writeNeeds(batchKey, &snapshot, in);
        writeSnapshot(readBatch(batchKey), in, snapshot);
    });
}

namespace {

void copySnapshot(qint32 batchKey)
{
    const EngineBatch batch = readBatch(batchKey);
    // In a whole run the allocation covers or charges every need, so the snapshot's needs go
    // in closed and the allocation reads what was open from TON_DAU_NPL: closed afterwards,
    // every need was a second row version in each of the table's indexes.
    exec(QStringLiteral(
             "INSERT INTO ENPLXUAT_TL (_DLanThanhLyID, LAN_TL, _DToKhaiMDID, MA_DV, MA_HQ, SOTK, MA_LH, "
             "NAMDK, MA_SP, NGAY_DK, NGAY_THX, LUONG, MA_NPL, LUONG_NPL, DM_CHUNG, TON_DAU_NPL, TON_NPL) "
             "SELECT ?, ?, X._DToKhaiMDID, X.MA_DV, X.MA_HQ, X.SOTK, X.MA_LH, X.NAMDK, X.MA_SP, "
             "X.NGAY_DK, X.NGAY_THX, X.LUONG, X.MA_NPL, X.LUONG_NPL, X.DM_CHUNG, X.TON_NPL, %1 "
             // The dossier's BK02 keys are looked up as one set: matched row by row, every need
             // scanned the whole BK02. The needs found are then read by row key in its order, so
             // no whole rows are sorted.
             "FROM ENPLXUAT X WHERE X.ENPLXUATID IN (SELECT S.ENPLXUATID FROM ENPLXUAT S WHERE (S.SOTK, "
             "S.MA_LH, S.NAMDK, S.MA_HQ) IN (SELECT F.SOTKX, F.MA_LHX, F.NAMDKX, F.MA_HQX "
             "FROM DDSTKXFIFO F WHERE F._DLanThanhLyID = ?)) ORDER BY X.ENPLXUATID")
             .arg(inWholeRun() ? QStringLiteral("0") : QStringLiteral("X.TON_NPL")),
         {batchKey, batch.lanTL, batchKey});
}

} // namespace

QString E4_KhoiTao_NPLXUAT_TL(qint32 batchKey)
{
    return runStep(stepLocation("E4_KhoiTao_NPLXUAT_TL"), [batchKey] { copySnapshot(batchKey); });
}

} // namespace ThanhLyE
