#include "StatisticsReports.h"

#include <iterator>

GridColumn StatisticsColumns::column(const QString &caption, const char *field, int width,
                                     const QString &format)
{
    GridColumn c;
    c.caption = caption;
    c.dataField = QString::fromLatin1(field);
    c.width = width;
    c.format = format;
    c.readOnly = true;
    return c;
}

namespace {

using StatisticsColumns::column;
using StatisticsQuery::Report;

const QString dateFormat = QStringLiteral("dd/mm/yyyy");
const QString quantityFormat = QStringLiteral("##,###,###,###,##0.0###");
const QString amountFormat = QStringLiteral("##,###,###,###,##0");

GridColumn number()
{
    return column(QStringLiteral("STT"), "", 40);
}

const QStringList importExport{QStringLiteral("NhËp khÈu"), QStringLiteral("XuÊt khÈu")};

// The goods reports' tax columns (duty, excise, VAT, other, their sum) under these captions, then
// the enterprise.
QList<GridColumn> taxesAndEnterprise(const QStringList &captions)
{
    static const char *const fields[] = {"ThueXNK", "ThueTTDB", "ThueVat", "Thu_khac", "TongThue"};
    QList<GridColumn> columns;
    for (int i = 0; i < int(std::size(fields)); ++i) {
        columns.append(column(captions.at(i), fields[i], 100, amountFormat));
    }
    columns.append(column(QStringLiteral("M· doanh nghiÖp"), "Ma_DV", 90));
    columns.append(column(QStringLiteral("Tªn doanh nghiÖp"), "Ten_DV", 200));
    return columns;
}

const QStringList totalTaxes{QStringLiteral("Tæng thuÕ SuÊt"), QStringLiteral("Tæng thuÕ TT§B"),
                             QStringLiteral("Tæng thuÕ VAT"), QStringLiteral("Tæng thu kh¸c"),
                             QStringLiteral("Tæng tiÒn thuÕ")};
const QStringList lineTaxes{QStringLiteral("ThuÕ SuÊt"), QStringLiteral("ThuÕ TT§B"),
                            QStringLiteral("ThuÕ VAT"), QStringLiteral("Thu kh¸c"),
                            QStringLiteral("TiÒn thuÕ")};

StatisticsReport declarations()
{
    StatisticsReport r;
    r.report = Report::Declarations;
    r.window = QStringLiteral("frmBaoCaoNhap");
    r.controller = QStringLiteral("clsBaoCaoNhapForm");
    r.caption = QStringLiteral("B¸o c¸o tê khai xuÊt nhËp khÈu");
    r.listCaption = QStringLiteral("Danh s¸ch c¸c tê khai");
    r.kinds = importExport + QStringList{QStringLiteral("TÊt c¶")};
    r.invoiceBox = true;
    r.goodsCodeBox = QStringLiteral("txtMA_NPL_SP");
    r.listsOnKind = true;
    r.listsOnDossierAndInvoice = true;
    r.taxUpkeep = true;
    r.listingSwitchesDetail = true;
    r.columns = QList<GridColumn>{number(),
                                  column(QStringLiteral("Sè TK"), "SoTK", 60),
                                  column(QStringLiteral("Ngµy §K"), "Ngay_DK", 80, dateFormat),
                                  column(QStringLiteral("Ngµy thùc nhËp/xuÊt"), "NgayKH", 80, dateFormat),
                                  column(QStringLiteral("Sè hîp ®ång"), "SO_HD", 90),
                                  column(QStringLiteral("Ngµy hîp ®ång"), "Ngay_HD", 80, dateFormat),
                                  column(QStringLiteral("Sè H§TM"), "So_HDTM", 90),
                                  column(QStringLiteral("Ngµy H§TM"), "Ngay_HDTM", 80, dateFormat),
                                  column(QStringLiteral("TrÞ gi¸ KB"), "TongTGKB", 100, quantityFormat),
                                  column(QStringLiteral("Tæng trÞ gi¸"), "TongTGTT", 110, amountFormat),
                                  column(QStringLiteral("Tæng thuÕ"), "TongTienThue", 100, amountFormat),
                                  column(QStringLiteral("N\u00adíc nhËp khÈu"), "NuocNhap", 110),
                                  column(QStringLiteral("N\u00adíc xuÊt khÈu"), "NuocXuat", 110),
                                  column(QStringLiteral("M· doanh nghiÖp"), "Ma_DV", 90),
                                  column(QStringLiteral("Tªn doanh nghiÖp"), "Ten_DV", 200),
                                  column(QStringLiteral("M· lo¹i h×nh"), "Ma_LH", 80),
                                  column(QStringLiteral("Tªn cöa khÈu"), "Ten_CK", 140),
                                  column(QStringLiteral("Nguyªn tÖ"), "MA_NT", 70),
                                  column(QStringLiteral("TØ gi¸ VND"), "TYGIA_VND", 80, amountFormat),
                                  column(QStringLiteral("TØ gi¸ USD"), "TYGIA_USD", 80, quantityFormat),
                                  column(QStringLiteral("Sè HS tê khai"), "SoHSTK", 90)};
    r.frozenColumns = 3;
    r.valueField = QStringLiteral("TongTGTT");
    r.taxField = QStringLiteral("TongTienThue");
    r.countLabel = QStringLiteral("Tæng sè tê khai:");
    r.valueLabel = QStringLiteral("Tæng trÞ gi¸ c¸c tê khai:");
    r.taxLabel = QStringLiteral("Tæng thuÕ c¸c tê khai:");
    r.helpTopic = QStringLiteral("101BaoCaoTKXNK.htm");
    r.templateName = QStringLiteral("BaoCaoToKhai.xls");
    r.titles = {QStringLiteral("B¸o c¸o tê khai nhËp khÈu"), QStringLiteral("B¸o c¸o tê khai xuÊt khÈu"),
                QStringLiteral("B¸o c¸o tê khai xuÊt nhËp khÈu")};
    r.periodColumn = QStringLiteral("I");
    r.wordsColumn = QStringLiteral("J");
    return r;
}

// The goods reports share the frame's texts of goods rows.
void goodsTexts(StatisticsReport &r)
{
    r.caption = QStringLiteral("B¸o c¸o hµng hãa xuÊt nhËp khÈu");
    r.listCaption = QStringLiteral("Danh s¸ch c¸c dßng  hµng");
    r.kinds = importExport;
    r.valueField = QStringLiteral("TriGia");
    r.taxField = QStringLiteral("TongThue");
    r.countLabel = QStringLiteral("Tæng sè dßng Hµng:");
    r.valueLabel = QStringLiteral("Tæng trÞ gi¸ c¸c Hµng:");
    r.taxLabel = QStringLiteral("Tæng thuÕ c¸c Hµng:");
    r.helpTopic = QStringLiteral("102BaoCaoHHXNK.htm");
    r.periodColumn = QStringLiteral("E");
    r.wordsColumn = QStringLiteral("F");
}

StatisticsReport goodsDetail()
{
    StatisticsReport r;
    goodsTexts(r);
    r.report = Report::GoodsDetail;
    r.window = QStringLiteral("frmBaoCaoNhapHangChiTiet");
    r.controller = QStringLiteral("ClsBaoCaoNhapHangChiTietForm");
    r.goodsCodeBox = QStringLiteral("txtMA_NPL_SP");
    r.columns
        = QList<GridColumn>{number(),
                            column(QStringLiteral("Sè TK"), "SOTK", 60),
                            column(QStringLiteral("Ngµy §K"), "NGAY_DK", 80, dateFormat),
                            column(QStringLiteral("M· NPL/SP"), "MA_NPL_SP", 90),
                            column(QStringLiteral("M· HS"), "Ma_HangKB", 80),
                            column(QStringLiteral("Tªn hµng"), "Ten_Hang", 200),
                            column(QStringLiteral("XuÊt xø"), "ten_nuoc", 100),
                            column(QStringLiteral("Tªn hµng (tiÕng Anh)"), "Ten_hang_e", 150),
                            column(QStringLiteral("§¬n gi¸"), "DGIA_KB", 90, quantityFormat),
                            column(QStringLiteral("Tæng sè l\u00adîng"), "SoLuong", 90, quantityFormat),
                            column(QStringLiteral("§¬n vÞ tÝnh"), "Ten_DVT", 70),
                            column(QStringLiteral("Tæng trÞ gi¸ NT"), "TongTriGia_KB", 100, quantityFormat),
                            column(QStringLiteral("Tæng trÞ gi¸ (VND)"), "TriGia", 110, amountFormat)}
          + taxesAndEnterprise(totalTaxes)
          + QList<GridColumn>{column(QStringLiteral("Sè hîp ®ång"), "So_HD", 90),
                              column(QStringLiteral("Ngµy hîp ®ång"), "Ngay_HD", 80, dateFormat),
                              column(QStringLiteral("Sè hãa ®¬n"), "So_HDTM", 90),
                              column(QStringLiteral("Ngµy hãa ®¬n"), "Ngay_HDTM", 80, dateFormat),
                              column(QStringLiteral("§èi t¸c"), "DV_DT", 150),
                              column(QStringLiteral("H×nh thøc thanh to¸n"), "MA_PTTT", 90)};
    r.frozenColumns = 4;
    r.kindCaptionColumn = 6;
    r.kindCaptions[0] = QStringLiteral("XuÊt xø");
    r.kindCaptions[1] = QStringLiteral("N\u00adíc nhËp");
    r.templateName = QStringLiteral("BaoCaoHangChiTiet.xls");
    r.titles = {QStringLiteral("B¸o c¸o hµng hãa nhËp khÈu"), QStringLiteral("B¸o c¸o hµng hãa xuÊt khÈu")};
    return r;
}

StatisticsReport goodsSummary()
{
    StatisticsReport r;
    goodsTexts(r);
    r.report = Report::GoodsSummary;
    r.window = QStringLiteral("frmBaoCaoNhapHang");
    r.controller = QStringLiteral("ClsBaoCaoNhapHangForm");
    r.goodsCodeBox = QStringLiteral("txtMA_NPL_SP");
    r.detail = false;
    r.columns = QList<GridColumn>{number(),
                                  column(QStringLiteral("M· NPL/SP"), "MA_NPL_SP", 90),
                                  column(QStringLiteral("M· HS"), "Ma_HangKB", 80),
                                  column(QStringLiteral("Tªn hµng"), "Ten_Hang", 200),
                                  column(QStringLiteral("Tªn hµng (tiÕng Anh)"), "Ten_Hang_E", 150),
                                  column(QStringLiteral("Tæng sè l\u00adîng"), "SoLuong", 90, quantityFormat),
                                  column(QStringLiteral("§¬n vÞ tÝnh"), "Ten_DVT", 70),
                                  column(QStringLiteral("Tæng trÞ gi¸"), "TriGia", 110, amountFormat)}
                + taxesAndEnterprise(totalTaxes);
    r.frozenColumns = 3;
    r.templateName = QStringLiteral("BaoCaoHang.xls");
    r.titles = {QStringLiteral("B¸o c¸o hµng hãa nhËp khÈu"), QStringLiteral("B¸o c¸o hµng hãa xuÊt khÈu")};
    return r;
}

StatisticsReport goodsLines()
{
    StatisticsReport r;
    goodsTexts(r);
    r.report = Report::GoodsLines;
    r.window = QStringLiteral("frmBaoCaoNhapHangChiTiet_MH");
    r.controller = QStringLiteral("ClsBaoCaoNhapHangChiTiet_MHForm");
    r.caption = QStringLiteral("B¸o c¸o chi tiÕt hµng hãa xuÊt nhËp khÈu");
    r.enterpriseBox = false;
    r.countryAndPartner = false;
    r.hsBox = false;
    r.goodsCodeBox = QStringLiteral("txtMAHANG");
    r.listsOnKind = true;
    r.listsOnDatesAndGoods = true;
    r.fromDateEmpty = true;
    r.printIsGridExport = true;
    r.helpButton = true;
    r.columns = QList<GridColumn>{number(),
                                  column(QStringLiteral("Sè TK"), "SOTK", 60),
                                  column(QStringLiteral("Ngµy §K"), "Ngay_DK", 80, dateFormat),
                                  column(QStringLiteral("M· HS"), "MA_HANGKB", 80),
                                  column(QStringLiteral("M· hµng"), "MA_NPL_SP", 90),
                                  column(QStringLiteral("Tªn hµng"), "Ten_Hang", 200),
                                  column(QStringLiteral("Sè l\u00adîng"), "SoLuong", 90, quantityFormat),
                                  column(QStringLiteral("§¬n gi¸"), "DGIA_KB", 90, quantityFormat),
                                  column(QStringLiteral("Ng.TÖ"), "MA_NT", 50),
                                  column(QStringLiteral("§¬n vÞ tÝnh"), "Ten_DVT", 70),
                                  column(QStringLiteral("TrÞ gi¸ NT"), "TriGia_KB", 100, quantityFormat),
                                  column(QStringLiteral("TrÞ gi¸ VND"), "TriGia", 110, amountFormat),
                                  column(QStringLiteral("N\u00adíc xuÊt xø"), "NUOC_XX", 70)}
                + taxesAndEnterprise(lineTaxes)
                + QList<GridColumn>{column(QStringLiteral("Tªn ®èi t¸c"), "DV_DT", 150)};
    r.templateName = QStringLiteral("BaoCaoHangChiTiet.xls");
    r.titles = {QStringLiteral("B¸o c¸o chi tiÕt hµng hãa nhËp khÈu"),
                QStringLiteral("B¸o c¸o chi tiÕt hµng hãa xuÊt khÈu")};
    return r;
}

} // namespace

const StatisticsReport &StatisticsReport::of(Report report)
{
    static const StatisticsReport all[] = {declarations(), goodsDetail(), goodsSummary(), goodsLines()};
    return all[static_cast<int>(report)];
}
