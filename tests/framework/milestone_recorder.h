#pragma once
// Records the progress milestones a test's game reports (what the achievements count) for as
// long as it lives, and unhooks the counter when it goes.
#include <vector>

#include "framework/progress_events.h"

class MilestoneRecorder {
public:
    MilestoneRecorder() {
        ProgressEvents::counter = [this](ProgressEvents::Milestone m) { reports.push_back(m); };
    }
    ~MilestoneRecorder() { ProgressEvents::counter = nullptr; }
    MilestoneRecorder(const MilestoneRecorder&) = delete;
    MilestoneRecorder& operator=(const MilestoneRecorder&) = delete;

    std::vector<ProgressEvents::Milestone> reports;
};
