#pragma once

#include "SampleRandom.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <optional>

/// How much to generate: scale 1 is an ordinary year of one enterprise (about 2,000 import and
/// 5,000 export declarations with 100,000 goods lines, 300 raw materials, 200 products).
struct SampleSettings
{
    quint32 seed = 1;
    double scale = 1.0;
    /// Adds what a settlement needs (see SampleYear::Settlement). Without it the year is what
    /// the seed and scale alone give; with it, that year and the settlement's rows.
    bool settlement = false;
    /// Adds amended versions of some registered declarations (see SampleYear::Amendment). They
    /// are further declaration rows, which every list of declarations shows.
    bool amendments = false;
    /// With settlement: the dossier's schedules as after their declaration (state 1 with a
    /// receipt number); else undeclared, as the clerk has them before declaring.
    bool declaredSchedules = true;
    /// With settlement: the engine the enterprise settles with. 2: its version row says so; 1: no
    /// such row, and the stock carried over is in the first engine's stock table too.
    int engine = 2;
};

/// A synthetic year of one garment maker under the production-for-export regime, built in memory:
/// its raw materials, its products with their norms, its trading partners, and its import
/// declarations of raw materials and export declarations of products with their goods lines.
/// One seed and scale always give the same year. Texts are TCVN3; money is in the declaration's
/// currency, taxable values and taxes in whole dong.
class SampleYear
{
public:
    static constexpr int kYear = 2024;

    struct Material
    {
        QString code, name, unit, hsCode;
        double duty = 0; // import duty rate, %
        double vat = 0;  // %
        double priceUsd = 0;
        double kgPerUnit = 0;
    };
    struct NormLine
    {
        int material = 0;   // index into materials()
        double use = 0;     // DM_SD: per unit of product
        double wastage = 0; // TL_HH, %
        double total = 0;   // DM_CHUNG = use * (1 + wastage / 100), 8 decimals
    };
    struct Product
    {
        QString code, name, unit, hsCode;
        double priceUsd = 0;
        double kgPerUnit = 0;
        QList<NormLine> norm;
        int normNumber = 1; // SO_DM: 2 for a norm revised during the year
        QDate normDate;     // when the norm in force was registered
    };
    struct Partner
    {
        QString name, country, contract;
        QDate contractDate;
    };
    struct Line
    {
        int item = 0; // index into materials() (import) or products() (export)
        QString origin;
        double quantity = 0, unitPrice = 0, value = 0; // value = quantity * unitPrice, 2 decimals
        double taxablePrice = 0, taxableValue = 0;     // in dong
        double dutyRate = 0, duty = 0, vatRate = 0, vat = 0;
    };
    /// A container of a bill of lading (DVAN_DON_CHI_TIET).
    struct Container
    {
        QString number, seal;
        int type = 2;   // Container_Type: 2 20', 4 40', 5 45', 9 other
        int nature = 1; // TINH_CHAT: 1 ordinary, 2 refrigerated, 9 other
        QString packedAt;
        int packages = 0;
        double grossWeight = 0, netWeight = 0;
        bool full = true;
    };
    /// A bill of lading by sea with its containers (DVAN_DON). Texts are TCVN3.
    struct BillOfLading
    {
        QString number;
        QDate date, arrival;
        QString vessel, vesselNumber, vesselCountry; // name with voyage, registry number, flag
        QString country;                             // the partner's
        QString consignee, consigneeCode, shipper, shipperCode;
        QString loadingPort; // Cua_Khau_Xuat as the bill states it
        QString notifyParty, notifyCode;
        QString carrier, carrierCode;
        QString transhipment;
        QString packageKind; // SLOAI_KIEN code
        QList<Container> containers;
        /// The Container column: the numbers while they fit, else their count.
        QString containerText() const;
    };
    struct Declaration
    {
        bool import = true;
        QString type;
        QString state;   // "N" new, "E" received, "D" registered, "K" inspected, "S" taxed, "C" adjusted
        int number = 0;  // SOTK; 0 before registration
        QDate date;      // registration date, or the day it was prepared
        int receipt = 0; // _SoTN; 0 before customs received it
        QDate goodsDate; // actual import or export date; null before registration
        QDate taxDate;   // null unless taxed
        QString channel; // inspection channel of a registered declaration
        int partner = 0; // index into suppliers() (import) or buyers() (export)
        QString currency;
        double rate = 0;    // dong per unit of the currency
        double usdRate = 0; // dong per US dollar that day
        QString deliveryTerm, payment, transport, gate;
        QString invoice, billOfLading, vessel;
        QDate invoiceDate, billDate, arrivalDate;
        double grossWeight = 0, netWeight = 0;
        // Containers by size: with a bill of lading those of its containers, else a guess from
        // the weight (20' and 40' only).
        int packages = 0, containers20 = 0, containers40 = 0;
        int containers45 = 0, otherContainers = 0;
        // By sea in containers: they hold the declaration's packages and weights.
        std::optional<BillOfLading> bill;
        QList<Line> lines;
        int id = 0;                // stays with the declaration whatever the order
        bool rawMaterials = false; // an export of raw materials (re-export, export for processing)
        double carriedShare = 0;   // a year-before import: share of each line still in stock

