/*
 * Checks how accelerometer samples reach a delegate. CCAccelerometer sets the delegate and the
 * update interval on the process-wide AccelerometerDispatcher. The dispatcher takes raw samples
 * along with a status-bar orientation code, turns x and y to match it and hands the result to the
 * delegate. Receiver keeps a copy of the last sample it was given, so an empty optional means
 * nothing arrived. Setting a delegate switches the platform updates on, and clearing it switches
 * them off.
 */
#include "engine/core/AccelerometerDispatcher.h"
#include "engine/core/CCAccelerometer.h"
#include "engine/core/CCAccelerometerDelegate.h"

#include <gtest/gtest.h>

#include <optional>

using namespace engine2d;

namespace {

class Receiver final : public CCAccelerometerDelegate {
public:
    std::optional<CCAcceleration> last;
    // Stores a copy of the sample instead of the pointer it is handed.
    void didAccelerate(CCAcceleration* acceleration) override { last = *acceleration; }
};

// The dispatcher is shared by the whole process: every test leaves it without a delegate.
class AccelerometerTest : public ::testing::Test {
protected:
    // Clearing the delegate through CCAccelerometer also stops updates on the shared dispatcher,
    // as the second test checks.
    void TearDown() override { accelerometer.setDelegate(nullptr); }

    AccelerometerDispatcher* shared = AccelerometerDispatcher::sharedAccelerometerDispather();
    CCAccelerometer accelerometer;
    Receiver receiver;
};

}  // namespace

TEST_F(AccelerometerTest, SampleIsTurnedByTheStatusBarOrientation) {
    struct Case {
        int orientation;
        double x, y;
    };
    // With x 0.1 and y 0.2: upside down gives (-y, -x), landscape right (-y, x) and landscape left
    // (y, -x). Portrait and the unknown code 0 pass the sample unchanged, and z and the timestamp
    // are never touched.
    const Case cases[] = {
        {1, 0.1, 0.2},    // portrait
        {2, -0.2, -0.1},  // portrait upside down
        {3, -0.2, 0.1},   // landscape right
        {4, 0.2, -0.1},   // landscape left
        {0, 0.1, 0.2},    // unknown
    };
    accelerometer.setDelegate(&receiver);
    for (const Case& c : cases) {
        // Clearing first keeps a missed delivery from being hidden by the previous case's sample.
        receiver.last.reset();
        shared->didAccelerate(CCAcceleration{0.1, 0.2, 0.3, 12.5}, c.orientation);
        ASSERT_TRUE(receiver.last) << c.orientation;
        EXPECT_DOUBLE_EQ(receiver.last->x, c.x) << c.orientation;
        EXPECT_DOUBLE_EQ(receiver.last->y, c.y) << c.orientation;
        EXPECT_DOUBLE_EQ(receiver.last->z, 0.3) << c.orientation;
        EXPECT_DOUBLE_EQ(receiver.last->timestamp, 12.5) << c.orientation;
    }
}

TEST_F(AccelerometerTest, DelegateSwitchesThePlatformUpdatesOnAndOff) {
    accelerometer.setAccelerometerInterval(0.25f);
    // The float interval set through CCAccelerometer is read back from the shared dispatcher as a
    // double.
    EXPECT_DOUBLE_EQ(shared->getUpdateInterval(), 0.25);
    accelerometer.setDelegate(&receiver);
    EXPECT_EQ(shared->getDelegate(), &receiver);
    EXPECT_TRUE(shared->isReceivingUpdates());

    accelerometer.setDelegate(nullptr);
    EXPECT_FALSE(shared->isReceivingUpdates());
    shared->didAccelerate(CCAcceleration{0.1, 0.2, 0.3, 1.0}, 3);
    EXPECT_FALSE(receiver.last) << "without a delegate a sample goes nowhere";
}
