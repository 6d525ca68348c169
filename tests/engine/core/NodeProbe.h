#pragma once

#include "engine/core/CCNode.h"

#include <functional>
#include <string>
#include <vector>

namespace testsupport {

using EventLog = std::vector<std::string>;

// A node that writes its life-cycle calls, draws, updates and destruction to a log, and runs an
// optional hook inside draw or update.
class NodeProbe : public engine2d::CCNode {
public:
    // Autoreleased, as a create function returns it.
    static NodeProbe* create(EventLog* log, std::string name) {
        auto* probe = new NodeProbe(log, std::move(name));
        probe->init();
        probe->autorelease();
        return probe;
    }

    ~NodeProbe() override { record("free"); }

    void onEnter() override {
        engine2d::CCNode::onEnter();
        record("enter");
    }
    void onEnterFinished() override {
        engine2d::CCNode::onEnterFinished();
        record("enterFinished");
    }
    void onExitStarting() override {
        record("exitStarting");
        engine2d::CCNode::onExitStarting();
    }
    void onExit() override {
        record("exit");
        engine2d::CCNode::onExit();
        if (onExitHook) onExitHook(this);
    }
    void cleanup() override {
        record("cleanup");
        engine2d::CCNode::cleanup();
    }
    void draw() override {
        record("draw");
        if (onDraw) onDraw(this);
    }
    void update(float dt) override {
        record("update");
        lastDelta = dt;
        if (onUpdate) onUpdate(this);
    }
    void tick(float dt) {
        record("tick");
        lastDelta = dt;
    }

    const std::string& name() const { return name_; }

    std::function<void(NodeProbe*)> onDraw;
    std::function<void(NodeProbe*)> onUpdate;
    std::function<void(NodeProbe*)> onExitHook;
    float lastDelta = -1.0f;

    // Exposes the cached-transform state for the tests.
    using engine2d::CCNode::m_bInverseDirty;
    using engine2d::CCNode::m_bTransformDirty;

private:
    NodeProbe(EventLog* log, std::string name) : log_(log), name_(std::move(name)) {}

    void record(const char* event) {
        if (log_) log_->push_back(std::string(event) + ":" + name_);
    }

    EventLog* log_;
    std::string name_;
};

}  // namespace testsupport
