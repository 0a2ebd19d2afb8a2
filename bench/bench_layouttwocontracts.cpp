// The layout-2 import and export forms from the processing-contract tables on a 1,000-line
// declaration, on SQLite: half equipment, half raw materials, a line in five bearing special
// consumption tax; the lines read in one query, the annex pages copied, written, saved and shown.

#include "FormBench.h"
#include "declarations/formprints/clsInTKNHapvaXuat.h"

namespace {

using FormBench::kLines;

struct ContractDeclaration
{
    QTemporaryDir dir;
    Connection connection;
    BenchSupport::CountingDialogs *dialogs = nullptr;
    qint32 key = 0;

    void need(bool ok, const char *what)
    {
        if (!ok) {
            BenchSupport::fail("layout-2 contract forms", what, &connection);
        }
    }

    ContractDeclaration()
    {
        dialogs = BenchSupport::openReportDatabase(
            dir, connection, QStringLiteral("layouttwocontracts.db"), "layout-2 contract forms",
            {"ToKhaiHQ2N.xlsx", "ToKhaiHQ2X.xlsx"}, QStringLiteral("DN1"), QStringLiteral("HQ1"));
        need(connection.execute(QStringLiteral("INSERT INTO S_DVT (TenDVT) VALUES ('Kg')"))
                 && connection.execute(
                     QStringLiteral("INSERT INTO S_NUOC (MaNuoc, TENNUOC) VALUES ('JP', 'Japan')"))
                 && connection.execute(QStringLiteral("INSERT INTO ToKhai (SOTK, MADVXN) VALUES (1, 'DN1')")),
             "no declaration");
        key = connection.scalar(QStringLiteral("SELECT MAX(ToKhaiID) FROM ToKhai")).toInt();
        need(connection.execute(QStringLiteral("INSERT INTO TK_TT (ToKhaiID) VALUES (?)"), {key}),
             "no goods set");
        const QVariant set = connection.scalar(QStringLiteral("SELECT MAX(TK_TTID) FROM TK_TT"));
        const QVariant unit = connection.scalar(QStringLiteral("SELECT MAX(S_DVTID) FROM S_DVT"));
        const QVariant japan = connection.scalar(QStringLiteral("SELECT MAX(S_NUOCID) FROM S_NUOC"));
        connection.beginTransaction();
        for (int k = 1; k <= kLines; ++k) {
            const QVariant excise = k % 5 == 0 ? QVariant(12.5 * k) : QVariant();
            const QVariantList line{k, double(k), 2.5, 2.5 * k, 1000.0 * k, 50.0 * k, 105.0 * k, excise, set};
            const QString columns = QStringLiteral("STT, LUONG, DGNT, TGNT, TRIGIA_TT, Thue_XNK, Thue_VAT, "
                                                   "Thue_TTDB, TK_TTID");
            if (k % 2) {
                need(connection.execute(
                         QStringLiteral(
                             "INSERT INTO ThietBi_HD (MaTB, TenTB, S_DVTID, S_NuocID) VALUES (?, ?, ?, ?)"),
                         {QStringLiteral("TB%1").arg(k), QStringLiteral("M\u00b8y %1").arg(k), unit, japan}),
                     "no equipment");
                QVariantList values = line;
                values << connection.scalar(QStringLiteral("SELECT MAX(ThietBi_HDID) FROM ThietBi_HD"));
                need(connection.execute(
                         QStringLiteral("INSERT INTO TBHD_TK (") + columns
                             + QStringLiteral(", ThietBi_HDID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                         values),
                     "no equipment line");
            } else {
                need(connection.execute(
                         QStringLiteral("INSERT INTO NPL_HD (MaNPL, TenNPL, S_DVTID) VALUES (?, ?, ?)"),
                         {QStringLiteral("NPL%1").arg(k), QStringLiteral("V\u00b6i %1").arg(k), unit}),
                     "no raw material");
                QVariantList values = line;
                values << connection.scalar(QStringLiteral("SELECT MAX(NPL_HDID) FROM NPL_HD"));
                need(connection.execute(
                         QStringLiteral("INSERT INTO NPLHD_TK (") + columns
                             + QStringLiteral(", NPL_HDID, MaNuoc) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                              "?, 'JP')"),
                         values),
                     "no raw-material line");
            }
        }
        connection.commit();
    }
};

std::unique_ptr<ContractDeclaration> declaration;

template<void (clsInTKNHapvaXuat::*member)()>
void BM_ContractForm1000Lines(benchmark::State &state)
{
    ContractDeclaration &d = BenchSupport::madeOnce(declaration);
    FormBench::run(state, *d.dialogs, [&d] {
        clsInTKNHapvaXuat print;
        print.key_ToKhaiID = d.key;
        (print.*member)();
        return true;
    });
}

} // namespace

BENCHMARK(BM_ContractForm1000Lines<&clsInTKNHapvaXuat::InTKNKasExcel_MN>)
    ->Name("BM_ContractImport1000Lines")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_ContractForm1000Lines<&clsInTKNHapvaXuat::InTKXKasExcel_MN>)
    ->Name("BM_ContractExport1000Lines")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

int main(int argc, char **argv)
{
    return BenchSupport::runWithApplication(argc, argv, [] {
        UseConnections(nullptr, nullptr);
        declaration.reset();
    });
}
