// Instant actions, call-backs and the empty action; call-backs that remove or stop the node
// that runs them, inside every container.
#include "engine/base/CCArray.h"
#include "engine/base/CCAutoreleasePool.h"
#include "engine/core/CCActionManager.h"
#include "engine/core/CCCallFuncND.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCMoveBy.h"
#include "engine/core/CCNode.h"
#include "engine/core/CCRepeat.h"
#include "engine/core/CCRepeatForever.h"
#include "engine/core/CCSequence.h"
#include "engine/core/CCSpawn.h"
#include "engine/core/ExtraAction.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace engine2d;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using Log = std::vector<std::string>;

// A node that logs its destruction and can remove itself or stop its own actions.
class CallbackTargetNode : public CCNode {
public:
    static CallbackTargetNode* create(Log* log, std::string name) {
        auto* node = new CallbackTargetNode(log, std::move(name));
        node->init();
        node->autorelease();
        return node;
    }
    ~CallbackTargetNode() override { m_log->push_back("free:" + m_name); }

    void removeSelf() {
        m_log->push_back("removeSelf:" + m_name);
        removeFromParentAndCleanup(true);
    }
    void stopAll() {
        m_log->push_back("stopAll:" + m_name);
        stopAllActions();
    }
    const std::string& name() const { return m_name; }

private:
    CallbackTargetNode(Log* log, std::string name) : m_log(log), m_name(std::move(name)) {}

    Log* m_log;
    std::string m_name;
};

// The object whose member functions the call-backs call.
class Controller : public CCObject {
public:
    explicit Controller(Log* log) : m_log(log) {}
    ~Controller() override { m_log->push_back("free:controller"); }

    void call() { m_log->push_back("call"); }
    void callN(CCNode* node) { m_log->push_back("callN:" + static_cast<CallbackTargetNode*>(node)->name()); }
    void callND(CCNode* node, void* data) {
        m_log->push_back("callND:" + static_cast<CallbackTargetNode*>(node)->name() + ":" +
                         *static_cast<std::string*>(data));
    }
    void removeNode(CCNode* node) {
        m_log->push_back("removeNode");
        node->removeFromParentAndCleanup(true);
    }
    void removeNodeWithData(CCNode* node, void* data) {
        m_log->push_back("removeNodeWithData:" + *static_cast<std::string*>(data));
        node->removeFromParentAndCleanup(true);
    }

private:
    Log* m_log;
};

class ActionInstantTest : public ::testing::Test {
protected:
    void SetUp() override {
        parent->retain();
        parent->onEnter();
    }
    void TearDown() override {
        parent->onExit();
        parent->cleanup();
        parent->release();
        CCPoolManager::sharedPoolManager()->pop();
    }

    // A running child of the running parent.
    CallbackTargetNode* child(const std::string& name) {
        CallbackTargetNode* node = CallbackTargetNode::create(&log, name);
        parent->addChild(node);
        return node;
    }
    // Held only by the call-backs (and the pool until it drains).
    Controller* controller() { return static_cast<Controller*>((new Controller(&log))->autorelease()); }

    static void frame(float dt) { CCDirector::sharedDirector()->getActionManager()->update(dt); }
    Log take() { return std::exchange(log, {}); }

    Log log;
    CCNode* parent = CCNode::create();
};

TEST_F(ActionInstantTest, CallBackRunsOnceAtTheNodesFirstStepAndKeepsItsTargetAlive) {
    Controller* target = controller();
    CallbackTargetNode* node = child("n");
    CCCallFunc* call = CCCallFunc::create(target, callFuncSelector(&Controller::call));
    EXPECT_EQ(call->getDuration(), 0.0f);
    EXPECT_EQ(target->retainCount(), 2u);  // the action retains its selector target
    node->runAction(call);
    EXPECT_THAT(take(), IsEmpty());  // starting does not run it
    frame(0.5f);
    frame(0.5f);
    EXPECT_THAT(take(), ElementsAre("call"));
    CCPoolManager::sharedPoolManager()->pop();  // the manager dropped the action
    EXPECT_THAT(take(), ElementsAre("free:controller"));
}

