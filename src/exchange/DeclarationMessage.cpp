#include "DeclarationMessage.h"

#include "ImageCTPro.h"
#include "MessageNumbers.h"
#include "common/ErrorReport.h"
#include "common/Global.h"
#include "common/STRPro.h"
#include "common/TablePro.h"
#include "common/XMLMsgPro.h"
#include "common/core/GlobalState.h"
#include "platform/core/Error.h"

namespace {

// The runtime's numbers for a Null where a value is required and for an invalid call.
constexpr long InvalidUseOfNull = 94;
constexpr long InvalidCallError = 5;

QString missingDeclarationText()
{
    return QStringLiteral("Kh\u00abng t\u00d7m th\u00cay t\u00ea khai c\u00f1a doanh nghi\u00d6p "
                          "\u00aeang l\u00b5m vi\u00d6c");
}

/// Writes the attributes of the hand-built elements: a blank, the name, "='", the value, "'".
class Writer
{
public:
    Writer(const RecordsetPtr &rs, QChar point, QString &text)
        : m_rs(rs)
        , m_point(point)
        , m_text(text)
    {}

    void attr(QLatin1StringView name, const QString &value)
    {
        m_text += QLatin1Char(' ');
        m_text += name;
        m_text += QLatin1String("='");
        m_text += value;
        m_text += QLatin1Char('\'');
    }

    QVariant value(const char *column) const { return m_rs->value(QLatin1String(column)); }
    bool isNull(const char *column) const { return value(column).isNull(); }

    QString stored(const char *column) const { return storedMessageValue(value(column), m_point); }
    QString trimmed(const char *column) const { return trimBlanks(stored(column)); }
    QString trimmedRequired(const char *column) const
    {
        required(column);
        return trimmed(column);
    }
    QString encoded(const char *column) const
    {
        const QVariant v = value(column);
        if (v.isNull()) {
            return {};
        }
        const bool number = v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
        return EncodeXMLText(number ? formatMessageNumber(v.toDouble(), m_point) : v.toString());
    }
    QString encodedRequired(const char *column) const
    {
        required(column);
        return encoded(column);
    }
    QString date(const char *column) const
    {
        const QVariant v = value(column);
        if (v.isNull()) {
            return {};
        }
        const QDate day = v.typeId() == QMetaType::QDate ? v.toDate() : v.toDateTime().date();
        return day.toString(QStringLiteral("yyyy-MM-dd"));
    }
    QString number(double v) const { return formatMessageNumber(v, m_point); }

private:
    void required(const char *column) const
    {
        if (isNull(column)) {
            throw Error(InvalidUseOfNull, QStringLiteral("DeclarationMessage"),
                        QStringLiteral("Thi\u00d5u gi\u00b8 tr\u00de b\u00bet bu\u00e9c: ")
                            + QLatin1String(column));
        }
    }

