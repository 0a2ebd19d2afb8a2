#pragma once

#include "Sandbox.h"
#include "TestDatabase.h"
#include "common/ConnectionPro.h"
#include "common/core/GlobalState.h"
#include "platform/core/Error.h"
#include "platform/data/Command.h"
#include "settlement/engine/DossierKey.h"

#include <QDate>
#include <QStringList>
#include <QTest>

/// The batch's dossier as a schedule window hands it to its prints: the log-on's enterprise and
/// office with their names.
inline DossierKey scheduleDossier(qint32 batchKey, qint32 number = 0)
{
    const GlobalState &g = Global::state();
    return {.id = batchKey,
            .enterprise = g.Key_MADNCurr.trimmed(),
            .office = g.MaHQ.trimmed(),
            .number = number,
            .enterpriseName = g.Key_TenDNCurr,
            .enterpriseAddress = g.DiaChiDNGCCurr,
            .officeName = g.TenHQ};
}

/// One settlement test in the sandbox: the log-on state of enterprise kEnterprise at office
/// kOffice, and batches, declarations, goods lines and catalogue rows made on demand.
class SettlementSandbox : public Sandbox
{
public:
    static constexpr const char *kEnterprise = "0100100100";
    static constexpr const char *kOffice = "C34C";

    explicit SettlementSandbox(TestDatabase &db)
        : Sandbox(db)
    {
        Global::state().Key_MADNCurr = QString::fromLatin1(kEnterprise);
        Global::state().Key_TenDNCurr = QStringLiteral("C«ng ty May MÉu");
        Global::state().MaHQ = QString::fromLatin1(kOffice);
    }

    qint32 lastKey(const char *table, const char *key)
    {
        return scalar(QStringLiteral("SELECT MAX(%1) FROM %2").arg(QLatin1String(key), QLatin1String(table)))
            .toInt();
    }

    /// A batch of the current enterprise and office; `version` "V2" puts its state in TRANG_THAI_V2.
    qint32 batch(int number, int state = 0, const QString &version = {})
    {
        const bool second = version == QLatin1String("V2");
        exec(QStringLiteral(
                 "INSERT INTO DLANTHANHLY (MA_DV, MA_HQ, LAN_TL, TRANG_THAI, TRANG_THAI_V2, TL_VERSION) "
                 "VALUES (?, ?, ?, ?, ?, ?)"),
             {QString::fromLatin1(kEnterprise), QString::fromLatin1(kOffice), number, second ? 0 : state,
              second ? QVariant(state) : QVariant(QMetaType::fromType<int>()),
              version.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(version)});
        return lastKey("DLANTHANHLY", "_DLanThanhLyID");
    }

    struct Declaration
    {
        bool import = true;
        int number = 0;
        QString type{}; ///< NSX01 / XSX01 when empty
        QDate registered = QDate(2024, 3, 1);
        QDate goods = QDate(2024, 3, 2); ///< actual import or export date; null for none
        QString settled{};               ///< THANH_LY
        QString carries{};               ///< XUAT_NPL_SP of an export ("S" products)
        QDate settlementDate{};          ///< NGAY_THUC_XN
        QString office{};                ///< kOffice when empty
        QString enterprise{};            ///< kEnterprise when empty
    };

    /// A registered declaration; its key copy equals its key.
    qint32 declaration(const Declaration &d)
    {
        const QString type = d.type.isEmpty() ? QString::fromLatin1(d.import ? "NSX01" : "XSX01") : d.type;
        const auto date = [](const QDate &v) {
            return v.isValid() ? QVariant(v) : QVariant(QMetaType::fromType<QDate>());
        };
        exec(QStringLiteral(
                 "INSERT INTO DTOKHAIMD (MA_DV, MA_HQ, MA_LH, _XorN, SOTK, NAMDK, NGAY_DK, NGAY_THN_THX, "
                 "THANH_LY, XUAT_NPL_SP, NGAY_THUC_XN, TTTK) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'D')"),
             {d.enterprise.isEmpty() ? QString::fromLatin1(kEnterprise) : d.enterprise,
              d.office.isEmpty() ? QString::fromLatin1(kOffice) : d.office, type,
              QString::fromLatin1(d.import ? "N" : "X"), d.number, d.registered.year(), date(d.registered),
              date(d.goods), d.settled,
              d.carries.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(d.carries),
              date(d.settlementDate)});
        const qint32 key = lastKey("DTOKHAIMD", "_DToKhaiMDID");
        exec(QStringLiteral("UPDATE DTOKHAIMD SET _DToKhaiMDIDTempt = _DToKhaiMDID WHERE _DToKhaiMDID = ?"),
             {key});
        return key;
    }
    qint32 importDeclaration(int number, const QDate &registered = QDate(2024, 3, 1))
    {
        return declaration({.import = true, .number = number, .registered = registered});
    }
    qint32 exportDeclaration(int number, const QDate &registered = QDate(2024, 6, 1))
    {
        return declaration(
            {.import = false, .number = number, .registered = registered, .goods = registered.addDays(1)});
    }

    /// A declared goods line of the declaration with the goods code.
    void goods(qint32 declaration, const QString &code, double quantity = 100)
    {
        exec(
            QStringLiteral(
                "INSERT INTO DHANGMDDK (_DToKhaiMDID, SOTK, MA_LH, MA_HQ, NAMDK, MA_NPL_SP, LUONG) "
                "SELECT _DToKhaiMDID, SOTK, MA_LH, MA_HQ, NAMDK, ?, ? FROM DTOKHAIMD WHERE _DToKhaiMDID = ?"),
            {code, quantity, declaration});
    }
    /// A goods line after inspection.
    void inspected(qint32 declaration, const QString &code, double quantity)
    {
        exec(
            QStringLiteral(
                "INSERT INTO DHANGMDKH (_DToKhaiMDID, SOTK, MA_LH, MA_HQ, NAMDK, MA_NPL_SP, LUONG) "
                "SELECT _DToKhaiMDID, SOTK, MA_LH, MA_HQ, NAMDK, ?, ? FROM DTOKHAIMD WHERE _DToKhaiMDID = ?"),
            {code, quantity, declaration});
    }
    /// A raw material of the current enterprise's catalogue (office kOffice unless given).
    void material(const QString &code, const QString &name, const QString &unit = QStringLiteral("MET"),
                  const QString &office = {})
    {
        exec(
            QStringLiteral("INSERT INTO SNPL (MA_DV, MA_HQ, MA_NPL, Ten_NPL, MA_DVT) VALUES (?, ?, ?, ?, ?)"),
            {QString::fromLatin1(kEnterprise), office.isEmpty() ? QString::fromLatin1(kOffice) : office, code,
             name, unit});
    }
    /// A norm line: one unit of `product` uses `material`.
    void norm(const QString &product, const QString &material)
    {
        exec(QStringLiteral("INSERT INTO DDINHMUC (MA_DV, MA_HQ, MA_SP, MA_NPL, DM_SD, DM_CHUNG) VALUES (?, "
                            "?, ?, ?, 1, 1)"),
             {QString::fromLatin1(kEnterprise), QString::fromLatin1(kOffice), product, material});
    }

