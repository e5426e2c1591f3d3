/*
 * Turns JSON text into checked C++ values and gathers each problem as one line of text in an error
 * list the caller owns. Parse makes the JSON tree, and a ContentReader then wraps one object of
 * it. The typed getters go through Field, which looks the key up with Has and so notes it in
 * `asked_`; they check the value and write `out` only once it has passed. Nested and Each hand
 * inner objects to child readers that share the same error list, and call Finish on them. The
 * outermost reader needs its own Finish call after the last read, since that is what reports keys
 * nobody asked for.
 */
#include "gameplay/content/ContentReader.h"

#include "gameplay/content/ContentLimits.h"
#include "platform/core/StdCompat.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <sstream>

namespace {

// What a number beyond double range (1e999) becomes before parsing: the JSON
// library would otherwise abandon the whole file at it, unable to say which
// field it was. No field takes a number this large, so each such number is
// then reported on its own field as out of range, like any other bad value.
constexpr const char* kOverflowText = "1.7976931348623157e308";  // DBL_MAX

// Exact comparison works because kOverflowText parses to DBL_MAX itself; fabs catches the negative
// form too.
bool IsOverflow(const nlohmann::json& value) {
  return value.is_number_float() && std::fabs(value.get<double>()) == DBL_MAX;
}

// Whether a number token is too large for a double, as opposed to too small
// (1e-999 reads as 0): the power of ten of its first significant digit tells.
bool Overflows(std::string_view token) {
  double ignored = 0.0;
  // Out of range covers both too large and too small, so only then are the digits examined below.
  // Text that is no number at all returns false here and is left for the JSON parser to refuse.
  const auto [end, ec] = platform::compat::FromChars(token.data(), token.data() + token.size(), ignored);
  if (ec != std::errc::result_out_of_range) return false;
  size_t i = token.starts_with('-') ? 1 : 0;
  long long power = 0;
  bool significant = false;
  // Counts the digits after the first non-zero one: "1234" gives power 3, and leading zeros add
  // nothing.
  for (; i < token.size() && std::isdigit(static_cast<unsigned char>(token[i])); ++i) {
    if (significant)
      ++power;
    else if (token[i] != '0')
      significant = true;
  }
  if (i < token.size() && token[i] == '.')
    for (++i; i < token.size() && std::isdigit(static_cast<unsigned char>(token[i])); ++i) {
      // With a non-zero digit already found, more decimals can't change the power of ten, but the
      // loop still has to walk past them to reach the exponent. Otherwise each place lowers the
      // power: "0.001e400" arrives at -3.
      if (significant) continue;
      --power;
      if (token[i] != '0') significant = true;
    }
  long long exponent = 0;
  if (i < token.size() && (token[i] == 'e' || token[i] == 'E')) {
    ++i;
    const bool negative = i < token.size() && token[i] == '-';
    if (i < token.size() && (token[i] == '-' || token[i] == '+')) ++i;
    // The cap keeps an exponent of any length from overflowing the integer, and is still far
    // beyond any double.
    for (; i < token.size() && std::isdigit(static_cast<unsigned char>(token[i])); ++i)
      exponent = std::min(exponent * 10 + (token[i] - '0'), 1000000000LL);
    if (negative) exponent = -exponent;
  }
  // Comparing with 0 is enough, because a value that failed to fit lies near the 308th power of
  // ten or beyond, one way or the other: "0.001e400" gives -3 + 400 = 397, too large, and "1e-999"
  // gives -999, too small.
  return significant && power + exponent > 0;
}

// The text with every number beyond double range replaced by kOverflowText
// (keeping its sign). Strings are copied untouched.
std::string CapOverflowingNumbers(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  bool inString = false;
  for (size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (inString) {
      out += c;
      ++i;
      // The character after a backslash is copied along with it, so an escaped quote doesn't end
      // the string and expose its digits to the number scan.
      if (c == '\\' && i < text.size())
        out += text[i++];
      else if (c == '"')
        inString = false;
      continue;
    }
    // A token takes in every following character that can occur in a number, without judging
    // whether they are in a valid order.
    if (c == '-' || std::isdigit(static_cast<unsigned char>(c))) {
      size_t end = i + 1;
      while (end < text.size() &&
             std::string_view("0123456789+-.eE").find(text[end]) != std::string_view::npos)
        ++end;
      const std::string_view token = text.substr(i, end - i);
      if (Overflows(token))
        out.append(c == '-' ? "-" : "").append(kOverflowText);
      else
        out.append(token);
      i = end;
      continue;
    }
    if (c == '"') inString = true;
    out += c;
    ++i;
  }
  return out;
}

// A stream prints six significant digits and no trailing zeros, so limits read as 2000 and not
// 2000.000000.
std::string Show(double v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

// Defs hold floats: a JSON number beyond their range is a mistake, not infinity.
bool FitsFloat(double v) { return std::isfinite(v) && std::fabs(v) <= std::numeric_limits<float>::max(); }

// Why a value is not [x, y, z] with parts within `limit` of 0, or empty when it is one.
std::string ToVec3(const nlohmann::json& value, glm::vec3& out,
                   double limit = ContentLimits::kMaxCoordinate) {
  if (!value.is_array() || value.size() != 3) return "expected [x, y, z]";
  glm::vec3 v;
  for (glm::length_t i = 0; i < 3; ++i) {
    const nlohmann::json& part = value[static_cast<size_t>(i)];
    // Has to come before the FitsFloat test, which DBL_MAX also fails and which would give the
    // less exact message.
    if (IsOverflow(part)) return "number out of range";
    if (!part.is_number() || !FitsFloat(part.get<double>())) return "expected [x, y, z]";
    if (std::fabs(part.get<double>()) > limit)
      return "expected [x, y, z] with every part from " + Show(-limit) + " to " + Show(limit) + ", got " +
             Show(part.get<double>());
    v[i] = static_cast<float>(part.get<double>());
  }
  // Written only after all three parts pass, so a bad value leaves the caller's vector as it was.
  out = v;
  return {};
}

// Words that complete "expected a number"; an infinite bound counts as no bound and is left out.
// Length() gives "above 0 and at most 2000", and a range open at both ends gives an empty string.
std::string DescribeRange(const NumberRange& r) {
  const bool hasMin = std::isfinite(r.min);
  const bool hasMax = std::isfinite(r.max);
  if (hasMin && hasMax && r.minExcluded) return "above " + Show(r.min) + " and at most " + Show(r.max);
  if (hasMin && hasMax) return "from " + Show(r.min) + " to " + Show(r.max);
  if (hasMin) return (r.minExcluded ? "above " : "at least ") + Show(r.min);
  if (hasMax) return "at most " + Show(r.max);
  return "";
}

}  // namespace

NumberRange NumberRange::Length() { return {0.0, ContentLimits::kMaxSize, true}; }
NumberRange NumberRange::Coordinate() {
  return Between(-ContentLimits::kMaxCoordinate, ContentLimits::kMaxCoordinate);
}

// A node that isn't an object is reported once, here; the getters then return false without adding
// a "missing" line for each required field. The error list is kept by pointer, so it has to
// outlive the reader.
ContentReader::ContentReader(const nlohmann::json& node, std::string file, std::string label,
                             std::vector<std::string>& errors)
    : node_(node), file_(std::move(file)), label_(std::move(label)), errors_(&errors) {
  if (!node_.is_object()) FailObject("expected a JSON object");
}

// The child adds to its parent's error list but keeps its own record of asked keys, so unknown
// fields are found object by object. `path` is the full path from the root.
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
  // it is caught here and never leaves the loader. Numbers too large for it
  // are capped first, so that they come out as errors of their own fields.
  try {
    const std::string capped = CapOverflowingNumbers(text);
    return nlohmann::json::parse(capped.begin(), capped.end());
  } catch (const nlohmann::json::exception& e) {
    std::string what = e.what();
    // The library's messages open with an identifier in square brackets; only the text after it is
    // kept, or the whole message if there is no such mark.
    if (const size_t end = what.find("] "); end != std::string::npos) what = what.substr(end + 2);
    errors.push_back(file + ": not valid JSON: " + what);
    // No value means the text failed to parse; a file holding just `null` parses and comes back as
    // a JSON null.
    return std::nullopt;
  }
}

