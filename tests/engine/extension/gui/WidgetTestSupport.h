#pragma once

// Shared by the widget tests: a widget with a coloured, sized body that logs its press states
// and its end, a listener object that logs the four touch events (and can react to them), and a
// stage with a running UI layer that takes touches through the director's touch dispatcher.

#include "engine/core/CCDirector.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCNodeRGBA.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCTouch.h"
#include "engine/core/CCTouchDelegate.h"
#include "engine/core/CCTouchDispatcher.h"
#include "engine/extension/gui/UIContainerWidget.h"
#include "engine/extension/gui/UILayer.h"
#include "engine/extension/gui/UIRootWidget.h"
#include "engine/extension/gui/UIWidget.h"
#include "engine/platform/sdl/CCEGLView.h"
#include "tests/support/DirectorStage.h"
#include "tests/support/DispatcherTouches.h"
#include "tests/support/GLTestContext.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace widgettest {

using Log = std::vector<std::string>;

// A plain widget whose body (its valid node) is a colour layer of a given size, centred on the
// widget's position by the default anchor, as image widgets place their sprites.
class BoxWidget : public engine2d::extension::UIWidget {
public:
    static BoxWidget* make(const char* name, const engine2d::CCSize& size, Log* log = nullptr,
                           engine2d::CCColor3B colour = engine2d::ccWHITE) {
        auto* box = new BoxWidget(log);
        EXPECT_TRUE(box->init());
        box->setName(name);
        box->body_->setContentSize(size);
        box->body_->setColor(colour);
        box->updateAnchorPoint();
        return box;
    }
    ~BoxWidget() override {
        if (log_) log_->push_back(std::string(getName()) + " destroyed");
    }

    engine2d::CCNode* getValidNode() override { return body_; }
    void setAnchorPoint(const engine2d::CCPoint& anchorPoint) override {
        UIWidget::setAnchorPoint(anchorPoint);
        body_->setAnchorPoint(anchorPoint);
    }
    void releaseResources() override {
        if (log_) log_->push_back(std::string(getName()) + " released");
        UIWidget::releaseResources();
    }

    // Like widgets that keep working after the base handler called a listener, logs
    // "<name> done <phase>" once the base handler returned.
    bool noteHandlerDone = false;
    void onTouchBegan(const engine2d::CCPoint& point) override {
        UIWidget::onTouchBegan(point);
        if (noteHandlerDone) note("done began");
    }
    void onTouchMoved(const engine2d::CCPoint& point) override {
        UIWidget::onTouchMoved(point);
        if (noteHandlerDone) note("done moved");
    }
    void onTouchEnded(const engine2d::CCPoint& point) override {
        UIWidget::onTouchEnded(point);
        if (noteHandlerDone) note("done ended");
    }

    std::function<void(BoxWidget*)> onUpdate;
    // Runs inside the hit test, before the answer.
    std::function<void(BoxWidget*)> onHitTest;

    void update(float) override {
        if (onUpdate) onUpdate(this);
    }
    bool hitTest(const engine2d::CCPoint& point) override {
        if (onHitTest) onHitTest(this);
        return UIWidget::hitTest(point);
    }

protected:
    void initNodes() override {
        UIWidget::initNodes();
        body_ = engine2d::CCLayerColor::create(engine2d::CCColor4B{255, 255, 255, 255}, 0, 0);
        body_->setIgnoreAnchorPointForPosition(false);
        m_pRenderer->addChild(body_);
    }
    void onPressStateChangedToNormal() override { note("normal"); }
    void onPressStateChangedToPressed() override { note("pressed"); }
    void onPressStateChangedToDisabled() override { note("disabled"); }

private:
    explicit BoxWidget(Log* log) : log_(log) {}
    void note(const char* what) {
        if (log_) log_->push_back(std::string(getName()) + " " + what);
    }

    Log* log_;
    engine2d::CCLayerColor* body_ = nullptr;  // child of the renderer
};

// Target of the four touch listeners: logs "<widget> push|move|release|cancel", then runs the
// test's reaction.
class Listener : public engine2d::CCObject {
public:
    explicit Listener(Log* log) : log_(log) {}

    void listenTo(engine2d::extension::UIWidget* widget) {
        widget->addPushDownEvent(this, engine2d::menuSelector(&Listener::push));
        widget->addMoveEvent(this, engine2d::menuSelector(&Listener::move));
        widget->addReleaseEvent(this, engine2d::menuSelector(&Listener::release));
        widget->addCancelEvent(this, engine2d::menuSelector(&Listener::cancel));
    }

