#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

// Whether a field has to be in the file; optional fields keep the value the
// def already holds when they are absent.
enum class Need { Required, Optional };

// Allowed values of a number field.
struct NumberRange {
  double min = -std::numeric_limits<double>::infinity();
  double max = std::numeric_limits<double>::infinity();
  bool minExcluded = false;

  static NumberRange AtLeast(double v) { return {v, std::numeric_limits<double>::infinity(), false}; }
  static NumberRange Above(double v) { return {v, std::numeric_limits<double>::infinity(), true}; }
  static NumberRange Between(double lo, double hi) { return {lo, hi, false}; }
  // A length in metres: above 0, at most ContentLimits::kMaxSize.
  static NumberRange Length();
  // A coordinate in metres: within ContentLimits::kMaxCoordinate of 0.
  static NumberRange Coordinate();
};

// Reads the fields of one JSON object of a content file into plain values.
// Nothing throws: every problem becomes one line in `errors`, in the form
//   levels/city/00.json: hurdles[2]: field 'position': expected [x, y, z]
// and the value being read keeps what it had, so a loader can go on and
// report every mistake of a file in one pass.
class ContentReader {
 public:
  // `label` names the object when it is the file's top level ("level").
  ContentReader(const nlohmann::json& node, std::string file, std::string label,
                std::vector<std::string>& errors);

  // Parses a whole file. nullopt (and an error) when the text is not JSON.
  static std::optional<nlohmann::json> Parse(std::string_view text, const std::string& file,
                                             std::vector<std::string>& errors);

  // Whether the node is a JSON object; if not, an error was recorded and
  // every read does nothing.
  bool IsObject() const { return node_.is_object(); }
  bool Has(std::string_view key);
  // Problems recorded so far in the whole file: a loader compares counts to
  // tell whether one element was read cleanly.
  size_t ErrorCount() const { return errors_->size(); }
  // How this object is named in messages: its path in the file, or the label.
  std::string Where() const { return path_.empty() ? label_ : path_; }

  bool String(std::string_view key, std::string& out, Need need = Need::Required);
  bool Bool(std::string_view key, bool& out, Need need = Need::Optional);
  bool Float(std::string_view key, float& out, Need need = Need::Required, NumberRange range = {});
  bool Int(std::string_view key, int32_t& out, Need need = Need::Required, NumberRange range = {});
  // Every part within ContentLimits::kMaxCoordinate of 0.
  bool Vec3(std::string_view key, glm::vec3& out, Need need = Need::Required);
  // Like Vec3, with every part above zero and at most ContentLimits::kMaxSize (sizes of boxes).
  bool Size(std::string_view key, glm::vec3& out, Need need = Need::Required);
  // [r, g, b] or [r, g, b, a], parts from 0 to 1; alpha 1 when left out.
  bool Color(std::string_view key, glm::vec4& out, Need need = Need::Optional);
  // At most ContentLimits::kMaxListLength points, each as Vec3.
  bool Vec3List(std::string_view key, std::vector<glm::vec3>& out, Need need = Need::Optional);
  // A flat list of numbers, [x0, y0, z0, x1, ...], read three at a time
  // (mesh files: thousands of points, kept compact); each within
  // ContentLimits::kMaxCoordinate of 0.
  bool FlatVec3List(std::string_view key, std::vector<glm::vec3>& out, Need need = Need::Required);
  // Whole numbers from 0 up to (not including) `limit`.
  bool IndexList(std::string_view key, std::vector<uint32_t>& out, uint32_t limit,
                 Need need = Need::Required);

  // One of a fixed set of names, e.g. "cone" | "barrier" | "block".
  template <class E>
  bool Enum(std::string_view key, E& out, const std::vector<std::pair<std::string_view, E>>& names,
            Need need = Need::Required) {
    std::string text;
    if (!String(key, text, need)) return false;
    for (const auto& [name, value] : names)
      if (name == text) {
        out = value;
        return true;
      }
    std::string expected;
    for (const auto& entry : names) expected += (expected.empty() ? "" : ", ") + std::string(entry.first);
    Fail(key, "unknown value '" + text + "' (expected one of " + expected + ")");
    return false;
  }

  // Reads a nested object with its own reader (named "parent.key").
  bool Nested(std::string_view key, Need need, const std::function<void(ContentReader&)>& read);
  // Reads every element of an array of objects, each with its own reader
  // (named "key[i]"). False when the field is absent or not an array. Past
  // ContentLimits::kMaxListLength elements the rest are reported and left out.
  bool Each(std::string_view key, Need need, const std::function<void(ContentReader&, size_t index)>& read);

  // Records a problem with a field of this object.
  void Fail(std::string_view key, const std::string& problem);
  // Records a problem with the object as a whole.
  void FailObject(const std::string& problem);
  // Reports every field of the object that no read asked for: a misspelt
  // optional field would otherwise go unnoticed. Nested() and Each() call
  // it for the readers they make.
  void Finish();

 private:
  ContentReader(const nlohmann::json& node, const ContentReader& parent, std::string path);
  const nlohmann::json* Field(std::string_view key, Need need);
  std::optional<double> Number(std::string_view key, const nlohmann::json& value, NumberRange range);
  std::string ChildPath(std::string_view key) const;

  const nlohmann::json& node_;
  std::string file_;
  std::string label_;
  std::string path_;
  std::vector<std::string>* errors_;
  std::set<std::string, std::less<>> asked_;
};
