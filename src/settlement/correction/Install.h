#pragma once

/// Registers the correction windows of both engines.
void installSettlementCorrection();
