#pragma once

#include "common/WorkProgress.h"

#include <QProgressDialog>
#include <functional>

/// The progress windows of long work watched for a test's time: each shown after `delay` ms and
/// handed to `seen` as it appears (which may press its stop). Afterwards they appear after
/// their usual moment again, watched by nobody.
class ProgressWatch
{
public:
    ProgressWatch() = default;
    explicit ProgressWatch(std::function<void(QProgressDialog *)> seen, int delay = 0)
    {
        WorkProgress::delay() = delay;
        WorkProgress::shownHook() = std::move(seen);
    }
    ~ProgressWatch()
    {
        WorkProgress::delay() = 100;
        WorkProgress::shownHook() = {};
    }
    ProgressWatch(const ProgressWatch &) = delete;
    ProgressWatch &operator=(const ProgressWatch &) = delete;
};
