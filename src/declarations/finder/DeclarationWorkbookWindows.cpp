#include "DeclarationWorkbookWindows.h"

#include "DeclarationWorkbook.h"
#include "DeclarationWorkbookImport.h"
#include "common/ErrorReport.h"
#include "common/Global.h"
#include "common/core/constants.h"
#include "declarations/forms/DeclarationFormWindow.h"
#include "declarations/forms/ExportDeclarationLinks.h"
#include "declarations/forms/ImportDeclarationLinks.h"
#include "declarations/forms/clsToKhaiNhapForm.h"
#include "declarations/forms/clsToKhaiXuatForm.h"
#include "declarations/forms/frmToKhaiNhap.h"
#include "platform/core/Error.h"
#include "platform/core/Rounding.h"
#include "platform/data/Recordset.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/DateInput.h"
#include "platform/forms/NumberInput.h"
#include "platform/text/Tcvn3.h"
#include "platform/workbooks/WorkbookText.h"

#include <QCheckBox>
#include <QDateTime>
#include <cmath>

namespace DeclarationWorkbookWindows {

namespace {

using DeclarationWorkbookImport::Declaration;
using DeclarationWorkbookImport::Declared;

const QString kSource = QStringLiteral("DeclarationWorkbookWindows");

enum class Read { Formula, Value };
enum class Taken { Always, WhenNotEmpty };
enum class Conversion {
    None,
    Stored,       // to TCVN3, whichever of the two the cell holds
    Date,         // a date, Null for an empty cell
    NumberOrNull, // a number, Null for an empty cell
    WholeNumber,  // a 16-bit whole number, a half to the even neighbour
};
enum class Target { Text, Date, Number, Check, Code };

using CodeInit = void (*)(DeclarationFormController &, const QString &);

/// One cell of row 5: how it is read, when it is taken, its conversion and where it goes.
struct HeaderCell
{
    const char *cell;
    Read read;
    Taken taken;
    Conversion conversion;
    Target target;
    const char *box; // the box, or the code box a code field shows the cell's text in
    CodeInit init = nullptr;
    bool importOnly = false;
};

void country(DeclarationFormController &c, const QString &code)
{
    c.Nuoc_XK_Init(code);
}
void gate(DeclarationFormController &c, const QString &code)
{
    c.SCUAKHAU_Init(code);
}
void term(DeclarationFormController &c, const QString &code)
{
    c.SDKGH_Init(code);
}
void payment(DeclarationFormController &c, const QString &code)
{
    c.SPTTT_Init(code);
}
void currency(DeclarationFormController &c, const QString &code)
{
    c.SNGTE_Init(code);
}
void office(DeclarationFormController &c, const QString &code)
{
    c.MA_HQ_Init(code);
}
void transport(DeclarationFormController &c, const QString &code)
{
    static_cast<clsToKhaiNhapForm &>(c).SPTVT_Init(code);
}

// Row 5 in the order it is read. The vehicle name and the foreign port are stored in TCVN3
// like the other texts, so a Unicode cell comes back readable.
const HeaderCell kHeader[] = {
    {"D5", Read::Formula, Taken::WhenNotEmpty, Conversion::None, Target::Text, "txtMA_LH"},
    {"E5", Read::Formula, Taken::WhenNotEmpty, Conversion::Stored, Target::Text, "txtDV_DT"},
    {"F5", Read::Formula, Taken::Always, Conversion::Stored, Target::Text, "txtTENCH"},
    {"G5", Read::Value, Taken::Always, Conversion::Stored, Target::Text, "txtSO_HDTM", nullptr, true},
    {"H5", Read::Value, Taken::WhenNotEmpty, Conversion::Date, Target::Date, "txtNGAY_HDTM", nullptr, true},
    {"I5", Read::Formula, Taken::Always, Conversion::Stored, Target::Text, "txtSO_HD"},
    {"J5", Read::Value, Taken::WhenNotEmpty, Conversion::Date, Target::Date, "txtNGAY_HD"},
    {"K5", Read::Value, Taken::WhenNotEmpty, Conversion::Date, Target::Date, "txtNGAY_HHHD"},
    {"L5", Read::Formula, Taken::WhenNotEmpty, Conversion::None, Target::Code, "txtNUOC_XK", country},
    {"M5", Read::Formula, Taken::WhenNotEmpty, Conversion::None, Target::Code, "txtMa_CK", gate},
    {"N5", Read::Formula, Taken::WhenNotEmpty, Conversion::None, Target::Code, nullptr, term},
    {"O5", Read::Formula, Taken::WhenNotEmpty, Conversion::None, Target::Code, nullptr, payment},
    {"P5", Read::Formula, Taken::WhenNotEmpty, Conversion::None, Target::Code, "txtMA_NT", currency},
    {"Q5", Read::Formula, Taken::Always, Conversion::None, Target::Text, "txtTYGIA_VND"},
    {"R5", Read::Formula, Taken::WhenNotEmpty, Conversion::None, Target::Text, "txtSO_KIEN"},
    {"S5", Read::Formula, Taken::WhenNotEmpty, Conversion::NumberOrNull, Target::Number, "txtTR_LUONG_Net"},
    {"T5", Read::Formula, Taken::WhenNotEmpty, Conversion::NumberOrNull, Target::Number, "txtTR_LUONG_Gross"},
    {"U5", Read::Formula, Taken::Always, Conversion::Stored, Target::Text, "txtSO_GP"},
    {"V5", Read::Value, Taken::Always, Conversion::Date, Target::Date, "txtNGAY_GP"},
    {"W5", Read::Value, Taken::Always, Conversion::Date, Target::Date, "txtNGAY_HHGP"},
    {"X5", Read::Formula, Taken::Always, Conversion::Stored, Target::Text, "txtVAN_DON", nullptr, true},
    {"Y5", Read::Value, Taken::Always, Conversion::Date, Target::Date, "txtNGAY_VANDON", nullptr, true},
    {"Z5", Read::Formula, Taken::Always, Conversion::Stored, Target::Text, "txtGIAYTO"},
    {"AA5", Read::Formula, Taken::Always, Conversion::None, Target::Text, "txtSO_CONTAINER20"},
    {"AB5", Read::Formula, Taken::Always, Conversion::None, Target::Text, "txtSO_CONTAINER40"},
    {"AC5", Read::Formula, Taken::Always, Conversion::None, Target::Code, nullptr, office},
    {"AD5", Read::Formula, Taken::Always, Conversion::None, Target::Text, "txtMA_DVUT"},
    {"AE5", Read::Formula, Taken::Always, Conversion::None, Target::Text, "txtMA_DVKT"},
    {"AI5", Read::Formula, Taken::WhenNotEmpty, Conversion::WholeNumber, Target::Check, nullptr, nullptr,
     true},
    {"AJ5", Read::Formula, Taken::Always, Conversion::NumberOrNull, Target::Number, "txtHeSoDoiCIFDN",
     nullptr, true},
    {"AK5", Read::Formula, Taken::Always, Conversion::None, Target::Text, "txtPhiVC"},
    {"AL5", Read::Formula, Taken::Always, Conversion::None, Target::Text, "txtPhiBH"},
    {"AP5", Read::Formula, Taken::WhenNotEmpty, Conversion::None, Target::Code, nullptr, transport, true},
    {"AQ5", Read::Formula, Taken::Always, Conversion::Stored, Target::Text, "txtTen_PTVT", nullptr, true},
    {"AR5", Read::Value, Taken::Always, Conversion::Date, Target::Date, "txtNGAYDEN", nullptr, true},
    {"AW5", Read::Value, Taken::Always, Conversion::Stored, Target::Text, "txtCANGNN", nullptr, true},
};

/// The goods columns F2 takes: A to N.
constexpr int kGoodsColumns = 14;

[[noreturn]] void mismatch(const QString &cell, const QString &text)
{
    throw Error(13, kSource, QStringLiteral("Type mismatch: ") + cell + QStringLiteral(" = ") + text);
}

QVariant dateOf(const QString &cell, const QVariant &value)
{
    if (value.isNull()) {
        return QVariant(QMetaType(QMetaType::QDate));
    }
    if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime) {
        return value.toDate();
    }
    const QString text = value.toString().trimmed();
    for (const char *form : {"yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss", "dd/MM/yyyy", "dd/MM/yyyy HH:mm:ss"}) {
        const QDateTime moment = QDateTime::fromString(text, QLatin1String(form));
        if (moment.isValid()) {
            return moment.date();
        }
    }
    mismatch(cell, text);
}

QVariant numberOf(const QString &cell, const QString &text)
{
    if (text.isEmpty()) {
        return QVariant(QMetaType(QMetaType::Double));
    }
    bool ok = false;
    const double number = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(number)) {
        mismatch(cell, text);
    }
    return number;
}

