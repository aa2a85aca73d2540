#include "shell/HotKeyPoll.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <set>

namespace {

constexpr int vkD = 'D';

struct TKeys : IKeyState {
    bool Available() const override { return true; }
    void Refresh() override {}
    bool IsKeyDown(int vk) const override { return down.count(vk) > 0; }
    std::set<int> down;
};

// Polls once per step with the keys held at that step; the steps at which the poll fired.
std::vector<int> Fires(TShortCut combination, std::initializer_list<std::set<int>> steps) {
    THotKeyPoll poll;
    poll.SetUp(combination);
    TKeys keys;
    std::vector<int> fired;
    int i = 0;
    for (const std::set<int>& held : steps) {
        keys.down = held;
        if (poll.Poll(keys))
            fired.push_back(i);
        ++i;
    }
    return fired;
}

const TShortCut CtrlAltD = scCtrl | scAlt | vkD;

} // namespace

TEST(HotKeyPollTest, SetUpTakesTheCombinationApart) {
    THotKeyPoll poll;
    poll.SetUp(scShift | scCtrl | 0x74);
    EXPECT_EQ(poll.NeedShift(), vkShift);
    EXPECT_EQ(poll.NeedCtrl(), vkCtrl);
    EXPECT_EQ(poll.NeedAlt(), 0);
    EXPECT_EQ(poll.HotKeyCode(), 0x74);
    EXPECT_FALSE(poll.HotKeyArmed());
}

TEST(HotKeyPollTest, HeldCombinationFiresOnceWhenEveryKeyIsUp) {
    const std::set<int> all = {vkCtrl, vkAlt, vkD};
    EXPECT_EQ(
        Fires(
            CtrlAltD,
            {{vkCtrl}, {vkCtrl, vkAlt}, all, all, all, all, {vkCtrl, vkAlt}, {vkCtrl}, {}, {}, {}}),
        std::vector<int>({8}));
    // D let go first, then the modifiers one by one: still once, at the very end.
    EXPECT_EQ(Fires(CtrlAltD, {all, {vkCtrl, vkAlt}, {vkAlt}, {}}), std::vector<int>({3}));
    // Pressed twice: two switches.
    EXPECT_EQ(Fires(CtrlAltD, {all, {}, all, {}}), std::vector<int>({1, 3}));
}

TEST(HotKeyPollTest, NeverWithAnExtraModifierOrAPartialCombination) {
    const std::set<int> withShift = {vkCtrl, vkAlt, vkShift, vkD};
    EXPECT_TRUE(Fires(CtrlAltD, {withShift, withShift, {vkShift}, {}}).empty());
    EXPECT_TRUE(Fires(CtrlAltD, {{vkCtrl, vkD}, {vkAlt, vkD}, {vkD}, {}}).empty());
    // Shift+D without its Ctrl and Alt, and D alone, do nothing either.
    EXPECT_TRUE(Fires(scShift | vkD, {{vkShift, vkD, vkCtrl}, {}}).empty());
    EXPECT_EQ(Fires(scShift | vkD, {{vkShift, vkD}, {}}), std::vector<int>({1}));
}

TEST(HotKeyPollTest, CombinationZeroDisablesAndSetUpDisarms) {
    EXPECT_TRUE(Fires(0, {{vkCtrl, vkAlt, vkD}, {}, {0}, {}}).empty());
    THotKeyPoll poll;
    poll.SetUp(CtrlAltD);
    TKeys keys;
    keys.down = {vkCtrl, vkAlt, vkD};
    EXPECT_FALSE(poll.Poll(keys));
    EXPECT_TRUE(poll.HotKeyArmed());
    poll.SetUp(CtrlAltD); // a new set-up forgets the half-done press
    keys.down.clear();
    EXPECT_FALSE(poll.Poll(keys));
}

TEST(HotKeyPollTest, KeyMatchesNeedOrAbsence) {
    TKeys keys;
    keys.down = {vkCtrl};
    EXPECT_TRUE(KeyMatches(keys, vkCtrl, vkCtrl));
    EXPECT_FALSE(KeyMatches(keys, vkAlt, vkAlt));
    EXPECT_TRUE(KeyMatches(keys, 0, vkAlt));
    EXPECT_FALSE(KeyMatches(keys, 0, vkCtrl));
    EXPECT_FALSE(KeyMatches(keys, 0, 0));
}
