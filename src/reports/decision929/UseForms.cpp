#include "UseForms.h"

#include "Forms03.h"
#include "Forms04.h"
#include "settlement/dossier/DossierCommands.h"

namespace ThanhLyBC929 {

void installUseForms()
{
    using SettlementReport::Outcome;
    // Forms 03 and 03B are reached from the decision-929 report window only.
    DossierHooks::set(QStringLiteral("InBC929_03"),
                      [](const DossierKey &dossier, const DossierReportOptions &) {
                          return InBC929_03(dossier) == Outcome::Written;
                      });
    DossierHooks::set(QStringLiteral("InBC929_03B"),
                      [](const DossierKey &dossier, const DossierReportOptions &options) {
                          return InBC929_03B(dossier, options.bySoldQuantity) == Outcome::Written;
                      });
    DossierHooks::set(QStringLiteral("InBC929_03B1"),
                      [](const DossierKey &dossier, const DossierReportOptions &options) {
                          return InBC929_03B1(dossier, options.bySoldQuantity) == Outcome::Written;
                      });
    DossierHooks::set(QStringLiteral("InBC929_04"),
                      [](const DossierKey &dossier, const DossierReportOptions &) {
                          return InBC929_04(dossier) == Outcome::Written;
                      });
    DossierHooks::set(QStringLiteral("InBC929_04B"),
                      [](const DossierKey &dossier, const DossierReportOptions &) {
                          return InBC929_04B(dossier) == Outcome::Written;
                      });
}

} // namespace ThanhLyBC929
