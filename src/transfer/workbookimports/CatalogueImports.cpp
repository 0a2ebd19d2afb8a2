#include "CatalogueImports.h"

#include "catalogues/frmNPLNhapKhau.h"
#include "catalogues/frmSPXuatKhau.h"
#include "common/STRPro.h"
#include "common/TablePro.h"
#include "common/core/GlobalState.h"
#include "platform/data/Recordset.h"
#include "platform/forms/Forms.h"
#include "platform/settings/RegPrg.h"

#include <QRegularExpression>

using ColumnImport::Field;
using ColumnImport::Kind;

namespace {

// The fields in the order of the layout and of the records.
enum FieldIndex { Code, Name, Hs, Unit, Duty, Vat, Other, English };

QString exemptSettingName()
{
    return QStringLiteral("NameCleanupExemptCodes");
}

bool exempt()
{
    return frmNPLFromEXcel::nameCleanupExemptCodes().contains(Global::state().Key_MADN.trimmed());
}

ColumnImport::Definition definitionOf(bool rawMaterials)
{
    const QString prefix = rawMaterials ? QStringLiteral("NPLList") : QStringLiteral("SPList");
    auto name = [&](const char *value) {
        return ColumnImport::Definition::valueName(prefix, QString::fromLatin1(value));
    };
    ColumnImport::Definition definition;
    definition.sheetValue = name("SN");
    definition.firstRowValue = name("HangDau");
    definition.unicodeValue = name("IsNunicode");
    Field code{name("Ma"), Kind::KeyText,
               rawMaterials ? QStringLiteral("Cét m· NPL") : QStringLiteral("Cét m· SP")};
    code.letterRule = true;
    code.unicode = true;
    Field itemName{name("Ten"), Kind::KeyText,
                   rawMaterials ? QStringLiteral("Cét tªn NPL") : QStringLiteral("Cét tªn SP")};
    itemName.unicode = true;
    // A name typed in capitals keeps a capital on its first letter only, unless the registered
    // enterprise is exempt; only when the workbook is Unicode.
    itemName.beforeUnicode = [](const QString &text) -> QString { return exempt() ? text : AsStr(text); };
    Field hs{name("HS"), Kind::KeyText, QStringLiteral("Cét HS")};
    hs.letterRule = true;
    Field unit{name("DVT"), Kind::KeyText, QStringLiteral("DVT")};
    // Unit names are stored as TCVN3: a Unicode name is looked up converted.
    unit.tcvn3 = true;
    definition.fields = {code,
                         itemName,
                         hs,
                         unit,
                         Field{name("TXNK"), Kind::Number, QStringLiteral("ThuÕ NK")},
                         Field{name("TVAT"), Kind::Number, QStringLiteral("ThuÕ VAT")},
                         Field{name("THUKHAC"), Kind::Number, QStringLiteral("Thu kh\u00b8c")}};
    if (rawMaterials) {
        Field english{name("TenE"), Kind::Text, QStringLiteral("Tªn tiÕng Anh")};
        english.unicode = true;
        definition.fields << english;
    }
    definition.endField = Name;
    return definition;
}

QList<ColumnImportWindow::Box> boxesOf(bool rawMaterials)
{
    QList<ColumnImportWindow::Box> boxes{
        {rawMaterials ? QStringLiteral("txtCotMaNPL") : QStringLiteral("txtCotMaSP"),
         rawMaterials ? QStringLiteral("Cét m· NPL") : QStringLiteral("Cét m· SP")},
        {rawMaterials ? QStringLiteral("txtCotTenNPL") : QStringLiteral("txtCotTenSP"),
         rawMaterials ? QStringLiteral("Cét tªn NPL") : QStringLiteral("Cét tªn SP")},
        {QStringLiteral("txtCotHS"), QStringLiteral("Cét HS")},
        {QStringLiteral("txtDVT"), QStringLiteral("DVT")},
        {QStringLiteral("txtTXNK"), QStringLiteral("ThuÕ NK"), true},
        {QStringLiteral("txtThueVAT"), QStringLiteral("ThuÕ VAT"), true},
        {QStringLiteral("txtThuKhac"), QStringLiteral("Thu kh\u00b8c"), true},
    };
    if (rawMaterials) {
        boxes.append({QStringLiteral("txtCotTenNPLE"), QStringLiteral("Tªn tiÕng Anh"), true});
    }
    return boxes;
}

ColumnImportWindow::Design designOf(bool rawMaterials)
{
    ColumnImportWindow::Design design;
    design.objectName = rawMaterials ? QStringLiteral("frmNPLFromEXcel") : QStringLiteral("frmSPFromEXcel");
    design.caption = rawMaterials ? QStringLiteral("NhËp danh s\u00b8ch NPL tõ file Excel")
                                  : QStringLiteral("NhËp danh s\u00b8ch s¶n phÈm tõ file Excel");
    if (!rawMaterials) {
        design.saveCaption = QStringLiteral("Ghi");
        design.closeCaption = QStringLiteral("§ãng");
    }
    design.optionalBackground = QColor(0xE0, 0xE0, 0xE0);
    design.catalogueImport = true;
    design.helpTopic = rawMaterials ? QStringLiteral("1NhapNPL.htm#NhapNPLTuEXCEL")
                                    : QStringLiteral("2NhapSP.htm#NhapSPTuEXCEL");
    return design;
}

} // namespace