TEST_F(ActionInstantTest, CallBackWithANullSelectorDoesNothing) {
    CallbackTargetNode* node = child("n");
    CCCallFunc* call = CCCallFunc::create(controller(), nullptr);
    call->retain();
    node->runAction(call);
    frame(0.1f);
    EXPECT_THAT(take(), IsEmpty());
    EXPECT_EQ(call->getTarget(), nullptr);  // finished and stopped
    call->release();
}

TEST_F(ActionInstantTest, NodeCallBacksReceiveTheNodeTheSequenceRunsOn) {
    Controller* target = controller();
    std::string data = "data";
    CallbackTargetNode* node = child("n");
    node->runAction(CCSequence::create(CCCallFuncN::create(target, callFuncNSelector(&Controller::callN)),
                                       CCMoveBy::create(0.1f, CCPoint(1, 0)),
                                       CCCallFuncND::create(target, callFuncNDSelector(&Controller::callND), &data),
                                       nullptr));
    frame(0);
    EXPECT_THAT(take(), ElementsAre("callN:n"));
    frame(0.1f);
    EXPECT_THAT(take(), ElementsAre("callND:n:data"));
}

TEST_F(ActionInstantTest, CopiesAndReversesCarryTheCallBack) {
    Controller* target = controller();
    std::string data = "d";
    const std::vector<CCCallFunc*> calls = {
        CCCallFunc::create(target, callFuncSelector(&Controller::call)),
        CCCallFuncN::create(target, callFuncNSelector(&Controller::callN)),
        CCCallFuncND::create(target, callFuncNDSelector(&Controller::callND), &data)};
    CallbackTargetNode* node = child("n");
    for (CCCallFunc* original : calls) {
        original->setTag(4);
        auto* copy = static_cast<CCCallFunc*>(original->copy());
        auto* reversed = static_cast<CCCallFunc*>(original->reverse());
        for (CCCallFunc* action : {copy, reversed}) {
            EXPECT_NE(action, original);
            EXPECT_EQ(action->getTag(), 4);
            EXPECT_EQ(action->getTargetCallback(), target);
            action->startWithTarget(node);
            action->step(0);
        }
        copy->release();
    }
    EXPECT_THAT(take(), ElementsAre("call", "call", "callN:n", "callN:n", "callND:n:d", "callND:n:d"));
}

TEST_F(ActionInstantTest, NodeCallBacksShareOneTypeHash) {
    Controller* target = controller();
    // FNV-1 style over the upper-cased mangled name of the plain call-back class.
    std::uint32_t expected = 0;
    for (char c : std::string("N8engine2d10CCCallFuncE"))
        expected = (expected * 16777619u) ^ static_cast<std::uint8_t>(std::toupper(static_cast<unsigned char>(c)));
    for (CCCallFuncN* action : {CCCallFuncN::create(target, nullptr),
                                static_cast<CCCallFuncN*>(CCCallFuncND::create(target, nullptr, nullptr))}) {
        EXPECT_EQ(action->getTypeId(), expected);
        EXPECT_EQ(static_cast<TypeInfo*>(action)->getClassTypeInfo(), expected);
    }
}

TEST_F(ActionInstantTest, EmptyActionTakesNoTimeAndDoesNothing) {
    ExtraAction* empty = ExtraAction::create();
    EXPECT_EQ(empty->getDuration(), 0.0f);
    EXPECT_TRUE(empty->isDone());
    ExtraAction* reversed = empty->reverse();
    EXPECT_NE(reversed, empty);
    auto* copy = static_cast<ExtraAction*>(empty->copy());
    EXPECT_NE(copy, empty);
    copy->release();
    CallbackTargetNode* node = child("n");
    node->setPosition(3, 4);
    node->runAction(empty);
    frame(0.1f);
    EXPECT_EQ(node->getPosition().x, 3.0f);
    EXPECT_EQ(empty->getTarget(), nullptr);
}

// --- Call-backs that remove or stop the node running them ---

using MakeCallBack =
    std::function<CCFiniteTimeAction*(CallbackTargetNode* node, Controller* target, std::string* data)>;
using Wrap = std::function<CCAction*(CCFiniteTimeAction* callBack)>;

struct CallBackKind {
    const char* name;
    MakeCallBack make;
    bool removes;  // otherwise only stops the node's actions
};

struct Wrapper {
    const char* name;
    Wrap wrap;
};

CCMoveBy* shortMove() { return CCMoveBy::create(0.1f, CCPoint(10, 0)); }

