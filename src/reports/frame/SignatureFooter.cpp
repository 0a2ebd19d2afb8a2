#include "SignatureFooter.h"

#include "common/GetDetailByKeyPro.h"
#include "platform/text/Tcvn3.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookFont.h"
#include "platform/workbooks/WorkbookSheet.h"

#include <QDate>

namespace {

std::function<QDate()> &signatureClock()
{
    static std::function<QDate()> today = [] { return QDate::currentDate(); };
    return today;
}

} // namespace

void setSignatureClock(std::function<QDate()> today)
{
    signatureClock() = today ? std::move(today) : [] { return QDate::currentDate(); };
}

QDate signatureDay()
{
    return signatureClock()();
}

void writeSignatureFooter(WorkbookSheet &sheet, int blockEnd, const QString &office,
                          const QString &rightBlock, const QString &leftBlock)
{
    SignatureLines lines;
    lines.place = GetTenTinhHQ(office).remove(QStringLiteral("T\u00d8nh"));
    writeSignatureLines(sheet, blockEnd + 2, leftBlock, rightBlock, lines);
}

void writeSignatureLines(WorkbookSheet &sheet, int r, const QString &leftBlock, const QString &rightBlock,
                         const SignatureLines &lines)
{
    const QDate today = signatureClock()();
    const QString &left = leftBlock;
    const bool keep = lines.keepTemplateFonts;
    const auto block
        = [&sheet, keep](const QString &range, const QString &tcvn3, bool bold, bool italic, bool middle) {
              WorkbookRange cells = sheet.Range(range);
              cells.Merge();
              cells.setHorizontalAlignment(xl::Center);
              if (middle) {
                  cells.setVerticalAlignment(xl::Center);
              }
              if (!keep || bold) {
                  cells.Font().setBold(bold);
              }
              if (!keep || italic) {
                  cells.Font().setItalic(italic);
              }
              cells.setNumberFormat(QStringLiteral("@"));
              cells.setValue(Tcvn3::toUnicode(tcvn3));
          };
    block(left.arg(r),
          lines.place + QStringLiteral(", ng\u00b5y .......") + QStringLiteral(" th\u00b8ng ........")
              + QStringLiteral(" n\u00a8m .........."),
          false, true, true);
    block(rightBlock.arg(r),
          lines.place + QStringLiteral(", ng\u00b5y ") + QString::number(today.day())
              + QStringLiteral(" th\u00b8ng ") + QString::number(today.month()) + QStringLiteral(" n\u00a8m ")
              + QString::number(today.year()),
          false, true, false);
    block(left.arg(r + 1),
          QStringLiteral("C\u00abng ch\u00f8c H\u00b6i quan ki\u00d3m tra, \u00ae\u00e8i chi\u00d5u"), true,
          false, true);
    block(rightBlock.arg(r + 1), QStringLiteral("Gi\u00b8m \u00ae\u00e8c doanh nghi\u00d6p"), true, false,
          false);
    block(left.arg(r + 2),
          QStringLiteral("   (K\u00fd t\u00aan, \u00ae\u00e3ng d\u00cau c\u00abng ch\u00f8c)"), false, false,
          false);
    block(rightBlock.arg(r + 2),
          QStringLiteral("   (K\u00fd, \u00ae\u00e3ng d\u00cau, ghi r\u00e2 h\u00e4, t\u00aan)"), false,
          false, false);
    if (lines.fitRows) {
        sheet.Rows(r).AutoFit();
        sheet.Rows(r + 1).AutoFit();
    }
}
