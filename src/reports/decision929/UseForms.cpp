#include "UseForms.h"

#include "Forms03.h"
#include "Forms04.h"
#include "settlement/dossier/DossierCommands.h"

namespace ThanhLyBC929 {

void installUseForms()
{
    using SettlementReport::Outcome;
    // Forms 03 and 03B are reached from the decision-929 report window only.
    DossierHooks::set(QStringLiteral("InBC929_03"), [](qint32 batch, const QStringList &) {
        return InBC929_03(batch) == Outcome::Written;
    });
    DossierHooks::set(QStringLiteral("InBC929_03B"), [](qint32 batch, const QStringList &args) {
        return InBC929_03B(batch, SettlementReport::bySoldQuantity(args)) == Outcome::Written;
    });
    DossierHooks::set(QStringLiteral("InBC929_03B1"), [](qint32 batch, const QStringList &args) {
        return InBC929_03B1(batch, SettlementReport::bySoldQuantity(args)) == Outcome::Written;
    });
    DossierHooks::set(QStringLiteral("InBC929_04"), [](qint32 batch, const QStringList &) {
        return InBC929_04(batch) == Outcome::Written;
    });
    DossierHooks::set(QStringLiteral("InBC929_04B"), [](qint32 batch, const QStringList &) {
        return InBC929_04B(batch) == Outcome::Written;
    });
}

} // namespace ThanhLyBC929