    void push(engine2d::CCObject* sender) { handle(sender, "push", onPush); }
    void move(engine2d::CCObject* sender) { handle(sender, "move", onMove); }
    void release(engine2d::CCObject* sender) { handle(sender, "release", onRelease); }
    void cancel(engine2d::CCObject* sender) { handle(sender, "cancel", onCancel); }

    using Reaction = std::function<void(engine2d::extension::UIWidget*)>;
    Reaction onPush;
    Reaction onMove;
    Reaction onRelease;
    Reaction onCancel;

private:
    void handle(engine2d::CCObject* sender, const char* event, const Reaction& reaction) {
        auto* widget = static_cast<engine2d::extension::UIWidget*>(sender);
        log_->push_back(std::string(widget->getName()) + " " + event);
        if (reaction) reaction(widget);
    }

    Log* log_;
};

// A handler behind the UI layer (same priority, registered first, so served after it) that
// logs the touches reaching it.
class Behind : public engine2d::CCObject, public engine2d::CCTouchDelegate {
public:
    explicit Behind(Log* log) : log_(log) {}
    bool touchBegan(engine2d::CCTouch*, engine2d::CCEvent*) override {
        log_->push_back("behind began");
        return false;
    }

private:
    Log* log_;
};

// The director on the offscreen GL context with the engine's GL view at 480 x 320 points, one
// point per pixel (only the lower-left 64 x 64 pixels exist to be read back). Every test of this
// program runs with that view, so their order does not matter; the view stays the director's.
class GLViewStage : public testsupport::DirectorStage {
protected:
    void setUpWindow() override {
        testsupport::GLTestContext::shared();
        engine2d::CCEGLView* view = engine2d::CCEGLView::sharedOpenGLView();
        view->setFrameSize(480, 320);
        view->setDesignResolutionSize(480, 320, engine2d::kResolutionExactFit);
        if (director->getOpenGLView() != view) director->setOpenGLView(view);
    }
};

// A running scene holding one UI layer; touches enter through the director's touch dispatcher
// as the GL view hands them over.
class UIStage : public GLViewStage {
protected:
    void SetUp() override {
        GLViewStage::SetUp();
        touches_.emplace();
        dispatcher = touches_->dispatcher();
        dispatcher->addTargetedDelegate(&behind, 0, false);
        layer = engine2d::extension::UILayer::create();
        ASSERT_NE(layer, nullptr);
        scene = engine2d::CCScene::create();
        scene->addChild(layer);
        show(scene);
    }

    void TearDown() override {
        touches_->cancelHeld();  // a touch left down by a failing test
        GLViewStage::TearDown();
        dispatcher->removeDelegate(&behind);
        touches_.reset();
    }

    // Points in GL coordinates of the 480 x 320 window; each press is a new finger, as the GL
    // view makes one.
    void down(const engine2d::CCPoint& at) { touches_->press(at); }
    void move(const engine2d::CCPoint& at) { touches_->move(at); }
    void up(const engine2d::CCPoint& at) { touches_->up(at); }
    void cancel(const engine2d::CCPoint& at) { touches_->cancel(at); }
    void tap(const engine2d::CCPoint& at) {
        down(at);
        up(at);
    }

    // A box under the root at a position, touch enabled.
    BoxWidget* addBox(const char* name, const engine2d::CCPoint& at, const engine2d::CCSize& size,
                      engine2d::extension::UIWidget* parent = nullptr) {
        BoxWidget* box = BoxWidget::make(name, size, &log);
        box->setPosition(at);
        box->setTouchEnabled(true);
        listener.listenTo(box);
        EXPECT_TRUE(parent ? parent->addChild(box) : layer->getRootWidget()->addChild(box));
        return box;
    }

    Log takeLog() {
        Log taken;
        taken.swap(log);
        return taken;
    }

    Log log;
    Listener listener{&log};
    Behind behind{&log};
    engine2d::CCTouchDispatcher* dispatcher = nullptr;
    engine2d::CCScene* scene = nullptr;
    engine2d::extension::UILayer* layer = nullptr;  // held by the scene

private:
    std::optional<testsupport::DispatcherTouches> touches_;
};

}  // namespace widgettest