        bool registered() const { return number > 0; }
        double totalValue() const;
        double totalTaxableValue() const;
        double totalTax() const;
    };

    /// A row of a dossier schedule against one goods line of an import declaration.
    struct ScheduleRow
    {
        int declaration = 0; // index into declarations(): the import
        int material = 0;    // index into materials()
        double quantity = 0;
        int other = -1;           // the re-export (BK05), the export (BK06) or the processing export (BK08)
        int product = -1;         // BK06: index into products()
        double duty = 0, vat = 0; // BK09: tax paid, whole dong
        QDate day{};              // BK04: destroyed on; BK09: paid on
    };
    /// The year's settlement dossier: number 1 of the enterprise at its office, still being
    /// entered, holding every registered import (BK01) and export (BK02), with rows in BK03-BK09
    /// on distinct goods lines so no deduction meets another's.
    struct Settlement
    {
        QList<ScheduleRow> heldBack;      // BK03
        QList<ScheduleRow> destroyed;     // BK04
        QList<ScheduleRow> reExported;    // BK05
        QList<ScheduleRow> usedForExport; // BK06, of business imports
        QList<ScheduleRow> taxPaid;       // BK07, with its BK09 row
        QList<ScheduleRow> processing;    // BK08
        bool declared = true;             // the schedules declared to customs
        int engine = 2;                   // the engine the enterprise settles with
    };

    /// An amended version of a declaration as the clerk sent it: the same declaration at customs
    /// with some boxes, lines and containers changed, written as a further row naming the row it
    /// replaces (PreTOKhaiID).
    struct Amendment
    {
        int declaration = 0; // index into declarations(): the declaration amended
        int earlier = -1;    // index into amendments() when it amends an amendment, else -1
        Declaration version;
        bool accepted = true; // else a draft customs has not accepted yet
    };

    explicit SampleYear(const SampleSettings &settings);

    /// Amended versions, each after the one it replaces; empty unless the settings asked for them.
    const QList<Amendment> &amendments() const { return m_amendments; }

    /// The dossier; null unless the settings asked for settlement.
    const Settlement *settlement() const { return m_settlement ? &*m_settlement : nullptr; }
    /// Days an import must wait before its raw materials may serve an export (DELTA_THN_THX).
    static int dayGap() { return 3; }
    static QDate settlementStart() { return QDate(kYear, 12, 31); }

    const QList<Material> &materials() const { return m_materials; }
    const QList<Product> &products() const { return m_products; }
    const QList<Partner> &suppliers() const { return m_suppliers; }
    const QList<Partner> &buyers() const { return m_buyers; }
    /// All declarations, imports and exports, in date order.
    const QList<Declaration> &declarations() const { return m_declarations; }
    int goodsLineCount() const;

    // The enterprise, its customs office and department, and the border gates it uses.
    static QString enterpriseCode();
    static QString enterpriseName();
    static QString enterpriseAddress();
    static QString officeCode();
    static QString officeName();
    static QString departmentCode();
    static QString departmentName();
    static QString seaGate();
    static QString airGate();
    static QString importType();
    static QString exportType();
    static QString businessImportType();
    static QString reExportType();
    static QString processingExportType();
    /// Transport mode that export declarations are stored with.
    static QString exportTransport();

private:
    void makeMaterials(int count);
    void makeProducts(int count);
    void makePartners();
    QList<Declaration> makeDeclarations(bool import, int count, int lines, const QDate &first,
                                        const QDate &last);
    void fillExportLines(QList<Declaration> &exports);
    void fillImportLines(QList<Declaration> &imports, const QList<Declaration> &exports);
    void numberAndPrice();
    QList<Declaration> makeCarriedOver(const QList<double> &need, int count);
    void makeBusinessImports(QList<Declaration> &imports, int count);
    QList<Declaration> makeRawMaterialExports(const QList<Declaration> &imports, const QString &type,
                                              int count);
    void reviseNorms(int count);
    void makeSchedules();
    QList<double> needOf(const QList<Declaration> &exports) const;
    void makeBills();
    BillOfLading makeBill(const Declaration &d);
    void loadContainers(Declaration &d, int count);
    static void countContainers(Declaration &d);
    void makeAmendments();
    Declaration amend(const Declaration &d);

    // Raw-material exports: the id of the import each takes its raw materials from.
    QHash<int, int> m_sourceOf;
    // Goods lines of imports (id, material) that a schedule row already deducts from.
    QSet<QPair<int, int>> m_taken;
    int m_nextId = 0;

    SampleRandom m_random;
    // Bills of lading and amendments come later than the rest: drawn apart, they leave it as it was.
    SampleRandom m_shipping;
    QList<Material> m_materials;
    QList<Product> m_products;
    QList<Partner> m_suppliers, m_buyers;
    QList<Declaration> m_declarations;
    std::optional<Settlement> m_settlement;
    QList<Amendment> m_amendments;
};