/// One header value, converted and ready for its target.
struct Step
{
    const HeaderCell *cell;
    QVariant value;
};

/// Everything the workbook gives the window, read and converted before the window is touched.
struct WorkbookValues
{
    QList<Step> header;
    QList<QVariantList> lines;
};

WorkbookValues readWorkbook(DeclarationWorkbookImport::Reader &reader, bool import, const Recordset &lines)
{
    WorkbookValues taken;
    for (const HeaderCell &h : kHeader) {
        if (h.importOnly && !import) {
            continue;
        }
        const QString address = QLatin1String(h.cell);
        QVariant raw;
        QString text;
        if (h.read == Read::Formula) {
            text = reader.at(Declaration, address);
            raw = text;
        } else {
            raw = reader.valueAt(Declaration, address);
            text = raw.isNull() ? QString()
                   : (raw.typeId() == QMetaType::QDate || raw.typeId() == QMetaType::QDateTime)
                       ? raw.toDate().toString(QStringLiteral("yyyy-MM-dd"))
                       : raw.toString();
        }
        if (h.taken == Taken::WhenNotEmpty && text.isEmpty()) {
            continue;
        }
        QVariant value;
        switch (h.conversion) {
        case Conversion::None:
            value = text;
            break;
        case Conversion::Stored:
            value = WorkbookText::toStored(text);
            break;
        case Conversion::Date:
            value = dateOf(address, raw);
            break;
        case Conversion::NumberOrNull:
            value = numberOf(address, text);
            break;
        case Conversion::WholeNumber: {
            const double number = numberOf(address, text).toDouble();
            const double whole = Rounding::round(number, 0, Rounding::Mode::HalfToEven);
            if (whole < 0 || whole > 2) { // a check box is clear, ticked or greyed
                mismatch(address, text);
            }
            value = int(whole);
            break;
        }
        }
        taken.header.append({&h, value});
    }
    reader.clearPosition(Declaration);
    taken.lines = reader.goodsLines(Declared, lines, kGoodsColumns);
    return taken;
}

