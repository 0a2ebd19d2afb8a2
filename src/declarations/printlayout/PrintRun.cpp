#include "clsPrintTK.h"

#include "common/Global.h"
#include "common/core/constants.h"
#include "platform/core/Error.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/printing/Printer.h"

#include <QStringList>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The boxes of the main sheet in print order; boxed codes print a character a box.
struct Box
{
    const char16_t *path;
    bool boxed;
};

constexpr Box kCommonBoxesBeforeCount[] = {
    {u"SoTT", false}, {u"CucHQ", false}, {u"ChiCucHQ", false}, {u"TenCanBoDK", false}, {u"TenNguoiKB", false},
};

constexpr Box kCommonBoxes[] = {
    {u"MaNguoiNK", true},      {u"TenNguoiNK", false},    {u"DiaChiNguoiNK", false}, {u"DTNguoiNK", false},
    {u"MaNguoiXK", true},      {u"TenNguoiXK", false},    {u"DiaChiNguoiXK", false}, {u"DTNguoiXK", false},
    {u"MaNguoiUT", true},      {u"TenNguoiUT", false},    {u"DiaChiNguoiUT", false}, {u"DTNguoiUT", false},
    {u"MaDaiLy", true},        {u"TenDaiLy", false},      {u"DiaChiDaiLy", false},   {u"DTDaiLy", false},
    {u"So_GP", false},         {u"Ngay_GP", false},       {u"NgayHetHan_GP", false}, {u"So_HD", false},
    {u"Ngay_HD", false},       {u"NgayHetHan_HD", false}, {u"DieuKienGH", false},    {u"Ma_TienTT", true},
    {u"TyGiaTinhThue", false}, {u"PThucTT", false},       {u"TieuDeHang", false},
};

constexpr Box kImportBoxes[] = {
    {u"So_HDonTM", false},          {u"Ngay_HDonTM", false}, {u"Ten_PTVT", false},
    {u"SoHieu_PTVT", false},        {u"NgayDen", false},     {u"So_VTD", false},
    {u"Ngay_VTD", false},           {u"TenNuocXK", false},   {u"MaNuoc_XK", true},
    {u"Ten_DDXepHang", false},      {u"Ma_DDXepHang", true}, {u"Ten_DDDoHang", false},
    {u"Ma_DDDoHang", true},         {u"TongSoTien", false},  {u"TongLuong", false},
    {u"GhiChu_HangTKChinh", false}, {u"GhiChuBox", false},   {u"CTKT", false},
};

constexpr const char16_t *kImportTaxBoxes[] = {
    u"TongTienThue_NK", u"TongTienThue_VAT", u"TongSoTien_THUKHAC", u"TongSoTienThue", u"TSTThueChu",
};

constexpr const char16_t *kImportCountBoxes[] = {
    u"SLHopDongTM", u"SLHopDongTM_BSao", u"SLHoaDonTM",   u"SLHoaDonTM_BSao", u"SLBanKeChiTiet_BSao",
    u"SLVanTaiDon", u"SLCTKT1",          u"SLCTKT1_BSao", u"SLCTKT2",         u"SLCTKT2_BSao",
    u"SLCTKT3",     u"SLCTKT3_BSao",
};

constexpr Box kExportBoxes[] = {
    {u"TenNuocNK", false},
    {u"MaNuoc_NK", true},
    {u"Ten_CKXuatHang", false},
    {u"Ma_CKXuatHang", true},
};

constexpr const char16_t *kExportClosingBoxes[] = {
    u"ChuThich",       u"TongSoTien",          u"TongLuong",   u"GhiChuBox",
    u"CTKT",           u"GhiChu_HangTKChinh",  u"SLHopDongTM", u"SLHopDongTM_BSao",
    u"SLBanKeChiTiet", u"SLBanKeChiTiet_BSao", u"SLCTKT1",     u"SLCTKT1_BSao",
    u"SLCTKT2",        u"SLCTKT2_BSao",        u"SLCTKT3",     u"SLCTKT3_BSao",
    u"SLCTKT4",        u"SLCTKT4_BSao",        u"SLCTKT5",     u"SLCTKT5_BSao",
};