frmNPLFromEXcel::frmNPLFromEXcel(QWidget *parent)
    : frmNPLFromEXcel(true, parent)
{}

frmNPLFromEXcel::frmNPLFromEXcel(bool rawMaterials, QWidget *parent)
    : ColumnImportWindow(designOf(rawMaterials), definitionOf(rawMaterials), boxesOf(rawMaterials), parent)
    , m_rawMaterials(rawMaterials)
{}

QSet<QString> frmNPLFromEXcel::nameCleanupExemptCodes()
{
    const QString stored
        = GetSettingHKLM(QStringLiteral("PARV_SX"), QStringLiteral("INV"), exemptSettingName());
    const QStringList codes
        = stored.split(QRegularExpression(QStringLiteral("[,;\\s]+")), Qt::SkipEmptyParts);
    return QSet<QString>(codes.cbegin(), codes.cend());
}

void frmNPLFromEXcel::startRun()
{
    // The unit catalogue once, not a query per row.
    m_unitCodes.clear();
    RecordsetPtr units = OpenRs(QStringLiteral("SELECT Ma_DVT, Ten_DVT FROM SDVT ORDER BY Ma_DVT"));
    if (!units) {
        throw Error(5, QStringLiteral("frmNPLFromEXcel"),
                    QStringLiteral("Kh\u00abng ®äc ®\u00adîc danh môc ®¬n vÞ tÝnh."));
    }
    for (; !units->eof(); units->moveNext()) {
        const QString name = units->value(1).toString();
        if (!m_unitCodes.contains(name)) {
            m_unitCodes.insert(name, units->value(0).toString());
        }
    }
}

void frmNPLFromEXcel::receive(const ColumnImport::Record &record)
{
    const QString unitCode = m_unitCodes.value(record.text(Unit));
    // The catalogue reports its own errors and the run goes on.
    if (m_rawMaterials) {
        Forms::instance<frmNPLNhapKhau>()->objForm->AddOneNPL(
            record.text(Code), record.text(Name), record.text(Hs), unitCode, record.number(Duty),
            record.number(Vat), record.number(Other), record.text(English));
    } else {
        Forms::instance<frmSPXuatKhau>()->objForm->AddOneSP(record.text(Code), record.text(Name),
                                                            record.text(Hs), unitCode, record.number(Duty),
                                                            record.number(Vat), record.number(Other));
    }
}

frmSPFromEXcel::frmSPFromEXcel(QWidget *parent)
    : frmNPLFromEXcel(false, parent)
{}