    /// BK01 / BK02 rows as the schedule windows write them.
    void bk01(qint32 batchKey, qint32 declaration)
    {
        exec(QStringLiteral(
                 "INSERT INTO DDSTKNFIFO (_DLanThanhLyID, LAN_TL, MA_DV, _DToKhaiMDID, SOTK, MA_LH, NAMDK, "
                 "MA_HQ) "
                 "SELECT B._DLanThanhLyID, B.LAN_TL, B.MA_DV, D._DToKhaiMDID, D.SOTK, D.MA_LH, D.NAMDK, "
                 "D.MA_HQ "
                 "FROM DLANTHANHLY B, DTOKHAIMD D WHERE B._DLanThanhLyID = ? AND D._DToKhaiMDID = ?"),
             {batchKey, declaration});
    }
    void bk02(qint32 batchKey, qint32 declaration)
    {
        exec(QStringLiteral(
                 "INSERT INTO DDSTKXFIFO (_DLanThanhLyID, LAN_TL, MA_DV, MA_HQ, _DToKhaiMDID, SOTKX, MA_LHX, "
                 "NAMDKX, MA_HQX, NGAY_THX) "
                 "SELECT B._DLanThanhLyID, B.LAN_TL, B.MA_DV, B.MA_HQ, D._DToKhaiMDID, D.SOTK, D.MA_LH, "
                 "D.NAMDK, "
                 "D.MA_HQ, D.NGAY_THN_THX FROM DLANTHANHLY B, DTOKHAIMD D "
                 "WHERE B._DLanThanhLyID = ? AND D._DToKhaiMDID = ?"),
             {batchKey, declaration});
    }

    // Second engine's allocation, usage summary and taxes: work rows of a batch seeded directly
    // (stockLine, needLine, reexportDetail, dayGap).
    struct StockSeed
    {
        QString material{};
        int declaration = 0;  ///< SOTK of the import
        QDate imported{};     ///< NGAY_THN_THX
        double stock = 0;     ///< TON, also TON_DAU and LUONG unless given
        double held = 0;      ///< LUONG_CTL
        QDate registered{};   ///< NGAY_DK; the day before the import when null
        QString type{};       ///< NSX01 when empty
        QString subCode{};    ///< MA_PHU, "1" when empty
        QString reexported{}; ///< IS_TX
        double price = 10;
        QVariant duty = 0.0, special = 0.0, vat = 0.0, other = 0.0; ///< rates, Null for empty
        double quantity = -1;                                       ///< LUONG
        double opening = -1;                                        ///< TON_DAU
    };
    void stockLine(qint32 batchKey, const StockSeed &s)
    {
        exec(QStringLiteral(
                 "INSERT INTO ENPLNHAP_TL (_DLanThanhLyID, MA_DV, LAN_TL, MA_HQ, SOTK, MA_LH, NAMDK, MA_NPL, "
                 "MA_PHU, NGAY_DK, NGAY_THN_THX, DGIA_TT, TYGIA_VND, TS_XNK, TS_TTDB, TS_VAT, TYLE_THUKHAC, "
                 "LUONG, TON_DAU, TON, LUONG_CTL, IS_TX) "
                 "SELECT _DLanThanhLyID, MA_DV, LAN_TL, MA_HQ, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?, ?, ?, ?, ?, "
                 "?, "
                 "?, ? FROM DLANTHANHLY WHERE _DLanThanhLyID = ?"),
             {s.declaration, s.type.isEmpty() ? QStringLiteral("NSX01") : s.type, s.imported.year(),
              s.material, s.subCode.isEmpty() ? QStringLiteral("1") : s.subCode,
              s.registered.isValid() ? s.registered : s.imported.addDays(-1), s.imported, s.price,
              rate(s.duty), rate(s.special), rate(s.vat), rate(s.other),
              s.quantity < 0 ? s.stock : s.quantity, s.opening < 0 ? s.stock : s.opening, s.stock, s.held,
              s.reexported.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(s.reexported),
              batchKey});
    }
    struct NeedSeed
    {
        QString material{};
        int declaration = 0; ///< SOTK of the export
        QDate exported{};    ///< NGAY_THX
        double need = 0;     ///< TON_NPL (also LUONG_NPL and the product quantity, norm 1)
        QString product = QStringLiteral("SP1");
    };
    void needLine(qint32 batchKey, const NeedSeed &n)
    {
        exec(QStringLiteral(
                 "INSERT INTO ENPLXUAT_TL (_DLanThanhLyID, MA_DV, LAN_TL, MA_HQ, SOTK, MA_LH, NAMDK, MA_SP, "
                 "MA_NPL, NGAY_DK, NGAY_THX, LUONG, DM_CHUNG, LUONG_NPL, TON_DAU_NPL, TON_NPL) "
                 "SELECT _DLanThanhLyID, MA_DV, LAN_TL, MA_HQ, ?, 'XSX01', ?, ?, ?, ?, ?, ?, 1, ?, ?, ? "
                 "FROM DLANTHANHLY WHERE _DLanThanhLyID = ?"),
             {n.declaration, n.exported.year(), n.product, n.material, n.exported.addDays(-1), n.exported,
              n.need, n.need, n.need, n.need, batchKey});
    }
    /// A re-export deduction row as the re-export step leaves it: `used` taken off a line that held
    /// `before`, leaving `left`.
    void reexportDetail(qint32 batchKey, const QString &material, int importNumber, double before,
                        double used, double left, int exportNumber = 901)
    {
        exec(
            QStringLiteral(
                "INSERT INTO ETLNPLTX_CT (_DLanThanhLyID, MA_DV, LAN_TL, MA_HQ, MA_NPL, MA_PHU, SOTKN, "
                "MA_LHN, "
                "NAMDKN, NGAY_DKN, NGAY_THN, NHAP, SOTKX, MA_LHX, MA_HQX, NAMDKX, NGAY_DKX, NGAY_THX, "
                "XUAT_TR275, XUAT_NG275, SO_NGAY_QH, TON, GHI_CHU, LUONG_SD, DGIA_TT, TYGIA_VND, TS_XNK, "
                "TS_TTDB, TS_VAT, TS_CLGIA) "
                "SELECT _DLanThanhLyID, MA_DV, LAN_TL, MA_HQ, ?, '1', ?, 'NSX01', 2024, ?, ?, ?, ?, 'XSX01', "
                "MA_HQ, 2024, ?, ?, ?, 0, 0, ?, 'TX', ?, 10, 1, 0, 0, 0, 0 "
                "FROM DLANTHANHLY WHERE _DLanThanhLyID = ?"),
            {material, importNumber, QDate(2024, 2, 1), QDate(2024, 2, 2), before, exportNumber,
             QDate(2024, 4, 1), QDate(2024, 4, 2), used, left, used, batchKey});
    }
    /// SXXK_SYSPARAMS' DELTA_THN_THX; a Null value removes the row.
    void dayGap(const QVariant &days)
    {
        exec(QStringLiteral("DELETE FROM SXXK_SYSPARAMS WHERE PARAM_NAME = 'DELTA_THN_THX'"));
        if (!days.isNull()) {
            exec(QStringLiteral(
                     "INSERT INTO SXXK_SYSPARAMS (PARAM_NAME, PARAM_VALUE) VALUES ('DELTA_THN_THX', ?)"),
                 {days.toString()});
        }
    }
    static QVariant rate(const QVariant &value)
    {
        return value.isNull() ? QVariant(QMetaType::fromType<double>()) : value;
    }

