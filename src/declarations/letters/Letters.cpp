#include "Letters.h"

#include "common/Function.h"
#include "common/GetDetailByKeyPro.h"
#include "common/Global.h"
#include "common/TablePro.h"
#include "common/WorkbookPrint.h"
#include "common/core/constants.h"
#include "platform/core/Error.h"
#include "platform/core/Rounding.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/text/Tcvn3.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookRange.h"

#include <QDate>
#include <QLocale>
#include <cmath>
#include <limits>

namespace {

const QString errorSource = QStringLiteral("Module:InCV32");

QDate &fixedToday()
{
    static QDate date;
    return date;
}

} // namespace

const QList<Letters::Letter> &Letters::letters()
{
    static const QList<Letter> all = importExportLetters() + transferLetters();
    return all;
}

const Letters::Letter *Letters::letter(const QString &procedure)
{
    for (const Letter &each : letters()) {
        if (each.procedure == procedure) {
            return &each;
        }
    }
    return nullptr;
}

bool Letters::print(const Letter &letter, qint32 key)
{
    if (letter.before && !letter.before(key)) {
        return false;
    }
    WorkbookPrintFrame frame;
    frame.templateName = letter.templateName;
    frame.copyName = letter.copyName;
    frame.hiddenSheets = letter.hiddenSheets;
    frame.notices = PrintNotices::Letter;
    return WorkbookPrint::run(frame, [&letter, key](WorkbookApplication &excel, Workbook &) {
        const RecordsetPtr header = OpenRs(letter.headerQuery, {key});
        if (!header) {
            // OpenRs has told its failure; the print ends unseen.
            throw Error(91, errorSource, QStringLiteral("The declaration could not be read."));
        }
        if (header->eof()) {
            SetMouseDefault();
            Dialogs::messageBox(
                QStringLiteral("B\u00b9n ch\u00ada ch\u00ean T\u00ea khai xin h\u00b7y ch\u00ean l\u00b9i"),
                MsgStyle::Exclamation, CommonText::notice);
            return false;
        }
        if (letter.cells) {
            letter.cells(excel, *header, key);
        }
        return true;
    });
}

bool Letters::print(const QString &procedure, qint32 key)
{
    const Letter *found = letter(procedure);
    return found && print(*found, key);
}

QDate Letters::today()
{
    return fixedToday().isValid() ? fixedToday() : QDate::currentDate();
}

void Letters::setToday(const QDate &date)
{
    fixedToday() = date;
}

QVariant Letters::twoDigits(int number)
{
    if (number >= 0 && number < 10) {
        return QStringLiteral("0%1").arg(number);
    }
    return number;
}

void Letters::writeDayMonth(WorkbookApplication &excel, const QString &dayCell, const QString &monthCell)
{
    const QDate date = today();
    put(excel, dayCell, twoDigits(date.day()));
    put(excel, monthCell, twoDigits(date.month()));
}

QString Letters::text(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

QString Letters::partnerName(Recordset &header)
{
    return Get3PartStrByLine(text(header.value(QStringLiteral("DV_DT"))), 1);
}

void Letters::put(WorkbookApplication &excel, const QString &address, const QVariant &value)
{
    // Typed input, never a formula; TCVN3 leaves as Unicode.
    if (value.typeId() == QMetaType::QString) {
        excel.Range(address).setValue(Tcvn3::toUnicode(value.toString()));
    } else {
        excel.Range(address).setValue(value);
    }
}

qint32 Letters::addRounded(qint32 total, const QVariant &line)
{
    if (line.isNull() || !line.isValid()) {
        throw Error(94, errorSource, QStringLiteral("Invalid use of Null"));
    }
    bool ok = false;
    const double value = line.toDouble(&ok);
    if (!ok) {
        throw Error(13, errorSource, QStringLiteral("Type mismatch"));
    }
    const double sum = Rounding::round(double(total) + value, 0, Rounding::Mode::HalfToEven);
    if (!std::isfinite(sum) || sum > std::numeric_limits<qint32>::max()
        || sum < std::numeric_limits<qint32>::min()) {
        throw Error(6, errorSource, QStringLiteral("Overflow"));
    }
    return qint32(sum);
}

QString Letters::GoodsSummary::quantityText() const
{
    return QLocale().toString(double(total), 'f', 2) + QStringLiteral("    ") + unitName;
}

Letters::GoodsSummary Letters::goodsSummary(qint32 key)
{
    const RecordsetPtr rows = OpenRs(
        QStringLiteral(" SELECT  TEN_HANG,MA_DVT,LUONG  From DHANGMDDK  Where _DToKhaiMDID = ?"), {key});
    if (!rows) {
        throw Error(91, errorSource, QStringLiteral("The goods lines could not be read."));
    }
    GoodsSummary summary;
    if (!rows->eof()) {
        summary.firstName = text(rows->value(QStringLiteral("TEN_HANG")));
        // A line without a unit names none rather than ending the letter.
        const QVariant unit = rows->value(QStringLiteral("MA_DVT"));
        summary.unitName = unit.isNull() ? QString() : GetTenDVT(unit.toString());
    }
    for (; !rows->eof(); rows->moveNext()) {
        summary.total = addRounded(summary.total, rows->value(QStringLiteral("LUONG")));
    }
    return summary;
}

void InCVXNK(qint32 key)
{
    Letters::print(QStringLiteral("InCVXNK"), key);
}

void InCVCK(qint32 key)
{
    Letters::print(QStringLiteral("InCVCK"), key);
}

void InCVKTH(qint32 key)
{
    Letters::print(QStringLiteral("InCVKTH"), key);
}

void InCVCCK(qint32 key)
{
    Letters::print(QStringLiteral("InCVCCK"), key);
}

void InGDNNNPL(qint32 key)
{
    Letters::print(QStringLiteral("InGDNNNPL"), key);
}

void InCVCamKet(qint32 key)
{
    Letters::print(QStringLiteral("InCVCamKet"), key);
}