    RecordsetPtr m_rs;
    QChar m_point;
    QString &m_text;
};

RecordsetPtr openOrFail(const QString &sql, const QVariantList &params, QString *queryText)
{
    if (queryText) {
        *queryText = sql;
    }
    RecordsetPtr rs = OpenRs(sql, params);
    if (!rs) {
        // OpenRs has told the clerk; the build stops here and is reported once more.
        throw Error(ErrorNumber::NoCurrentRecord, QStringLiteral("DeclarationMessage"),
                    missingDeclarationText());
    }
    return rs;
}

RecordsetPtr openHeader(const QString &columns, qint32 id, QString *queryText)
{
    RecordsetPtr rs = openOrFail(QStringLiteral("SELECT ") + columns
                                     + QStringLiteral(" FROM DTOKHAIMD WHERE _DToKhaiMDID = ? AND MA_DV = ?"),
                                 {id, Global::state().Key_MADNCurr.trimmed()}, queryText);
    if (rs->eof()) {
        throw Error(ErrorNumber::NoCurrentRecord, QStringLiteral("DeclarationMessage"),
                    missingDeclarationText());
    }
    return rs;
}

// The receipt number and year of the declaration: all its cancellation and status query carry.
QString receiptPayload(qint32 id, QChar point, QString *queryText)
{
    RecordsetPtr rs = openHeader(QStringLiteral("_SoTN, _NamTN"), id, queryText);
    return QStringLiteral("<DU_LIEU SO_TN='") + storedMessageValue(rs->value(QStringLiteral("_SoTN")), point)
           + QStringLiteral("' NAM_TN='") + storedMessageValue(rs->value(QStringLiteral("_NamTN")), point)
           + QStringLiteral("'/>");
}

void importHeader(Writer &w, ExchangeModel model)
{
    w.attr(QLatin1StringView("MA_LH"), w.stored("MA_LH"));
    w.attr(QLatin1StringView("MA_HQ"), w.trimmedRequired("MA_HQ"));
    w.attr(QLatin1StringView("MA_DV_NK"), w.stored("MA_DV"));
    w.attr(QLatin1StringView("MA_DV_UT"), w.stored("MA_DVUT"));
    if (model == ExchangeModel::Queue) {
        w.attr(QLatin1StringView("MA_DVKT"), w.stored("MA_DVKT"));
    }
    w.attr(QLatin1StringView("MA_DV_XK"), w.encoded("_DV_DT_L2"));
    w.attr(QLatin1StringView("TEN_DV_XK"), w.encodedRequired("DV_DT"));
    w.attr(QLatin1StringView("SO_GP"), w.encoded("SO_GP"));
    w.attr(QLatin1StringView("NGAY_GP"), w.date("NGAY_GP"));
    w.attr(QLatin1StringView("NGAY_HHGP"), w.date("NGAY_HHGP"));
    w.attr(QLatin1StringView("SO_HD"), w.encoded("SO_HD"));
    w.attr(QLatin1StringView("NGAY_HD"), w.date("NGAY_HD"));
    w.attr(QLatin1StringView("NGAY_HHHD"), w.date("NGAY_HHHD"));
    w.attr(QLatin1StringView("SO_HDTM"), w.encoded("SO_HDTM"));
    w.attr(QLatin1StringView("NGAY_HDTM"), w.date("NGAY_HDTM"));
    w.attr(QLatin1StringView("MA_PTVT"), w.stored("MA_PTVT"));
    w.attr(QLatin1StringView("TEN_PTVT"), w.encoded("TEN_PTVT"));
    w.attr(QLatin1StringView("NGAY_DEN"), w.date("NGAYDEN"));
    w.attr(QLatin1StringView("SO_VANDON"), w.encoded("VAN_DON"));
    w.attr(QLatin1StringView("NGAY_VANDON"), w.date("NGAY_VANDON"));
    w.attr(QLatin1StringView("NUOC_XK"), w.stored("NUOC_XK"));
    w.attr(QLatin1StringView("CANG_XUAT"), w.encoded("CANGNN"));
    w.attr(QLatin1StringView("MA_CK_NHAP"), w.stored("MA_CK"));
    w.attr(QLatin1StringView("MA_DKGH"), w.stored("MA_GH"));
    w.attr(QLatin1StringView("MA_NGTE"), w.stored("MA_NT"));
    w.attr(QLatin1StringView("TY_GIA_VND"), w.stored("TYGIA_VND"));
    w.attr(QLatin1StringView("MA_PTTT"), w.stored("MA_PTTT"));
    w.attr(QLatin1StringView("SO_PLTK"), w.stored("SO_PLTK"));
    w.attr(QLatin1StringView("CHUNGTU_KEM"), w.encoded("GIAYTO"));
    w.attr(QLatin1StringView("SO_CONT20"), w.stored("SO_CONTAINER"));
    w.attr(QLatin1StringView("SO_CONT40"), w.stored("SO_CONTAINER40"));
    w.attr(QLatin1StringView("SO_KIEN"), w.stored("SO_KIEN"));
    w.attr(QLatin1StringView("TRONG_LUONG"), w.stored("TR_LUONG"));
    w.attr(QLatin1StringView("PHI_BH"), w.stored("PHI_BH"));
    // Customs gets the other charges inside the freight.
    w.attr(QLatin1StringView("PHI_VC"),
           w.number(checkNullNum(w.value("PHI_VC")) + checkNullNum(w.value("PHI_KHAC"))));
    w.attr(QLatin1StringView("LE_PHI_HQ"), w.stored("LEPHI_HQ"));
    w.attr(QLatin1StringView("CHU_HANG"), w.encoded("TENCH"));
}

void exportHeader(Writer &w, QString &text, ExchangeModel model)
{
    const QString fixedDate = QStringLiteral("2004-12-12");
    w.attr(QLatin1StringView("XUAT_NPL_SP"), w.stored("XUAT_NPL_SP"));
    w.attr(QLatin1StringView("MA_LH"), w.stored("MA_LH"));
    w.attr(QLatin1StringView("MA_HQ"), w.trimmedRequired("MA_HQ"));
    w.attr(QLatin1StringView("MA_DV_XK"), w.stored("MA_DV"));
    w.attr(QLatin1StringView("MA_DV_UT"), w.trimmed("MA_DVUT"));
    w.attr(QLatin1StringView("MA_DV_NK"), w.encoded("_DV_DT_L2"));
    w.attr(QLatin1StringView("TEN_DV_NK"), w.encoded("DV_DT"));
    if (model == ExchangeModel::Queue) {
        w.attr(QLatin1StringView("MA_DVKT"), w.stored("MA_DVKT"));
    }
    w.attr(QLatin1StringView("SO_GP"), w.encoded("SO_GP"));
    if (w.isNull("SO_GP")) {
        text += QLatin1Char(' ');
    }
    w.attr(QLatin1StringView("NGAY_GP"), w.date("NGAY_GP"));
    w.attr(QLatin1StringView("NGAY_HHGP"), w.date("NGAY_HHGP"));
    w.attr(QLatin1StringView("SO_HD"), w.encoded("SO_HD"));
    w.attr(QLatin1StringView("NGAY_HD"), w.date("NGAY_HD"));
    w.attr(QLatin1StringView("NGAY_HHHD"), w.date("NGAY_HHHD"));
    w.attr(QLatin1StringView("SO_HDTM"), QString());
    w.attr(QLatin1StringView("NGAY_HDTM"), fixedDate);
    w.attr(QLatin1StringView("MA_PTVT"), QString());
    w.attr(QLatin1StringView("TEN_PTVT"), QString());
    w.attr(QLatin1StringView("NGAY_DEN"), fixedDate);
    w.attr(QLatin1StringView("SO_VANDON"), QString());
    w.attr(QLatin1StringView("NGAY_VANDON"), fixedDate);
    w.attr(QLatin1StringView("NUOC_NK"), w.stored("NUOC_NK"));
    w.attr(QLatin1StringView("MA_CK_XUAT"), w.stored("MA_CK"));
    w.attr(QLatin1StringView("MA_DKGH"), w.stored("MA_GH"));
    w.attr(QLatin1StringView("MA_NGTE"), w.stored("MA_NT"));
    w.attr(QLatin1StringView("TY_GIA_VND"), w.stored("TYGIA_VND"));
    w.attr(QLatin1StringView("MA_PTTT"), w.stored("MA_PTTT"));
    w.attr(QLatin1StringView("SO_PLTK"), w.stored("SO_PLTK"));
    w.attr(QLatin1StringView("CHUNGTU_KEM"), w.encoded("GIAYTO"));
    w.attr(QLatin1StringView("SO_CONT20"), w.trimmed("SO_CONTAINER"));
    w.attr(QLatin1StringView("SO_CONT40"), w.trimmed("SO_CONTAINER40"));
    w.attr(QLatin1StringView("SO_KIEN"), w.trimmed("SO_KIEN"));
    w.attr(QLatin1StringView("TRONG_LUONG"), w.trimmed("TR_LUONG"));
    w.attr(QLatin1StringView("PHI_BH"), w.trimmed("PHI_BH"));
    w.attr(QLatin1StringView("PHI_VC"), w.trimmed("PHI_VC"));
    w.attr(QLatin1StringView("LE_PHI_HQ"), w.stored("LEPHI_HQ"));
    text += QLatin1Char(' ');
    w.attr(QLatin1StringView("CHU_HANG"), w.encoded("TENCH"));
    if (model == ExchangeModel::Queue) {
        w.attr(QLatin1StringView("MA_MID"), w.encoded("MA_MID"));
    }
}

void importLine(Writer &w, int number)
{
    w.attr(QLatin1StringView("STT_HANG"), QString::number(number));
    w.attr(QLatin1StringView("MA_HANG"), w.encodedRequired("MA_NPL_SP"));
    w.attr(QLatin1StringView("MA_HS"), w.encodedRequired("MA_HANGKB"));
    w.attr(QLatin1StringView("TEN_HANG"), w.encodedRequired("TEN_HANG"));
    w.attr(QLatin1StringView("NUOC_XX"), w.stored("NUOC_XX"));
    w.attr(QLatin1StringView("LUONG"), w.stored("LUONG"));
    w.attr(QLatin1StringView("MA_DVT"), w.stored("MA_DVT"));
    w.attr(QLatin1StringView("DGIA_NT"), w.stored("DGIA_KB"));
    w.attr(QLatin1StringView("TGIA_NT"), w.stored("TRIGIA_KB"));
    w.attr(QLatin1StringView("DGIA_TT_VND"), w.stored("DGIA_TT"));
    w.attr(QLatin1StringView("TGIA_TT_VND"), w.stored("TGKB_VND"));
    w.attr(QLatin1StringView("TS_XNK"), w.stored("TS_XNK"));
    w.attr(QLatin1StringView("TS_TTDB"), w.stored("TS_TTDB"));
    w.attr(QLatin1StringView("TS_VAT"), w.isNull("TS_VAT") ? QStringLiteral("0") : w.stored("TS_VAT"));
    w.attr(QLatin1StringView("TL_PHU_THU"), w.stored("TYLE_THUKHAC"));
    w.attr(QLatin1StringView("THUE_XNK"), w.stored("THUE_XNK"));
    w.attr(QLatin1StringView("THUE_TTDB"), w.stored("THUE_TTDB"));
    w.attr(QLatin1StringView("THUE_VAT"), w.stored("THUE_VAT"));
    w.attr(QLatin1StringView("PHU_THU"), w.stored("TRIGIA_THUKHAC"));
}

void exportLine(Writer &w, int number, ExchangeModel model)
{
    w.attr(QLatin1StringView("STT_HANG"), QString::number(number));
    w.attr(QLatin1StringView("MA_HANG"), w.encodedRequired("MA_NPL_SP"));
    w.attr(QLatin1StringView("MA_HS"), w.stored("MA_HANGKB"));
    w.attr(QLatin1StringView("TEN_HANG"), w.encodedRequired("TEN_HANG"));
    w.attr(QLatin1StringView("LUONG"), w.stored("LUONG"));
    w.attr(QLatin1StringView("MA_DVT"), w.stored("MA_DVT"));
    w.attr(QLatin1StringView("DGIA_NT"), w.stored("DGIA_KB"));
    w.attr(QLatin1StringView("TGIA_NT"), w.stored("TRIGIA_KB"));
    w.attr(QLatin1StringView("DGIA_TT_VND"), w.stored("DGIA_TT"));
    w.attr(QLatin1StringView("TGIA_TT_VND"), w.stored("TGKB_VND"));
    w.attr(QLatin1StringView("TS_XNK"), w.stored("TS_XNK"));
    w.attr(QLatin1StringView("TS_TTDB"), w.stored("TS_TTDB"));
    w.attr(QLatin1StringView("TS_VAT"), w.stored("TS_VAT"));
    w.attr(QLatin1StringView("TL_PHU_THU"), w.stored("TYLE_THUKHAC"));
    w.attr(QLatin1StringView("THUE_XNK"), w.stored("THUE_XNK"));
    w.attr(QLatin1StringView("THUE_TTDB"), w.stored("THUE_TTDB"));
    w.attr(QLatin1StringView("THUE_VAT"), w.stored("THUE_VAT"));
    w.attr(QLatin1StringView("PHU_THU"), w.stored("TRIGIA_THUKHAC"));
    if (model == ExchangeModel::Queue) {
        w.attr(QLatin1StringView("MA_HTS"), w.stored("MA_HTS"));
        w.attr(QLatin1StringView("DVT_HTS"), w.stored("MA_DVT_HTS"));
        w.attr(QLatin1StringView("LUONG_HTS"), w.stored("LUONG_HTS"));
        w.attr(QLatin1StringView("DONGIA_HTS"), w.stored("DGIA_KB_HTS"));
    }
}

void documentItems(Writer &w, QString &text)
{
    struct Document
    {
        const char *name;
        const char *originals;
        const char *copies;
    };
    static const Document documents[] = {
        {"H\u00a7\u00e5ng TM", "_CT_HDTM_BC", "_CT_HDTM_BS"},
        {"Ho\u00b8 \u00ae\u00acn TM", "_CT_HDonTM_BC", "_CT_HDonTM_BS"},
        {"B\u00b6ng k\u00aa TM", "_CT_BK_BC", "_CT_BK_BS"},
        {"V\u00cbn \u00ae\u00acn TM", "_CT_VD_BC", "_CT_VD_BS"},
    };
    text += QStringLiteral("<CHUNG_TU>");
    int number = 0;
    for (const Document &d : documents) {
        text += QStringLiteral("<CHUNG_TU.ITEM   STT='") + QString::number(++number) + QLatin1Char('\'');
        w.attr(QLatin1StringView("TEN"), EncodeXMLText(QString::fromUtf8(d.name)));
        w.attr(QLatin1StringView("BAN_CHINH"), w.stored(d.originals));
        w.attr(QLatin1StringView("BAN_SAO"), w.stored(d.copies));
        text += QStringLiteral("/>");
    }
    text += QStringLiteral("</CHUNG_TU>");
}

QString registrationPayload(DeclarationDirection direction, ExchangeModel model, qint32 id, QChar point,
                            QString *queryText)
{
    const bool import = direction == DeclarationDirection::Import;
    const QString wrapper = import ? QStringLiteral("TO_KHAI_NK") : QStringLiteral("TO_KHAI_XK");
    QString text = QStringLiteral("<DU_LIEU><") + wrapper + QLatin1Char('>');

    RecordsetPtr header = openHeader(QStringLiteral("*"), id, queryText);
    Writer h(header, point, text);
    text += QStringLiteral("<TO_KHAI");
    if (import) {
        importHeader(h, model);
    } else {
        exportHeader(h, text, model);
    }
    text += QLatin1Char('>');

    RecordsetPtr lines
        = openOrFail(QStringLiteral("SELECT * FROM DHANGMDDK WHERE _DToKhaiMDID = ? ORDER BY DHangMDDKID"),
                     {id}, queryText);
    Writer l(lines, point, text);
    text += QStringLiteral("<HANG>");
    // A 32-bit counter: a declaration of any length is numbered.
    qint32 number = 1;
    for (lines->moveFirst(); !lines->eof(); lines->moveNext()) {
        text += QStringLiteral("<HANG.ITEM");
        if (import) {
            importLine(l, number);
        } else {
            exportLine(l, number, model);
        }
        text += QStringLiteral("/>");
        ++number;
    }
    text += QStringLiteral("</HANG>");
    documentItems(h, text);
    text += QStringLiteral("<GHI_CHU>ORIM_X</GHI_CHU> ");
    text += GetXMLDinhKem(QStringLiteral("TK"), id);
    text += QStringLiteral("</TO_KHAI></") + wrapper + QStringLiteral("></DU_LIEU>");
    return text;
}

QString builderSuffix(DeclarationMessageKind kind, DeclarationDirection direction)
{
    const QString side
        = direction == DeclarationDirection::Import ? QStringLiteral("TKN") : QStringLiteral("TKX");
    switch (kind) {
    case DeclarationMessageKind::Registration:
        return side + QStringLiteral("_DK");
    case DeclarationMessageKind::Cancellation:
        return side + QStringLiteral("_HUY");
    case DeclarationMessageKind::StatusQuery:
        return side + QStringLiteral("_XNKB");
    }
    return side;
}

} // namespace