// At the root "a" stays "a"; inside it, "b" becomes "a.b".
std::string ContentReader::ChildPath(std::string_view key) const {
  return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
}

void ContentReader::Fail(std::string_view key, const std::string& problem) {
  errors_->push_back(file_ + ": " + Where() + ": field '" + std::string(key) + "': " + problem);
}

void ContentReader::FailObject(const std::string& problem) {
  errors_->push_back(file_ + ": " + Where() + ": " + problem);
}

// The key is noted even when it is absent, so merely asking is enough for Finish to accept it.
// Code that reads a field only in some cases can call Has in the others.
bool ContentReader::Has(std::string_view key) {
  asked_.emplace(key);
  return node_.is_object() && node_.contains(key);
}

// Null means absent. A field written as JSON `null` is present, so it goes on to the getter's type
// check and fails there.
const nlohmann::json* ContentReader::Field(std::string_view key, Need need) {
  if (!Has(key)) {
    if (need == Need::Required && node_.is_object()) Fail(key, "missing");
    return nullptr;
  }
  return &node_.find(key).value();
}

// Reports the first failing check only: overflow, then type, then range. Any value returned also
// fits a float.
std::optional<double> ContentReader::Number(std::string_view key, const nlohmann::json& value,
                                            NumberRange range) {
  std::string expected = "expected a number";
  if (const std::string described = DescribeRange(range); !described.empty())
    expected.append(" ").append(described);
  if (IsOverflow(value)) {
    Fail(key, "number out of range");
    return std::nullopt;
  }
  if (!value.is_number()) {
    Fail(key, expected);
    return std::nullopt;
  }
  const double v = value.get<double>();
  // With the minimum excluded, a value equal to it is too low: 0 fails Length(), whose lower bound
  // is 0.
  const bool tooLow = range.minExcluded ? !(v > range.min) : !(v >= range.min);
  if (!FitsFloat(v) || tooLow || v > range.max) {
    Fail(key, expected + ", got " + Show(v));
    return std::nullopt;
  }
  return v;
}