    // Second engine's set-up and deductions: start date, goods lines of adjustment set 0 and
    // taxed lines, norm lines with loss, snapshot stock lines and the BK03-BK07 schedule rows.

    /// The dossier's NGAY_BD_TL.
    void startDate(qint32 batchKey, const QDate &day)
    {
        exec(QStringLiteral("UPDATE DLANTHANHLY SET NGAY_BD_TL = ? WHERE _DLanThanhLyID = ?"),
             {day.isValid() ? QVariant(day) : QVariant(QMetaType::fromType<QDate>()), batchKey});
    }
    /// A goods line of adjustment set `set` (0: the first assessment) with its price and duty.
    void adjustedGoods(qint32 declaration, const QString &code, const QString &subCode, double quantity,
                       double price, int set = 0)
    {
        exec(QStringLiteral(
                 "INSERT INTO DHANGMDDC (SOTK, MA_LH, MA_HQ, NAMDK, LAN_DC, MA_NPL_SP, MA_PHU, LUONG, "
                 "DGIA_TT, TS_XNK, TS_TTDB, TS_VAT, TYLE_THUKHAC, THUE_XNK, THUE_TTDB, THUE_VAT, "
                 "PHU_THU, TRIGIA_THUKHAC) "
                 "SELECT SOTK, MA_LH, MA_HQ, NAMDK, ?, ?, ?, ?, ?, 10, 0, 5, 0, ?, 0, ?, 0, 0 "
                 "FROM DTOKHAIMD WHERE _DToKhaiMDID = ?"),
             {set, code, subCode, quantity, price, quantity * price * 0.1, quantity * price * 0.055,
              declaration});
    }
    /// A goods line after the tax computation, with its declared price.
    void taxedGoods(qint32 declaration, const QString &code, const QString &subCode, double quantity,
                    double declaredPrice = 0)
    {
        exec(QStringLiteral(
                 "INSERT INTO DHANGMDTH (_DToKhaiMDID, SOTK, MA_LH, MA_HQ, NAMDK, MA_NPL_SP, MA_PHU, "
                 "LUONG, DGIA_KB) "
                 "SELECT _DToKhaiMDID, SOTK, MA_LH, MA_HQ, NAMDK, ?, ?, ?, ? FROM DTOKHAIMD "
                 "WHERE _DToKhaiMDID = ?"),
             {code, subCode, quantity, declaredPrice, declaration});
    }
    /// A norm line with its loss rate (%), at `office` (kOffice when empty).
    void normWithLoss(const QString &product, const QString &material, double norm, const QVariant &loss,
                      const QString &office = {})
    {
        exec(QStringLiteral("INSERT INTO DDINHMUC (MA_DV, MA_HQ, MA_SP, MA_NPL, DM_SD, TL_HH) "
                            "VALUES (?, ?, ?, ?, ?, ?)"),
             {QString::fromLatin1(kEnterprise), office.isEmpty() ? QString::fromLatin1(kOffice) : office,
              product, material, norm, loss.isValid() ? loss : QVariant(QMetaType::fromType<double>())});
    }
    /// A snapshot stock line of the dossier for the declaration (TON_DAU = TON).
    void stockLine(qint32 batchKey, qint32 declaration, const QString &material, const QString &subCode,
                   double price, double ton, double heldBack = 0)
    {
        exec(QStringLiteral(
                 "INSERT INTO ENPLNHAP_TL (_DLanThanhLyID, LAN_TL, MA_DV, SOTK, MA_LH, NAMDK, MA_HQ, MA_NPL, "
                 "MA_PHU, NGAY_DK, NGAY_THN_THX, DGIA_TT, TYGIA_VND, TS_XNK, TS_TTDB, TS_VAT, TYLE_THUKHAC, "
                 "LUONG, TON_DAU, TON, LUONG_CTL) "
                 "SELECT B._DLanThanhLyID, B.LAN_TL, B.MA_DV, D.SOTK, D.MA_LH, D.NAMDK, D.MA_HQ, ?, ?, "
                 "D.NGAY_DK, "
                 "D.NGAY_THN_THX, ?, 25000, 10, 0, 5, 1, ?, ?, ?, ? FROM DLANTHANHLY B, DTOKHAIMD D "
                 "WHERE B._DLanThanhLyID = ? AND D._DToKhaiMDID = ?"),
             {material, subCode, price, ton, ton, ton, heldBack, batchKey, declaration});
    }
    /// A row of BK03 (DNPLCHUATL, LUONG), BK04 (DNPLXHMAN, LUONG_HUY) or BK07 (DNPLNTMAN, LUONG_NT)
    /// for the import declaration; an invalid quantity is Null.
    void scheduleRow(const char *table, const char *quantityColumn, qint32 batchKey, qint32 declaration,
                     const QString &material, const QVariant &quantity)
    {
        exec(QStringLiteral(
                 "INSERT INTO %1 (_DLanThanhLyID, LAN_TL, MA_DV, SOTK, MA_LH, NAMDK, MA_HQ, MA_NPL, %2) "
                 "SELECT B._DLanThanhLyID, B.LAN_TL, B.MA_DV, D.SOTK, D.MA_LH, D.NAMDK, D.MA_HQ, ?, ? "
                 "FROM DLANTHANHLY B, DTOKHAIMD D WHERE B._DLanThanhLyID = ? AND D._DToKhaiMDID = ?")
                 .arg(QLatin1String(table), QLatin1String(quantityColumn)),
             {material, quantity.isValid() ? quantity : QVariant(QMetaType::fromType<double>()), batchKey,
              declaration});
    }
    /// A BK05 row: `material` of the import declaration re-exported on `reExport`; an invalid price
    /// is Null (spread over the lines).
    void reExportRow(qint32 batchKey, qint32 declaration, const QString &material, qint32 reExport,
                     double quantity, const QVariant &declaredPrice = {})
    {
        exec(QStringLiteral(
                 "INSERT INTO DNPLTXMAN (_DLanThanhLyID, LAN_TL, MA_DV, SOTK, MA_LH, NAMDK, MA_HQ, MA_NPL, "
                 "SOTKTX, MA_LHTX, NAMDKTX, MA_HQTX, LUONG_TX, DGIA_KB) "
                 "SELECT B._DLanThanhLyID, B.LAN_TL, B.MA_DV, D.SOTK, D.MA_LH, D.NAMDK, D.MA_HQ, ?, X.SOTK, "
                 "X.MA_LH, X.NAMDK, X.MA_HQ, ?, ? FROM DLANTHANHLY B, DTOKHAIMD D, DTOKHAIMD X "
                 "WHERE B._DLanThanhLyID = ? AND D._DToKhaiMDID = ? AND X._DToKhaiMDID = ?"),
             {material, quantity,
              declaredPrice.isValid() ? declaredPrice : QVariant(QMetaType::fromType<double>()), batchKey,
              declaration, reExport});
    }

