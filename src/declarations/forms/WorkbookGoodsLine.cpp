#include "WorkbookGoodsLine.h"

#include "DeclarationFormController.h"
#include "DeclarationFormWindow.h"
#include "ImportDeclarationValues.h"
#include "common/ErrorReport.h"
#include "common/Function.h"
#include "common/TablePro.h"
#include "platform/core/Error.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/grid/DataGrid.h"

#include <cmath>

namespace WorkbookGoodsLine {

namespace {

/// How the three members differ.
struct Difference
{
    const char *sql;      // enterprise, code and office bound in that order
    bool hsAsText;        // a missing HS code becomes the empty text (products keep Null)
    int decimals;         // of TRIGIA_KB
    bool countryAndRates; // NUOC_XX and the four rates from the row
    bool englishName;     // TEN_HANG_E from the catalogue
    bool remark;          // GHI_CHU from the row, also when empty
    const char *location;
};

const Difference &difference(Kind kind)
{
    static const Difference rows[] = {
        {"SELECT MA_NPL AS CODE, Ten_NPL AS NAME, Ma_HS, MA_DVT, TEN_NPL_E FROM SNPL "
         "WHERE MA_DV = ? AND MA_NPL = ? AND TrangThai >= 1 AND MA_HQ = ?",
         true, 8, true, true, false, "Class:clsKhaiBaoTKNForm\\Sub:AddOneNPLByExcel()\\"},
        {"SELECT MA_NPL AS CODE, Ten_NPL AS NAME, Ma_HS, MA_DVT FROM SNPL "
         "WHERE MA_DV = ? AND MA_NPL = ? AND TrangThai >= 1 AND MA_HQ = ?",
         true, 2, true, false, false, "Class:clsKhaiBaoTKXForm\\Sub:AddOneNPLByExcel()\\"},
        {"SELECT Ma_SP AS CODE, Ten_SP AS NAME, Ma_HS, MA_DVT FROM SSP "
         "WHERE MA_DV = ? AND Ma_SP = ? AND TrangThai >= 1 AND MA_HQ = ?",
         false, 2, false, false, true, "Class:clsToKhaiXuatForm\\Sub:AddOneSPByExcel()\\"},
    };
    return rows[int(kind)];
}

[[noreturn]] void raiseAgain(const QString &location)
{
    try {
        throw;
    } catch (const Error &error) {
        throw Error(error.number(), error.source(), location + error.description(), error.providerErrors());
    } catch (const std::exception &error) {
        throw Error(0, QStringLiteral("PARV_SX"), location + QString::fromLocal8Bit(error.what()));
    } catch (...) {
        throw Error(0, QStringLiteral("PARV_SX"), location + QStringLiteral("Unknown error"));
    }
}

} // namespace

bool add(Kind kind, const RowValues &row, DeclarationFormController &controller, const QString &enterprise,
         const QString &office)
{
    const Difference &d = difference(kind);
    const QString location = QString::fromLatin1(d.location);
    try {
        DeclarationFormWindow *w = controller.formWindow();
        const RecordsetPtr item = OpenRs(QString::fromLatin1(d.sql), {enterprise, row.code, office});
        if (!item) {
            // OpenRs told the user already; the import must not go on as if the row were taken.
            throw Error(91, QStringLiteral("PARV_SX"), QStringLiteral("The catalogue could not be read."));
        }
        if (item->recordCount() == 0) {
            Dialogs::messageBox(QStringLiteral("M· nµy ch\u00ada khai b¸o"), MsgStyle::Information,
                                QStringLiteral("Th«ng bao"));
            w->grdHangKB()->setCurrentColumn(1);
            w->activateWindow();
            return false;
        }
        if (!controller.oRsDHangMDDK) {
            throw Error(91, QStringLiteral("PARV_SX"),
                        QStringLiteral("The declaration has no goods lines open."));
        }
        item->moveFirst();
        const double declared = row.quantity * row.price;
        if (!std::isfinite(declared)) {
            throw Error(6, QStringLiteral("PARV_SX"), QStringLiteral("Overflow"));
        }
        QVariant hs = item->value(QStringLiteral("Ma_HS"));
        if (d.hsAsText) {
            hs = hs.isNull() ? QString() : hs.toString();
        }
        // The whole line is put together first and appended in one step, so a value that does
        // not fit leaves no part-line behind.
        QStringList fields{QStringLiteral("MA_NPL_SP"), QStringLiteral("TEN_HANG"),
                           QStringLiteral("MA_HANGKB"), QStringLiteral("MA_DVT"),
                           QStringLiteral("LUONG"),     QStringLiteral("DGIA_KB"),
                           QStringLiteral("TRIGIA_KB")};
        QVariantList values{item->value(QStringLiteral("CODE")),
                            item->value(QStringLiteral("NAME")),
                            hs,
                            item->value(QStringLiteral("MA_DVT")),
                            row.quantity,
                            row.price,
                            RoundNumber(declared, d.decimals)};
        if (d.countryAndRates && !row.country.isEmpty()) {
            fields << QStringLiteral("NUOC_XX");
            values << row.country;
        }
        if (const auto rate = ImportDeclarationValues::number(w->text(w->txtTYGIA_VND))) {
            const double taxable = *rate * row.value;
            if (!std::isfinite(taxable)) {
                throw Error(6, QStringLiteral("PARV_SX"), QStringLiteral("Overflow"));
            }
            fields << QStringLiteral("TRIGIA_TT");
            values << RoundNumber(taxable, 0);
        }
        if (d.countryAndRates) {
            fields << QStringLiteral("TS_XNK") << QStringLiteral("TS_TTDB") << QStringLiteral("TS_VAT")
                   << QStringLiteral("TYLE_THUKHAC");
            values << row.TS_XNK << row.TS_TTDB << row.TS_VAT << row.TYLE_THUKHAC;
        }
        if (d.englishName) {
            fields << QStringLiteral("TEN_HANG_E");
            values << item->value(QStringLiteral("TEN_NPL_E"));
        }
        if (d.remark) {
            fields << QStringLiteral("GHI_CHU");
            values << row.remark;
        }
        controller.oRsDHangMDDK->addNew(fields, values);
        controller.DataChange();
        return true;
    } catch (...) {
        ReportCurrentError(location);
        raiseAgain(location);
    }
}

} // namespace WorkbookGoodsLine

