/*
 * Holds preference values in one ordered map from key to variant. The typed getters and setters
 * share the Lookup and Store templates, while Find and Put carry a value together with its kind.
 * Writes reach the map at once, inside a batch or out, so a commit has nothing to apply.
 */
#include "platform/prefs/MemoryPrefStore.h"

#include <cmath>

#include "platform/device/Log.h"

namespace platform {
namespace {

// The absent value of the asked kind covers both a missing key and a key of another kind.
template <typename T, typename Map>
T Lookup(const Map& values, std::string_view key) {
  auto it = values.find(key);
  if (it == values.end()) return T{};
  const T* value = std::get_if<T>(&it->second);
  return value ? *value : T{};
}

// Searches with the view first, so a key string is built only for a new key. Replacing a value may
// change its kind: SetFloat over a stored int makes GetInt read 0.
template <typename Map>
void Store(Map& values, std::string_view key, PrefStore::Value value) {
  auto it = values.find(key);
  if (it == values.end())
    values.emplace(std::string(key), std::move(value));
  else
    it->second = std::move(value);
}

}  // namespace

int32_t MemoryPrefStore::GetInt(std::string_view key) const { return Lookup<int32_t>(values_, key); }

float MemoryPrefStore::GetFloat(std::string_view key) const { return Lookup<float>(values_, key); }

std::string MemoryPrefStore::GetString(std::string_view key) const {
  return Lookup<std::string>(values_, key);
}

void MemoryPrefStore::SetInt(std::string_view key, int32_t value) { Store(values_, key, value); }

void MemoryPrefStore::SetFloat(std::string_view key, float value) {
  if (std::isnan(value)) {
    Log::Error("preferences: refusing NaN for key '" + std::string(key) + "'");
    return;
  }
  Store(values_, key, value);
}

void MemoryPrefStore::SetString(std::string_view key, std::string_view value) {
  // A string_view does not convert implicitly to the variant's std::string, hence the explicit
  // copy.
  Store(values_, key, std::string(value));
}

bool MemoryPrefStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void MemoryPrefStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
}

std::optional<PrefStore::Value> MemoryPrefStore::Find(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

void MemoryPrefStore::Put(std::string_view key, const std::optional<Value>& value) {
  if (value)
    Store(values_, key, *value);
  else
    DeleteKey(key);
}

bool MemoryPrefStore::CommitBatch() {
  // Keeps the depth from going negative: after one BeginBatch, a second commit returns false.
  if (batchDepth_ == 0) {
    Log::Error("preferences: a batch was committed that was never begun");
    return false;
  }
  --batchDepth_;
  return true;
}

std::vector<PrefStore::Entry> MemoryPrefStore::All() const {
  std::vector<Entry> entries;
  entries.reserve(values_.size());
  // The map iterates in key order, which gives the sorting PrefStore asks for.
  for (const auto& [key, value] : values_) entries.push_back({key, value});
  return entries;
}

}  // namespace platform
