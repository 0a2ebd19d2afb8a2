#pragma once

/// Registers the tracking windows: deadlines, stock views and plans.
void installTracking();
