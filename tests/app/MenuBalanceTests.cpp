// Balances on the menu's screens after coins arrive behind them: the store
// paying over the showroom's not-enough-cash message, and the main menu shown
// again after a purchase.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/device/Log.h"
#include "platform/ui/ButtonLookup.h"
#include "platform/ui/Text.h"
#include "scenes/BuildList.h"
#include "shell/DatabaseManager.h"
#include "shell/SceneNames.h"

namespace {

struct Home {
  platform::LogCapture log;
  platform::Engine engine;
  Home() {
    engine.SetBuildList(GameBuildList());
    EXPECT_TRUE(engine.StartScene(0));
    EXPECT_TRUE(engine.StartScene(SceneNames::kMenu));
    Frame();
  }
  void Frame() { engine.RunFrame(1.0 / 60.0); }
  void Click(const char* name) {
    ASSERT_TRUE(platform::ClickButtonNamed(engine, name)) << name;
    Frame();
  }
  std::string Shown(const std::string& name) const {
    const platform::Object* o = engine.FindObject(name);
    return o ? o->GetComponent<platform::Text>()->text : "<" + name + " not found>";
  }
  // The balance on a screen's own coin pill (every screen names its pill alike).
  std::string Balance(const std::string& screen) {
    platform::Object* panel = engine.FindObject(screen);
    platform::Object* pill = panel ? panel->FindChild("CoinDisplay") : nullptr;
    platform::Object* text = pill ? pill->FindChild("CoinDisplay Text") : nullptr;
    return text ? text->GetComponent<platform::Text>()->text : "<no pill on " + screen + ">";
  }
  bool Open(const std::string& name) const {
    const platform::Object* o = engine.FindObject(name);
    return o && o->ActiveInHierarchy();
  }
};

TEST(MenuBalances, TheStorePayingEnoughClosesTheCashMessageAndEveryPillShowsTheNewBalance) {
  Home home;
  home.Click("AcceptPolicy");
  home.Click("Play");
  home.Click("SelectMode0");
  home.Click("Next");  // the Saloon, 1500
  home.Click("BuyVehicle");
  ASSERT_TRUE(home.Open("NotEnoughCashPanel"));
  home.Click("OpenStore");
  ASSERT_TRUE(home.Open("StorePanel"));
  // The store pays a pack that is not yet enough, then one that is.
  DatabaseManager::instance->AddCoins(1000);
  home.Frame();
  EXPECT_EQ(home.Shown("StoreCoins Text"), "1000");
  EXPECT_EQ(home.Balance("VehicleSelectionPanel"), "1000");
  EXPECT_TRUE(home.Open("NotEnoughCashPanel")) << "1000 does not buy the Saloon";
  DatabaseManager::instance->AddCoins(1000);
  home.Frame();
  EXPECT_FALSE(home.Open("NotEnoughCashPanel")) << "2000 does";
  home.Click("CloseStore");
  EXPECT_EQ(home.Balance("VehicleSelectionPanel"), "2000");
  home.Click("BuyVehicle");
  ASSERT_TRUE(home.Open("BuyQuestionPanel")) << "asked once before paying";
  EXPECT_EQ(home.Shown("BuyQuestionPanel Title"), "Buy the Saloon for 1500?");
  EXPECT_EQ(home.Balance("VehicleSelectionPanel"), "2000");
  home.Click("ConfirmBuyVehicle");
  EXPECT_FALSE(home.Open("BuyQuestionPanel"));
  EXPECT_EQ(home.Balance("VehicleSelectionPanel"), "500");
  home.Click("Back");
  home.Click("BackFromModeSelection");
  EXPECT_EQ(home.Balance("MainPanel"), "500") << "the main menu after the purchase";
}

}  // namespace