    // Export-processing run: adjusted and taxed goods lines, norms with loss, BK05 rows.
    /// A goods line of adjustment set 0 (what the import quantities are read from).
    void adjustedLine(qint32 declaration, const QString &code, double quantity)
    {
        // No sub-code: a declaration may carry several lines of one raw material.
        exec(
            QStringLiteral("INSERT INTO DHANGMDDC (SOTK, MA_LH, MA_HQ, NAMDK, LAN_DC, MA_NPL_SP, LUONG) "
                           "SELECT SOTK, MA_LH, MA_HQ, NAMDK, 0, ?, ? FROM DTOKHAIMD WHERE _DToKhaiMDID = ?"),
            {code, quantity, declaration});
    }
    /// A taxed goods line (what the exported products are read from).
    void taxedLine(qint32 declaration, const QString &code, double quantity)
    {
        exec(
            QStringLiteral(
                "INSERT INTO DHANGMDTH (_DToKhaiMDID, SOTK, MA_LH, MA_HQ, NAMDK, MA_NPL_SP, LUONG) "
                "SELECT _DToKhaiMDID, SOTK, MA_LH, MA_HQ, NAMDK, ?, ? FROM DTOKHAIMD WHERE _DToKhaiMDID = ?"),
            {code, quantity, declaration});
    }
    /// A BK05 row: `quantity` of `material` re-exported on declaration `reExport`.
    void bk05(qint32 batchKey, qint32 reExport, const QString &material, double quantity)
    {
        exec(
            QStringLiteral(
                "INSERT INTO DNPLTXMAN (_DLanThanhLyID, MA_DV, LAN_TL, _DToKhaiMDID, SOTKTX, MA_LHTX, "
                "NAMDKTX, "
                "MA_HQTX, MA_NPL, LUONG_TX) "
                "SELECT ?, ?, (SELECT LAN_TL FROM DLANTHANHLY WHERE _DLanThanhLyID = ?), _DToKhaiMDID, SOTK, "
                "MA_LH, NAMDK, MA_HQ, ?, ? FROM DTOKHAIMD WHERE _DToKhaiMDID = ?"),
            {batchKey, QString::fromLatin1(kEnterprise), batchKey, material, quantity, reExport});
    }

    // Second engine's run driver and deletion: a dossier the whole run can take, the tables it touches.
    /// Dossier `number` (start date end of 2024): import `importNumber` of `imported` M1 at price 2
    /// in BK01, product export `exportNumber` of `exported` P (2 M1 each, no loss) in BK02.
    qint32 runnableDossier(int number, int importNumber, double imported, int exportNumber, double exported)
    {
        const qint32 key = batch(number);
        startDate(key, QDate(2024, 12, 31));
        const qint32 import = declaration(
            {.import = true, .number = importNumber, .registered = QDate(2024, 3, 1).addMonths(number)});
        adjustedGoods(import, QStringLiteral("M1"), QString(), imported, 2);
        const QDate sent = QDate(2024, 4, 1).addMonths(number);
        const qint32 exported_ = declaration({.import = false,
                                              .number = exportNumber,
                                              .registered = sent,
                                              .goods = sent.addDays(1),
                                              .carries = QStringLiteral("S")});
        taxedGoods(exported_, QStringLiteral("P"), QString(), exported);
        bk01(key, import);
        bk02(key, exported_);
        return key;
    }
    /// Every table a run or its deletion writes, whole rows, one block per table.
    QString engineTables()
    {
        QString all;
        for (const char *table :
             {"ENPLNHAP", "ENPLNHAP_TL", "ENPLXUAT", "ENPLXUAT_TL", "ETLNPLSD", "ETLNPLSD_TH", "ETHUE_TL",
              "ETLNPLTX_CT", "ETLNPLXH_CT", "ETLNPLNT_CT", "EINBC_TL_NPL", "ECX_NPLNHAP", "ECX_NPLNHAP_TL",
              "ECX_NPLXUAT", "ECX_NPLXUAT_TL", "ECX_NPLTX_TL", "ECX_NPLSD_TL"}) {
            all += QLatin1String(table) + QStringLiteral(":\n")
                   + rows(QLatin1String(table), QStringLiteral("*")) + QStringLiteral("\n");
        }
        all += QStringLiteral("DTOKHAIMD:\n")
               + rows(QStringLiteral("DTOKHAIMD"),
                      QStringLiteral("_DToKhaiMDID, MA_DV, MA_HQ, SOTK, MA_LH, NAMDK, "
                                     "NGAY_DK, NGAY_THN_THX, XUAT_NPL_SP, TTTK"));
        return all;
    }

    // Pre-run checks: tax adjustment sets and their effective dates.
    /// An adjustment set `set` of the declaration taking effect on `effective`.
    void adjustmentSet(qint32 declaration, int set, const QDate &effective)
    {
        exec(QStringLiteral("INSERT INTO DDIEUCHINH (SOTK, MA_LH, MA_HQ, NAMDK, LAN_DC, NGAY_HL) "
                            "SELECT SOTK, MA_LH, MA_HQ, NAMDK, ?, ? FROM DTOKHAIMD WHERE _DToKhaiMDID = ?"),
             {set, effective, declaration});
    }

    // Second engine's run window, comparison and export-processing report: first-engine stock
    // lines, export-processing results of a dossier, products.
    /// A first-engine stock line of the dossier (declaration `number`, NSX01 of 2024).
    void firstEngineLine(qint32 batchKey, int number, const QString &material, const QString &subCode,
                         const QVariant &opening, double stock, const QString &enterprise = {})
    {
        exec(QStringLiteral("INSERT INTO DNPLNHAP_TL_CT (MA_DV, LAN_TL, SOTK, MA_LH, MA_HQ, NAMDK, MA_NPL, "
                            "MA_PHU, TON_DAU, TON) SELECT ?, LAN_TL, ?, 'NSX01', MA_HQ, 2024, ?, ?, ?, ? "
                            "FROM DLANTHANHLY WHERE _DLanThanhLyID = ?"),
             {enterprise.isEmpty() ? QString::fromLatin1(kEnterprise) : enterprise, number, material, subCode,
              opening.isValid() ? opening : QVariant(QMetaType::fromType<double>()), stock, batchKey});
    }
    /// A product of the current enterprise's catalogue.
    void product(const QString &code, const QString &name, const QString &unit)
    {
        exec(QStringLiteral("INSERT INTO SSP (MA_DV, MA_HQ, MA_SP, Ten_SP, MA_DVT) VALUES (?, ?, ?, ?, ?)"),
             {QString::fromLatin1(kEnterprise), QString::fromLatin1(kOffice), code, name, unit});
    }
    /// The export-processing totals of a raw material in dossier `number` (NHAP, TON_DAU, LUONG_SP,
    /// LUONG_SD, LUONG_TX, TON in that order).
    void ecxUsage(int number, const QString &material, const QList<double> &values,
                  const QString &enterprise = {})
    {
        exec(
            QStringLiteral("INSERT INTO ECX_NPLSD_TL (MA_DV, MA_HQ, LAN_TL, MA_NPL, NHAP, TON_DAU, LUONG_SP, "
                           "LUONG_SD, LUONG_TX, TON) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {enterprise.isEmpty() ? QString::fromLatin1(kEnterprise) : enterprise,
             QString::fromLatin1(kOffice), number, material, values.value(0), values.value(1),
             values.value(2), values.value(3), values.value(4), values.value(5)});
    }
    /// An import of the raw material in dossier `number`'s export-processing results.
    void ecxImport(int number, const QString &material, int declaration, const QDate &registered,
                   const QDate &imported, double quantity)
    {
        exec(QStringLiteral("INSERT INTO ECX_NPLNHAP_TL (MA_DV, MA_HQ, LAN_TL, SOTK, MA_LH, NAMDK, NGAY_DK, "
                            "NGAY_THN_THX, LUONG, MA_NPL) VALUES (?, ?, ?, ?, 'NSX01', ?, ?, ?, ?, ?)"),
             {QString::fromLatin1(kEnterprise), QString::fromLatin1(kOffice), number, declaration,
              registered.year(), registered, imported, quantity, material});
    }
    /// An export of a product using the raw material in dossier `number`'s results.
    void ecxExport(int number, const QString &material, const QString &product, int declaration,
                   const QDate &registered, double quantity, double norm)
    {
        exec(QStringLiteral("INSERT INTO ECX_NPLXUAT_TL (MA_DV, MA_HQ, LAN_TL, SOTK, MA_LH, NAMDK, NGAY_DK, "
                            "NGAY_THX, MA_SP, LUONG, DM_CHUNG, LUONG_NPL, MA_NPL) "
                            "VALUES (?, ?, ?, ?, 'XSX01', ?, ?, ?, ?, ?, ?, ?, ?)"),
             {QString::fromLatin1(kEnterprise), QString::fromLatin1(kOffice), number, declaration,
              registered.year(), registered, registered.addDays(2), product, quantity, norm, quantity * norm,
              material});
    }