TEST_F(ActionInstantTest, CallBackRemovingItsOwnNodeFinishesSafely) {
    const std::vector<CallBackKind> kinds = {
        {"call-func removing its node",
         [](CallbackTargetNode* n, Controller*, std::string*) {
             return CCCallFunc::create(n, callFuncSelector(&CallbackTargetNode::removeSelf));
         },
         true},
        {"node call-back removing the node",
         [](CallbackTargetNode*, Controller* c, std::string*) {
             return CCCallFuncN::create(c, callFuncNSelector(&Controller::removeNode));
         },
         true},
        {"node-data call-back removing the node",
         [](CallbackTargetNode*, Controller* c, std::string* d) {
             return CCCallFuncND::create(c, callFuncNDSelector(&Controller::removeNodeWithData), d);
         },
         true},
        {"call-func stopping its node's actions",
         [](CallbackTargetNode* n, Controller*, std::string*) {
             return CCCallFunc::create(n, callFuncSelector(&CallbackTargetNode::stopAll));
         },
         false},
    };
    const std::vector<Wrapper> wrappers = {
        {"alone", [](CCFiniteTimeAction* cb) { return cb; }},
        {"ending a sequence", [](CCFiniteTimeAction* cb) { return CCSequence::create(shortMove(), cb, nullptr); }},
        {"starting a sequence", [](CCFiniteTimeAction* cb) { return CCSequence::create(cb, shortMove(), nullptr); }},
        {"in a nested sequence",
         [](CCFiniteTimeAction* cb) {
             return CCSequence::create(CCSequence::create(shortMove(), cb, nullptr), shortMove(), nullptr);
         }},
        {"in a spawn", [](CCFiniteTimeAction* cb) { return CCSpawn::create(cb, shortMove(), nullptr); }},
        {"in a repeat",
         [](CCFiniteTimeAction* cb) { return CCRepeat::create(CCSequence::create(shortMove(), cb, nullptr), 3); }},
        {"in a repeat-forever",
         [](CCFiniteTimeAction* cb) { return CCRepeatForever::create(CCSequence::create(shortMove(), cb, nullptr)); }},
    };
    for (const CallBackKind& kind : kinds) {
        for (const Wrapper& wrapper : wrappers) {
            const std::string where = std::string(kind.name) + ", " + wrapper.name;
            std::string data = "d";
            CallbackTargetNode* before = child("before");
            CallbackTargetNode* node = child("node");
            CallbackTargetNode* after = child("after");
            // Neighbours in the manager's table on both sides keep moving.
            before->runAction(CCMoveBy::create(0.3f, CCPoint(30, 0)));
            node->runAction(wrapper.wrap(kind.make(node, controller(), &data)));
            node->runAction(CCMoveBy::create(10, CCPoint(0, 10)));  // a second action of the same node
            after->runAction(CCMoveBy::create(0.3f, CCPoint(30, 0)));
            for (int i = 0; i < 4; ++i) frame(0.1f);
            EXPECT_FLOAT_EQ(before->getPositionX(), 30.0f) << where;
            EXPECT_FLOAT_EQ(after->getPositionX(), 30.0f) << where;
            EXPECT_EQ(node->getParent() == nullptr, kind.removes) << where;

            CCPoolManager::sharedPoolManager()->pop();
            Log events = take();
            EXPECT_EQ(std::count_if(events.begin(), events.end(),
                                    [](const std::string& e) { return e.rfind("free:", 0) != 0; }),
                      1)
                << where << ": the call-back runs once";
            // The call-back, and the containers holding it, were dropped with the controller.
            EXPECT_THAT(events, Contains("free:controller")) << where;
            if (kind.removes) {
                EXPECT_THAT(events, Contains("free:node")) << where;
            } else {
                // Every action of the node was dropped: its other move stopped early.
                EXPECT_LT(node->getPositionY(), 1.0f) << where;
                frame(0.1f);
                EXPECT_LT(node->getPositionY(), 1.0f) << where;
            }
            parent->removeAllChildrenWithCleanup(true);
            events = take();
            EXPECT_THAT(events, Contains("free:before")) << where;
            EXPECT_THAT(events, Contains("free:after")) << where;
            if (!kind.removes) {
                EXPECT_THAT(events, Contains("free:node")) << where;
            }
        }
    }
}

}  // namespace
