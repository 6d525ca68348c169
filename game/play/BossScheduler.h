#pragma once

namespace Brivel {

// Decides when a character boss joins a story round. One instance, made by the start-up.
class BossScheduler {
public:
    // The instance, or null while there is none.
    static BossScheduler* instance();

    // A boss id (1 to 11) to call in now, or -1; once per cleared stage of a story round.
    int decideBoss(int found, int goal);
};

void bossSchedulerCreate();
void bossSchedulerDestroy();

}  // namespace Brivel