    // History window, engine-version switch and parameters window: the first engine's stock and the
    // enterprise's version row.
    /// A goods line's stock in the first engine's dossier `number` (DNPLNHAP_TL_CT).
    void firstEngineGoodsLine(int number, qint32 declaration, const QString &material, const QString &subCode,
                              double quantity, double opening, double closing)
    {
        exec(QStringLiteral(
                 "INSERT INTO DNPLNHAP_TL_CT (MA_DV, LAN_TL, SOTK, MA_LH, MA_HQ, NAMDK, MA_NPL, MA_PHU, "
                 "LUONG, "
                 "TON_DAU, TON) SELECT MA_DV, ?, SOTK, MA_LH, MA_HQ, NAMDK, ?, ?, ?, ?, ? FROM DTOKHAIMD "
                 "WHERE _DToKhaiMDID = ?"),
             {number, material, subCode, quantity, opening, closing, declaration});
    }
    /// The first engine's total stock of dossier `number` (DNPLNHAP_TL), at `office` (kOffice when empty).
    void firstEngineTotal(int number, double stock, const QString &office = {})
    {
        exec(QStringLiteral("INSERT INTO DNPLNHAP_TL (MA_DV, LAN_TL, MA_HQ, TON) VALUES (?, ?, ?, ?)"),
             {QString::fromLatin1(kEnterprise), number,
              office.isEmpty() ? QString::fromLatin1(kOffice) : office, stock});
    }
    /// The first engine's current stock of a declaration's raw material (DNPLNHAP).
    void firstEngineStock(qint32 declaration, const QString &material, double quantity, double stock)
    {
        exec(QStringLiteral("INSERT INTO DNPLNHAP (MA_DV, SOTK, MA_LH, MA_HQ, NAMDK, MA_NPL, LUONG, TON) "
                            "SELECT MA_DV, SOTK, MA_LH, MA_HQ, NAMDK, ?, ?, ? FROM DTOKHAIMD "
                            "WHERE _DToKhaiMDID = ?"),
             {material, quantity, stock, declaration});
    }
    /// "ORIMNumber|DNCODE" of the enterprise's version rows, one line each.
    QString versionRow(const QString &enterprise = QString::fromLatin1(kEnterprise))
    {
        return rows(QStringLiteral("SYSPARA"), QStringLiteral("ORIMNumber, DNCODE"),
                    QStringLiteral("Code = 'THANH_LY_VER' AND LICENSECODE = ?"), {enterprise});
    }

    // Dossier record, controller and window: the office list, the enterprise's engine-version row.
    /// A customs office the dossier window offers.
    void displayedOffice(const QString &code, const QString &name)
    {
        exec(QStringLiteral("INSERT INTO SHAIQUAN (MA_HQ, Ten_HQ, HienThi) VALUES (?, ?, -1)"), {code, name});
    }
    /// The enterprise's SYSPARA row THANH_LY_VER; an invalid version removes it.
    void engineVersion(const QVariant &version, const QVariant &carriedOver = {})
    {
        exec(QStringLiteral("DELETE FROM SYSPARA WHERE Code = 'THANH_LY_VER' AND LICENSECODE = ?"),
             {QString::fromLatin1(kEnterprise)});
        if (version.isValid()) {
            exec(QStringLiteral("INSERT INTO SYSPARA (Code, ORIMNumber, LICENSECODE, DNCODE) "
                                "VALUES ('THANH_LY_VER', ?, ?, ?)"),
                 {version, QString::fromLatin1(kEnterprise),
                  carriedOver.isValid() ? carriedOver : QVariant(QMetaType::fromType<QString>())});
        }
    }
};

// First engine's chain: what a run writes and what its deletion must give back.
/// The year before's stock, carried over for the second engine, is the first engine's too: both
/// engines start the dossier from the same stock.
inline void carriedStockForFirstEngine(SettlementSandbox &box)
{
    const QString columns = QStringLiteral(
        "MA_DV, _DToKhaiMDID, SOTK, MA_LH, MA_HQ, NAMDK, TON, MA_NPL, MA_PHU, IS_CHUYEN_TON, LUONG, DGIA_TT, "
        "NGAY_DK, NGAY_THN_THX, PHU_THU, THUE_TTDB, THUE_VAT, THUE_XNK, TRIGIA_THUKHAC, TS_TTDB, TS_VAT, TS_XNK, "
        "TYGIA_VND, TYLE_THUKHAC");
    box.exec(QStringLiteral("INSERT INTO DNPLNHAP (") + columns + QStringLiteral(") SELECT ") + columns
             + QStringLiteral(" FROM ENPLNHAP WHERE IS_CHUYEN_TON = 1 ORDER BY ENPLNHAPID"));
}

/// Every table the first engine writes, and the declarations' letters and norm marks, one line a
/// row. Left out, as a deletion leaves them: the dossier row (error log, state), the letters'
/// backup column and the print plans.
inline QString firstEngineTables(SettlementSandbox &box)
{
    QString all;
    for (const char *table : {"DNPLNHAP", "DNPLNHAP_TL", "DNPLNHAP_TL_CT", "DNPLXUAT", "DNPLXUAT_TL", "DTLNPLSD",
                              "DTLNPLSD_TH", "DTLNPLTX", "DTLNPLTX_TH", "DTLNPLXH", "DTLNPLXH_TH", "DTLNPLNT",
                              "DTLNPLNT_TH", "DTLNPLTH", "DTLNPLTH_TH", "DTLNPLSD_PH", "DTLNPLXH_PH", "DTLNPLTX_PH",
                              "DTLNPLNT_PH"}) {
        all += QLatin1String(table) + QStringLiteral(":\n") + box.rows(QLatin1String(table), QStringLiteral("*"))
               + QStringLiteral("\n");
    }
    all += QStringLiteral("DTOKHAIMD:\n")
           + box.rows(QStringLiteral("DTOKHAIMD"), QStringLiteral("_DToKhaiMDID, THANH_LY"))
           + QStringLiteral("\nDDINHMUC_TT:\n")
           + box.rows(QStringLiteral("DDINHMUC_TT"), QStringLiteral("MA_DV, MA_HQ, MA_SP, THANH_LY"));
    return all;
}