// The controllers' members are the three rows of the table above.

#include "clsToKhaiNhapForm.h"
#include "clsToKhaiXuatForm.h"

void clsToKhaiNhapForm::AddOneNPLByExcel(QString code, QString country, double quantity, double price,
                                         double value, double TS_XNK, double TS_TTDB, double TS_VAT,
                                         double TYLE_THUKHAC)
{
    WorkbookGoodsLine::add(WorkbookGoodsLine::Kind::ImportMaterial,
                           {code, country, quantity, price, value, TS_XNK, TS_TTDB, TS_VAT, TYLE_THUKHAC, {}},
                           *this, enterprise(), office());
}

void clsToKhaiXuatForm::AddOneNPLByExcel(QString code, QString country, double quantity, double price,
                                         double value, double TS_XNK, double TS_TTDB, double TS_VAT,
                                         double TYLE_THUKHAC)
{
    WorkbookGoodsLine::add(WorkbookGoodsLine::Kind::ExportMaterial,
                           {code, country, quantity, price, value, TS_XNK, TS_TTDB, TS_VAT, TYLE_THUKHAC, {}},
                           *this, enterprise(), office());
}

void clsToKhaiXuatForm::AddOneSPByExcel(QString code, double quantity, double price, double value,
                                        QString remark)
{
    WorkbookGoodsLine::add(WorkbookGoodsLine::Kind::ExportProduct,
                           {code, {}, quantity, price, value, 0, 0, 0, 0, remark}, *this, enterprise(),
                           office());
}
