#include "DeclarationGoodsImports.h"

#include "common/TablePro.h"
#include "platform/data/Recordset.h"

using ColumnImport::Field;
using ColumnImport::Kind;

namespace {

enum MaterialField { MCode, MCountry, MQuantity, MPrice, MValue, MDuty, MExcise, MVat, MOther };
enum ProductField { PCode, PQuantity, PPrice, PValue, PNote };

QString materialValue(const char *name)
{
    return ColumnImport::Definition::valueName(QStringLiteral("NPLTKXList"), QString::fromLatin1(name));
}
QString productValue(const char *name)
{
    return ColumnImport::Definition::valueName(QStringLiteral("SPTKXList"), QString::fromLatin1(name));
}

Field codeField(const QString &valueName, const QString &label)
{
    Field code{valueName, Kind::KeyText, label};
    code.letterRule = true;
    code.unicode = true;
    return code;
}

ColumnImport::Definition materialDefinition()
{
    ColumnImport::Definition definition;
    definition.sheetValue = materialValue("SN");
    definition.firstRowValue = materialValue("HangDau");
    definition.unicodeValue = materialValue("IsNunicode");
    Field country{materialValue("NUOCXX"), Kind::Text, QStringLiteral("XuÊt xø")};
    country.blankBoxIsEmpty = true;
    // Country names are stored as TCVN3: one written in Unicode is looked up converted.
    country.tcvn3 = true;
    definition.fields = {codeField(materialValue("Ma"), QStringLiteral("Cét m· NPL")),
                         country,
                         Field{materialValue("SL"), Kind::Number, QStringLiteral("Cét tªn SL")},
                         Field{materialValue("DG"), Kind::Number, QStringLiteral("Cét §G")},
                         Field{materialValue("TG"), Kind::Number, QStringLiteral("TG")},
                         Field{materialValue("TSXNK"), Kind::Rate, QStringLiteral("TS XNK")},
                         Field{materialValue("TSTTDB"), Kind::Rate, QStringLiteral("TS TTDB")},
                         Field{materialValue("TSVAT"), Kind::Rate, QStringLiteral("TS VAT")},
                         Field{materialValue("ThuKhac"), Kind::Rate, QStringLiteral("Thu kh\u00b8c")}};
    definition.endField = MCode;
    return definition;
}

ColumnImport::Definition productDefinition()
{
    ColumnImport::Definition definition;
    definition.sheetValue = productValue("SN");
    definition.firstRowValue = productValue("HangDau");
    definition.unicodeValue = productValue("IsNunicode");
    Field note{productValue("GHICHU"), Kind::Text, QStringLiteral("Ghi chó")};
    // Notes are stored as TCVN3.
    note.tcvn3 = true;
    definition.fields = {codeField(productValue("Ma"), QStringLiteral("Cét m· SP")),
                         Field{productValue("SL"), Kind::Number, QStringLiteral("Cét sè l\u00adîng")},
                         Field{productValue("DG"), Kind::Number, QStringLiteral("Cét ®¬n gi\u00b8")},
                         Field{productValue("TG"), Kind::Number, QStringLiteral("Cét trÞ gi\u00b8")}, note};
    definition.endField = PCode;
    return definition;
}

QList<ColumnImportWindow::Box> boxesOf(const ColumnImport::Definition &definition, const QStringList &names)
{
    QList<ColumnImportWindow::Box> boxes;
    for (qsizetype i = 0; i < definition.fields.size(); ++i) {
        const Field &field = definition.fields[i];
        const bool optional = field.kind == Kind::Rate || (field.kind == Kind::Text && i > 0);
        boxes.append({names[i], field.label, optional});
    }
    return boxes;
}

ColumnImportWindow::Design designOf(const QString &name, const QString &caption)
{
    ColumnImportWindow::Design design;
    design.objectName = name;
    design.caption = caption;
    return design;
}

} // namespace

DeclarationGoodsReceivers &DeclarationGoodsReceivers::instance()
{
    static DeclarationGoodsReceivers receivers;
    return receivers;
}

