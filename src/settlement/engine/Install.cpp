#include "Install.h"

#include "FirstEngine.h"
#include "database/procedures/Procedures.h"

void installSettlementEngine()
{
    Procedures::addBodies(&FirstEngine::installBodies);
}