void fillWindow(DeclarationFormController &c, const WorkbookValues &taken)
{
    DeclarationFormWindow *w = c.formWindow();
    for (const Step &step : taken.header) {
        const HeaderCell &h = *step.cell;
        const QString box = h.box ? QLatin1String(h.box) : QString();
        switch (h.target) {
        case Target::Text:
            w->setText(box, step.value.toString());
            break;
        case Target::Date:
            w->dateBox(box)->setValue(step.value);
            break;
        case Target::Number:
            w->numberBox(box)->setValue(step.value);
            break;
        case Target::Check: {
            auto &import = static_cast<clsToKhaiNhapForm &>(c);
            QCheckBox *check = static_cast<frmToKhaiNhap *>(w)->chkUseHeSoCIFDN();
            // The stored flag is 0 clear, 1 ticked, 2 greyed.
            const int flag = step.value.toInt();
            check->setCheckState(flag == 1 ? Qt::Checked : flag == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
            import.chkUseHeSoCIFDN_Click(); // as the user's click
            break;
        }
        case Target::Code:
            h.init(c, step.value.toString());
            if (!box.isEmpty()) {
                w->setText(box, step.value.toString());
            }
            break;
        }
    }
    QStringList fields = DeclarationWorkbook::goodsFields().mid(0, kGoodsColumns);
    for (const QVariantList &line : taken.lines) {
        c.oRsDHangMDDK->addNew(fields, line);
    }
}

void importInto(DeclarationFormController &c, bool import)
{
    const QString path = Dialogs::openFileName(QString(), {}, Dialogs::workbookFilter());
    if (path.isEmpty()) {
        return;
    }
    SetMouseWait();
    DeclarationWorkbookImport::Reader reader;
    try {
        if (!c.oRsDHangMDDK) {
            throw Error(91, kSource, QStringLiteral("The declaration has no goods lines open."));
        }
        reader.open(path);
        const WorkbookValues taken = readWorkbook(reader, import, *c.oRsDHangMDDK);
        fillWindow(c, taken);
        SetMouseDefault();
        reader.quit();
        Dialogs::messageBox(QStringLiteral("Import tê khai thµnh c«ng"), MsgStyle::Information,
                            CommonText::notice);
    } catch (...) {
        reader.quit();
        SetMouseDefault();
        Dialogs::messageBox(QStringLiteral("Import tê khai kh«ng thµnh c«ng.\r\nKiÓm tra l¹i file EXCEL, cã "
                                           "thÓ file EXCEL kh«ng ph¶i do ch\u00ad¬ng tr×nh export ra"),
                            MsgStyle::Information, CommonText::notice);
        ReportCurrentError();
    }
}

} // namespace

void installLinks()
{
    ImportDeclarationLinks::set(QStringLiteral("KhaiBaoByExcel"), [](clsToKhaiNhapForm &c) {
        // The workbook is written from the stored declaration.
        if (!c.isStoredForWorkbook()) {
            return;
        }
        DeclarationWorkbook::exportDeclaration(c.key_ToKhaiID,
                                               DeclarationWorkbook::windowStyle(QStringLiteral("N")));
    });
    ExportDeclarationLinks::set(QStringLiteral("KhaiBaoByExcel"), [](clsToKhaiXuatForm &c) {
        // The workbook is written from the stored declaration.
        if (!c.isStoredForWorkbook()) {
            return;
        }
        DeclarationWorkbook::exportDeclaration(c.key_ToKhaiID,
                                               DeclarationWorkbook::windowStyle(QStringLiteral("X")));
    });
    ImportDeclarationLinks::set(QStringLiteral("ImportToKhai"),
                                [](clsToKhaiNhapForm &c) { importInto(c, true); });
    ExportDeclarationLinks::set(QStringLiteral("ImportToKhai"),
                                [](clsToKhaiXuatForm &c) { importInto(c, false); });
}

} // namespace DeclarationWorkbookWindows