constexpr const char16_t *kLineColumns[]
    = {u"TenHang", u"MSHang", u"XuatXu", u"Luong", u"DVT", u"DGNT", u"TGNT"};
constexpr const char16_t *kLineTaxColumns[] = {
    u"TGTT_NK",      u"ThueSuat_NK",  u"TienThue_NK",  u"TGTT_VAT",
    u"ThueSuat_VAT", u"TienThue_VAT", u"TyLe_THUKHAC", u"SoTien_THUKHAC",
};

constexpr const char16_t *kExportAppendixColumns[] = {
    u"TGTT_XK", u"ThueSuat_XK", u"TienThue_XK", u"TyLe_THUKHAC", u"SoTien_THUKHAC",
};
constexpr const char16_t *kExportAppendixTotals[] = {
    u"PhuLucs/TongTienThue_XK", u"PhuLucs/TongSoTien_THUKHAC", u"PhuLucs/TongSoTienThue",
    u"PhuLucs/TSTThueChu",      u"PhuLucs/TenNguoiKB",
};

QString text(const char16_t *path)
{
    return QString::fromUtf16(path);
}

int ask(const QString &question)
{
    return Dialogs::messageBox(question, MsgStyle::YesNo | MsgStyle::Question, CommonText::notice);
}

void tell(const QString &message)
{
    Dialogs::messageBox(message, MsgStyle::Information, CommonText::notice);
}

const QString kMainSheet = QStringLiteral("B\u00b9n c\u00e3 mu\u00e8n t\u00ea khai ch\u00ddnh  kh\u00abng?");
const QString kWithAppendix = QStringLiteral(
    "S\u00cf c\u00e3 ph\u00f4 l\u00f4c \u00ae\u00ad\u00eec in k\u00ccm theo t\u00ea khai n\u00b5y!");
const QString kNoGoods
    = QStringLiteral("T\u00ea khai kh\u00abng c\u00e3 h\u00b5ng!") + kCrLf
      + QStringLiteral("B\u00b9n c\u00e3 mu\u00e8n in th\u00abng tin chung c\u00f1a t\u00ea "
                       "khai kh\u00abng?");
const QString kFeedForm = QStringLiteral("B\u00b9n h\u00b7y \u00ae\u00ada t\u00ea khai v\u00b5o m\u00b8y in.")
                          + kCrLf + QStringLiteral("Nh\u00can OK \u00ae\u00d3 in t\u00ea khai.");
const QString kAppendixQuestion
    = QStringLiteral("B\u00b9n c\u00e3 mu\u00e8n in Ph\u00f4 l\u00f4c cho t\u00ea khai kh\u00abng?");
const QString kNextAppendixPage = QStringLiteral(
    "B\u00b9n c\u00e3 mu\u00e8n in ti\u00d5p Ph\u00f4 l\u00f4c cho t\u00ea khai kh\u00abng?");
const QString kReportAppendix
    = QStringLiteral("B\u00b9n c\u00e3 mu\u00e8n in ph\u00f4 l\u00f4c cho t\u00ea khai kh\u00abng?");

} // namespace

void clsPrintTK::addItem(XmlDocument &list, const QString &path, qint32 n, bool fieldMode)
{
    const XmlNode item = GetNodeToPrinter(path, n, fieldMode, QString());
    if (item.isNull()) {
        throw Error(91, QStringLiteral("clsPrintTK"),
                    QStringLiteral("Object variable or With block variable not set"));
    }
    list.documentElement().appendChild(item);
}

void clsPrintTK::addBox(XmlDocument &list, const QString &path)
{
    addItem(list, path, 0, true);
}