// First engine's run prints: result rows of a dossier written directly.

/// A first-engine result row of dossier `number` (MA_DV, MA_HQ and LAN_TL added; the enterprise
/// is kEnterprise unless given).
inline void firstEngineRow(SettlementSandbox &box, const char *table, int number, const QVariantMap &values,
                           const QString &enterprise = {})
{
    QStringList columns{QStringLiteral("MA_DV"), QStringLiteral("MA_HQ"), QStringLiteral("LAN_TL")};
    QVariantList params{enterprise.isEmpty() ? QString::fromLatin1(SettlementSandbox::kEnterprise)
                                             : enterprise,
                        QString::fromLatin1(SettlementSandbox::kOffice), number};
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        columns << it.key();
        params << it.value();
    }
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i) {
        marks << QStringLiteral("?");
    }
    box.exec(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(QLatin1String(table), columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
        params);
}

/// What a first-engine run of dossier `number` leaves in every table the run prints read: raw
/// material M1 of import 101 used on exports 201 and 202 (250 of it beyond the 275 days), M2 of
/// import 102 used on 202, destroyed, re-exported on 301 (within a year) and 302 (after), tax
/// paid; with the taxes, penalties and the tax summary of those quantities. `k` scales every
/// quantity and amount, so rows of another dossier stand out.
inline void firstEngineResults(SettlementSandbox &box, int number, double k = 1,
                               const QString &enterprise = {})
{
    using V = QVariantMap;
    const auto row
        = [&](const char *table, const V &values) { firstEngineRow(box, table, number, values, enterprise); };
    const QString nsx = QStringLiteral("NSX01");
    const QString xsx = QStringLiteral("XSX01");
    const QString office = QString::fromLatin1(SettlementSandbox::kOffice);
    const QString m1 = QStringLiteral("M1");
    const QString m2 = QStringLiteral("M2");
    const QDate dk101(2024, 1, 10), in101(2024, 1, 12), dk102(2024, 2, 1), in102(2024, 2, 3);
    const V from101{{QStringLiteral("SOTKN"), 101},   {QStringLiteral("MA_LHN"), nsx},
                    {QStringLiteral("NAMDKN"), 2024}, {QStringLiteral("NGAY_DKN"), dk101},
                    {QStringLiteral("MA_NPL"), m1},   {QStringLiteral("MA_PHU"), QStringLiteral("1")}};
    const V from102{{QStringLiteral("SOTKN"), 102},   {QStringLiteral("MA_LHN"), nsx},
                    {QStringLiteral("NAMDKN"), 2024}, {QStringLiteral("NGAY_DKN"), dk102},
                    {QStringLiteral("MA_NPL"), m2},   {QStringLiteral("MA_PHU"), QStringLiteral("1")}};
    const auto with = [](V base, const V &more) {
        for (auto it = more.cbegin(); it != more.cend(); ++it) {
            base.insert(it.key(), it.value());
        }
        return base;
    };
    const auto to = [&](int number_, const QDate &registered, const QDate &out) {
        return V{{QStringLiteral("SOTKX"), number_},
                 {QStringLiteral("MA_LHX"), xsx},
                 {QStringLiteral("NAMDKX"), registered.year()},
                 {QStringLiteral("MA_HQX"), office},
                 {QStringLiteral("NGAY_DKX"), registered},
                 {QStringLiteral("NGAY_THX"), out}};
    };
    const V to201 = to(201, QDate(2024, 6, 1), QDate(2024, 6, 2));
    const V to202 = to(202, QDate(2024, 11, 1), QDate(2024, 11, 2));
    const V to301 = to(301, QDate(2024, 8, 1), QDate(2024, 8, 2));
    const V to302 = to(302, QDate(2025, 3, 1), QDate(2025, 3, 2));
    const V m1Line = with(from101, {{QStringLiteral("NGAY_THN"), in101}, {QStringLiteral("NHAP"), 1000 * k}});
    const V m2Line = with(from102, {{QStringLiteral("NGAY_THN"), in102}, {QStringLiteral("NHAP"), 500 * k}});
    const auto price = [&](double unit, double duty) {
        return V{{QStringLiteral("DGIA_TT"), unit}, {QStringLiteral("TYGIA_VND"), 25000},
                 {QStringLiteral("TS_XNK"), duty},  {QStringLiteral("TS_TTDB"), 0},
                 {QStringLiteral("TS_VAT"), 10},    {QStringLiteral("TS_CLGIA"), 0}};
    };

    // The allocation.
    row("DTLNPLSD",
        with(with(with(m1Line, to201), price(2, 10)), {{QStringLiteral("STT"), 1},
                                                       {QStringLiteral("MA_HQN"), office},
                                                       {QStringLiteral("MA_SP"), QStringLiteral("SP1")},
                                                       {QStringLiteral("LUONG_SP"), 300 * k},
                                                       {QStringLiteral("DM_CHUNG"), 2.5},
                                                       {QStringLiteral("LUONG_SD"), 750 * k},
                                                       {QStringLiteral("TON"), 250 * k},
                                                       {QStringLiteral("XUAT_TR275"), 750 * k},
                                                       {QStringLiteral("XUAT_NG275"), 0},
                                                       {QStringLiteral("SO_NGAY_QH"), 0}}));
    row("DTLNPLSD", with(with(with(m1Line, to202), price(2, 10)),
                         {{QStringLiteral("STT"), 2},
                          {QStringLiteral("MA_HQN"), office},
                          {QStringLiteral("MA_SP"), QStringLiteral("SP1")},
                          {QStringLiteral("LUONG_SP"), 100 * k},
                          {QStringLiteral("DM_CHUNG"), 2.5},
                          {QStringLiteral("LUONG_SD"), 250 * k},
                          {QStringLiteral("TON"), 0},
                          {QStringLiteral("XUAT_TR275"), 0},
                          {QStringLiteral("XUAT_NG275"), 250 * k},
                          {QStringLiteral("SO_NGAY_QH"), 20},
                          {QStringLiteral("GHI_CHU"), QStringLiteral("Qu¸ h¹n")}}));
    row("DTLNPLSD",
        with(with(with(m2Line, to202), price(4, 5)), {{QStringLiteral("STT"), 3},
                                                      {QStringLiteral("MA_HQN"), office},
                                                      {QStringLiteral("MA_SP"), QStringLiteral("SP2")},
                                                      {QStringLiteral("LUONG_SP"), 40 * k},
                                                      {QStringLiteral("DM_CHUNG"), 1.25},
                                                      {QStringLiteral("LUONG_SD"), 50 * k},
                                                      {QStringLiteral("TON"), 450 * k},
                                                      {QStringLiteral("XUAT_TR275"), 50 * k},
                                                      {QStringLiteral("XUAT_NG275"), 0},
                                                      {QStringLiteral("SO_NGAY_QH"), 0}}));
    // Destroyed, re-exported and tax-paid quantities.
    row("DTLNPLXH",
        with(with(m2Line, price(4, 5)), {{QStringLiteral("LUONG_SD"), 20 * k},
                                         {QStringLiteral("TON"), 430 * k},
                                         {QStringLiteral("GHI_CHU"), QStringLiteral("BB huû 05")}}));
    row("DTLNPLTX", with(with(with(m2Line, to301), price(4, 5)), {{QStringLiteral("STT"), 1},
                                                                  {QStringLiteral("MA_HQN"), office},
                                                                  {QStringLiteral("LUONG_SD"), 25 * k},
                                                                  {QStringLiteral("XUAT"), 25 * k},
                                                                  {QStringLiteral("TON"), 405 * k},
                                                                  {QStringLiteral("XUAT_TR275"), 25 * k},
                                                                  {QStringLiteral("XUAT_NG275"), 0},
                                                                  {QStringLiteral("SO_NGAY_QH"), 0}}));
    row("DTLNPLTX", with(with(with(m2Line, to302), price(4, 5)), {{QStringLiteral("STT"), 2},
                                                                  {QStringLiteral("MA_HQN"), office},
                                                                  {QStringLiteral("LUONG_SD"), 5 * k},
                                                                  {QStringLiteral("XUAT"), 5 * k},
                                                                  {QStringLiteral("TON"), 400 * k},
                                                                  {QStringLiteral("XUAT_TR275"), 0},
                                                                  {QStringLiteral("XUAT_NG275"), 5 * k},
                                                                  {QStringLiteral("SO_NGAY_QH"), 118}}));
    row("DTLNPLNT", with(with(m2Line, price(4, 5)),
                         {{QStringLiteral("LUONG_SD"), 10.5 * k}, {QStringLiteral("TON"), 389.5 * k}}));
    // The dossier's stock per import declaration and raw material.
    const auto stock = [&](int declaration, const QString &material, double opening, double left) {
        row("DNPLNHAP_TL", {{QStringLiteral("SOTK"), declaration},
                            {QStringLiteral("MA_LH"), nsx},
                            {QStringLiteral("NAMDK"), 2024},
                            {QStringLiteral("MA_NPL"), material},
                            {QStringLiteral("TON_DAU"), opening * k},
                            {QStringLiteral("TON"), left * k}});
    };
    stock(101, m1, 1000, 0);
    stock(102, m2, 500, 389.5);
    // Taxes of the used quantities.
    const auto used = [&](const V &line, const V &out, double quantity, double duty, double vat) {
        row("DTLNPLSD_TH", with(with(line, out), {{QStringLiteral("LUONG_SD"), quantity * k},
                                                  {QStringLiteral("THUE_XNK"), duty * k},
                                                  {QStringLiteral("THUE_TTDB"), 0},
                                                  {QStringLiteral("THUE_VAT"), vat * k},
                                                  {QStringLiteral("THUE_CLGIA"), 0}}));
    };
    used(with(from101, price(2, 10)), to201, 750, 3750000, 4125000);
    used(with(from101, price(2, 10)), to202, 250, 1250000, 1375000);
    used(with(from102, price(4, 5)), to202, 50, 250000, 525000);
    // Taxes of the deducted quantities.
    const auto taxed = [&](const char *table, V extra, double quantity, double duty, double vat) {
        extra.remove(QStringLiteral("NGAY_THX"));
        row(table, with(with(from102, price(4, 5)), with(extra, {{QStringLiteral("LUONG"), quantity * k},
                                                                 {QStringLiteral("THUE_XNK"), duty * k},
                                                                 {QStringLiteral("THUE_TTDB"), 0},
                                                                 {QStringLiteral("THUE_VAT"), vat * k},
                                                                 {QStringLiteral("THUE_CLGIA"), 0}})));
    };
    taxed("DTLNPLXH_TH", {}, 20, 100000, 210000);
    taxed("DTLNPLTX_TH", with(to301, {{QStringLiteral("TRONG_HAN"), 1}}), 25, 125000, 262500);
    taxed("DTLNPLTX_TH", with(to302, {{QStringLiteral("TRONG_HAN"), 0}}), 5, 25000, 52500);
    taxed("DTLNPLNT_TH", {}, 10.5, 52500, 110250);
    // Penalties past the 275 days.
    const auto penalty = [&](const char *table, const V &line, const V &out, double quantity, double tax,
                             const QDate &due, const QDate &settled, int days) {
        V values = with(line, {{QStringLiteral("LUONG"), quantity * k},
                               {QStringLiteral("THUE"), tax * k},
                               {QStringLiteral("NGAY_HH"), due},
                               {QStringLiteral("NGAY_TINH"), settled},
                               {QStringLiteral("SO_NGAY_QH"), days},
                               {QStringLiteral("TY_LE_PHAT"), 0.05},
                               {QStringLiteral("TIEN_PHAT"), tax * k * days * 0.05 / 100}});
        for (const char *c : {"SOTKX", "MA_LHX", "NAMDKX"}) {
            if (out.contains(QLatin1String(c))) {
                values.insert(QLatin1String(c), out.value(QLatin1String(c)));
            }
        }
        row(table, values);
    };
    penalty("DTLNPLSD_PH", from101, to202, 250, 1250000, QDate(2024, 10, 13), QDate(2024, 11, 2), 20);
    penalty("DTLNPLXH_PH", from102, {}, 20, 310000, QDate(2024, 11, 4), QDate(2024, 11, 24), 20);
    penalty("DTLNPLTX_PH", from102, to302, 5, 77500, QDate(2024, 11, 4), QDate(2025, 3, 2), 118);
    penalty("DTLNPLNT_PH", from102, {}, 10.5, 162750, QDate(2024, 11, 4), QDate(2024, 12, 4), 30);
    // The tax summary per import declaration.
    const auto summary
        = [&](int declaration, const QDate &registered, double opening, double left, double notCollected) {
              row("DTLNPLTH_TH", {{QStringLiteral("SOTK"), declaration},
                                  {QStringLiteral("MA_LH"), nsx},
                                  {QStringLiteral("NAMDK"), 2024},
                                  {QStringLiteral("NGAY_DK"), registered},
                                  {QStringLiteral("THUE_TONG_TON_DAU"), opening * k},
                                  {QStringLiteral("THUE_XNK_HOAN"), 0},
                                  {QStringLiteral("THUE_XNK_KHONGTHU"), notCollected * k},
                                  {QStringLiteral("THUE_VAT_HOAN"), 0},
                                  {QStringLiteral("THUE_VAT_KHONGTHU"), notCollected * k * 1.1},
                                  {QStringLiteral("THUE_TONG_TON"), left * k}});
          };
    summary(101, dk101, 10500000, 0, 5000000);
    summary(102, dk102, 5250000, 4089750, 250000);
}

