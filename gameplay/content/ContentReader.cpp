#include "gameplay/content/ContentReader.h"

#include <cmath>
#include <sstream>

namespace {

std::string Show(double v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

// Defs hold floats: a JSON number beyond their range is a mistake, not infinity.
bool FitsFloat(double v) { return std::isfinite(v) && std::fabs(v) <= std::numeric_limits<float>::max(); }

bool ToVec3(const nlohmann::json& value, glm::vec3& out) {
  if (!value.is_array() || value.size() != 3) return false;
  glm::vec3 v;
  for (glm::length_t i = 0; i < 3; ++i) {
    const nlohmann::json& part = value[static_cast<size_t>(i)];
    if (!part.is_number() || !FitsFloat(part.get<double>())) return false;
    v[i] = static_cast<float>(part.get<double>());
  }
  out = v;
  return true;
}

std::string DescribeRange(const NumberRange& r) {
  const bool hasMin = std::isfinite(r.min);
  const bool hasMax = std::isfinite(r.max);
  if (hasMin && hasMax) return "from " + Show(r.min) + " to " + Show(r.max);
  if (hasMin) return (r.minExcluded ? "above " : "at least ") + Show(r.min);
  if (hasMax) return "at most " + Show(r.max);
  return "";
}

}  // namespace

ContentReader::ContentReader(const nlohmann::json& node, std::string file, std::string label,
                             std::vector<std::string>& errors)
    : node_(node), file_(std::move(file)), label_(std::move(label)), errors_(&errors) {
  if (!node_.is_object()) FailObject("expected a JSON object");
}

ContentReader::ContentReader(const nlohmann::json& node, const ContentReader& parent, std::string path)
    : node_(node),
      file_(parent.file_),
      label_(parent.label_),
      path_(std::move(path)),
      errors_(parent.errors_) {
  if (!node_.is_object()) FailObject("expected a JSON object");
}

std::optional<nlohmann::json> ContentReader::Parse(std::string_view text, const std::string& file,
                                                   std::vector<std::string>& errors) {
  // The library reports where the text went wrong only through an exception;
  // it is caught here and never leaves the loader.
  try {
    return nlohmann::json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::parse_error& e) {
    std::string what = e.what();
    if (const size_t end = what.find("] "); end != std::string::npos) what = what.substr(end + 2);
    errors.push_back(file + ": not valid JSON: " + what);
    return std::nullopt;
  }
}

std::string ContentReader::ChildPath(std::string_view key) const {
  return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
}

void ContentReader::Fail(std::string_view key, const std::string& problem) {
  errors_->push_back(file_ + ": " + Where() + ": field '" + std::string(key) + "': " + problem);
}

void ContentReader::FailObject(const std::string& problem) {
  errors_->push_back(file_ + ": " + Where() + ": " + problem);
}

bool ContentReader::Has(std::string_view key) {
  asked_.emplace(key);
  return node_.is_object() && node_.contains(key);
}

const nlohmann::json* ContentReader::Field(std::string_view key, Need need) {
  if (!Has(key)) {
    if (need == Need::Required && node_.is_object()) Fail(key, "missing");
    return nullptr;
  }
  return &node_.find(key).value();
}

std::optional<double> ContentReader::Number(std::string_view key, const nlohmann::json& value,
                                            NumberRange range) {
  const std::string expected =
      "expected a number" + (DescribeRange(range).empty() ? std::string() : " " + DescribeRange(range));
  if (!value.is_number()) {
    Fail(key, expected);
    return std::nullopt;
  }
  const double v = value.get<double>();
  const bool tooLow = range.minExcluded ? !(v > range.min) : !(v >= range.min);
  if (!FitsFloat(v) || tooLow || v > range.max) {
    Fail(key, expected + ", got " + Show(v));
    return std::nullopt;
  }
  return v;
}

bool ContentReader::String(std::string_view key, std::string& out, Need need) {
  const nlohmann::json* value = Field(key, need);
  if (!value) return false;
  if (!value->is_string()) {
    Fail(key, "expected a string");
    return false;
  }
  out = value->get<std::string>();
  return true;
}

bool ContentReader::Bool(std::string_view key, bool& out, Need need) {
  const nlohmann::json* value = Field(key, need);
  if (!value) return false;
  if (!value->is_boolean()) {
    Fail(key, "expected true or false");
    return false;
  }
  out = value->get<bool>();
  return true;
}

bool ContentReader::Float(std::string_view key, float& out, Need need, NumberRange range) {
  const nlohmann::json* value = Field(key, need);
  if (!value) return false;
  std::optional<double> v = Number(key, *value, range);
  if (!v) return false;
  out = static_cast<float>(*v);
  return true;
}

bool ContentReader::Int(std::string_view key, int32_t& out, Need need, NumberRange range) {
  const nlohmann::json* value = Field(key, need);
  if (!value) return false;
  if (value->is_number() && !value->is_number_integer()) {
    Fail(key, "expected a whole number");
    return false;
  }
  std::optional<double> v = Number(key, *value, range);
  if (!v) return false;
  if (*v < std::numeric_limits<int32_t>::min() || *v > std::numeric_limits<int32_t>::max()) {
    Fail(key, "is too large, got " + Show(*v));
    return false;
  }
  out = static_cast<int32_t>(*v);
  return true;
}

bool ContentReader::Vec3(std::string_view key, glm::vec3& out, Need need) {
  const nlohmann::json* value = Field(key, need);
  if (!value) return false;
  if (!ToVec3(*value, out)) {
    Fail(key, "expected [x, y, z]");
    return false;
  }
  return true;
}

bool ContentReader::Size(std::string_view key, glm::vec3& out, Need need) {
  glm::vec3 size = out;
  if (!Vec3(key, size, need)) return false;
  if (size.x <= 0.0f || size.y <= 0.0f || size.z <= 0.0f) {
    Fail(key, "expected [x, y, z] with every part above 0");
    return false;
  }
  out = size;
  return true;
}

bool ContentReader::Color(std::string_view key, glm::vec4& out, Need need) {
  const nlohmann::json* value = Field(key, need);
  if (!value) return false;
  bool ok = value->is_array() && (value->size() == 3 || value->size() == 4);
  glm::vec4 color(1.0f);
  for (size_t i = 0; ok && i < value->size(); ++i) {
    const nlohmann::json& part = (*value)[i];
    ok = part.is_number() && part.get<double>() >= 0.0 && part.get<double>() <= 1.0;
    if (ok) color[static_cast<glm::length_t>(i)] = part.get<float>();
  }
  if (!ok) {
    Fail(key, "expected [r, g, b] or [r, g, b, a] with parts from 0 to 1");
    return false;
  }
  out = color;
  return true;
}

bool ContentReader::Vec3List(std::string_view key, std::vector<glm::vec3>& out, Need need) {
  const nlohmann::json* value = Field(key, need);
  if (!value) return false;
  if (!value->is_array()) {
    Fail(key, "expected a list of [x, y, z]");
    return false;
  }
  std::vector<glm::vec3> points;
  bool ok = true;
  for (size_t i = 0; i < value->size(); ++i) {
    if (glm::vec3 p; ToVec3((*value)[i], p)) {
      points.push_back(p);
      continue;
    }
    Fail(std::string(key) + "[" + std::to_string(i) + "]", "expected [x, y, z]");
    ok = false;
  }
  if (ok) out = std::move(points);
  return ok;
}

bool ContentReader::Nested(std::string_view key, Need need, const std::function<void(ContentReader&)>& read) {
  const nlohmann::json* value = Field(key, need);
  if (!value) return false;
  ContentReader child(*value, *this, ChildPath(key));
  if (!child.IsObject()) return false;
  read(child);
  child.Finish();
  return true;
}

bool ContentReader::Each(std::string_view key, Need need,
                         const std::function<void(ContentReader&, size_t)>& read) {
  const nlohmann::json* value = Field(key, need);
  if (!value) return false;
  if (!value->is_array()) {
    Fail(key, "expected a list");
    return false;
  }
  for (size_t i = 0; i < value->size(); ++i) {
    ContentReader child((*value)[i], *this, ChildPath(key) + "[" + std::to_string(i) + "]");
    if (!child.IsObject()) continue;
    read(child, i);
    child.Finish();
  }
  return true;
}

void ContentReader::Finish() {
  if (!node_.is_object()) return;
  for (const auto& [key, value] : node_.items())
    if (!asked_.contains(key)) Fail(key, "unknown field");
}
