#pragma once

/// What a declaration's message to customs asks: its registration, its cancellation or its state.
enum class DeclarationMessageKind { Registration, Cancellation, StatusQuery };
