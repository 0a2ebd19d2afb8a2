#include "clsPrintTK.h"

#include "common/ClsReportLibrary.h"
#include "common/ErrorReport.h"
#include "common/Function.h"
#include "common/TablePro.h"
#include "common/core/ValueText.h"
#include "common/core/constants.h"
#include "platform/core/Error.h"
#include "platform/core/Rounding.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/reports/Report.h"
#include "platform/reports/ReportLayout.h"
#include "platform/settings/AppPaths.h"
#include "platform/settings/RegPrg.h"

#include <QDir>

#include <limits>
#include <optional>

// The built-in layouts live in this library; a static library must ask for them.
static void initAppendixLayouts()
{
    Q_INIT_RESOURCE(appendixreports);
}

namespace {

const QString kSource = QStringLiteral("PrintTKPro");

// The one report the appendix viewers keep: the last one shown.
ReportPtr &shownReport()
{
    static ReportPtr report;
    return report;
}

enum class Direction { Import, Export };

enum class Goods { RawMaterial, Product, Equipment };

struct SourceView
{
    Goods goods;
    QString sql;
};

QList<SourceView> sourceViews(Direction direction)
{
    const QString where = QStringLiteral(" WHERE TT = ? AND ToKhaiID = ?");
    return {
        {Goods::RawMaterial,
         QStringLiteral("SELECT * FROM V_ToKhaiNPL") + where
             + (direction == Direction::Import ? QStringLiteral(" ORDER BY MA_NPL") : QString())},
        {Goods::Product, QStringLiteral("SELECT * FROM V_ToKhaiSPCT") + where},
        {Goods::Equipment, QStringLiteral("SELECT * FROM V_ToKhaiTB") + where},
    };
}

QString resultSql(Direction direction)
{
    const QString origin = direction == Direction::Import ? QStringLiteral("XuatXu,") : QString();
    // Only the shape of the template table: the rows are the ones built here.
    return QStringLiteral("SELECT STT,TenHang,Ma_HS,") + origin
           + QStringLiteral("Luong,DonViTinh,DonGiaNguenTe,TriGiaNguyenTe,SumLuong,SumTriGia "
                            "FROM S_HangToKhaiTemplate WHERE 1 = 0");
}

// A value the appendix cannot go without.
QVariant required(const RecordsetPtr &rs, const QString &field)
{
    const QVariant value = rs->value(field);
    if (value.isNull()) {
        throw Error(94, kSource, QStringLiteral("Invalid use of Null"));
    }
    return value;
}

double requiredNumber(const RecordsetPtr &rs, const QString &field)
{
    bool ok = false;
    const double number = checkNumber(required(rs, field), &ok);
    if (!ok) {
        throw Error(13, kSource, QStringLiteral("Type mismatch"));
    }
    return number;
}

QString textOf(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

/// Rows per appendix page from the setting; nullopt (after the message) when it is not set to a
/// number.
std::optional<qint32> rowsPerPage()
{
    const QString text
        = GetSettingHKLM(QStringLiteral("PARV_SX"), QStringLiteral("UserInfo"), QStringLiteral("SHTPL"));
    bool ok = false;
    const double number = checkNumber(text, &ok);
    if (text.trimmed().isEmpty() || !ok) {
        Dialogs::messageBox(
            QStringLiteral(
                "Ch\u00ada thi\u00d5t  l\u00cbp s\u00e8 h\u00b5ng tr\u00aan m\u00e9t ph\u00f4 l\u00f4c"),
            MsgStyle::Critical, CommonText::notice);
        return std::nullopt;
    }
    const double whole = Rounding::round(number, 0, Rounding::Mode::HalfToEven);
    if (whole < std::numeric_limits<qint32>::min() || whole > std::numeric_limits<qint32>::max()) {
        throw Error(6, kSource, QStringLiteral("Overflow"));
    }
    return static_cast<qint32>(whole);
}

void addSourceRows(const RecordsetPtr &result, const RecordsetPtr &rs, Goods goods, Direction direction,
                   qint32 &position)
{
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        const QVariant stt = rs->value(QStringLiteral("STT"));
        QString name;
        QVariant tariff;
        QString origin;
        switch (goods) {
        case Goods::RawMaterial:
            name = textOf(rs->value(QStringLiteral("Ten_NPL")));
            tariff = required(rs, QStringLiteral("Ma_HS")).toString().trimmed();
            origin = textOf(rs->value(QStringLiteral("MaNuoc1")));
            break;
        case Goods::Product:
            name = textOf(rs->value(QStringLiteral("Ten_SP"))) + QStringLiteral("  ")
                   + textOf(rs->value(QStringLiteral("Ma_SP")));
            tariff = rs->value(QStringLiteral("Ma_HS"));
            origin = QStringLiteral("Vi\u00d6t Nam");
            break;
        case Goods::Equipment:
            name = textOf(rs->value(QStringLiteral("TenTB")));
            tariff = required(rs, QStringLiteral("Ma_HS")).toString().trimmed();
            break;
        }
        const double quantity = requiredNumber(rs, QStringLiteral("Luong"));
        const double price = requiredNumber(rs, QStringLiteral("DGNT"));
        const double value = requiredNumber(rs, QStringLiteral("TGNT"));
        result->addNew();
        result->setValue(QStringLiteral("STT"), stt.isNull() ? QVariant(position) : QVariant(stt.toInt()));
        result->setValue(QStringLiteral("TenHang"), name);
        result->setValue(QStringLiteral("Ma_HS"), tariff);
        if (direction == Direction::Import) {
            result->setValue(QStringLiteral("XuatXu"), origin);
        }
        result->setValue(QStringLiteral("Luong"), quantity);
        result->setValue(QStringLiteral("DonViTinh"), rs->value(QStringLiteral("TenDVT")));
        result->setValue(QStringLiteral("DonGiaNguenTe"), checkNull(price));
        result->setValue(QStringLiteral("TriGiaNguyenTe"), value);
        ++position;
    }
}

// Running totals of quantity and value that start again with every page of `perPage` rows;
// with no positive page size they run over the whole appendix.
void addPageTotals(const RecordsetPtr &result, qint32 perPage)
{
    qint32 onPage = 0;
    double quantity = 0;
    double value = 0;
    for (result->moveFirst(); !result->eof(); result->moveNext()) {
        quantity += result->value(QStringLiteral("Luong")).toDouble();
        value += result->value(QStringLiteral("TriGiaNguyenTe")).toDouble();
        result->setValue(QStringLiteral("SumLuong"), quantity);
        result->setValue(QStringLiteral("SumTriGia"), value);
        ++onPage;
        if (onPage == perPage) {
            onPage = 0;
            quantity = 0;
            value = 0;
        }
    }
}

RecordsetPtr buildAppendix(Direction direction, qint32 toKhaiID, const QString &tt)
{
    try {
        const std::optional<qint32> perPage = rowsPerPage();
        if (!perPage) {
            return {};
        }
        const RecordsetPtr result = OpenRs(resultSql(direction));
        if (!result) {
            return {};
        }
        // The rows are the appendix's alone and are never written back.
        result->setWorkingList();
        // Lines without a number of their own are numbered by their place, from 1.
        qint32 position = 1;
        for (const SourceView &view : sourceViews(direction)) {
            const RecordsetPtr rs = OpenRs(view.sql, {tt, toKhaiID});
            if (!rs) {
                return {};
            }
            addSourceRows(result, rs, view.goods, direction, position);
        }
        result->setSort(QStringLiteral("STT ASC"));
        if (result->recordCount() == 0) {
            result->addNew();
            return result;
        }
        addPageTotals(result, *perPage);
        return result;
    } catch (const Error &error) {
        ReportError(error);
    } catch (...) {
        ReportCurrentError();
    }
    return {};
}

// A layout in the "Reports" folder wins over the one built in.
QString layoutPath(const QString &name)
{
    const QString path = ReportLayout::resolvePath(
        QDir(AppPaths::folder(AppPaths::Folder::Reports)).filePath(name + QStringLiteral(".rpt")));
    if (!path.isEmpty()) {
        return path;
    }
    initAppendixLayouts();
    return QStringLiteral(":/reports/") + name + QStringLiteral(".xml");
}

void showAppendix(const RecordsetPtr &rows, const QString &tableName, const QString &layout)
{
    // The builder has told why there are no rows; an empty report would only add a second error.
    if (!rows) {
        return;
    }
    ClsReportLibrary library;
    library.AddTableNamesAndRecordsets(tableName, rows);
    library.ShowReport(layoutPath(layout), shownReport());
}

} // namespace

RecordsetPtr clsPrintTK::GetRsPhuLucHHXuat(qint32 ToKhaiID, const QString &TT)
{
    return buildAppendix(Direction::Export, ToKhaiID, TT);
}

RecordsetPtr clsPrintTK::GetRsPhuLucHHNhap(qint32 ToKhaiID, const QString &TT)
{
    return buildAppendix(Direction::Import, ToKhaiID, TT);
}

void clsPrintTK::InPhuLucHHNhap()
{
    showAppendix(GetRsPhuLucHHNhap(ToKhaiID, QStringLiteral("KB")), QStringLiteral("PhuLucHHXuatHB"),
                 QStringLiteral("PhuLucHHNhapHB"));
}

void clsPrintTK::InPhuLucHHXuat()
{
    showAppendix(GetRsPhuLucHHXuat(ToKhaiID, QStringLiteral("KB")), QStringLiteral("PhuLucHHXuatBH"),
                 QStringLiteral("PhuLucHHXuatBH"));
}
