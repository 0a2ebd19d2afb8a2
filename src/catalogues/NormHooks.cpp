#include "NormHooks.h"

#include "common/Function.h"

NormHooks &NormHooks::instance()
{
    static NormHooks hooks;
    return hooks;
}

void NormHooks::clear()
{
    instance() = NormHooks();
}

double Norms::withLoss(double norm, double lossRate)
{
    return RoundNumber(norm * (1.0 + lossRate / 100.0), 8);
}
