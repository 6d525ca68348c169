/*
 * Test helpers that record action calls into a string log: an interval action that logs start,
 * each update with its progress, and stop, and an instant action that logs start, each run and
 * stop. Each class can only be built through `create`, which returns an autoreleased object, so
 * the caller must retain it or run inside an autorelease pool.
 */
#pragma once

#include "engine/core/CCActionInstant.h"
#include "engine/core/CCActionInterval.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

using ActionLog = std::vector<std::string>;

// Progress as the logs show it: four significant digits.
inline std::string progressText(float progress) {
    char text[32];
    // "%.4g" keeps four significant digits and drops trailing zeros: 0.5 becomes "0.5" and 1.0/3
    // becomes "0.3333".
    std::snprintf(text, sizeof text, "%.4g", progress);
    return text;
}

// An interval action that logs its start, each update with its progress, and its stop.
class RecordingAction : public engine2d::CCActionInterval {
public:
    // The action is autoreleased, so it belongs to the current pool until something retains it.
    static RecordingAction* create(float duration, ActionLog* log, std::string name) {
        auto* action = new RecordingAction(log, std::move(name));
        action->initWithDuration(duration);
        action->autorelease();
        return action;
    }

    engine2d::CCObject* copyWithZone(engine2d::CCZone* zone) override {
        // Fills the zone's object if there is one. Otherwise it makes a new recorder on the same
        // log, named with "#copy".
        auto* copy = zone && zone->m_pCopyObject ? static_cast<RecordingAction*>(zone->m_pCopyObject)
                                                 : new RecordingAction(log_, name_ + "#copy");
        engine2d::CCZone own(copy);
        // The base copies its fields into this object through the wrapping zone.
        engine2d::CCActionInterval::copyWithZone(&own);
        return copy;
    }
    void startWithTarget(engine2d::CCNode* target) override {
        engine2d::CCActionInterval::startWithTarget(target);
        log_->push_back(name_ + ".start");
    }
    void update(float progress) override { log_->push_back(name_ + ".update(" + progressText(progress) + ")"); }
    void stop() override {
        log_->push_back(name_ + ".stop");
        engine2d::CCActionInterval::stop();
    }
    // Returns a new autoreleased recorder with the same duration, named with "#rev". It logs the
    // progress it receives, exactly as the original does.
    engine2d::CCActionInterval* reverse() override { return create(m_fDuration, log_, name_ + "#rev"); }

private:
    RecordingAction(ActionLog* log, std::string name) : log_(log), name_(std::move(name)) {}

    ActionLog* log_;
    std::string name_;
};

// An instant action that logs its start, each run (update) and its stop.
class RecordingInstant : public engine2d::CCActionInstant {
public:
    // Unlike the interval recorder, no duration is set here.
    static RecordingInstant* create(ActionLog* log, std::string name) {
        auto* action = new RecordingInstant(log, std::move(name));
        action->autorelease();
        return action;
    }

    void startWithTarget(engine2d::CCNode* target) override {
        engine2d::CCActionInstant::startWithTarget(target);
        log_->push_back(name_ + ".start");
    }
    void update(float progress) override {
        (void)progress;
        // The progress is ignored; every update is logged as a single "run".
        log_->push_back(name_ + ".run");
    }
    void stop() override {
        log_->push_back(name_ + ".stop");
        engine2d::CCActionInstant::stop();
    }

private:
    RecordingInstant(ActionLog* log, std::string name) : log_(log), name_(std::move(name)) {}

    ActionLog* log_;
    std::string name_;
};

}  // namespace testsupport
