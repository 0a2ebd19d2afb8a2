#include "SchemaTables.h"

#include "ReferenceData.h"
#include "Schema.h"
#include "constants.h"

#include "platform/data/Connection.h"

namespace {

// Plans made before they had an office take the office of their batch where the enterprise has
// only one batch of that number; the others are dropped, and the report window plans them again.
bool plansByOffice(Connection &c)
{
    return c.execute(
               QStringLiteral("UPDATE EINBC_TL_NPL SET MA_HQ = (SELECT MIN(D.MA_HQ) FROM DLANTHANHLY D "
                              "WHERE D.MA_DV = EINBC_TL_NPL.MA_DV AND D.LAN_TL = EINBC_TL_NPL.LAN_TL) "
                              "WHERE MA_HQ IS NULL AND (SELECT COUNT(DISTINCT D.MA_HQ) FROM DLANTHANHLY D "
                              "WHERE D.MA_DV = EINBC_TL_NPL.MA_DV AND D.LAN_TL = EINBC_TL_NPL.LAN_TL) = 1"))
           && c.execute(QStringLiteral("DELETE FROM EINBC_TL_NPL WHERE MA_HQ IS NULL"));
}

bool dropCoveredIndexes(Connection &c)
{
    for (const QString &index : coveredDossierIndexes()) {
        if (!c.execute(QStringLiteral("DROP INDEX IF EXISTS ") + index)) {
            return false;
        }
    }
    return true;
}

} // namespace

QStringList coveredDossierIndexes()
{
    return {QStringLiteral("IX_ETLNPLSD_MA_DV_MA_HQ_LAN_TL"),
            QStringLiteral("IX_ETLNPLSD_TH_MA_DV_MA_HQ_LAN_TL"),
            QStringLiteral("IX_ENPLNHAP_TL_MA_DV_MA_HQ_LAN_TL")};
}

const Schema &Schema::program()
{
    static const Schema schema = [] {
        Schema s(kDatabaseVersion);
        for (const auto &area :
             {declarationTables, catalogueTables, referenceTables, settlementTables, engineOneTables,
              engineTwoTables, planTables, systemTables, contractTables}) {
            for (TableDefinition &table : area()) {
                s.add(std::move(table));
            }
        }
        for (ViewDefinition &view : contractViews()) {
            s.add(std::move(view));
        }
        for (TableDefinition &table : ::workTables()) {
            s.addWorkTable(std::move(table));
        }
        s.step(kPlanOffices, plansByOffice);
        s.step(kCoveredDossierIndexes, dropCoveredIndexes);
        s.seed(seedSystemRows);
        s.seed(seedScheduleCatalogue);
        s.seed(ReferenceData::seed);
        return s;
    }();
    return schema;
}
