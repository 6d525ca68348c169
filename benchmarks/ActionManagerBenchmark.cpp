/*
 * Measures how much the action manager's update costs, using a finite-time action that only counts
 * its steps. The first benchmark keeps 10,000 long-running actions spread over a chosen number of
 * nodes. The second adds 10,000 one-step actions in every iteration, so each update also runs
 * actions that have just finished. Every action goes in through run(), which drops its own
 * reference right after addAction.
 */
#include "engine/core/CCActionManager.h"
#include "engine/core/CCFiniteTimeAction.h"
#include "engine/core/CCNode.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace engine2d;

namespace {

constexpr int kActions = 10000;

// Runs for a given number of steps, accumulating the frame time.
class CountingAction : public CCFiniteTimeAction {
public:
    explicit CountingAction(int steps) : m_steps(steps) {}
    void step(float dt) override {
        m_elapsed += dt;
        ++m_done;
    }
    // Done once step has been called m_steps times: with 1 << 30 steps it never finishes during a
    // run, and with 1 step it is done after its first step.
    bool isDone() override { return m_done >= m_steps; }

private:
    int m_steps;
    int m_done = 0;
    float m_elapsed = 0.0f;
};

std::vector<CCNode*> makeNodes(int count) {
    std::vector<CCNode*> nodes;
    for (int i = 0; i < count; ++i) nodes.push_back(new CCNode());
    return nodes;
}

void releaseAll(const std::vector<CCNode*>& nodes) {
    for (CCNode* node : nodes) node->release();
}

void run(CCActionManager* manager, CCNode* node, int steps) {
    auto* action = new CountingAction(steps);
    manager->addAction(action, node, false);
    // Drops the reference that new returned, so the action's lifetime rests on whatever references
    // addAction took.
    action->release();
}

// 10,000 running actions spread over state.range(0) nodes, stepped once per iteration.
void BM_ActionManagerStep(benchmark::State& state) {
    const int nodeCount = static_cast<int>(state.range(0));
    std::vector<CCNode*> nodes = makeNodes(nodeCount);
    auto* manager = new CCActionManager();
    // i % nodeCount spreads the actions evenly: 1000 nodes get 10 actions each, and 10000 nodes
    // get one each.
    for (int i = 0; i < kActions; ++i) run(manager, nodes[i % nodeCount], 1 << 30);
    for (auto _ : state) manager->update(0.016f);
    // Items are actions stepped, so each iteration counts all 10,000.
    state.SetItemsProcessed(state.iterations() * kActions);
    manager->release();
    releaseAll(nodes);
}
BENCHMARK(BM_ActionManagerStep)->Arg(10000)->Arg(1000);

// 10,000 one-step actions added, stepped, stopped and dropped each iteration.
void BM_ActionManagerAddStepFinish(benchmark::State& state) {
    std::vector<CCNode*> nodes = makeNodes(kActions);
    auto* manager = new CCActionManager();
    for (auto _ : state) {
        // Every node gets a fresh action in each iteration, and the update that follows steps each
        // one once, which makes it report done.
        for (CCNode* node : nodes) run(manager, node, 1);
        manager->update(0.016f);
    }
    state.SetItemsProcessed(state.iterations() * kActions);
    manager->release();
    releaseAll(nodes);
}
BENCHMARK(BM_ActionManagerAddStepFinish);

}  // namespace
