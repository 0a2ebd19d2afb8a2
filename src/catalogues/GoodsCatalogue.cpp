#include "GoodsCatalogue.h"

// The two catalogue windows differ only in these values; everything else is the shared design.

const GoodsCatalogue &GoodsCatalogue::rawMaterialCatalogue()
{
    static const GoodsCatalogue c = [] {
        GoodsCatalogue g;
        g.className = QStringLiteral("clsNPLNhapKhauForm");
        g.windowCaption = QStringLiteral("Danh môc NPL");
        g.table = QStringLiteral("SNPL");
        g.keyField = QStringLiteral("NPLID");
        g.codeField = QStringLiteral("MA_NPL");
        g.nameField = QStringLiteral("Ten_NPL");
        g.unicodeField = QStringLiteral("Ten_NPL1");
        g.englishField = QStringLiteral("TEN_NPL_E");
        g.listColumns
            = QStringLiteral("NPLID, Ma_HQ, MA_DV, MA_NPL, Ten_NPL, Ten_NPL1, Ma_DVT, Ma_HS, TS, VAT, "
                             "ThuKhac, TrangThai, TEN_NPL_E");
        g.declListTable = QStringLiteral("KBNPL");
        g.declListKey = QStringLiteral("KBNPLID");
        g.goodsKind = QStringLiteral("N");
        for (const char *table :
             {"DNPLCHUATL", "DNPLXHMAN", "DNPLTXMAN", "DNPLSDMAN", "DNPLNTMAN", "DNPLXGC", "DCHITIETNT"}) {
            g.scheduleColumns.append({QString::fromLatin1(table), QStringLiteral("MA_NPL")});
        }
        g.rawMaterials = true;
        g.itemLabel = QStringLiteral("NPL");
        g.codeCaption = QStringLiteral("M· NPL");
        g.nameCaption = QStringLiteral("Tªn NPL");
        g.lastEntryColumnExtended = 8;
        g.gridFrameCaption
            = QStringLiteral("Danh s¸ch nguyªn phô liÖu: (Cét mÇu sÉm lµ kh«ng b¾t buéc); F5:T×m NPL, "
                             "F6: copy mét NPL, F8: Xo¸ mét NPL, F11: Xo¸ toµn bé NPL");
        g.noteCaption
            = QStringLiteral("L­u ý: cét m· NPL b¹n kh«ng nªn ®Æt ký tù ®Æc biÖt hoÆc ký tù cã dÊu:");
        g.emptyCode = QStringLiteral("Kh«ng ®­îc ®Ó trèng m· NPL!");
        g.emptyName = QStringLiteral("Kh«ng ®­îc ®Ó trèng tªn NPL!");
        g.codeCheckPrefix = QStringLiteral("Npl cã m· :");
        g.deletePrefix = QStringLiteral("Nguyªn phô liÖu cã m·: ");
        g.deleteNormHint = QStringLiteral("(Ph¶i xo¸ npl nµy khái ®Þnh møc tr­íc)");
        g.deleteDeclarationHint = QStringLiteral("(Ph¶i xo¸ NPL nµy khái tê khai tr­íc)");
        g.deleteAllQuestion = QStringLiteral("B¹n cã ch¾c ch¾n xãa tÊt c¶ danh s¸ch NPL?");
        g.deleteAllDone = QStringLiteral("§· xo¸ hÕt NPL");
        g.findCodeMissing = QStringLiteral("Kh«ng t×m thÊy NPL cã m· :");
        g.findNameMissing = QStringLiteral("Kh«ng t×m thÊy NPL:");
        g.lookupNoList = QStringLiteral("Nguyªn phô liÖu nµy ch­a t¹o lÇn khai b¸o nguyªn phô liÖu");
        g.stateItems = {QStringLiteral("NPL nhËp míi,ch­a khai b¸o"),
                        QStringLiteral("NPL ®· khai b¸o,ch­a ®­îc duyÖt"), QStringLiteral("NPL ®· duyÖt"),
                        QStringLiteral("TÊt c¶ NPL")};
        g.shownItems = {QStringLiteral("TÊt c¶ nguyªn phô liÖu"), QStringLiteral("NPL ®· hiÓn thÞ"),
                        QStringLiteral("NPL ch­a hiÓn thÞ")};
        g.firstTabCaption = QStringLiteral("Danh s¸ch nguyªn phô liÖu");
        g.lookupTabCaption = QStringLiteral("Tra cøu NPL, lÇn khai b¸o");
        g.shownTabCaption = QStringLiteral("Danh s¸ch NPL hiÓn thÞ");
        g.shownTabNote = QStringLiteral(
            "Chøc n¨ng nµy gióp lùa chän NPL hiÖn thÞ hay kh«ng hiÓn thÞ trong c¸c danh s¸ch chän NPL");
        g.saveCaption = QStringLiteral("&Ghi NPL");
        g.deleteCaption = QStringLiteral("&Xo¸ NPL");
        g.printCaption = QStringLiteral("In");
        g.historyCaption = QStringLiteral("Qu¸ tr×nh nhËp khÈu cña NPL");
        g.helpTopic = QStringLiteral("1NhapNPL.htm");
        g.findRequestKey = QStringLiteral("NPLList");
        g.firstTabName = QStringLiteral("grdNPLList");
        g.saveButton = QStringLiteral("cmdGhiNPL");
        g.deleteButton = QStringLiteral("cmdXoaNPL");
        g.stateCombo = QStringLiteral("cboTrangThaiNPL");
        g.shownCombo = QStringLiteral("cboTrangThaiNPLSD");
        g.shownGrid = QStringLiteral("grdNPLSDList");
        g.lookupCodeBox = QStringLiteral("txtMa_NPL");
        g.lookupNameBox = QStringLiteral("txtTEN_NPL");
        g.shownCodeBox = QStringLiteral("txtMA_NPL1");
        g.shownNameBox = QStringLiteral("txtTEN_NPL1");
        g.excelButton = QStringLiteral("cmdNPLEXCEL");
        g.historyButton = QStringLiteral("cmdTheoDoiNhap");
        g.tabControl = QStringLiteral("tabNpl");
        g.listTemplate = QStringLiteral("DanhSachNPL.xls");
        g.lookupTemplate = QStringLiteral("DanhSachNPLTraCuu.xls");
        g.lookupSavesCopy = false;
        return g;
    }();
    return c;
}