BusinessKind declarationBusinessKind(DeclarationMessageKind kind, DeclarationDirection direction)
{
    const bool import = direction == DeclarationDirection::Import;
    switch (kind) {
    case DeclarationMessageKind::Registration:
        return import ? BusinessKind::ImportRegistration : BusinessKind::ExportRegistration;
    case DeclarationMessageKind::Cancellation:
        return import ? BusinessKind::ImportCancellation : BusinessKind::ExportCancellation;
    case DeclarationMessageKind::StatusQuery:
        break;
    }
    return import ? BusinessKind::ImportStatusQuery : BusinessKind::ExportStatusQuery;
}

QString declarationBuilderName(DeclarationMessageKind kind, DeclarationDirection direction,
                               ExchangeModel model)
{
    return (model == ExchangeModel::Queue ? QStringLiteral("KDT_Create_SXXK_")
                                          : QStringLiteral("Create_SXXK_"))
           + builderSuffix(kind, direction);
}

QString declarationBuilderLocation(DeclarationMessageKind kind, DeclarationDirection direction,
                                   ExchangeModel model)
{
    const QString owner = direction == DeclarationDirection::Import
                              ? QStringLiteral("Class:clsKhaiBaoTKNForm")
                              : QStringLiteral("Class:clsKhaiBaoTKXForm");
    return ErrorLocation(owner, u"Function", declarationBuilderName(kind, direction, model));
}

QString BuildDeclarationMessage(DeclarationMessageKind kind, DeclarationDirection direction,
                                ExchangeModel model, qint32 declarationId, QString *queryText)
{
    try {
        const QChar point = messageDecimalPoint();
        QString text = BusinessFrameStart(declarationBusinessKind(kind, direction), model);
        if (kind == DeclarationMessageKind::Registration) {
            text += registrationPayload(direction, model, declarationId, point, queryText);
        } else {
            text += receiptPayload(declarationId, point, queryText);
        }
        text += BusinessFrameEnd();
        const QString malformed = wellFormednessError(text);
        if (!malformed.isEmpty()) {
            throw Error(
                InvalidCallError, QStringLiteral("DeclarationMessage"),
                QStringLiteral("Th\u00abng \u00aei\u00d6p t\u00b9o ra kh\u00abng \u00ae\u00f3ng c\u00f3 "
                               "ph\u00b8p XML: ")
                    + malformed);
        }
        return text;
    } catch (...) {
        ReportCurrentError(declarationBuilderLocation(kind, direction, model));
        return {};
    }
}
