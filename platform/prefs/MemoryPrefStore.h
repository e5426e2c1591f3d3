#pragma once

#include <functional>
#include <map>
#include <optional>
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

  // The value of `key` with its kind, or none when absent; and its reverse
  // (none deletes the key). The file-backed store undoes a batch with these.
  std::optional<Value> Find(std::string_view key) const;
  void Put(std::string_view key, const std::optional<Value>& value);

  // Nothing to keep on disk: a batch only counts its depth.
  void BeginBatch() override { ++batchDepth_; }
  bool CommitBatch() override;

 private:
  int batchDepth_ = 0;
  std::map<std::string, Value, std::less<>> values_;
};

}  // namespace platform
