#pragma once

/// True when the platform reports a network connection beyond this machine (the local
/// network or the internet); false otherwise and whenever it cannot tell.
bool IsInternetConnected();
