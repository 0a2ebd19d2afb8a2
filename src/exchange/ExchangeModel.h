#pragma once

/// The two ways messages travel to customs: the direct call answered in the call, and the
/// queue answered by later reply requests.
enum class ExchangeModel { Direct, Queue };