void clsPrintTK::addBoxedCode(XmlDocument &list, const QString &path)
{
    // One box a character of the untrimmed text; the characters come from the trimmed one.
    const qint32 length = qint32(GetDataNode(path, QString()).size());
    for (qint32 i = 1; i <= length; ++i) {
        addItem(list, path, i, true);
    }
}

void clsPrintTK::addLineColumns(XmlDocument &list, const QString &prefix, qint32 line, bool appendix)
{
    const bool import = appendix || !m_exportSheet;
    for (const char16_t *column : kLineColumns) {
        if (!import && text(column) == QLatin1String("XuatXu")) {
            continue;
        }
        addItem(list, prefix + text(column), line, false);
    }
    if (import && IsInThue) {
        for (const char16_t *column : kLineTaxColumns) {
            addItem(list, prefix + text(column), line, false);
        }
    }
}

qint32 clsPrintTK::lineCount(const QString &path)
{
    const XmlNode lines = m_root.isNull() ? XmlNode() : m_root.selectSingleNode(path);
    if (lines.isNull()) {
        throw Error(91, QStringLiteral("clsPrintTK"),
                    QStringLiteral("Object variable or With block variable not set"));
    }
    const QList<XmlNode> children = lines.childElements();
    if (children.size() == 1 && trimSpaces(children.first().text()).isEmpty()) {
        return 0;
    }
    return qint32(children.size());
}

qint32 clsPrintTK::appendixCount()
{
    QString count = m_soPhuLuc;
    if (count.startsWith(QLatin1Char('0'))) {
        count = count.mid(1);
    }
    return wholeNumber(count);
}

void clsPrintTK::printPage(XmlDocument &list, bool mainSheet)
{
    Printer &p = printer();
    for (const XmlNode &item : list.documentElement().childElements()) {
        PrintNode(item);
    }
    if (mainSheet) {
        tell(kFeedForm);
    }
    p.endDoc();
    list = CreatePrintDOM();
}

void clsPrintTK::printImportAppendix(qint32 lines)
{
    if (!m_typePrint && ask(kAppendixQuestion) == MsgResult::No) {
        return;
    }
    XmlDocument list = CreatePrintDOM();
    appendixCount();
    const QString prefix = QStringLiteral("PhuLucs/Hangs/Hang/");
    qint32 onPage = 0;
    for (qint32 k = 1; k <= lines; ++k) {
        addLineColumns(list, prefix, k, true);
        ++onPage;
        if (k == lines) {
            // The totals once, on the last page after its last line.
            addBox(list, QStringLiteral("PhuLucs/TongSoTien"));
            addBox(list, QStringLiteral("PhuLucs/GhiChu_HangPhuLuc"));
            if (IsInThue) {
                addBox(list, QStringLiteral("PhuLucs/TongTienThue_NK"));
                addBox(list, QStringLiteral("PhuLucs/TongTienThue_VAT"));
                addBox(list, QStringLiteral("PhuLucs/TongSoTien_THUKHAC"));
            }
            addBox(list, QStringLiteral("PhuLucs/TenNguoiKB"));
        }
        if (onPage == 9) {
            printPage(list, false);
            if (!m_typePrint && ask(kNextAppendixPage) != MsgResult::Yes) {
                SetMouseDefault();
                return;
            }
            onPage = 0;
            appendixCount();
        }
    }
    if (onPage > 0) {
        printPage(list, false);
    }
}

void clsPrintTK::printExportAppendix(qint32 lines)
{
    if (lines == 0 || !IsInThue) {
        return;
    }
    if (!m_typePrint && ask(kAppendixQuestion) == MsgResult::No) {
        return;
    }
    XmlDocument list = CreatePrintDOM();
    addBox(list, QStringLiteral("PhuLucs/PhuLucSo"));
    // One sheet: lines past the ninth have no place on it.
    for (qint32 k = 1; k <= qMin(lines, 9); ++k) {
        for (const char16_t *column : kExportAppendixColumns) {
            addItem(list, QStringLiteral("PhuLucs/Hangs/Hang/") + text(column), k, false);
        }
    }
    for (const char16_t *path : kExportAppendixTotals) {
        addBox(list, text(path));
    }
    printPage(list, false);
}

