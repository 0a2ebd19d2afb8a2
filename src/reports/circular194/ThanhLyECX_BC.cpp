#include "ThanhLyECX_BC.h"

#include "reports/frame/SignatureFooter.h"

#include "common/PrintKit.h"

#include "common/GetDetailByKeyPro.h"
#include "common/NameLookups.h"
#include "common/TablePro.h"
#include "common/WorkProgress.h"
#include "common/WorkbookOutput.h"
#include "platform/core/Error.h"
#include "platform/text/Tcvn3.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookFont.h"
#include "platform/workbooks/WorkbookInterior.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "platform/workbooks/WorkbookSheets.h"

#include <QDate>
#include <QHash>
#include <QScopeGuard>

namespace ThanhLyECX_BC {

namespace {

using namespace PrintKit;

const QString kLocation = QStringLiteral("Module:ThanhLyECX_BC\\Sub:InBCTT194_10_ECX()\\");
constexpr int kHeadingRow = 12;
constexpr int kLeastLastRow = 47;

// Every value goes in as the clerk would type it (numbers stay numbers, TCVN3 texts in Unicode).
void write(WorkbookSheet &sheet, int row, const char *column, const QVariant &value)
{
    put(sheet.Range(QLatin1String(column) + QString::number(row)), cellValue(value));
}

// "SOTK/short type name dd/mm/yyyy", in TCVN3
QString declaration(const Recordset &rs, QHash<QString, QString> &types)
{
    const QString type = text(rs.value(QStringLiteral("MA_LH"))).trimmed();
    auto found = types.constFind(type);
    if (found == types.constEnd()) {
        found = types.insert(type, GetTenVTLHByMa(type));
    }
    return numberText(rs.value(QStringLiteral("SOTK"))) + QStringLiteral("/") + found->trimmed()
           + QStringLiteral(" ") + dateText(rs.value(QStringLiteral("NGAY_DK")));
}

void grid(WorkbookSheet &sheet, int lastRow)
{
    frame(sheet.Range(QStringLiteral("A%1:Q%2").arg(kHeadingRow).arg(lastRow)), xl::Continuous, xl::Thin);
}

void header(WorkbookSheet &sheet, int row, int number, const Recordset &g)
{
    WorkbookRange serial = sheet.Range(QStringLiteral("A%1").arg(row));
    serial.setValue(number);
    WorkbookFont serialFont = serial.Font();
    serialFont.setSize(8);
    serialFont.setBold(true);
    serialFont.setColorIndex(2);
    serial.Interior().setColorIndex(1);
    serial.Interior().setPattern(xl::PatternSolid);

    WorkbookRange name = sheet.Range(QStringLiteral("B%1:D%1").arg(row));
    name.Merge();
    name.setValue(QString(shown(g.value(QStringLiteral("TEN_NPL1"))) + QStringLiteral("(")
                          + shown(g.value(QStringLiteral("MA_NPL"))) + QStringLiteral(")")));
    name.Font().setBold(true);
    sheet.Range(QStringLiteral("B%1:Q%1").arg(row)).Interior().setColorIndex(15);
    for (const auto &[column, field] :
         {std::pair{"E", "NHAP"}, std::pair{"F", "TON_DAU"}, std::pair{"K", "LUONG_SP"},
          std::pair{"N", "LUONG_SD"}, std::pair{"P", "LUONG_TX"}, std::pair{"Q", "TON"}}) {
        write(sheet, row, column, g.value(QLatin1String(field)));
        sheet.Range(QLatin1String(column) + QString::number(row)).Font().setBold(true);
    }
}

RecordsetPtr open(const QString &sql, const QVariantList &params)
{
    RecordsetPtr rs = OpenRs(sql, params);
    if (!rs) {
        // OpenRs has shown the provider's notice; the report ends here.
        throw Error(-1, QStringLiteral("ThanhLyECX_BC"),
                    QStringLiteral("Kh«ng ®äc ®\u00adîc sè liÖu b¸o c¸o"));
    }
    return rs;
}

// The sheet after `page`. The template's last sheet is the pattern of every page after it: as it
// is reached, a clean copy of it goes to the end, so a long year never runs out of sheets.
WorkbookSheet &nextPage(Workbook &book, WorkbookSheet &page, bool &spare)
{
    if (page.Index() >= book.Worksheets().Count()) {
        // Only a template with no page sheet at all gets here.
        throw Error(-1, QStringLiteral("ThanhLyECX_BC"),
                    QStringLiteral("MÉu b¸o c¸o kh«ng cã trang tiÕp theo"));
    }
    WorkbookSheet &next = book.Worksheets(page.Index() + 1);
    if (next.Index() == book.Worksheets().Count()) {
        next.Copy(nullptr, &next);
        spare = true;
    }
    return next;
}

void fill(WorkbookApplication &excel, const DossierKey &dossier, int lastHeaderRow, WorkProgress &progress)
{
    const QString &maDV = dossier.enterprise;
    const QString &maHQ = dossier.office;
    const qint32 lanTL = dossier.number;
    WorkbookSheet *sheet = &openTemplate(excel, QStringLiteral("BCTT194_10.xls"));
    Workbook &book = sheet->Parent();
    fillPlaceholders(sheet->Range(QStringLiteral("A6")), {{QStringLiteral("(MaDN)"), shown(maDV)}});
    fillPlaceholders(sheet->Range(QStringLiteral("A5")),
                     {{QStringLiteral("(TenDN)"), shown(dossier.enterpriseName)}});
    WorkbookRange address = sheet->Range(QStringLiteral("I5"));
    address.setNumberFormat(QStringLiteral("@"));
    address.setValue(shown(dossier.enterpriseAddress));

    // A raw material missing from the catalogue is left out; its unit comes with it.
    const RecordsetPtr groups = open(
        QStringLiteral("SELECT A.MA_NPL, A.NHAP, A.TON_DAU, A.LUONG_SP, A.LUONG_SD, A.LUONG_TX, A.TON, "
                       "B.TEN_NPL1, (SELECT MIN(U.TEN_DVT) FROM SDVT U WHERE U.MA_DVT = B.MA_DVT) AS TEN_DVT "
                       "FROM ECX_NPLSD_TL A INNER JOIN SNPL B ON A.MA_DV = B.MA_DV AND A.MA_HQ = B.MA_HQ "
                       "AND A.MA_NPL = B.MA_NPL WHERE A.MA_DV = ? AND A.MA_HQ = ? AND A.LAN_TL = ? "
                       "ORDER BY A.MA_NPL"),
        {maDV, maHQ, lanTL});
    // Two queries and their rows a raw material: a year's take a while.
    progress.stage(WorkProgress::writingReport(), groups->recordCount());
    qint64 done = 0;
    QHash<QString, QString> types;
    bool spare = false;
    int row = kHeadingRow;
    int number = 0;
    for (; !groups->eof(); groups->moveNext()) {
        progress.stepOrStop(++done);
        ++number;
        ++row;
        if (row > lastHeaderRow) {
            grid(*sheet, row);
            sheet->Range(QStringLiteral("A1")).Select();
            sheet = &nextPage(book, *sheet, spare);
            sheet->Activate();
            number = 1;
            row = kHeadingRow;
        }
        header(*sheet, row, number, *groups);

        const QString material = text(groups->value(QStringLiteral("MA_NPL")));
        const QVariantList key{maDV, maHQ, lanTL, material};
        const RecordsetPtr imports
            = open(QStringLiteral("SELECT SOTK, MA_LH, NGAY_DK, NGAY_THN_THX, LUONG FROM ECX_NPLNHAP_TL "
                                  "WHERE MA_DV = ? AND MA_HQ = ? AND LAN_TL = ? AND MA_NPL = ? "
                                  "ORDER BY NGAY_DK, SOTK"),
                   key);
        const RecordsetPtr exports = open(
            QStringLiteral("SELECT A.MA_SP, A.SOTK, A.MA_LH, A.NGAY_DK, A.NGAY_THX, A.LUONG, A.DM_CHUNG, "
                           "A.LUONG_NPL, (SELECT MIN(S.Ten_SP) FROM SSP S WHERE S.MA_DV = A.MA_DV "
                           "AND S.MA_HQ = A.MA_HQ AND S.MA_SP = A.MA_SP) AS TEN_SP, "
                           "(SELECT MIN(U.TEN_DVT) FROM SSP S INNER JOIN SDVT U ON U.MA_DVT = S.MA_DVT "
                           "WHERE S.MA_DV = A.MA_DV AND S.MA_HQ = A.MA_HQ AND S.MA_SP = A.MA_SP) AS TEN_DVT "
                           "FROM ECX_NPLXUAT_TL A WHERE A.MA_DV = ? AND A.MA_HQ = ? AND A.LAN_TL = ? "
                           "AND A.MA_NPL = ? ORDER BY A.NGAY_DK, A.SOTK, A.MA_SP"),
            key);
        const QVariant unit = groups->value(QStringLiteral("TEN_DVT"));
        // The k-th import and the k-th export share a row; the longer list goes on alone.
        while (!imports->eof() || !exports->eof()) {
            ++row;
            if (!imports->eof()) {
                write(*sheet, row, "C", declaration(*imports, types));
                write(*sheet, row, "D", dateText(imports->value(QStringLiteral("NGAY_THN_THX"))));
                write(*sheet, row, "E", imports->value(QStringLiteral("LUONG")));
                write(*sheet, row, "G", unit);
                imports->moveNext();
            }
            if (!exports->eof()) {
                write(*sheet, row, "H",
                      QString(text(exports->value(QStringLiteral("TEN_SP"))).trimmed() + QStringLiteral("/")
                              + text(exports->value(QStringLiteral("MA_SP"))).trimmed()));
                write(*sheet, row, "I", declaration(*exports, types));
                write(*sheet, row, "J", dateText(exports->value(QStringLiteral("NGAY_THX"))));
                write(*sheet, row, "K", exports->value(QStringLiteral("LUONG")));
                write(*sheet, row, "L", exports->value(QStringLiteral("TEN_DVT")));
                write(*sheet, row, "M", exports->value(QStringLiteral("DM_CHUNG")));
                write(*sheet, row, "N", exports->value(QStringLiteral("LUONG_NPL")));
                exports->moveNext();
            }
        }
    }
    row = std::max(row, kLeastLastRow);
    grid(*sheet, row);
    writeSignatureFooter(*sheet, row, maHQ, QStringLiteral("M%1:O%1"));
    if (spare) {
        // The clean copy waiting at the end was not needed.
        book.Worksheets(book.Worksheets().Count()).Delete();
    }
    progress.finish();
    finish(excel, *sheet, false);
}

} // namespace

void InBCTT194_10_ECX(const DossierKey &dossier, int lastHeaderRow)
{
    WorkProgress progress(WorkProgress::readingReport(), QStringLiteral("dlgWritingReport"));
    bool stopped = false;
    const bool written = RunWorkbookOutput(kLocation, [&](WorkbookApplication &excel) {
        // Down before a failure or the stop is told.
        const auto down = qScopeGuard([&progress] { progress.finish(); });
        // A stopped report goes away unseen with the application: no file is written.
        stopped = !WorkProgress::unlessStopped([&] { fill(excel, dossier, lastHeaderRow, progress); });
    });
    if (written && stopped) {
        WorkProgress::tellStopped(WorkProgress::reportStopped());
    }
}

} // namespace ThanhLyECX_BC
