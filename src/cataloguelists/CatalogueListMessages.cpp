#include "CatalogueListMessages.h"

#include "common/ErrorReport.h"
#include "common/TablePro.h"
#include "common/XMLMsgPro.h"
#include "exchange/MessageNumbers.h"
#include "platform/core/Error.h"

#include <QDate>

namespace CatalogueListMessages {

namespace {

// The runtime's number for a value that is missing where text is needed.
constexpr long InvalidUseOfNull = 94;

QString requestWord(ListRequest request)
{
    switch (request) {
    case ListRequest::Registration:
        return QStringLiteral("DK");
    case ListRequest::Cancellation:
        return QStringLiteral("HUY");
    case ListRequest::StatusQuery:
        break;
    }
    return QStringLiteral("XNKB");
}

QString location(const CatalogueListKind &kind, ListRequest request, ExchangeModel model)
{
    return QStringLiteral("Class:") + kind.className + QStringLiteral("\\Function:")
           + (model == ExchangeModel::Queue ? QStringLiteral("KDT_") : QString())
           + QStringLiteral("Create_SXXK_") + kind.word + QLatin1Char('_') + requestWord(request)
           + QStringLiteral("()\\");
}

// A code or name of an item: a row without one cannot be declared.
QString encoded(const RecordsetPtr &rows, const QString &field)
{
    const QVariant value = rows->value(field);
    if (value.isNull()) {
        throw Error(InvalidUseOfNull, QStringLiteral("CatalogueListMessages"),
                    QStringLiteral("Dßng khai b¸o thiÕu ") + field + QStringLiteral(": ")
                        + rows->value(0).toString());
    }
    return EncodeXMLText(value.toString());
}

// A query whose failure OpenRs has already reported.
struct Reported
{
};

RecordsetPtr open(const QString &sql, const QVariantList &params)
{
    RecordsetPtr rows = OpenRs(sql, params);
    if (!rows) {
        throw Reported{};
    }
    rows->moveFirst();
    return rows;
}

// NPL.ITEM or SP.ITEM per catalogue row, in the order of its key.
QString itemsPayload(const CatalogueListKind &kind, qint32 key)
{
    const bool raw = kind.list == CatalogueList::RawMaterials;
    const QString element = kind.word;
    const QString code = raw ? QStringLiteral("MA_NPL") : QStringLiteral("MA_SP");
    const QString name = raw ? QStringLiteral("Ten_NPL") : QStringLiteral("Ten_SP");
    const RecordsetPtr rows = open(
        QStringLiteral("SELECT ") + code + QStringLiteral(", Ma_HS, ") + name
            + QStringLiteral(", MA_DVT FROM ") + kind.itemTable + QStringLiteral(" WHERE ") + kind.linkColumn
            + QStringLiteral(" = ? ORDER BY ") + (raw ? QStringLiteral("NPLID") : QStringLiteral("SPID")),
        {key});
    // Two blanks before MA_NPL, one before MA_SP: customs' readers were written against these.
    const QString codeAttribute = raw ? QStringLiteral("'  MA_NPL='") : QStringLiteral("' MA_SP='");
    const QString nameAttribute = raw ? QStringLiteral("' TEN_NPL='") : QStringLiteral("' TEN_SP='");
    const QString itemStart = QLatin1Char('<') + element + QStringLiteral(".ITEM STT='");
    QString text = QLatin1Char('<') + element + QLatin1Char('>');
    qint32 number = 0;
    for (; !rows->eof(); rows->moveNext()) {
        text += itemStart + QString::number(++number) + codeAttribute + encoded(rows, code)
                + QStringLiteral("' MA_HS='") + encoded(rows, QStringLiteral("Ma_HS")) + nameAttribute
                + encoded(rows, name) + QStringLiteral("' MA_DVT='")
                + escapeStoredText(rows->value(QStringLiteral("MA_DVT")).toString()) + QStringLiteral("'/>");
    }
    return text + QStringLiteral("</") + element + QLatin1Char('>');
}

// DINH_MUC.SP per product of the list, its norm lines numbered from 1 in the order of their key.
QString normsPayload(qint32 key, const FrameParties &parties)
{
    const RecordsetPtr products = open(
        QStringLiteral("SELECT MA_SP FROM SSP WHERE MA_DV = ? AND MA_HQ = ? AND KBDMID = ? ORDER BY SPID"),
        {parties.enterpriseCode, parties.officeCode, key});
    const RecordsetPtr lines
        = open(QStringLiteral("SELECT D.MA_SP, D.MA_NPL, D.DM_SD, D.TL_HH FROM DDINHMUC D WHERE D.MA_DV = ? "
                              "AND D.MA_HQ = ? AND D.MA_SP IN (SELECT S.MA_SP FROM SSP S WHERE S.MA_DV = ? "
                              "AND S.MA_HQ = ? AND S.KBDMID = ?) ORDER BY D.DinhMucID"),
               {parties.enterpriseCode, parties.officeCode, parties.enterpriseCode, parties.officeCode, key});
    // One read of the lines, grouped by product in their own order.
    QHash<QString, QString> itemsOf;
    QHash<QString, qint32> countOf;
    const QChar point = messageDecimalPoint();
    for (; !lines->eof(); lines->moveNext()) {
        const QString product = lines->value(0).toString();
        QString &items = itemsOf[product];
        items += QStringLiteral("<DINH_MUC.SP.ITEM STT='") + QString::number(++countOf[product])
                 + QStringLiteral("'  MA_NPL='") + encoded(lines, QStringLiteral("MA_NPL"))
                 + QStringLiteral("' DINH_MUC_SD='") + storedMessageValue(lines->value(2), point)
                 + QStringLiteral("' TY_LE_HH='") + storedMessageValue(lines->value(3), point)
                 + QStringLiteral("'/>");
    }
    QString text = QStringLiteral("<DINH_MUC>");
    for (; !products->eof(); products->moveNext()) {
        const QString product = products->value(0).toString();
        text += QStringLiteral("<DINH_MUC.SP MA_SP='") + encoded(products, QStringLiteral("MA_SP"))
                + QStringLiteral("'>") + itemsOf.value(product) + QStringLiteral("</DINH_MUC.SP>");
    }
    return text + QStringLiteral("</DINH_MUC>");
}

// The receipt of the stored list row: SO_TN as stored, the year of NgayTN; empty when null.
QString receiptData(const CatalogueListKind &kind, qint32 key)
{
    const RecordsetPtr row = open(QStringLiteral("SELECT SoTN, NgayTN FROM ") + kind.table
                                      + QStringLiteral(" WHERE ") + kind.keyColumn + QStringLiteral(" = ?"),
                                  {key});
    QString soTN;
    QString year;
    if (!row->eof()) {
        soTN = row->isNull(QStringLiteral("SoTN")) ? QString() : row->value(0).toString();
        const QDate date = row->value(1).toDate();
        year = date.isValid() ? QString::number(date.year()) : QString();
    }
    return QStringLiteral("<DU_LIEU SO_TN='") + soTN + QStringLiteral("' NAM_TN='") + year
           + QStringLiteral("'/>");
}

} // namespace

BusinessKind businessKind(const CatalogueListKind &kind, ListRequest request)
{
    static constexpr BusinessKind kinds[3][3] = {
        {BusinessKind::MaterialListRegistration, BusinessKind::MaterialListCancellation,
         BusinessKind::MaterialListStatusQuery},
        {BusinessKind::ProductListRegistration, BusinessKind::ProductListCancellation,
         BusinessKind::ProductListStatusQuery},
        {BusinessKind::NormListRegistration, BusinessKind::NormListCancellation,
         BusinessKind::NormListStatusQuery},
    };
    return kinds[int(kind.list)][int(request)];
}

int envelopeType(const CatalogueListKind &kind, ListRequest request)
{
    if (kind.list == CatalogueList::Norms) {
        return 9;
    }
    return kind.list == CatalogueList::Products && request == ListRequest::Cancellation ? 6 : 5;
}

int envelopeFunction(ListRequest request)
{
    return int(request) + 1;
}

QString build(const CatalogueListKind &kind, ListRequest request, ExchangeModel model, qint32 key,
              const FrameParties &parties)
{
    try {
        QString text = BusinessFrameStart(businessKind(kind, request), model, parties);
        if (request == ListRequest::Registration) {
            text += QStringLiteral("<DU_LIEU>")
                    + (kind.list == CatalogueList::Norms ? normsPayload(key, parties)
                                                         : itemsPayload(kind, key))
                    + QStringLiteral("</DU_LIEU>");
        } else {
            text += receiptData(kind, key);
        }
        text += BusinessFrameEnd();
        // A code of the enterprise or office is written as held; what breaks the text stays here.
        const QString malformed = wellFormednessError(text);
        if (!malformed.isEmpty()) {
            throw Error(-1, QStringLiteral("CatalogueListMessages"),
                        QStringLiteral("Th«ng ®iÖp kh«ng ®óng d¹ng XML: ") + malformed);
        }
        return text;
    } catch (const Reported &) {
        return {};
    } catch (...) {
        ReportCurrentError(location(kind, request, model));
        return {};
    }
}

QString build(const CatalogueListKind &kind, ListRequest request, ExchangeModel model, qint32 key)
{
    return build(kind, request, model, key, currentFrameParties());
}

} // namespace CatalogueListMessages
