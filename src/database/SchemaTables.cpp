#include "SchemaTables.h"

#include "ReferenceData.h"
#include "Schema.h"
#include "constants.h"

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
        s.seed(seedSystemRows);
        s.seed(seedScheduleCatalogue);
        s.seed(ReferenceData::seed);
        return s;
    }();
    return schema;
}