// First engine's tax and penalty summaries: its chain's procedures called by name.
/// Runs the first engine's procedure `name` for dossier `number` of the enterprise (kEnterprise
/// unless given) at kOffice through the command layer, as the dossier window calls it: its
/// @ERRORSTRING, or the description of the error it raised.
inline QString runChainProcedure(const char *name, qint32 number, const QString &enterprise = {})
{
    try {
        const std::unique_ptr<Command> command = CreateCommand(QString::fromLatin1(name), true);
        command->setValue(QStringLiteral("@MADV"),
                          enterprise.isEmpty() ? QString::fromLatin1(SettlementSandbox::kEnterprise) : enterprise);
        command->setValue(QStringLiteral("@MAHQ"), QString::fromLatin1(SettlementSandbox::kOffice));
        command->setValue(QStringLiteral("@LANTL"), number);
        command->execute();
        return command->value(QStringLiteral("@ERRORSTRING")).toString();
    } catch (const Error &e) {
        return QStringLiteral("raised: ") + e.description();
    }
}

// First engine's check procedures: declared catalogues and schedules, BK06, BK08 and BK09 rows,
// the dossier's stock as its initialisation leaves it.

/// Raw-material and product lists declared to customs (state 1) with the catalogue rows in them:
/// every SNPL and SSP row of the enterprise at kOffice.
inline void declaredCatalogues(SettlementSandbox &box)
{
    const QVariantList owner{QString::fromLatin1(SettlementSandbox::kEnterprise),
                             QString::fromLatin1(SettlementSandbox::kOffice)};
    box.exec(QStringLiteral("INSERT INTO KBNPL (MA_DV, MA_HQ, TrangThai) VALUES (?, ?, 1)"), owner);
    box.exec(QStringLiteral("UPDATE SNPL SET TrangThai = 1, KBNPLID = ? WHERE MA_DV = ? AND MA_HQ = ?"),
             QVariantList{box.lastKey("KBNPL", "KBNPLID")} + owner);
    box.exec(QStringLiteral("INSERT INTO KBSP (MA_DV, MA_HQ, TrangThai) VALUES (?, ?, 1)"), owner);
    box.exec(QStringLiteral("UPDATE SSP SET TrangThai = 1, KBSPID = ? WHERE MA_DV = ? AND MA_HQ = ?"),
             QVariantList{box.lastKey("KBSP", "KBSPID")} + owner);
}