// As with the other getters, false means either absent or wrong, and only the error list tells
// which; `out` then keeps its value, so a default set beforehand survives.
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
  // The JSON library stores 2.0 as a floating-point number, so it is refused although whole.
  // Overflowed numbers are let through for Number to report as out of range.
  if (value->is_number_float() && !IsOverflow(*value)) {
    Fail(key, "expected a whole number");
    return false;
  }
  std::optional<double> v = Number(key, *value, range);
  if (!v) return false;
  // Checked before the cast, because converting a double outside the int32 range is undefined. A
  // double holds both limits exactly.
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
  if (const std::string problem = ToVec3(*value, out); !problem.empty()) {
    Fail(key, problem);
    return false;
  }
  return true;
}

bool ContentReader::Size(std::string_view key, glm::vec3& out, Need need) {
  const nlohmann::json* value = Field(key, need);
  if (!value) return false;
  glm::vec3 size = out;
  // The wide limit switches off ToVec3's coordinate check, whose message would allow negative
  // parts; the size rule follows below.
  if (const std::string problem = ToVec3(*value, size, std::numeric_limits<float>::max()); !problem.empty()) {
    Fail(key, problem);
    return false;
  }
  const float most = static_cast<float>(ContentLimits::kMaxSize);
  if (size.x <= 0.0f || size.y <= 0.0f || size.z <= 0.0f || size.x > most || size.y > most || size.z > most) {
    Fail(key, "expected [x, y, z] with every part above 0 and at most " + Show(ContentLimits::kMaxSize));
    return false;
  }
  out = size;
  return true;
}

