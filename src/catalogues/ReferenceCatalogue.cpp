#include "ReferenceCatalogue.h"

// The instance table of the reference catalogue editor. Texts are TCVN3.

int ReferenceCatalogue::gridColumnOf(const QString &field) const
{
    for (int i = 0; i < columns.size(); ++i) {
        if (columns.at(i).field.compare(field, Qt::CaseInsensitive) == 0) {
            return i + 1;
        }
    }
    return -1;
}

const ReferenceChoiceKey *ReferenceCatalogue::choiceKey(const QString &key) const
{
    // Exact: letter case counts and blanks are not trimmed.
    for (const ReferenceChoiceKey &entry : choiceKeys) {
        if (entry.key == key) {
            return &entry;
        }
    }
    return nullptr;
}

namespace {

// Messages of the empty-field checks, with and without a blank before the "!".
QString emptyCode(bool blank = false)
{
    return QStringLiteral("Kh\u00abng \u00ae\u00ad\u00eec \u00ae\u00d3 tr\u00e8ng m\u00b7")
           + (blank ? QStringLiteral(" !") : QStringLiteral("!"));
}

QString emptyName(bool blank = false)
{
    return QStringLiteral("Kh\u00abng \u00ae\u00ad\u00eec \u00ae\u00d3 tr\u00e8ng t\u00aan")
           + (blank ? QStringLiteral(" !") : QStringLiteral("!"));
}

// "<kind> cã m· :", the start of the duplicate-code message.
QString duplicate(const QString &kind)
{
    return kind + QStringLiteral(" c\u00e3 m\u00b7 :");
}

QString shownCaption()
{
    return QStringLiteral("Hi\u00d3n th\u00de trong danh s\u00b8ch ch\u00e4n");
}

QString onlineCaption()
{
    return QStringLiteral("&C\u00cbp nh\u00cbt t\u00f5 Internet");
}

QString noteCaption()
{
    return QStringLiteral("Ghi ch\u00f3");
}

// Code and name columns, 1545 and 4875 twips wide, as most grids have them.
QList<ReferenceColumn> codeAndName(const QString &codeCaption, const QString &codeField,
                                   const QString &nameCaption, const QString &nameField)
{
    return {{codeCaption, codeField, 1545}, {nameCaption, nameField, 4875}};
}

ReferenceCatalogue makeCountries()
{
    ReferenceCatalogue c;
    c.windowName = QStringLiteral("frmS_Nuoc");
    c.className = QStringLiteral("clsSNuocForm");
    c.caption = QStringLiteral("Danh m\u00f4c c\u00b8c n\u00ad\u00edc");
    c.gridName = QStringLiteral("grdSNuoc");
    c.table = QStringLiteral("SNUOC");
    c.loadQuery = QStringLiteral("Select * From SNuoc  ORDER BY Ten_Nuoc");
    c.keyColumn = QStringLiteral("MA_NUOC");
    c.nameColumn = QStringLiteral("TEN_NUOC");
    c.columns = {
        {QStringLiteral("M\u00b7 n\u00ad\u00edc"), QStringLiteral("MA_NUOC"), 855},
        {QStringLiteral("T\u00aan n\u00ad\u00edc"), QStringLiteral("TEN_NUOC"), 2880},
        {shownCaption(), QStringLiteral("HienThi"), 2850, true},
    };
    c.codeMessage
        = QStringLiteral("Kh\u00abng \u00ae\u00ad\u00eec \u00ae\u00d3 tr\u00e8ng m\u00b7 n\u00ad\u00edc!");
    c.nameMessage
        = QStringLiteral("Kh\u00abng \u00ae\u00ad\u00eec \u00ae\u00d3 tr\u00e8ng t\u00aan n\u00ad\u00edc!");
    c.duplicateStart = duplicate(QStringLiteral("N\u00ad\u00edc"));
    c.finder = ReferenceFinder::CodeAndName;
    c.codeLabel = QStringLiteral("M\u00b7 n\u00ad\u00edc:");
    c.nameLabel = QStringLiteral("T\u00aan n\u00ad\u00edc:");
    c.showAllBox = true;
    c.templateFile = QStringLiteral("DanhSachNuoc.xls");
    c.onlineTable = QStringLiteral("SNUOC");
    c.onlineKey = QStringLiteral("MA_NUOC");
    c.onlineCaption = onlineCaption();
    return c;
}

ReferenceCatalogue makeUnits()
{
    ReferenceCatalogue c;
    c.windowName = QStringLiteral("frmS_DVT");
    c.className = QStringLiteral("clsSDVTForm");
    c.caption = QStringLiteral("Danh m\u00f4c \u00ae\u00acn v\u00de t\u00ddnh");
    c.gridName = QStringLiteral("grdSDVT");
    c.table = QStringLiteral("SDVT");
    c.loadQuery = QStringLiteral("Select * From SDVT");
    c.keyColumn = QStringLiteral("MA_DVT");
    c.nameColumn = QStringLiteral("TEN_DVT");
    c.columns = codeAndName(QStringLiteral("M\u00b7 \u00a7VT"), QStringLiteral("MA_DVT"),
                            QStringLiteral("T\u00aan \u00a7VT"), QStringLiteral("TEN_DVT"));
    c.codeMessage = emptyCode();
    c.nameMessage = emptyName();
    c.duplicateStart = duplicate(QStringLiteral("\u00a7\u00acn v\u00de t\u00ddnh"));
    c.templateFile = QStringLiteral("DanhSachDVT.xls");
    c.onlineTable = QStringLiteral("SDVT");
    c.onlineKey = QStringLiteral("MA_DVT");
    c.onlineCaption = onlineCaption();
    return c;
}

ReferenceCatalogue makeCustomsOffices()
{
    ReferenceCatalogue c;
    c.windowName = QStringLiteral("frmS_DonViHQ");
    c.className = QStringLiteral("clsSHAIQUANForm");
    c.caption = QStringLiteral("Danh m\u00f4c \u00ae\u00acn v\u00de H\u00b6i quan (C\u00b8c chi c\u00f4c)");
    c.gridName = QStringLiteral("grdSHAIQUAN");
    c.mdiChild = false;
    c.table = QStringLiteral("SHAIQUAN");
    c.loadQuery = QStringLiteral("Select * From SHAIQUAN ORDER BY Ten_HQ ");
    c.keyColumn = QStringLiteral("MA_HQ");
    c.nameColumn = QStringLiteral("TEN_HQ");
    c.columns = {
        {QStringLiteral("M\u00b7 H\u00b6i quan"), QStringLiteral("Ma_HQ"), 1245},
        {QStringLiteral("T\u00aan H\u00b6i quan"), QStringLiteral("TEN_HQ"), 4170},
        {shownCaption(), QStringLiteral("HienThi"), 2310, true},
    };
    c.codeMessage = emptyCode(true);
    c.nameMessage = emptyName(true);
    c.duplicateStart = duplicate(QStringLiteral("H\u00b6i quan"));
    c.newRowValues = {{QStringLiteral("Cap_HQ"), QVariant::fromValue<qint16>(1)}};
    c.finder = ReferenceFinder::CodeAndName;
    c.codeLabel = QStringLiteral("M\u00b7 HQ:");
    c.nameLabel = QStringLiteral("T\u00aan H\u00b6i quan:");
    c.showAllBox = true;
    c.frameCaption = QStringLiteral("Danh s\u00b8ch \u00ae\u00acn v\u00de H\u00b6i quan");
    c.templateFile = QStringLiteral("DanhSachDonViHaiQuan.xls");
    c.onlineTable = QStringLiteral("SHAIQUAN");
    c.onlineKey = QStringLiteral("Ma_HQ");
    c.onlineCaption = QStringLiteral("C\u00cbp nh\u00cbt t\u00f5 Intern&et");
    c.choiceKeys = {{QStringLiteral("CHQ")}};
    c.chooseIsDefault = true;
    return c;
}

ReferenceCatalogue makeCurrencies()
{
    ReferenceCatalogue c;
    c.windowName = QStringLiteral("frmS_NGTE");
    c.className = QStringLiteral("clsSNGTEForm");
    c.caption = QStringLiteral("Danh m\u00f4c c\u00b8c nguy\u00aan t\u00d6");
    c.gridName = QStringLiteral("grdSNGTE");
    c.table = QStringLiteral("SNGTE");
    c.loadQuery = QStringLiteral("Select * From SNGTE ORDER BY TEN_NT ");
    c.keyColumn = QStringLiteral("MA_NT");
    c.nameColumn = QStringLiteral("TEN_NT");
    c.columns = codeAndName(QStringLiteral("M\u00b7 NT"), QStringLiteral("MA_NT"),
                            QStringLiteral("T\u00aan NT"), QStringLiteral("TEN_NT"));
    c.codeMessage = emptyCode(true);
    c.nameMessage = emptyName(true);
    c.duplicateStart = duplicate(QStringLiteral("Nguy\u00aan t\u00d6"));
    c.templateFile = QStringLiteral("DanhSachNGT.xls");
    c.onlineTable = QStringLiteral("SNGTE");
    c.onlineKey = QStringLiteral("MA_NT");
    c.onlineCaption = onlineCaption();
    return c;
}

ReferenceCatalogue makeTransportModes()
{
    ReferenceCatalogue c;
    c.windowName = QStringLiteral("frmS_PTVT");
    c.className = QStringLiteral("clsSPTVTForm");
    c.caption = QStringLiteral("Danh m\u00f4c Ph\u00ad\u00acng ti\u00d6n v\u00cbn t\u00b6i");
    c.gridName = QStringLiteral("grdSPTVT");
    c.table = QStringLiteral("SPTVT");
    c.loadQuery = QStringLiteral("Select * From SPTVT");
    c.keyColumn = QStringLiteral("MA_PTVT");
    c.nameColumn = QStringLiteral("TEN_PTVT");
    c.columns = codeAndName(QStringLiteral("M\u00b7 PTVT"), QStringLiteral("MA_PTVT"),
                            QStringLiteral("T\u00aan PTVT"), QStringLiteral("TEN_PTVT"));
    c.codeMessage = emptyCode(true);
    c.nameMessage = emptyName(true);
    c.duplicateStart = duplicate(QStringLiteral("PTVT"));
    c.templateFile = QStringLiteral("DanhSachPTVT.xls");
    c.onlineTable = QStringLiteral("SPTVT");
    c.onlineKey = QStringLiteral("MA_PTVT");
    c.onlineCaption = onlineCaption();
    return c;
}

ReferenceCatalogue makeDeclarationTypes()
{
    ReferenceCatalogue c;
    c.windowName = QStringLiteral("frmS_LHINHMD");
    c.className = QStringLiteral("clsSLHINHMDForm");
    c.caption = QStringLiteral("Danh m\u00f4c lo\u00b9i h\u00d7nh XNK");
    c.gridName = QStringLiteral("grdSLHINHMD");
    c.table = QStringLiteral("SLHINHMD");
    c.loadQuery = QStringLiteral("Select * From SLHINHMD");
    c.keyColumn = QStringLiteral("MA_LH");
    c.nameColumn = QStringLiteral("TEN_LH");
    c.numberTwips = 645;
    c.columns = {
        {QStringLiteral("M\u00b7 LH"), QStringLiteral("MA_LH"), 1545},
        {QStringLiteral("T\u00aan LH"), QStringLiteral("TEN_LH"), 4110},
        {QStringLiteral("T\u00aan vi\u00d5t t\u00bet"), QStringLiteral("Ten_VT"), 1275},
    };
    c.codeMessage = emptyCode();
    c.nameMessage = emptyName();
    c.duplicateStart = duplicate(QStringLiteral("Lo\u00b9i h\u00d7nh"));
    c.duplicateEarlierStart = duplicate(QStringLiteral("Lo\u00b9i h\u00d7nh "));
    c.required = {{QStringLiteral("Ten_VT"), 3,
                   QStringLiteral("Kh\u00abng \u00ae\u00ad\u00eec \u00ae\u00d3 tr\u00e8ng t\u00aan VT!")}};
    c.defaults = {{QStringLiteral("Nhom_LH"), QStringLiteral("KD")}, {QStringLiteral("LH_ND"), 0}};
    c.finder = ReferenceFinder::CodeAndName;
    c.codeLabel = QStringLiteral("M\u00b7 LH:");
    c.nameLabel = QStringLiteral("T\u00aan LH:");
    c.templateFile = QStringLiteral("DanhSachLoaiHinh.xls");
    c.onlineTable = QStringLiteral("SLHINHMD");
    c.onlineKey = QStringLiteral("Ma_LH");
    c.onlineCaption = onlineCaption();
    return c;
}

ReferenceCatalogue makeDeliveryTerms()
{
    ReferenceCatalogue c;
    c.windowName = QStringLiteral("frmS_DKGH");
    c.className = QStringLiteral("clsSDKGHForm");
    c.caption = QStringLiteral("Danh m\u00f4c \u00aei\u00d2u ki\u00d6n giao h\u00b5ng");
    c.gridName = QStringLiteral("grdSDKGH");
    c.table = QStringLiteral("SDKGH");
    c.loadQuery = QStringLiteral("Select * From SDKGH");
    c.keyColumn = QStringLiteral("MA_GH");
    c.columns = codeAndName(QStringLiteral("M\u00b7 GH"), QStringLiteral("MA_GH"), noteCaption(),
                            QStringLiteral("GHICHU"));
    c.codeMessage = emptyCode();
    c.duplicateStart = duplicate(QStringLiteral("\u00a7i\u00d2u ki\u00d6n giao h\u00b5ng"));
    c.templateFile = QStringLiteral("DanhSachDKGH.xls");
    c.onlineTable = QStringLiteral("SDKGH");
    c.onlineKey = QStringLiteral("MA_GH");
    c.onlineCaption = onlineCaption();
    return c;
}

ReferenceCatalogue makeCustomsDepartments()
{
    ReferenceCatalogue c;
    c.windowName = QStringLiteral("frmS_CUCHQ");
    c.className = QStringLiteral("clsSCUCHQForm");
    c.caption = QStringLiteral("Danh m\u00f4c c\u00f4c H\u00b6i quan");
    c.gridName = QStringLiteral("grdSCUCHQ");
    c.table = QStringLiteral("SCUCHQ");
    c.loadQuery = QStringLiteral("Select * From SCUCHQ");
    c.keyColumn = QStringLiteral("MA_CUC");
    c.nameColumn = QStringLiteral("TEN_CUC");
    c.columns = codeAndName(QStringLiteral("M\u00b7 c\u00f4c"), QStringLiteral("MA_CUC"),
                            QStringLiteral("T\u00aan c\u00f4c"), QStringLiteral("TEN_CUC"));
    c.codeMessage = emptyCode();
    c.nameMessage = emptyName();
    c.duplicateStart = duplicate(QStringLiteral("C\u00f4c h\u00b6i quan"));
    c.templateFile = QStringLiteral("DanhSachCucHaiQuan.xls");
    c.onlineTable = QStringLiteral("SCUCHQ");
    c.onlineKey = QStringLiteral("Ma_CUC");
    c.onlineCaption = onlineCaption();
    return c;
}

ReferenceCatalogue makeBorderGates()
{
    ReferenceCatalogue c;
    c.windowName = QStringLiteral("frmS_CUAKHAU");
    c.className = QStringLiteral("clsSCUAKHAUForm");
    c.caption = QStringLiteral("Danh m\u00f4c c\u00b6ng, c\u00f6a kh\u00c8u");
    c.gridName = QStringLiteral("grdSCUAKHAU");
    c.table = QStringLiteral("SCUAKHAU");
    c.loadQuery = QStringLiteral("Select * From SCUAKHAU ORDER BY Ten_CK ");
    c.keyColumn = QStringLiteral("MA_CK");
    c.nameColumn = QStringLiteral("TEN_CK");
    c.columns = {
        {QStringLiteral("M\u00b7 c\u00f6a kh\u00c8u"), QStringLiteral("MA_CK"), 1035},
        {QStringLiteral("T\u00aan c\u00f6a kh\u00c8u"), QStringLiteral("TEN_CK"), 4170},
        {shownCaption(), QStringLiteral("HienThi"), 2310, true},
    };
    c.codeMessage = emptyCode();
    c.nameMessage = emptyName();
    c.duplicateStart = duplicate(QStringLiteral("C\u00f6a kh\u00c8u"));
    c.finder = ReferenceFinder::CodeAndName;
    c.codeLabel = QStringLiteral("M\u00b7 CK:");
    c.nameLabel = QStringLiteral("T\u00aan c\u00f6a kh\u00c8u:");
    c.showAllBox = true;
    c.templateFile = QStringLiteral("DanhSachCuaKhau.xls");
    c.onlineTable = QStringLiteral("SCUAKHAU");
    c.onlineKey = QStringLiteral("Ma_CK");
    c.onlineCaption = onlineCaption();
    return c;
}

ReferenceCatalogue makePaymentMethods()
{
    ReferenceCatalogue c;
    c.windowName = QStringLiteral("frmS_PTTT");
    c.className = QStringLiteral("clsSPTTTForm");
    c.caption = QStringLiteral("Danh m\u00f4c ph\u00ad\u00acng th\u00f8c thanh to\u00b8n");
    c.gridName = QStringLiteral("grdSPTTT");
    c.table = QStringLiteral("SPTTT");
    c.loadQuery = QStringLiteral("Select * From SPTTT");
    c.keyColumn = QStringLiteral("MA_PTTT");
    c.columns = codeAndName(QStringLiteral("M\u00b7 PTTT"), QStringLiteral("MA_PTTT"), noteCaption(),
                            QStringLiteral("GHICHU"));
    c.codeMessage = emptyCode();
    c.duplicateStart = duplicate(QStringLiteral("Ph\u00ad\u00acng th\u00f8c thanh to\u00b8n"));
    c.templateFile = QStringLiteral("DanhSachPTTT.xls");
    c.onlineTable = QStringLiteral("SPTTT");
    c.onlineKey = QStringLiteral("MA_PTTT");
    c.onlineCaption = onlineCaption();
    return c;
}

ReferenceCatalogue makeEnterprises()
{
    ReferenceCatalogue c;
    c.windowName = QStringLiteral("frmS_DonVi");
    c.className = QStringLiteral("clsSDonViForm");
    c.caption = QStringLiteral("Danh m\u00f4c c\u00b8c doanh nghi\u00d6p");
    c.gridName = QStringLiteral("grdSDonVi");
    c.mdiChild = false;
    c.table = QStringLiteral("SDONVI");
    c.loadQuery = QStringLiteral("Select * From SDonVi");
    c.keyColumn = QStringLiteral("MA_DV");
    c.nameColumn = QStringLiteral("TEN_DV");
    c.columns = {
        {QStringLiteral("M\u00b7 doanh nghi\u00d6p"), QStringLiteral("Ma_DV"), 1545},
        {QStringLiteral("T\u00aan doanh nghi\u00d6p"), QStringLiteral("TEN_DV"), 3600},
        {QStringLiteral("\u00a7\u00dea ch\u00d8"), QStringLiteral("DiaChi"), 3600},
        {QStringLiteral("\u00a7i\u00d6n tho\u00b9i"), QStringLiteral("DienThoai"), 1500},
        {QStringLiteral("Fax"), QStringLiteral("Fax"), 1500},
    };
    c.codeMessage = emptyCode();
    c.nameMessage = emptyName();
    c.duplicateStart = duplicate(QStringLiteral("DN"));
    c.finder = ReferenceFinder::EnterpriseCode;
    c.codeLabel = QStringLiteral("M\u00b7 doanh nghi\u00d6p:");
    c.nameLabel = QStringLiteral("T\u00aan DN:");
    c.nameBoxName = QStringLiteral("txtTenDN");
    c.choiceKeys = {{QStringLiteral("N")},
                    {QStringLiteral("X")},
                    {QStringLiteral("PN")},
                    {QStringLiteral("PX")},
                    {QStringLiteral("KH"), false}};
    return c;
}

} // namespace