const GoodsCatalogue &GoodsCatalogue::productCatalogue()
{
    static const GoodsCatalogue c = [] {
        GoodsCatalogue g;
        g.className = QStringLiteral("clsSPXuatKhauForm");
        g.windowCaption = QStringLiteral("Danh môc s¶n phÈm xuÊt khÈu");
        g.table = QStringLiteral("SSP");
        g.keyField = QStringLiteral("SPID");
        g.codeField = QStringLiteral("Ma_SP");
        g.nameField = QStringLiteral("Ten_SP");
        g.unicodeField = QStringLiteral("Ten_SP1");
        g.listColumns
            = QStringLiteral("SPID, MA_HQ, MA_DV, Ma_SP, Ten_SP, Ten_SP1, Ma_DVT, Ma_HS, TS, VAT, ThuKhac, "
                             "TrangThai");
        g.declListTable = QStringLiteral("KBSP");
        g.declListKey = QStringLiteral("KBSPID");
        g.goodsKind = QStringLiteral("S");
        g.scheduleColumns = {{QStringLiteral("DNPLSDMAN"), QStringLiteral("MA_SP")}};
        g.rawMaterials = false;
        g.itemLabel = QStringLiteral("SP");
        g.codeCaption = QStringLiteral("M· SP");
        g.nameCaption = QStringLiteral("Tªn SP");
        g.lastEntryColumnExtended = 7;
        g.gridFrameCaption
            = QStringLiteral("Danh s¸ch s¶n phÈm: (C¸c cét sÉm mÉu lµ kh«ng b¾t buéc); F5:T×m SP, "
                             "F6: copy mét SP, F8: Xo¸ mét SP,  F11: Xo¸ tÊt c¶ SP");
        g.noteCaption
            = QStringLiteral("L­u ý: cét m· SP b¹n kh«ng nªn ®Æt ký tù ®Æc biÖt hoÆc ký tù cã dÊu:");
        g.emptyCode = QStringLiteral("Kh«ng ®­îc ®Ó trèng m· SP!");
        g.emptyName = QStringLiteral("Kh«ng ®­îc ®Ó trèng tªn SP!");
        g.codeCheckPrefix = QStringLiteral("SP cã m· :");
        g.deletePrefix = QStringLiteral("S¶n phÈm cã m·: ");
        g.deleteNormHint = QStringLiteral("(Ph¶i xo¸ s¶n phÈm nµy khái ®Þnh møc tr­íc)");
        g.deleteDeclarationHint = QStringLiteral("(Ph¶i xo¸ s¶n phÈm nµy khái tê khai tr­íc)");
        g.deleteAllDone = QStringLiteral("§· xo¸ hÕt SP");
        g.findCodeMissing = QStringLiteral("Kh«ng t×m thÊy SP cã m· :");
        g.findNameMissing = QStringLiteral("Kh«ng t×m thÊy SP:");
        g.lookupNoList = QStringLiteral("S¶n phÈm nµy ch­a t¹o lÇn khai b¸o s¶n phÈm");
        g.stateItems = {QStringLiteral("SP Ch­a khai b¸o"), QStringLiteral("SP ®· khai b¸o,ch­a ®­îc duyÖt"),
                        QStringLiteral("SP ®· duyÖt"), QStringLiteral("TÊt c¶ SP")};
        g.shownItems = {QStringLiteral("TÊt c¶ SP"), QStringLiteral("SP ®ang hiÓn thÞ"),
                        QStringLiteral("SP ch­a hiÓn thÞ")};
        g.firstTabCaption = QStringLiteral("Danh s¸ch s¶n phÈm");
        g.lookupTabCaption = QStringLiteral("Tra cøu SP, lÇn khai b¸o");
        g.shownTabCaption = QStringLiteral("Danh s¸ch SP hiÓn thÞ");
        g.shownTabNote
            = QStringLiteral("Chøc n¨ng nµy gióp lùa chän S¶n phÈm hiÖn thÞ hay kh«ng hiÓn thÞ trong c¸c "
                             "danh s¸ch chän s¶n phÈm");
        g.saveCaption = QStringLiteral("&Ghi SP");
        g.deleteCaption = QStringLiteral("&Xo¸ SP");
        g.printCaption = QStringLiteral("&In");
        g.historyCaption = QStringLiteral("&Qu¸ tr×nh xuÊt khÈu cña SP");
        g.helpTopic = QStringLiteral("2NhapSP.htm");
        g.findRequestKey = QStringLiteral("SPList");
        g.firstTabName = QStringLiteral("grdSPList");
        g.saveButton = QStringLiteral("cmdGhiSP");
        g.deleteButton = QStringLiteral("cmdXoaSP");
        g.stateCombo = QStringLiteral("cboTrangThaiSP");
        g.shownCombo = QStringLiteral("cboTrangThaiSPSD");
        g.shownGrid = QStringLiteral("grdSPSDList");
        g.lookupCodeBox = QStringLiteral("txtMA_SP");
        g.lookupNameBox = QStringLiteral("txtTEN_SP");
        g.shownCodeBox = QStringLiteral("txtMA_SP1");
        g.shownNameBox = QStringLiteral("txtTEN_SP1");
        g.excelButton = QStringLiteral("cmdSPEXCEL");
        g.historyButton = QStringLiteral("cmdTheoDoiXuat");
        g.tabControl = QStringLiteral("tabSP");
        g.listTemplate = QStringLiteral("DanhSachSP.xls");
        g.lookupTemplate = QStringLiteral("DanhSachSPTraCuu.xls");
        g.lookupSavesCopy = true;
        return g;
    }();
    return c;
}
