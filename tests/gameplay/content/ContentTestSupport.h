/*
 * Swaps the process-wide content root for the length of a test and offers helpers for searching
 * captured log lines. Both fixtures hold a guard that restores the earlier root, one over the
 * shipped content and one over a temporary folder.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "platform/device/Resources.h"

// Points the content folder somewhere else for one test and puts it back after.
class ContentRootGuard {
 public:
  // The old root is saved in the initializer, before the body replaces it.
  explicit ContentRootGuard(const std::filesystem::path& root) : previous_(platform::Resources::Root()) {
    platform::Resources::SetRoot(root);
  }
  ~ContentRootGuard() { platform::Resources::SetRoot(previous_); }
  ContentRootGuard(const ContentRootGuard&) = delete;
  ContentRootGuard& operator=(const ContentRootGuard&) = delete;

 private:
  std::filesystem::path previous_;
};

// The content that ships with the game.
struct ShippedContent : ::testing::Test {
  ContentRootGuard root{VELMORA_TEST_CONTENT_DIR};
};

// A throwaway content folder the test writes files into.
struct ScratchContent : ::testing::Test {
  std::filesystem::path dir;
  std::unique_ptr<ContentRootGuard> root;

  void SetUp() override {
    char pattern[] = "/tmp/velmora-content-XXXXXX";
    dir = mkdtemp(pattern);
    root = std::make_unique<ContentRootGuard>(dir);
  }
  void TearDown() override {
    // Restore the root before deleting the folder, so it never points at a removed directory.
    root.reset();
    std::filesystem::remove_all(dir);
  }
  // Creates missing parent folders and replaces earlier contents.
  void Write(const std::string& name, const std::string& text) const {
    std::filesystem::create_directories((dir / name).parent_path());
    std::ofstream(dir / name) << text;
  }
};

// Whether one line holds every piece.
inline bool LineHasAll(const std::string& line, const std::vector<std::string_view>& pieces) {
  // Pieces may appear in any order, and an empty list matches.
  for (std::string_view p : pieces)
    if (line.find(p) == std::string::npos) return false;
  return true;
}

// The pieces must share one line; matches spread over several lines do not count.
inline bool AnyLineHasAll(const std::vector<std::string>& lines,
                          const std::vector<std::string_view>& pieces) {
  for (const std::string& line : lines)
    if (LineHasAll(line, pieces)) return true;
  return false;
}

inline std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& l : lines) all += "  " + l + "\n";
  return all;
}
