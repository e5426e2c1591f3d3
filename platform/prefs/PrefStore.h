#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

// The persistent key-value store behind the player's progress and settings.
// Every key holds one value of one kind. Absent keys read 0, 0.0 or "", and a
// key read as a kind other than the one it was stored as reads the absent value
// of the kind asked for. All calls come from the main thread.
class PrefStore {
 public:
  enum class Kind { Int, Float, String };
  using Value = std::variant<int32_t, float, std::string>;
  struct Entry {
    std::string key;
    Value value;
  };

  virtual ~PrefStore() = default;

  virtual int32_t GetInt(std::string_view key) const = 0;
  virtual float GetFloat(std::string_view key) const = 0;
  virtual std::string GetString(std::string_view key) const = 0;

  // A write that has returned is kept, even if the process is killed right after.
  virtual void SetInt(std::string_view key, int32_t value) = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;

  virtual bool HasKey(std::string_view key) const = 0;
  virtual void DeleteKey(std::string_view key) = 0;

  // Every entry, sorted by key.
  virtual std::vector<Entry> All() const = 0;
};

}  // namespace platform
