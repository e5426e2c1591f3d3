// Coin labels told of the balance by the store: a label on show redraws the
// moment coins arrive (the store paying over a screen), a hidden one when it
// is shown again, and one that is gone is never told.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/ui/Text.h"
#include "shell/CoinBalanceText.h"
#include "shell/DatabaseManager.h"

using platform::Engine;
using platform::Object;

namespace {

struct Menu {
  Engine engine;
  DatabaseManager* db = nullptr;

  Menu() {
    db = engine.CreateObject("DatabaseManager").AddComponent<DatabaseManager>();
    engine.RunFrame(1.0 / 60.0);
  }
  // A screen with its own coin pill.
  platform::Text& Pill(const std::string& screen) {
    Object& panel = engine.CreateObject(screen);
    Object& label = engine.CreateObject(screen + " Coins", &panel.GetTransform());
    auto* text = label.AddComponent<platform::Text>();
    text->text = "authored";
    label.AddComponent<CoinBalanceText>();
    return *text;
  }
  Object& Screen(const std::string& name) { return *engine.FindObject(name); }
};

TEST(CoinBalanceText, ALabelOnShowRedrawsAsTheBalanceChangesAndAHiddenOneWhenShownAgain) {
  Menu menu;
  menu.db->AddCoins(300);
  platform::Text& showroom = menu.Pill("Showroom");
  platform::Text& main = menu.Pill("MainPanel");
  EXPECT_EQ(showroom.text, "300") << "drawn when first shown";
  menu.Screen("MainPanel").SetActive(false);

  // Paid under an open panel: no frame needs to pass for the label to know.
  menu.db->AddCoins(1000);
  EXPECT_EQ(showroom.text, "1300");
  menu.db->SubtractCoins(500);
  EXPECT_EQ(showroom.text, "800");
  EXPECT_EQ(main.text, "300") << "a hidden screen is not drawn";
  menu.Screen("MainPanel").SetActive(true);
  EXPECT_EQ(main.text, "800") << "shown again, it shows the balance";

  // A screen that writes its own label keeps it until the balance moves: the
  // label is not rewritten every frame.
  showroom.text = "written by its screen";
  menu.engine.RunFrame(1.0 / 60.0);
  EXPECT_EQ(showroom.text, "written by its screen");
  menu.db->AddCoins(1);
  EXPECT_EQ(showroom.text, "801");
  EXPECT_EQ(main.text, "801");
}

// What one listener does while the balance is told (the store closing the
// not-enough-cash message once it has paid enough) can hide a screen whose
// label has not been told yet: that label is left alone, and drawn when shown.
TEST(CoinBalanceText, AScreenHiddenWhileTheBalanceIsToldIsNotDrawnUntilShownAgain) {
  Menu menu;
  platform::Text& first = menu.Pill("First");
  menu.db->AddCoinsListener([&menu](int32_t) { menu.Screen("Second").SetActive(false); });
  platform::Text& second = menu.Pill("Second");
  menu.db->AddCoins(5);
  EXPECT_EQ(first.text, "5");
  EXPECT_EQ(second.text, "0") << "hidden before its turn";
  menu.Screen("Second").SetActive(true);
  EXPECT_EQ(second.text, "5");
}

TEST(CoinBalanceText, ALabelDestroyedWithItsSceneIsNeverToldAgain) {
  Menu menu;
  platform::Text& pill = menu.Pill("Showroom");
  menu.db->AddCoins(10);
  ASSERT_EQ(pill.text, "10");
  menu.Screen("Showroom").Destroy();
  menu.engine.RunFrame(1.0 / 60.0);  // destruction happens at the end of the frame
  ASSERT_EQ(menu.engine.FindObject("Showroom"), nullptr);
  menu.db->AddCoins(10);  // must not reach the freed label (the sanitiser would say)
  EXPECT_EQ(menu.db->GetCoins(), 20);
}

}  // namespace