namespace ReferenceCatalogues {

#define PARV_REFERENCE_INSTANCE(function, maker)                                                             \
    const ReferenceCatalogue &function()                                                                     \
    {                                                                                                        \
        static const ReferenceCatalogue instance = maker();                                                  \
        return instance;                                                                                     \
    }

PARV_REFERENCE_INSTANCE(countries, makeCountries)
PARV_REFERENCE_INSTANCE(units, makeUnits)
PARV_REFERENCE_INSTANCE(customsOffices, makeCustomsOffices)
PARV_REFERENCE_INSTANCE(currencies, makeCurrencies)
PARV_REFERENCE_INSTANCE(transportModes, makeTransportModes)
PARV_REFERENCE_INSTANCE(declarationTypes, makeDeclarationTypes)
PARV_REFERENCE_INSTANCE(deliveryTerms, makeDeliveryTerms)
PARV_REFERENCE_INSTANCE(customsDepartments, makeCustomsDepartments)
PARV_REFERENCE_INSTANCE(borderGates, makeBorderGates)
PARV_REFERENCE_INSTANCE(paymentMethods, makePaymentMethods)
PARV_REFERENCE_INSTANCE(enterprises, makeEnterprises)

#undef PARV_REFERENCE_INSTANCE

QList<const ReferenceCatalogue *> all()
{
    return {&countries(),        &units(),         &customsOffices(),     &currencies(),  &transportModes(),
            &declarationTypes(), &deliveryTerms(), &customsDepartments(), &borderGates(), &paymentMethods(),
            &enterprises()};
}

const ReferenceCatalogue *byWindow(const QString &windowName)
{
    for (const ReferenceCatalogue *catalogue : all()) {
        if (catalogue->windowName == windowName) {
            return catalogue;
        }
    }
    return nullptr;
}

} // namespace ReferenceCatalogues
