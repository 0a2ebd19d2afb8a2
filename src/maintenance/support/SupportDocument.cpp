#include "SupportDocument.h"

#include "common/core/constants.h"
#include "platform/settings/RegPrg.h"

namespace SupportDocument {

namespace {

const QString ProductCode = QStringLiteral("ORIM_X");

QString machine(const QString &section, const QString &name)
{
    return GetSettingHKLM(QStringLiteral("PARV_SX"), section, name);
}

void binary(XmlNode &root, const QString &name, const QByteArray &bytes)
{
    root.appendElement(name).setBinaryBase64(bytes);
}

} // namespace

Sender Sender::fromSettings()
{
    const QString userInfo = QStringLiteral("UserInfo");
    const QString haiQuan = QStringLiteral("HaiQuan");
    const QString orimvar = QStringLiteral("ORIMVAR");
    Sender s;
    s.lastUpdate = machine(orimvar, QStringLiteral("LastUpdate"));
    s.dateStartUse = machine(orimvar, QStringLiteral("DateStartUse"));
    s.maDN = machine(userInfo, QStringLiteral("Key_MADN"));
    s.tenDN = machine(userInfo, QStringLiteral("Key_TenDN"));
    s.diaChi = machine(userInfo, QStringLiteral("DiaChiDNGC"));
    s.dienThoaiFax = machine(userInfo, QStringLiteral("DTFAXDNGC"));
    s.email = machine(userInfo, QStringLiteral("Email"));
    s.nguoiLH = machine(userInfo, QStringLiteral("NguoiLH"));
    s.dtNLH = machine(userInfo, QStringLiteral("DT_NLH"));
    s.maHQ = machine(haiQuan, QStringLiteral("MaHQ"));
    s.tenHQ = machine(haiQuan, QStringLiteral("TenHQ"));
    return s;
}

QString informationText(const Sender &sender)
{
    const QPair<const char *, QString> lines[] = {
        {"SanPham:", ProductCode},
        {"Version:", CommonText::programVersion},
        {"lastUpdate:", sender.lastUpdate},
        {"dateStartUse:", sender.dateStartUse},
        {"maHQ:", sender.maHQ},
        {"tenHQ:", sender.tenHQ},
        {"MaDN:", sender.maDN},
        {"TenDN:", sender.tenDN},
        {"DiaChi:", sender.diaChi},
        {"DienThoaiFax:", sender.dienThoaiFax},
        {"Email:", sender.email},
        {"NguoiLH:", sender.nguoiLH},
        {"DT_NLH:", sender.dtNLH},
    };
    QString text;
    for (const auto &[label, value] : lines) {
        text += QLatin1String(label) + value + QStringLiteral("<BR>\r\n");
    }
    return text;
}

XmlDocument newDocument(const Sender &sender)
{
    XmlDocument doc;
    doc.appendChild(doc.createProcessingInstruction(QStringLiteral("xml"), QStringLiteral("version='1.0'")));
    XmlNode root = doc.appendChild(doc.createElement(QStringLiteral("root")));
    root.setAttribute(QStringLiteral("xmlns:dt"), QString::fromUtf16(kXmlDataTypesNamespace));
    root.appendElement(QStringLiteral("app"), ProductCode);
    root.appendElement(QStringLiteral("version"), CommonText::programVersion);
    root.appendElement(QStringLiteral("lastUpdate"), sender.lastUpdate);
    root.appendElement(QStringLiteral("dateStartUse"), sender.dateStartUse);
    root.appendElement(QStringLiteral("maDoanhNghiep"), sender.maDN);
    root.appendElement(QStringLiteral("maHQ"), sender.maHQ);
    root.appendElement(QStringLiteral("tenHQ"), sender.tenHQ);
    XmlNode info = root.appendElement(QStringLiteral("thongTinDoanhNghiep"), informationText(sender));
    info.appendElement(QStringLiteral("maDN"), sender.maDN);
    info.appendElement(QStringLiteral("tenDN"), sender.tenDN);
    info.appendElement(QStringLiteral("diaChi"), sender.diaChi);
    info.appendElement(QStringLiteral("dienThoaiFax"), sender.dienThoaiFax);
    info.appendElement(QStringLiteral("email"), sender.email);
    info.appendElement(QStringLiteral("nguoiLH"), sender.nguoiLH);
    info.appendElement(QStringLiteral("DT_NLH"), sender.dtNLH);
    return doc;
}

QString moTaLoi(const ErrorReport &report)
{
    return QStringLiteral("Nguoi lien he: <B>") + report.nguoiLienHe + QStringLiteral("</B><BR>")
           + QStringLiteral("Dien thoai: <B>") + report.dienThoai + QStringLiteral("</B><BR>")
           + QStringLiteral("Email: <B>") + report.email + QStringLiteral("</B><BR>")
           + QStringLiteral("====================KHACH HANG MO TA LOI ====================<BR>")
           + report.errComment;
}

XmlDocument errorReportDocument(const Sender &sender, const ErrorReport &report)
{
    XmlDocument doc = newDocument(sender);
    XmlNode root = doc.documentElement();
    root.appendElement(QStringLiteral("moTaLoi"), moTaLoi(report));
    root.appendElement(QStringLiteral("errorDescription"), report.errorDescription);
    root.appendElement(QStringLiteral("logFile"), QStringLiteral("PARV_SX_Err.log"));
    binary(root, QStringLiteral("logFileData"), report.logFileData);
    // The service has always been told this name for the compressed screenshot.
    root.appendElement(QStringLiteral("errorFile"), QStringLiteral("error.rar"));
    binary(root, QStringLiteral("errorFileData"), report.errorFileData);
    if (report.logFileServerData) {
        root.appendElement(QStringLiteral("logFileServer"), QStringLiteral("Error.HTML"));
        binary(root, QStringLiteral("logFileServerData"), *report.logFileServerData);
    }
    return doc;
}

XmlDocument commentDocument(const Sender &sender, const Comment &comment)
{
    XmlDocument doc = newDocument(sender);
    XmlNode root = doc.documentElement();
    root.appendElement(QStringLiteral("NguoiGui"), comment.nguoiGui);
    root.appendElement(QStringLiteral("NguoiGui_Email"), comment.email);
    root.appendElement(QStringLiteral("NguoiGui_DienThoai"), comment.dienThoai);
    root.appendElement(QStringLiteral("Comment"), comment.comment);
    return doc;
}

} // namespace SupportDocument