void clsPrintTK::Print_Tokhai(qint32 ToKhaiXNK, bool isKD)
{
    const bool import = ToKhaiXNK != 0;
    m_exportSheet = !import;
    try {
        const bool mainWanted = ask(kMainSheet) != MsgResult::No;
        bool reportWanted = true;
        m_printer.reset();
        if (!preparePrinter()) {
            return;
        }
        XmlDocument list = CreatePrintDOM();
        m_root = m_layout.selectSingleNode(QStringLiteral("ROOT"));
        m_lineNodes.clear();

        const auto addBoxes = [&](const auto &boxes) {
            for (const Box &box : boxes) {
                box.boxed ? addBoxedCode(list, text(box.path)) : addBox(list, text(box.path));
            }
        };
        addBoxes(kCommonBoxesBeforeCount);
        m_soPhuLuc = GetDataNode(QStringLiteral("SoPhuLuc"), QString());
        addBoxes(kCommonBoxes);

        bool withAppendix = false; // step 7 (main sheet, then the appendix) rather than 8
        qint32 mainLines = 0;
        qint32 appendixLines = 0;
        if (import) {
            addBoxes(kImportBoxes);
            if (IsInThue) {
                for (const char16_t *path : kImportTaxBoxes) {
                    addBox(list, text(path));
                }
            }
            for (const char16_t *path : kImportCountBoxes) {
                addBox(list, text(path));
            }
            mainLines = lineCount(QStringLiteral("Hangs"));
            appendixLines = lineCount(QStringLiteral("PhuLucs/Hangs"));
            if (appendixLines > 0) {
                tell(kWithAppendix);
                addBox(list, QStringLiteral("ChuThich"));
                withAppendix = true;
            } else if (mainLines == 0) {
                if (ask(kNoGoods) == MsgResult::No) {
                    return;
                }
            } else if (mainLines <= 3) {
                reportWanted = false;
                for (qint32 line = 1; line <= mainLines; ++line) {
                    addLineColumns(list, QStringLiteral("Hangs/Hang/"), line, false);
                }
            } else {
                withAppendix = true;
            }
        } else {
            addBoxes(kExportBoxes);
            mainLines = lineCount(QStringLiteral("Hangs"));
            appendixLines = lineCount(QStringLiteral("PhuLucs/Hangs"));
            if (mainLines == 0) {
                if (ask(kNoGoods) == MsgResult::No) {
                    return;
                }
            } else {
                if (mainLines <= 9) {
                    reportWanted = false;
                    for (qint32 line = 1; line <= mainLines; ++line) {
                        addLineColumns(list, QStringLiteral("Hangs/Hang/"), line, false);
                    }
                }
                for (const char16_t *path : kExportClosingBoxes) {
                    addBox(list, text(path));
                }
                withAppendix = true;
            }
        }

        if (mainWanted) {
            printPage(list, true);
            if (!withAppendix) {
                SetMouseDefault();
                return;
            }
        }

        if (isKD) {
            import ? printImportAppendix(appendixLines) : printExportAppendix(appendixLines);
        } else if (reportWanted && ask(kReportAppendix) != MsgResult::No) {
            import ? InPhuLucHHNhap() : InPhuLucHHXuat();
        }
    } catch (...) {
        // A page begun and not ended does not go to the printer half-done.
        printer().killDoc();
        reportFailure(QStringLiteral("Class: clsPrintTK "), QStringLiteral("Sub: Print_Tokhai"),
                      QStringLiteral("186"));
    }
}
