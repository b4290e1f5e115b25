/*
 * Checks the garage's buying, browsing and selecting against the stored prefs and what the scene
 * shows. Each test writes prefs into a GarageFixture, calls load() so that the garage starts from
 * them, then calls the operations behind the buttons. Button states are compared as a string with
 * one letter per car: D for the selected car, S for one that is owned, B for one on sale.
 * BoughtCar holds the highest owned index, so owning a car includes the cars below it.
 */
#include <gtest/gtest.h>

#include "game/progress/PrefKeys.h"
#include "platform/prefs/PrefStore.h"
#include "tests/game/GarageFixture.h"

namespace g51 {
namespace {

using testing::GarageFixture;

TEST(ChoseCarGarage, FreshInstallShowsCarZeroSelectedTheRestForSaleAndNoStars) {
  GarageFixture f;
  f.load();
  EXPECT_EQ(f.buttons(), "DBBB");
  EXPECT_EQ(f.activePanel(), 0);
  EXPECT_EQ(f.stars->text, "0");
  EXPECT_EQ(f.rt.time().targetFrameRate(), 300);
  EXPECT_EQ(f.rt.time().idleFrameRate(), 8);
  EXPECT_EQ(f.garage->showcaseCamera(), f.cam);
}

TEST(ChoseCarGarage, StartShowsTheStoredSelectionOwnershipAndWallet) {
  GarageFixture f;
  f.rt.prefs().write(PrefKeys::Stars, 17);
  f.rt.prefs().write(PrefKeys::BoughtCar, 2);
  f.rt.prefs().write(PrefKeys::SelectedCar, 1);
  f.load();
  // Level 2 owns cars 0 to 2, and car 1 is the stored selection, which gives S, D, S and then B
  // for car 3.
  EXPECT_EQ(f.buttons(), "SDSB");
  EXPECT_EQ(f.activePanel(), 1);
  EXPECT_EQ(f.stars->text, "17");
}

// One purchase: the stars and ownership level stored before it, the car asked for, and what must
// be stored and shown after it. The name becomes the suffix of the test's name, so it may hold
// only letters and digits.
struct BuyCase {
  const char* name;
  int stars, bought, car;
  int starsAfter, boughtAfter;
  const char* buttonsAfter;
};

class ChoseCarBuy : public ::testing::TestWithParam<BuyCase> {};

TEST_P(ChoseCarBuy, PaysTheCarsPriceOrChangesNothing) {
  const BuyCase& c = GetParam();
  GarageFixture f;
  f.rt.prefs().write(PrefKeys::Stars, c.stars);
  f.rt.prefs().write(PrefKeys::BoughtCar, c.bought);
  f.load();
  f.garage->BuyCarButt(c.car);
  EXPECT_EQ(f.pref(PrefKeys::Stars), c.starsAfter);
  EXPECT_EQ(f.pref(PrefKeys::BoughtCar), c.boughtAfter);
  EXPECT_EQ(f.buttons(), c.buttonsAfter);
  EXPECT_EQ(f.pref(PrefKeys::SelectedCar), 0) << "buying does not select";
  // The label keeps the old amount after a purchase until Starss() is called; a caller that wants
  // the new balance shown has to make both calls.
  EXPECT_EQ(f.stars->text, std::to_string(c.stars)) << "the label waits for Starss";
  f.garage->Starss();
  EXPECT_EQ(f.stars->text, std::to_string(c.starsAfter));
}

// The prices follow from the rows: 25 stars leave 5 after car 1, so it costs 20, while cars 2 and
// 3 use up exactly 30 and 40. Skipping a level charges just the price of the chosen car, as car 2
// bought from level 0 for 30 shows.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChoseCarBuy,
    ::testing::Values(BuyCase{"Car1With25", 25, 0, 1, 5, 1, "DSBB"},
                      BuyCase{"Car2With25IsTooDear", 25, 0, 2, 25, 0, "DBBB"},
                      BuyCase{"Car2WithExactly30OwnsCar1Too", 30, 0, 2, 0, 2, "DSSB"},
                      BuyCase{"Car3With40AtLevel0OwnsAll", 40, 0, 3, 0, 3, "DSSS"},
                      BuyCase{"Car3With39", 39, 2, 3, 39, 2, "DSSB"},
                      // Only a car of the garage not yet owned is for sale.
                      BuyCase{"MostNegativeIndex", 50, 0, -2147483647 - 1, 50, 0, "DBBB"},
                      BuyCase{"MinusOne", 50, 0, -1, 50, 0, "DBBB"},
                      BuyCase{"PastTheLastCar", 500, 0, 4, 500, 0, "DBBB"},
                      BuyCase{"AnOwnedCarKeepsOwnershipAndStars", 50, 3, 1, 50, 3, "DSSS"},
                      BuyCase{"TheFreeCar", 50, 0, 0, 50, 0, "DBBB"}),
    [](const auto& info) { return std::string(info.param.name); });

struct BrowseCase {
  int from, step, expected;
};

TEST(ChoseCarGarage, BrowsingClampsToTheFourCarsAndSwingsTheCameraToTheBrowsedCar) {
  // The steps are relative: 1 + 5 is limited to 3, and 3 - 2 gives 1. The two extreme steps check
  // the limits of int, where 1 + 2147483647 does not fit and must still end at car 3.
  for (BrowseCase c : {BrowseCase{0, -1, 0}, BrowseCase{1, 5, 3}, BrowseCase{2, 1, 3}, BrowseCase{3, -2, 1},
                       BrowseCase{3, 1, 3}, BrowseCase{1, 2147483647, 3}, BrowseCase{1, -2147483647 - 1, 0}}) {
    GarageFixture f;
    f.load();
    // A fresh garage starts at car 0, so a first step of c.from lands on the car the case starts
    // from.
    f.garage->Chosecarbutt(c.from);
    // Cleared so that a true value below can come only from the second step.
    f.cam->changecar = false;
    f.garage->Chosecarbutt(c.step);
    EXPECT_EQ(f.garage->browsedCar(), c.expected) << c.from << " by " << c.step;
    EXPECT_EQ(f.activePanel(), c.expected) << c.from << " by " << c.step;
    EXPECT_EQ(f.cam->target, f.cars[c.expected]);
    EXPECT_TRUE(f.cam->changecar) << "a clamped browse still restarts the swing";
    EXPECT_EQ(f.buttons(), "DBBB") << "browsing changes no button";
    EXPECT_EQ(f.pref(PrefKeys::SelectedCar), 0);
  }
}

TEST(ChoseCarGarage, SelectingAnOwnedCarStoresItAndMovesTheSelectedMarker) {
  GarageFixture f;
  f.rt.prefs().write(PrefKeys::BoughtCar, 2);
  f.load();
  EXPECT_EQ(f.buttons(), "DSSB");
  f.garage->Chosecarbutt(2);
  SceneObject* camTarget = f.cam->target;
  f.garage->Selectcarbutts(2);
  EXPECT_EQ(f.pref(PrefKeys::SelectedCar), 2);
  EXPECT_EQ(f.buttons(), "SSDB");
  EXPECT_EQ(f.activePanel(), 2);
  EXPECT_EQ(f.cam->target, camTarget) << "selection leaves the camera alone";
}

TEST(ChoseCarGarage, SelectingAfterBrowsingElsewhereShowsTheSelectedCarsPanel) {
  GarageFixture f;
  f.rt.prefs().write(PrefKeys::BoughtCar, 3);
  f.load();
  f.garage->Chosecarbutt(3);
  f.garage->Selectcarbutts(1);
  EXPECT_EQ(f.activePanel(), 1);
  // Selecting moves the browse position too, so the next relative step counts from car 1 and not
  // from car 3.
  EXPECT_EQ(f.garage->browsedCar(), 1);
}

// Stored values nobody in the game writes: they still must not index past the four cars.
struct StoredCase {
  int selected, bought;
  const char* buttons;
  int panel;
};

// A selection outside 0 to 3 counts as car 0, while an ownership level is limited to the nearest
// end: 9 acts as 3. In the last case level -1 still leaves car 0 owned, and the stored selection
// of car 3 is shown although that car is not owned, giving "SBBD".
TEST(ChoseCarGarage, StoredValuesOutOfRangeCountAsCarZeroOrAreLimited) {
  for (StoredCase c : {StoredCase{4, 0, "DBBB", 0}, StoredCase{-1, 0, "DBBB", 0}, StoredCase{1000, 3, "DSSS", 0},
                       StoredCase{2, 9, "SSDS", 2}, StoredCase{0, -5, "DBBB", 0}, StoredCase{3, -1, "SBBD", 3}}) {
    GarageFixture f;
    f.rt.prefs().write(PrefKeys::SelectedCar, c.selected);
    f.rt.prefs().write(PrefKeys::BoughtCar, c.bought);
    f.load();
    EXPECT_EQ(f.buttons(), c.buttons) << c.selected << "/" << c.bought;
    EXPECT_EQ(f.activePanel(), c.panel) << c.selected << "/" << c.bought;
    EXPECT_EQ(f.cam->target, f.cars[c.panel]);
  }
}

TEST(ChoseCarGarage, SceneArraysShorterThanFourAreNeverReadPastTheirEnd) {
  GarageFixture f;
  f.carCount = 2;
  f.rt.prefs().write(PrefKeys::SelectedCar, 3);
  f.rt.prefs().write(PrefKeys::BoughtCar, 1);
  f.load();
  // Both cars are owned, but the selected index 3 lies past the two buttons, so no D appears and
  // no panel is active.
  EXPECT_EQ(f.buttons(), "SS");
  EXPECT_EQ(f.activePanel(), -1);
  // The browse position is still 3 even though it has no panel, so a step of -2 lands on car 1.
  // The next step is limited to 3 again, not to the end of the short array.
  f.garage->Chosecarbutt(-2);
  EXPECT_EQ(f.activePanel(), 1);
  f.garage->Chosecarbutt(5);
  EXPECT_EQ(f.activePanel(), -1);
  f.garage->BuyCarButt(3);
  f.garage->Selectcarbutts(0);
  EXPECT_EQ(f.buttons(), "DS");
  f.rt.frame(0.02f);
  EXPECT_TRUE(f.rt.log().entries().empty()) << "no hook failed";
}

}  // namespace
}  // namespace g51
