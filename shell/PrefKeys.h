#pragma once

#include <string>
#include <string_view>

// Every key the game keeps in the preference store, in one place. Absent keys
// read 0, 0.0 or "" unless noted. Writers and readers are named so that a
// change to a key's meaning finds everyone who depends on it.
namespace PrefKeys {

// --- progress (DatabaseManager) ---
// int: coin balance. Written only through DatabaseManager::AddCoins/SubtractCoins
// (the level-complete count stores GetCoins() again); read at start-up.
inline constexpr std::string_view Coins = "Coins";
// int: chosen mode, 0 free mode, 1 city parking levels, 2 port levels. Written
// by DatabaseManager::SetCurrentMode; read once, at start-up.
inline constexpr std::string_view Mode = "Mode";
// int: level index to play within the current mode (level selection, gameplay).
inline constexpr std::string_view CurrentLevel = "CurrentLevel";
// int: index of the chosen vehicle (showroom writes, gameplay reads).
inline constexpr std::string_view CurrentVehicle = "CurrentVehicle";
// int: highest playable city level index; raised on completion, never past 24.
inline constexpr std::string_view LevelsUnlockedCity = "LevelsUnlockedCity";
// int: highest playable port level index; raised on completion, never past 39.
inline constexpr std::string_view LevelsUnlockedPort = "LevelsUnlockedPort";

// string: the best stars earned on each level of a mode, one digit '0'..'3' per
// level index ("3210" = level 0 three stars, level 3 none). Read and raised only
// through DatabaseManager::GetLevelStars/RaiseLevelStars; a best is never lowered.
inline constexpr std::string_view StarsCity = "StarsCity";
inline constexpr std::string_view StarsPort = "StarsPort";

// int: 1 once the first lesson was taught to the end (a completed run of it).
// Written by FirstLesson; read by the level grid, which asks for the lesson on
// the first start of city level 0 while it is 0; the settings' replay sets it 0.
inline constexpr std::string_view LessonDone = "LessonDone";

// int: 1 when vehicle i is owned ("Vehicle7"); vehicle 0 is owned without a key.
// Written by purchase, video unlock and the daily reward.
inline std::string Vehicle(int index) { return "Vehicle" + std::to_string(index); }
// int: rewarded videos watched so far toward unlocking vehicle i ("Video3Count").
inline std::string VideoCount(int index) { return "Video" + std::to_string(index) + "Count"; }

// int: 1 once the desktop keys card has been taken away. A desktop's first
// run through the menus opens with the card, before the countdown (so before
// the first lesson, whose prompts begin at "Go"); from then on only the pause
// panel's Keys button shows it.
inline constexpr std::string_view KeysCardSeen = "KeysCardSeen";

// --- play statistics and achievements ---
// int: accumulated seconds of play in the gameplay scene.
inline constexpr std::string_view GameTime = "GameTime";
// int: accumulated coins earned in runs; stops growing once achievement 5 is claimed.
inline constexpr std::string_view GameEarnings = "GameEarnings";
// int: 1 while achievement n may be claimed ("Achievement5Available").
inline std::string AchievementAvailable(int n) { return "Achievement" + std::to_string(n) + "Available"; }
// int: 1 once achievement n was claimed ("Achievement5Claimed").
inline std::string AchievementClaimed(int n) { return "Achievement" + std::to_string(n) + "Claimed"; }

// --- outstanding rewarded videos ---
// int: 1 while a video started for a vehicle unlock has not paid yet.
inline constexpr std::string_view IsVehicleReward = "IsVehicleReward";
// int: 1 while a video started from the daily reward panel has not paid yet.
inline constexpr std::string_view IsDailyReward = "IsDailyReward";

// --- settings ---
// float: master volume 0.0..1.0; the main menu writes 1.0 when absent.
inline constexpr std::string_view Sound = "Sound";
// int: steering scheme, 0 on-screen buttons, 1 tilt, 2 steering wheel; 0 written when absent.
inline constexpr std::string_view Controls = "Controls";
// int: graphics quality 1 low, 2 medium, 3 high; read with fallback 2; 3 written when absent.
inline constexpr std::string_view QualityLevel = "QualityLevel";
// int: 1 (also when absent) lets the window lower the 3D view's resolution while
// frames run slow, 0 keeps the preset's; written by the settings panel, read there
// and at launch. `--auto-scale` overrides it for one run.
inline constexpr std::string_view AutoRenderScale = "AutoRenderScale";
// int: present (1) once the privacy policy was accepted; only presence is tested.
inline constexpr std::string_view PrivacyPolicy = "PrivacyPolicy";

// --- development aids ---
// int: number of the next development screenshot file.
inline constexpr std::string_view ScreenshotNumber = "ssNo";

// --- the daily-rewards package's own keys (platform::DailyRewards); no game code writes them ---
// int: the day of the cycle claimed last, 1..7; absent before the first claim.
inline constexpr std::string_view LastReward = "LastReward";
// string: when that claim was made, whole UTC seconds since 1970 in decimal.
inline constexpr std::string_view LastRewardTime = "LastRewardTime";
// Reserved for the package's timed rewards; no game key may use it.
inline constexpr std::string_view TimedRewardsTime = "TimedRewardsTime";

}  // namespace PrefKeys