/// The dossier's schedule list, every schedule in `state` (1 declared).
inline void scheduleStates(SettlementSandbox &box, qint32 batchKey, int state)
{
    box.exec(
        QStringLiteral("INSERT INTO KBTL (_DLanThanhLyID, MaBK, TrangThai) SELECT ?, MaBK, ? FROM SBK_TL"),
        {batchKey, state});
}

/// A BK06 row: `material` of the business import used for `product` on export `exported`.
inline void bk06Row(SettlementSandbox &box, qint32 batchKey, qint32 import, const QString &material,
                    qint32 exported, const QString &product, double quantity)
{
    box.exec(
        QStringLiteral(
            "INSERT INTO DNPLSDMAN (_DLanThanhLyID, LAN_TL, MA_DV, SOTK, MA_LH, NAMDK, MA_HQ, MA_NPL, SOTKX, "
            "MA_LHX, NAMDKX, MA_HQX, MA_SP, LUONG_SD) "
            "SELECT B._DLanThanhLyID, B.LAN_TL, B.MA_DV, D.SOTK, D.MA_LH, D.NAMDK, D.MA_HQ, ?, X.SOTK, "
            "X.MA_LH, X.NAMDK, X.MA_HQ, ?, ? FROM DLANTHANHLY B, DTOKHAIMD D, DTOKHAIMD X "
            "WHERE B._DLanThanhLyID = ? AND D._DToKhaiMDID = ? AND X._DToKhaiMDID = ?"),
        {material, product, quantity, batchKey, import, exported});
}

/// A BK08 row: `material` of the import exported for processing on `exported`.
inline void bk08Row(SettlementSandbox &box, qint32 batchKey, qint32 import, const QString &material,
                    qint32 exported, double quantity)
{
    box.exec(
        QStringLiteral(
            "INSERT INTO DNPLXGC (_DLanThanhLyID, LAN_TL, MA_DV, _DToKhaiMDID, SOTK, MA_LH, NAMDK, MA_HQ, "
            "MA_NPL, SOTKX, MA_LHX, NAMDKX, MA_HQX, LUONG_XGC) "
            "SELECT B._DLanThanhLyID, B.LAN_TL, B.MA_DV, D._DToKhaiMDID, D.SOTK, D.MA_LH, D.NAMDK, D.MA_HQ, "
            "?, X.SOTK, X.MA_LH, X.NAMDK, X.MA_HQ, ? FROM DLANTHANHLY B, DTOKHAIMD D, DTOKHAIMD X "
            "WHERE B._DLanThanhLyID = ? AND D._DToKhaiMDID = ? AND X._DToKhaiMDID = ?"),
        {material, quantity, batchKey, import, exported});
}

/// A BK09 row: duty paid on `material` of the import on `paid` (Null when invalid).
inline void bk09Row(SettlementSandbox &box, qint32 batchKey, qint32 import, const QString &material,
                    double duty, const QDate &paid)
{
    box.exec(
        QStringLiteral(
            "INSERT INTO DCHITIETNT (_DLanThanhLyID, LAN_TL, MA_DV, SOTK, MA_LH, NAMDK, MA_HQ, MA_NPL, "
            "NOP_NK, NOP_VAT, NOP_TTDB, NOP_CLGIA, NGAY_NT) "
            "SELECT B._DLanThanhLyID, B.LAN_TL, B.MA_DV, D.SOTK, D.MA_LH, D.NAMDK, D.MA_HQ, ?, ?, 0, 0, 0, ? "
            "FROM DLANTHANHLY B, DTOKHAIMD D WHERE B._DLanThanhLyID = ? AND D._DToKhaiMDID = ?"),
        {material, duty, paid.isValid() ? QVariant(paid) : QVariant(QMetaType::fromType<QDate>()), batchKey,
         import});
}

/// The first engine's stock of a dossier as its initialisation leaves it: one DNPLNHAP_TL_CT row
/// per taxed goods line of each BK01 import (TON_DAU = TON = LUONG), DNPLNHAP_TL their sums per
/// declaration and raw material.
inline void firstEngineOpeningStock(SettlementSandbox &box, qint32 batchKey)
{
    box.exec(
        QStringLiteral(
            "INSERT INTO DNPLNHAP_TL_CT (MA_DV, LAN_TL, SOTK, MA_LH, MA_HQ, NAMDK, MA_NPL, MA_PHU, LUONG, "
            "TON_DAU, TON) "
            "SELECT B.MA_DV, B.LAN_TL, H.SOTK, H.MA_LH, H.MA_HQ, H.NAMDK, H.MA_NPL_SP, H.MA_PHU, H.LUONG, "
            "H.LUONG, H.LUONG FROM DLANTHANHLY B INNER JOIN DDSTKNFIFO A ON A._DLanThanhLyID = "
            "B._DLanThanhLyID INNER JOIN DHANGMDTH H ON H._DToKhaiMDID = A._DToKhaiMDID "
            "WHERE B._DLanThanhLyID = ?"),
        {batchKey});
    box.exec(QStringLiteral(
                 "INSERT INTO DNPLNHAP_TL (MA_DV, LAN_TL, SOTK, MA_LH, MA_HQ, NAMDK, MA_NPL, TON_DAU, TON) "
                 "SELECT C.MA_DV, C.LAN_TL, C.SOTK, C.MA_LH, C.MA_HQ, C.NAMDK, C.MA_NPL, SUM(C.TON_DAU), "
                 "SUM(C.TON) FROM DNPLNHAP_TL_CT C INNER JOIN DLANTHANHLY B ON B.MA_DV = C.MA_DV "
                 "AND B.LAN_TL = C.LAN_TL WHERE B._DLanThanhLyID = ? "
                 "GROUP BY C.MA_DV, C.LAN_TL, C.SOTK, C.MA_LH, C.MA_HQ, C.NAMDK, C.MA_NPL"),
             {batchKey});
}
