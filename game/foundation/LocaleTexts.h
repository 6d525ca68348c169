#pragma once

#include <array>

namespace Brivel {

// The game's own texts that pass through the locale table (LocaleTable::localize) before they
// show: each is the table's key, and shows as it is where the table has no translation.

// Local notifications that invite the player back; each holds one %s, the player's name.
inline constexpr std::array<const char*, 12> kNotificationTexts = {
    "%s，好久不见，快回来找找新的宝贝吧！",
    "%s，你的冒险还没结束，快回来继续吧！",
    "%s，新的关卡正在等你来挑战哦！",
    "%s，金币已经准备好了，快来领取吧！",
    "%s，小伙伴们都在等你，快回来玩吧！",
    "%s，今天也来找找藏起来的物件吧！",
    "%s，你的好眼力还在吗？回来试试吧！",
    "%s，魔法世界想念你了，快回来看看！",
    "%s，再来一局，冲击更高的等级吧！",
    "%s，宝箱里的惊喜还等着你打开呢！",
    "%s，休息好了吗？一起回来寻宝吧！",
    "%s，新的任务已经出现，快来完成吧！",
};

}  // namespace Brivel
