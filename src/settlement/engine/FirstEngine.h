#pragma once

#include "EngineStep.h"

#include <QString>
#include <QVariantList>
#include <functional>

class ProcedureCall;

/// The first settlement engine: the chain of stored procedures the dossier controller calls in
/// one transaction (@MADV, @MAHQ, @LANTL in, @ERRORSTRING out: empty on success, else the message
/// the dossier window shows). The set-up, deductions, allocation and taxes are the second engine's
/// steps run with the first engine's tables as their target; what only the first engine does
/// (its per-declaration stock, summaries and penalties, the 275-day split) is built here.
namespace FirstEngine {

/// The first engine's tables in place of the second engine's. `smallNorms`: the needs of norms
/// below the rounding keep their value.
const ThanhLyE::EngineTarget &target(bool smallNorms = false);

/// Runs the body of chain procedure `name` for the dossier of @MADV, @MAHQ and @LANTL under the
/// first engine's target: @ERRORSTRING gets the body's text, or the refusal when there is no such
/// dossier, or the location and description of an error the body raised (written to the error
/// log). The body's writes stay in the caller's transaction; a failed body leaves none of them.
void runProcedure(ProcedureCall &call, const char *name,
                  const std::function<QString(const ThanhLyE::EngineBatch &)> &body);

/// Gives chain procedure `name` the body `body`, run through runProcedure.
void installProcedure(const char *name, const std::function<QString(const ThanhLyE::EngineBatch &)> &body);

/// " WHERE MA_DV = ? AND MA_HQ = ? AND LAN_TL = ?": a first-engine table's rows of one dossier,
/// with dossierKey's values.
extern const QString kDossierRows;
QVariantList dossierKey(const ThanhLyE::EngineBatch &b);

/// "LÇn thanh lý nµy kh«ng cã" when the dossier of the call is missing.
QString noDossier();

/// Gives every procedure of the chain and the deletion its body (the checks and summaries too);
/// the program does so when it starts.
void installBodies();

} // namespace FirstEngine
