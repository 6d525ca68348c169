#include "engine/base/CCArray.h"
#include "engine/core/CCNode.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace engine2d;

namespace {

constexpr int kNodes = 10000;

// A root with `fanOut` children, each with (kNodes / fanOut - 1) children of its own: 10,000
// nodes. Every node is placed, anchored and sized, so its transform takes the full path.
struct NodeTree {
    explicit NodeTree(int fanOut) : root(new CCNode()) {
        const int perBranch = kNodes / fanOut;
        for (int b = 0; b < fanOut; ++b) {
            CCNode* branch = place(new CCNode(), b);
            root->addChild(branch, b % 3 - 1);
            branch->release();
            for (int l = 1; l < perBranch; ++l) {
                CCNode* leaf = place(new CCNode(), l);
                branch->addChild(leaf, l % 5 - 2);
                leaf->release();
            }
        }
    }
    ~NodeTree() { root->release(); }

    static CCNode* place(CCNode* node, int i) {
        node->setContentSize(CCSize(32, 16));
        node->setAnchorPoint(CCPoint(0.5f, 0.5f));
        node->setPosition(CCPoint(static_cast<float>(i % 97), static_cast<float>(i % 31)));
        node->setScale(1.0f + static_cast<float>(i % 3) * 0.25f);
        return node;
    }

    // Marks every transform dirty the way an animation would: one setter per node.
    void turnAll(float angle) {
        for (CCObject* branch : *root->getChildren()) {
            auto* node = static_cast<CCNode*>(branch);
            node->setRotation(angle);
            if (CCArray* leaves = node->getChildren()) {
                for (CCObject* leaf : *leaves) static_cast<CCNode*>(leaf)->setRotation(angle);
            }
        }
    }

    CCNode* root;
};

// The frame's visit of a tree whose every node moved since the last frame.
void BM_NodeVisitDirtyTransforms(benchmark::State& state) {
    NodeTree tree(static_cast<int>(state.range(0)));
    float angle = 0.0f;
    for (auto _ : state) {
        angle += 1.0f;
        tree.turnAll(angle);
        tree.root->visit();
    }
    state.SetItemsProcessed(state.iterations() * kNodes);
}
BENCHMARK(BM_NodeVisitDirtyTransforms)->Arg(100)->Arg(10);

// The same visit with every transform cached, for comparison.
void BM_NodeVisitCleanTransforms(benchmark::State& state) {
    NodeTree tree(static_cast<int>(state.range(0)));
    tree.root->visit();
    for (auto _ : state) tree.root->visit();
    state.SetItemsProcessed(state.iterations() * kNodes);
}
BENCHMARK(BM_NodeVisitCleanTransforms)->Arg(100)->Arg(10);

}  // namespace
