#include "ImportFileCheck.h"

#include "common/TablePro.h"
#include "common/core/GlobalState.h"
#include "platform/core/Error.h"
#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlNode.h"

#include <QDateTime>
#include <QSet>

namespace ImportFileCheck {

namespace {

const QString kSource = QStringLiteral("frmShowImport");
const QString kHeader = QStringLiteral("/Root/DToKhaiMDIDs/DToKhaiMD/Data/");
constexpr long kMissingElement = 91;
// Codes per look-up statement, well inside every database's parameter limit.
constexpr int kCodesPerQuery = 400;

XmlNode required(const XmlNode &from, const QString &path, const QString &file)
{
    const XmlNode node = from.selectSingleNode(path);
    if (node.isNull()) {
        throw Error(kMissingElement, kSource,
                    QStringLiteral("File ") + file + QStringLiteral(" thiÕu phÇn tö ") + path);
    }
    return node;
}

// The file's text of a value; "NULL" is no value.
QString valueText(const XmlNode &node, bool *isNull)
{
    const QString text = node.text();
    *isNull = text == QLatin1String("NULL");
    return *isNull ? QString() : text;
}

QVariant dateOf(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        return {};
    }
    QDateTime dt = QDateTime::fromString(t, Qt::ISODate);
    for (const char *format : {"yyyy-MM-dd HH:mm:ss", "dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy", "yyyy-MM-dd"}) {
        if (dt.isValid()) {
            break;
        }
        dt = QDateTime::fromString(t, QString::fromLatin1(format));
    }
    return dt.isValid() ? QVariant(dt.date()) : QVariant();
}

QVariant integerOf(const QString &text)
{
    bool ok = false;
    const qint32 n = text.trimmed().toInt(&ok);
    return ok ? QVariant(n) : QVariant();
}

bool declarationExists(const ImportFileRow &row, bool typeNull, bool officeNull)
{
    // A value the file gives as "NULL" (or no number) matches no stored declaration.
    if (!row.soTK.isValid() || !row.namDK.isValid() || typeNull || officeNull) {
        return false;
    }
    const RecordsetPtr rs = OpenRs(
        QStringLiteral(
            "SELECT _DToKhaiMDID FROM DTOKHAIMD WHERE SoTK = ? AND Ma_LH = ? AND Ma_HQ = ? AND NamDK = ?"),
        {row.soTK, row.maLH, row.maHQ, row.namDK});
    if (!rs) {
        throw LookupFailed{};
    }
    return rs->recordCount() > 0;
}

// The codes of the list that the current enterprise has in the catalogue, a few statements for
// the whole declaration rather than one per goods line.
QSet<QString> knownCodes(const QStringList &codes, const QString &kind)
{
    const bool materials = kind == QLatin1String("N");
    const QString column = materials ? QStringLiteral("MA_NPL") : QStringLiteral("MA_SP");
    const QString base = QStringLiteral("SELECT ") + column + QStringLiteral(" FROM ")
                         + (materials ? QStringLiteral("SNPL") : QStringLiteral("SSP"))
                         + QStringLiteral(" WHERE MA_DV = ? AND ") + column + QStringLiteral(" IN (");
    QStringList distinct = QSet<QString>(codes.cbegin(), codes.cend()).values();
    QSet<QString> known;
    for (qsizetype from = 0; from < distinct.size(); from += kCodesPerQuery) {
        const QStringList part = distinct.mid(from, kCodesPerQuery);
        QVariantList params{Global::state().Key_MADNCurr.trimmed()};
        for (const QString &code : part) {
            params << code;
        }
        const RecordsetPtr rs = OpenRs(
            base + QStringList(part.size(), QStringLiteral("?")).join(QLatin1Char(',')) + QLatin1Char(')'),
            params);
        if (!rs) {
            throw LookupFailed{};
        }
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            known.insert(rs->value(0).toString());
        }
    }
    return known;
}

} // namespace

QString catalogueOf(const QString &typeCode)
{
    const QString letter = typeCode.left(1);
    if (letter == QLatin1String("N")) {
        return typeCode == QLatin1String("NSX05") ? QStringLiteral("X") : QStringLiteral("N");
    }
    if (letter == QLatin1String("X")) {
        const bool materials = typeCode.startsWith(QLatin1String("XTA")) || typeCode == QLatin1String("XGC06")
                               || typeCode == QLatin1String("XSX05");
        return materials ? QStringLiteral("N") : QStringLiteral("X");
    }
    return {};
}

bool check(const QString &path, ImportFileRow *row)
{
    XmlDocument doc;
    if (!doc.load(path)) {
        return false;
    }
    ImportFileRow r;
    QString message;
    const auto addMessage = [&r](const QString &text) { r.trangThai += text + QStringLiteral("\r\n"); };

    const XmlNode app = doc.selectSingleNode(QStringLiteral("/Root/App"));
    if (app.isNull() || (app.text() != QLatin1String("ORIM_X") && app.text() != QLatin1String("ORIM_EX2"))) {
        message = QStringLiteral("File ") + path + QStringLiteral(" kh«ng ph¶i cña phÇn mÒm ")
                  + QStringLiteral("ORIM_X") + QStringLiteral(", h·y kiÓm tra l¹i!");
        addMessage(message);
    }

    bool isNull = false;
    r.soTK = integerOf(valueText(required(doc.node(), kHeader + QStringLiteral("SOTK"), path), &isNull));
    const QString soTKText = doc.selectSingleNode(kHeader + QStringLiteral("SOTK")).text();
    r.namDK = integerOf(valueText(required(doc.node(), kHeader + QStringLiteral("NAMDK"), path), &isNull));
    bool typeNull = false;
    r.maLH = valueText(required(doc.node(), kHeader + QStringLiteral("MA_LH"), path), &typeNull);
    bool officeNull = false;
    r.maHQ = valueText(required(doc.node(), kHeader + QStringLiteral("MA_HQ"), path), &officeNull);
    r.ngayDK = dateOf(valueText(required(doc.node(), kHeader + QStringLiteral("NGAY_DK"), path), &isNull));

    if (message.isEmpty() && declarationExists(r, typeNull, officeNull)) {
        message = QStringLiteral("Tê khai cã sè  ") + soTKText + QStringLiteral(" ®· tån t¹i!");
        addMessage(message);
    }

    const XmlNode goods = required(doc.node(), QStringLiteral("/Root/DHangMDDKs"), path);
    const QString kind = catalogueOf(r.maLH);
    QStringList codes;
    for (const XmlNode &line : goods.childElements()) {
        codes << required(line, QStringLiteral("Data/MA_NPL_SP"), path).text();
    }
    if (!kind.isEmpty() && !codes.isEmpty()) {
        const QSet<QString> known = knownCodes(codes, kind);
        const QString start = kind == QLatin1String("X") ? QStringLiteral(".S¶n phÈm cã m· [")
                                                         : QStringLiteral(".NPL cã m· [");
        for (qsizetype n = 0; n < codes.size(); ++n) {
            if (!known.contains(codes.at(n))) {
                message = QString::number(n + 1) + start + codes.at(n)
                          + QStringLiteral("] ch\u00ada cã trong danh môc ®¨ng ký!");
                addMessage(message);
            }
        }
    }

    if (message.isEmpty()) {
        r.ticked = true;
        r.trangThai = QStringLiteral("OK");
    }
    *row = r;
    return true;
}

} // namespace ImportFileCheck
