// Fixed interface texts.
#pragma once

#include <string_view>

namespace Game::Config {

// Each text is a view of a string literal, so it stays valid for the whole run and callers need
// not copy it.
class Lang {
public:
    static constexpr std::string_view LevelDesc() { return "Level"; }
    static constexpr std::string_view BuyDesc() { return "购买"; }
    static constexpr std::string_view LockDesc() { return "锁定"; }
    static constexpr std::string_view SelectedDesc() { return "已选择"; }
    static constexpr std::string_view SelectDesc() { return "选择"; }
    static constexpr std::string_view BuyNowDesc() { return "立刻购买!"; }
    static constexpr std::string_view NextDesc() { return "下一关"; }
    static constexpr std::string_view EarnedDesc() { return "已挣得"; }
    static constexpr std::string_view NotDesc() { return "货币不足"; }
    static constexpr std::string_view OKDesc() { return "确定"; }
    // The motion speeds in their settings order: 0.5x, 1x, 2x, reduced.
    static constexpr std::string_view MotionSpeedDesc(int speed)
    {
        // A name's position equals the numeric value of its MotionSpeed, Half at 0 through Reduced
        // at 3.
        constexpr std::string_view names[] = {"0.5倍", "1倍", "2倍", "减少"};
        // An index outside 0 to 3 gives the 1x text, so -1 and 4 both do; the bound 4 must follow
        // the array's length.
        return speed >= 0 && speed < 4 ? names[speed] : names[1];
    }
};

} // namespace Game::Config
