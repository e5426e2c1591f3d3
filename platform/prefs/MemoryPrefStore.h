#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/prefs/PrefStore.h"

namespace platform {

// Keeps preferences in memory only, for tests and tools that must not touch the
// player's files. Behaves like the file-backed store, minus the file.
class MemoryPrefStore final : public PrefStore {
 public:
  int32_t GetInt(std::string_view key) const override;
  float GetFloat(std::string_view key) const override;
  std::string GetString(std::string_view key) const override;

  void SetInt(std::string_view key, int32_t value) override;
  // NaN is refused (logged, old value kept), as the file-backed store cannot keep it.
  void SetFloat(std::string_view key, float value) override;
  void SetString(std::string_view key, std::string_view value) override;

  bool HasKey(std::string_view key) const override;
  void DeleteKey(std::string_view key) override;

  std::vector<Entry> All() const override;

 private:
  std::map<std::string, Value, std::less<>> values_;
};

}  // namespace platform
