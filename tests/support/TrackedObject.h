#pragma once

#include "engine/base/CCObject.h"

#include <string>
#include <vector>

namespace testsupport {

// An engine object that records its destruction in a shared log.
class TrackedObject : public engine2d::CCObject {
public:
    explicit TrackedObject(std::vector<std::string>* log = nullptr, std::string name = {})
        : log_(log), name_(std::move(name)) {}
    ~TrackedObject() override {
        if (log_) log_->push_back(name_);
    }

    const std::string& name() const { return name_; }

private:
    std::vector<std::string>* log_;
    std::string name_;
};

}  // namespace testsupport