frmNPLTKFromEXcel::frmNPLTKFromEXcel(QWidget *parent)
    : ColumnImportWindow(
        designOf(QStringLiteral("frmNPLTKFromEXcel"),
                 QStringLiteral("NhËp danh s\u00b8ch NPL cña tê khai tõ file Excel")),
        materialDefinition(),
        boxesOf(materialDefinition(),
                {QStringLiteral("txtCotMaNPL"), QStringLiteral("txtCotNuocXX"), QStringLiteral("txtCotSL"),
                 QStringLiteral("txtCotDG"), QStringLiteral("txtCotTG"), QStringLiteral("txtTSXNK"),
                 QStringLiteral("txtTSTTDB"), QStringLiteral("txtTSVAT"), QStringLiteral("txtThuKhac")}),
        parent)
{}

void frmNPLTKFromEXcel::startRun()
{
    m_taken = 0;
    // The country catalogue once, not two queries per row.
    m_countryNames.clear();
    m_countryCodes.clear();
    RecordsetPtr countries = OpenRs(QStringLiteral("SELECT MA_NUOC, TEN_NUOC FROM SNUOC ORDER BY MA_NUOC"));
    if (!countries) {
        throw Error(5, QStringLiteral("frmNPLTKFromEXcel"),
                    QStringLiteral("Kh\u00abng ®äc ®\u00adîc danh môc n\u00adíc."));
    }
    for (; !countries->eof(); countries->moveNext()) {
        const QString code = countries->value(0).toString();
        const QString name = countries->value(1).toString();
        m_countryNames.insert(code, name);
        if (!m_countryCodes.contains(name)) {
            m_countryCodes.insert(name, code);
        }
    }
}

void frmNPLTKFromEXcel::receive(const ColumnImport::Record &record)
{
    WorkbookMaterialLine line;
    line.code = record.text(MCode);
    // A country code of the catalogue stays; a country name becomes its code; anything else none.
    const QString country = record.text(MCountry);
    line.country = m_countryNames.value(country).isEmpty() ? m_countryCodes.value(country) : country;
    line.quantity = record.number(MQuantity);
    line.unitPrice = record.number(MPrice);
    line.value = record.number(MValue);
    line.dutyRate = record.number(MDuty);
    line.exciseRate = record.number(MExcise);
    line.vatRate = record.number(MVat);
    line.otherRate = record.number(MOther);
    const DeclarationGoodsReceivers &receivers = DeclarationGoodsReceivers::instance();
    if (Key_From == QLatin1String("TKN")) {
        if (receivers.importMaterial && receivers.importMaterial(line)) {
            m_taken += line.value;
        }
    } else if (Key_From == QLatin1String("TKX")) {
        if (receivers.exportMaterial) {
            receivers.exportMaterial(line);
        }
    }
}

void frmNPLTKFromEXcel::finishRun()
{
    const DeclarationGoodsReceivers &receivers = DeclarationGoodsReceivers::instance();
    if (Key_From != QLatin1String("TKN") || !receivers.setImportTotal) {
        return;
    }
    // The lines taken join those the declaration held before.
    const double before = receivers.importTotal ? receivers.importTotal() : 0.0;
    receivers.setImportTotal(before + m_taken);
}

frmSPTKFromEXcel::frmSPTKFromEXcel(QWidget *parent)
    : ColumnImportWindow(
        designOf(QStringLiteral("frmSPTKFromEXcel"),
                 QStringLiteral("NhËp danh s\u00b8ch s¶n phÈm cña tê khai xuÊt tõ file Excel")),
        productDefinition(),
        boxesOf(productDefinition(),
                {QStringLiteral("txtCotMaSP"), QStringLiteral("txtCotSL"), QStringLiteral("txtCotDG"),
                 QStringLiteral("txtCotTG"), QStringLiteral("txtCotGHICHU")}),
        parent)
{}

void frmSPTKFromEXcel::receive(const ColumnImport::Record &record)
{
    const WorkbookProductLine line{record.text(PCode), record.number(PQuantity), record.number(PPrice),
                                   record.number(PValue), record.text(PNote)};
    if (const auto &receive = DeclarationGoodsReceivers::instance().exportProduct) {
        receive(line);
    }
}