bool ContentReader::Color(std::string_view key, glm::vec4& out, Need need) {
  const nlohmann::json* value = Field(key, need);
  if (!value) return false;
  bool ok = value->is_array() && (value->size() == 3 || value->size() == 4);
  // Starting from ones makes a three-part colour opaque: [1, 0.5, 0] becomes (1, 0.5, 0, 1).
  glm::vec4 color(1.0f);
  for (size_t i = 0; ok && i < value->size(); ++i) {
    const nlohmann::json& part = (*value)[i];
    if (IsOverflow(part)) {
      Fail(key, "number out of range");
      return false;
    }
    // The type test comes first, since get throws on a value that isn't a number. The first bad
    // part ends the loop.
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
  if (value->size() > ContentLimits::kMaxListLength) {
    Fail(key, "expected at most " + std::to_string(ContentLimits::kMaxListLength) + " points, got " +
                  std::to_string(value->size()) + "; none are read");
    return false;
  }
  std::vector<glm::vec3> points;
  bool ok = true;
  for (size_t i = 0; i < value->size(); ++i) {
    glm::vec3 p;
    const std::string problem = ToVec3((*value)[i], p);
    if (problem.empty()) {
      points.push_back(p);
      continue;
    }
    // Reading goes on after a bad point so that one load reports them all, yet a single bad point
    // keeps the whole list from replacing `out`.
    Fail(std::string(key) + "[" + std::to_string(i) + "]", problem);
    ok = false;
  }
  if (ok) out = std::move(points);
  return ok;
}

bool ContentReader::FlatVec3List(std::string_view key, std::vector<glm::vec3>& out, Need need) {
  const nlohmann::json* value = Field(key, need);
  if (!value) return false;
  if (!value->is_array() || value->size() % 3 != 0) {
    Fail(key, "expected a list of numbers, three per point");
    return false;
  }
  std::vector<glm::vec3> points(value->size() / 3);
  for (size_t i = 0; i < value->size(); ++i) {
    const nlohmann::json& n = (*value)[i];
    const std::string where = std::string(key) + "[" + std::to_string(i) + "]";
    if (IsOverflow(n)) {
      Fail(where, "number out of range");
      return false;
    }
    if (!n.is_number()) {
      Fail(where, "expected a number");
      return false;
    }
    // A point far out (or beyond float range) would wreck the bounds and
    // shadows of whatever wears the mesh.
    const double v = n.get<double>();
    if (!FitsFloat(v) || std::fabs(v) > ContentLimits::kMaxCoordinate) {
      Fail(where, "expected a number from " + Show(-ContentLimits::kMaxCoordinate) + " to " +
                      Show(ContentLimits::kMaxCoordinate) + ", got " + Show(v));
      return false;
    }
    // Number 7 of the list, counted from 0, is part 1 (y) of point 2.
    points[i / 3][static_cast<glm::length_t>(i % 3)] = static_cast<float>(v);
  }
  out = std::move(points);
  return true;
}

// `limit` is exclusive, so with 0 only an empty list passes. The first bad index ends the reading.
bool ContentReader::IndexList(std::string_view key, std::vector<uint32_t>& out, uint32_t limit, Need need) {
  const nlohmann::json* value = Field(key, need);
  if (!value) return false;
  if (!value->is_array()) {
    Fail(key, "expected a list of whole numbers");
    return false;
  }
  std::vector<uint32_t> indices;
  indices.reserve(value->size());
  for (size_t i = 0; i < value->size(); ++i) {
    const nlohmann::json& n = (*value)[i];
    // Negative and fractional numbers aren't stored as unsigned and fail here. The comparison is
    // made in 64 bits, because 4294967296 cut to 32 bits would pass as 0.
    if (!n.is_number_unsigned() || n.get<uint64_t>() >= limit) {
      Fail(std::string(key) + "[" + std::to_string(i) + "]",
           "expected a whole number below " + std::to_string(limit));
      return false;
    }
    indices.push_back(n.get<uint32_t>());
  }
  out = std::move(indices);
  return true;
}

// True means `read` ran on an object, not that its fields were right. The child lives only for
// this call, so the callback must not keep a reference to it.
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
  // A list of 10050 elements gives one error, and its first 10000 are still read, so their own
  // mistakes show up in the same load.
  size_t count = value->size();
  if (count > ContentLimits::kMaxListLength) {
    count = ContentLimits::kMaxListLength;
    Fail(key, "expected at most " + std::to_string(count) + " elements, got " +
                  std::to_string(value->size()) + "; the rest are left out");
  }
  for (size_t i = 0; i < count; ++i) {
    ContentReader child((*value)[i], *this, ChildPath(key) + "[" + std::to_string(i) + "]");
    // The child's constructor has already reported the element. Skipping it leaves a gap in the
    // indices passed to `read`, which remain positions in the file's list.
    if (!child.IsObject()) continue;
    read(child, i);
    child.Finish();
  }
  return true;
}

// Belongs after the last read: a field not yet asked for would be called unknown, and a second
// call would report the same keys again.
void ContentReader::Finish() {
  if (!node_.is_object()) return;
  for (const auto& [key, value] : node_.items())
    if (!asked_.contains(key)) Fail(key, "unknown field");
}
