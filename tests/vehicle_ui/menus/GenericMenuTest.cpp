// The page switcher: toggles and a dropdown choose pages; scroll views return to the top.
#include <gtest/gtest.h>

#include "platform/ui/ScrollRect.h"
#include "tests/vehicle_ui/controls/ControlsTestKit.h"
#include "vehicle_ui/menus/GenericMenu.h"

using namespace g51;
using namespace g51::controls_test;

namespace {

// Each item pairs a toggle with a page, and the dropdown can also choose a page by its index in
// the same list. The toggles start outside the group, so they are independent until a test puts
// them in.
struct GenericMenuTest : ::testing::Test {
  UiScene ui;
  GenericMenu* menu = nullptr;
  Toggle* toggles[3] = {};
  SceneObject* pages[3] = {};
  ToggleGroup* group = nullptr;
  Dropdown* dropdown = nullptr;
  ScrollRect* menuScroll = nullptr;
  ScrollRect* pageScroll = nullptr;  // inside page 2

  void SetUp() override {
    SceneObject& body = ui.object("helpDialog");
    menu = &body.addComponent<GenericMenu>();
    menuScroll = &body.addComponent<ScrollRect>();
    group = &body.addComponent<ToggleGroup>();
    group->allowSwitchOff = true;
    for (int i = 0; i < 3; ++i) {
      toggles[i] = &ui.object("Tab" + std::to_string(i), &body).addComponent<Toggle>();
      pages[i] = &ui.object("Page" + std::to_string(i), &body);
      menu->items.push_back({toggles[i], pages[i]});
    }
    pageScroll = &ui.object("Scroll", pages[2]).addComponent<ScrollRect>();
    dropdown = &ui.object("Pages", &body).addComponent<Dropdown>();
    dropdown->setOptions({"one", "two", "three", "four"});
    dropdown->setValueWithoutNotify(3);  // beyond the items: selects nothing
    menu->dropdown = dropdown;
    // Set before the menu first runs, so enabling it has a choice to apply: page 0 stays and the
    // other two, active when created, are hidden.
    toggles[0]->setIsOn(true);
    ui.build();
  }
  /// Which pages are shown, e.g. "1--".
  std::string shown() {
    std::string out;
    for (int i = 0; i < 3; ++i) out += pages[i]->activeSelf() ? char('0' + i) : '-';
    return out;
  }
};

}  // namespace

TEST_F(GenericMenuTest, EnablingShowsTheChosenPage) { EXPECT_EQ(shown(), "0--"); }

// Turning on toggle 2 makes the group turn toggle 0 off, so one action changes two pages. Both
// scroll views start away from 1, which is the top. The one inside page 2 is on a hidden page
// beforehand, so the page must be shown before the scrolling is reset.
TEST_F(GenericMenuTest, SwitchingGroupedTogglesShowsOnlyTheNewPageScrolledToTheTop) {
  for (int i = 0; i < 3; ++i) toggles[i]->setGroup(group);
  menuScroll->setVerticalNormalizedPosition(0.3f);
  pageScroll->setVerticalNormalizedPosition(0.2f);
  toggles[2]->setIsOn(true);
  EXPECT_FALSE(toggles[0]->isOn());
  EXPECT_EQ(shown(), "--2");
  EXPECT_EQ(menuScroll->verticalNormalizedPosition(), 1.0f);
  EXPECT_EQ(pageScroll->verticalNormalizedPosition(), 1.0f) << "reached once its page is active";
}

// Without a group nothing turns toggle 0 off, so both pages stay visible.
TEST_F(GenericMenuTest, SeveralToggleOnShowSeveralPages) {
  toggles[1]->setIsOn(true);
  EXPECT_EQ(shown(), "01-");
}

TEST_F(GenericMenuTest, TheDropdownSelectsByIndex) {
  struct Case {
    int index;
    const char* want;
  };
  // Toggle 0 would keep page 0 visible whatever the dropdown says, so it goes off first. Index 3
  // is a valid option but has no item, so it hides every page.
  toggles[0]->setIsOn(false);
  for (Case c : {Case{1, "-1-"}, Case{2, "--2"}, Case{3, "---"}, Case{0, "0--"}}) {
    dropdown->setValue(c.index);
    EXPECT_EQ(shown(), std::string(c.want)) << "index " << c.index;
  }
}

// A page is visible if its toggle is on or the dropdown names its index: here page 0 through the
// toggle and page 2 through the dropdown.
TEST_F(GenericMenuTest, AToggleAndTheDropdownMayShowDifferentPages) {
  dropdown->setValue(2);
  EXPECT_EQ(shown(), "0-2");
}

// Choices made while the menu is disabled reach no handler and are applied when it is enabled.
// That path must not reset the scrolling; only a change made while enabled does so, and a reset
// would show as 1 instead of 0.4.
TEST_F(GenericMenuTest, ShowingAgainFollowsTheChoiceButLeavesTheScrolling) {
  menu->setEnabled(false);
  toggles[0]->setIsOn(false);
  dropdown->setValue(1);
  EXPECT_EQ(shown(), "0--") << "pages keep their state while the menu is disabled";
  menuScroll->setVerticalNormalizedPosition(0.4f);
  menu->setEnabled(true);
  EXPECT_EQ(shown(), "-1-");
  EXPECT_FLOAT_EQ(menuScroll->verticalNormalizedPosition(), 0.4f);
}

TEST_F(GenericMenuTest, DisablingDetachesEveryHandler) {
  menu->setEnabled(false);
  for (Toggle* t : toggles) EXPECT_TRUE(t->onValueChanged.empty());
  EXPECT_TRUE(dropdown->onValueChanged.empty());
}

// The items are edited while the menu is disabled, so no handler stays attached to a toggle the
// list has dropped. Page 0 was visible and is no longer managed, so turning its toggle off does
// not hide it. Item 1 has no toggle but is still reached by dropdown index 1.
TEST_F(GenericMenuTest, ItemsWithoutPageAreSkippedAndWithoutToggleTheDropdownStillSelects) {
  menu->setEnabled(false);
  menu->items[0].page = nullptr;
  menu->items[1].toggle = nullptr;
  menu->setEnabled(true);
  toggles[0]->setIsOn(false);
  dropdown->setValue(1);
  EXPECT_EQ(shown(), "01-") << "page 0 is nobody's any more and stays as it was";
}

// There are no items, no dropdown and no scroll view here, so enabling and disabling must cope
// with all of them missing.
TEST(GenericMenuEmpty, AnEmptyMenuDoesNothing) {
  UiScene ui;
  GenericMenu& menu = ui.object("Menu").addComponent<GenericMenu>();
  ui.build();
  menu.setEnabled(false);
  menu.setEnabled(true);
  EXPECT_TRUE(menu.items.empty());
}
