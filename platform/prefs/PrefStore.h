#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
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

  // --- batches: several writes kept as one ---
  // The writes between BeginBatch and the matching CommitBatch are kept
  // together: a process killed at any point leaves the next launch all of
  // them or none. Reads inside a batch see its writes. Batches nest; only the
  // outermost commit keeps anything. Use PrefBatch rather than these.
  virtual void BeginBatch() = 0;
  // False (logged) when the batch could not be kept: then none of its writes
  // are, and reads give the values from before it.
  virtual bool CommitBatch() = 0;

  // Every entry, sorted by key.
  virtual std::vector<Entry> All() const = 0;
};

// Keeps every write made while it lives as one batch of `store` (see
// BeginBatch): an operation that writes several keys holds one of these.
class PrefBatch {
 public:
  explicit PrefBatch(PrefStore& store) : store_(&store) { store_->BeginBatch(); }
  ~PrefBatch() { Commit(); }
  PrefBatch(const PrefBatch&) = delete;
  PrefBatch& operator=(const PrefBatch&) = delete;

  // Ends the batch before the scope does; false when it was not kept.
  bool Commit() {
    PrefStore* store = std::exchange(store_, nullptr);
    return store ? store->CommitBatch() : true;
  }

 private:
  PrefStore* store_;
};

}  // namespace platform
