/*
 * Lays out the level buttons of the stored mode and starts a run when one is tapped. Each time the
 * object is enabled, CheckUnlockLevels compares every button's index with the unlock value and the
 * number of levels in the content, sets its child objects, and then starts the pop-in. SelectLevel
 * stores the chosen level before loading the gameplay scene.
 */
#include "menus/LevelSelection.h"

#include <glm/vec3.hpp>

#include "platform/core/Engine.h"
#include "platform/device/Log.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "shell/DatabaseManager.h"
#include "shell/LessonRequest.h"
#include "shell/PrefKeys.h"
#include "shell/SceneNames.h"
#include "shell/SoundManager.h"

using platform::Object;

namespace {

// Child `index` of a button, or nullptr when the scene gave it fewer.
Object* ChildOf(Object& parent, size_t index) {
  platform::Transform& t = parent.GetTransform();
  return index < t.ChildCount() ? &t.GetChild(index).GetObject() : nullptr;
}

// Takes null so that results of ChildOf can be passed in directly, and a missing child is simply
// skipped.
void Show(Object* object, bool shown) {
  if (object) object->SetActive(shown);
}

// Leaves a claimed achievement alone. Raising an unclaimed one again just rewrites the same 1, so
// this can run at every showing.
void RaiseAchievement(DatabaseManager& db, int n) {
  if (db.GetGenericInt(PrefKeys::AchievementClaimed(n)) == 0)
    db.SetGenericInt(PrefKeys::AchievementAvailable(n), 1);
}

}  // namespace

void LevelSelection::OnEnable() { CheckUnlockLevels(); }

// Position decides the colour: with a best of 2, children 0 and 1 are lit and the rest unlit. A
// child without an image is skipped but still takes up a position.
void LevelSelection::ShowStars(Object& row, int32_t best) {
  platform::Transform& t = row.GetTransform();
  for (size_t k = 0; k < t.ChildCount(); ++k)
    if (auto* image = t.GetChild(k).GetObject().GetComponent<platform::Image>())
      image->color = static_cast<int32_t>(k) < best ? litStar : unlitStar;
}

int32_t LevelSelection::AvailableInMode(LevelMode mode) const {
  return mode == LevelMode::City ? cityLevelsAvailable : portLevelsAvailable;
}

void LevelSelection::CheckUnlockLevels() {
  DatabaseManager& db = *DatabaseManager::instance;
  platform::PrefBatch batch(GetEngine().Prefs());  // achievements 4 and 6 together
  // The grid of levels shows for city and port; any other mode sees the port grid.
  const LevelMode mode = db.GetLevelMode() == LevelMode::City ? LevelMode::City : LevelMode::Port;
  const bool city = mode == LevelMode::City;
  platform::SetActive(parkingLevels, city);
  platform::SetActive(cargoLevels, !city);
  // The index of the next level to play: levels below it are completed and those above it are
  // locked.
  const int32_t a = db.GetLevelsUnlocked(mode);
  auto& grid = city ? levelButtons : levelButtonsPort;
  const int32_t available = AvailableInMode(mode);

  for (size_t index = 0; index < grid.size(); ++index) {
    platform::Button* button = grid[index].Get();
    if (!button) continue;
    Object& o = button->GetObject();
    const int32_t i = static_cast<int32_t>(index);
    Object* stars = ChildOf(o, 4);
    // With an unlock value of 3 and 10 levels available, 0 to 2 are completed, 3 is next and 4
    // onward are locked. With only 3 available, level 3 is locked too.
    if (i > a || i >= available) {
      button->interactable = false;
      Show(ChildOf(o, 0), false);
      Show(ChildOf(o, 2), true);
      Show(stars, false);
      continue;
    }
    const int32_t best = db.GetLevelStars(mode, i);
    Show(stars, best > 0);
    if (stars && best > 0) ShowStars(*stars, best);
    button->interactable = true;
    Show(ChildOf(o, 0), true);
    Show(ChildOf(o, 2), false);
    Object* holder = ChildOf(o, 3);
    Show(holder, true);
    Show(ChildOf(o, 1), i < a);
    if (Object* arrow = holder ? ChildOf(*holder, 0) : nullptr)
      if (auto* image = arrow->GetComponent<platform::Image>())
        image->sprite = i < a ? greenArrow : yellowArrow;
  }

  StartSequence(city ? ButtonsAnim() : ButtonsAnimPort());

  // An unlock value of 4 means levels 0 to 3 are completed, so four levels earn achievement 4 and
  // fourteen earn achievement 6.
  if (a >= 4) RaiseAchievement(db, 4);
  if (a >= 14) RaiseAchievement(db, 6);
}

platform::Sequence LevelSelection::ButtonsAnim() { return PopIn(levelButtons); }
platform::Sequence LevelSelection::ButtonsAnimPort() { return PopIn(levelButtonsPort); }

// 0.1 steps up to 1.2, down to 0.8, back to 1.0: every button of the grid at
// the same scale, each step after its own wait.
platform::Sequence LevelSelection::PopIn(std::vector<platform::Ref<platform::Button>>& grid) {
  // This is a coroutine holding `grid` by reference, so the vector must outlive the sequence; both
  // callers pass a member. The 18 steps take about 0.18 seconds at the default wait. Since the
  // first wait precedes the first scale, buttons keep their old size until then.
  glm::vec3 s(0.0f);
  const glm::vec3 d(0.1f);
  auto apply = [&grid](const glm::vec3& scale) {
    for (auto& button : grid)
      if (button) button->GetTransform().SetLocalScale(scale);
  };
  for (int i = 0; i < 12; ++i) {
    co_await platform::Wait(wait);
    s += d;
    apply(s);
  }
  for (int i = 0; i < 4; ++i) {
    co_await platform::Wait(wait);
    s -= d;
    apply(s);
  }
  for (int i = 0; i < 2; ++i) {
    co_await platform::Wait(wait);
    s += d;
    apply(s);
  }
}

// Only the content's level count is checked here. Levels locked by the unlock value are held back
// by `interactable`, which CheckUnlockLevels turns off.
void LevelSelection::SelectLevel(int i) {
  // A level the content does not have cannot start a run; its button is
  // locked, so only a script could ask.
  if (i < 0 || i >= AvailableInMode(DatabaseManager::instance->GetLevelMode())) {
    platform::Log::Error("level " + std::to_string(i) + " is not in the game; no run started");
    return;
  }
  // Shown before the load begins, as the scene loads asynchronously and the menu remains on screen
  // meanwhile.
  platform::SetActive(loadingPanel, true);
  DatabaseManager& db = *DatabaseManager::instance;
  // The first start of the first city level teaches how to drive.
  if (db.GetCurrentMode() == 1 && i == 0 && db.GetGenericInt(PrefKeys::LessonDone) == 0) LessonRequest::Ask();
  // Stored before the load is requested, so the choice is already kept when the gameplay scene
  // comes up.
  db.SetCurrentLevel(i);
  GetEngine().LoadSceneAsync(SceneNames::kGameplay);
  SoundManager::Play(&SoundManager::buttonClickClip);
}

void LevelSelection::Back() {
  platform::SetActive(vehicleSelectionPanel, true);
  GetObject().SetActive(false);
  SoundManager::Play(&SoundManager::buttonClickClip);
}
