/*
 * Turns an ordered JSON object into text with fields in insertion order. ContentText lays out the
 * top level and hands each value, or each element of a list of objects, to Inline, which recurses
 * on one line.
 */
#include "tools/common/JsonText.h"

#include <cmath>
#include <cstdio>

namespace {

void Inline(const Json& v, std::string& out) {
  if (v.is_object()) {
    out += '{';
    bool first = true;
    for (auto it = v.begin(); it != v.end(); ++it) {
      if (!first) out += ", ";
      first = false;
      // Dumping the key as a JSON string adds the quotes and escapes.
      out += Json(it.key()).dump() + ": ";
      Inline(it.value(), out);
    }
    out += '}';
  } else if (v.is_array()) {
    out += '[';
    for (size_t i = 0; i < v.size(); ++i) {
      if (i) out += ", ";
      Inline(v[i], out);
    }
    out += ']';
  } else if (v.is_number_float()) {
    // Rounding comes before the whole-number test, so 1.9996 becomes 2 and prints without
    // decimals, while 2.5 prints as 2.500 and is trimmed.
    const double d = Rounded(v.get<double>(), 3);
    char text[32];
    if (d == std::floor(d) && std::fabs(d) < 1e9)
      std::snprintf(text, sizeof text, "%.0f", d);
    else {
      std::snprintf(text, sizeof text, "%.3f", d);
      std::string s = text;
      while (s.back() == '0') s.pop_back();
      out += s == "-0" ? "0" : s;
      return;
    }
    out += std::string(text) == "-0" ? "0" : text;
  } else {
    out += v.dump();
  }
}

// Only the first element decides; an empty list stays inline as [].
bool ListOfObjects(const Json& v) { return v.is_array() && !v.empty() && v[0].is_object(); }

}  // namespace

double Rounded(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  const double r = std::round(value * scale) / scale;
  // Negative zero equals 0.0, so -0.001 at two decimals returns plain 0.
  return r == 0.0 ? 0.0 : r;
}

std::string ContentText(const Json& file) {
  std::string out = "{\n";
  size_t n = 0;
  for (auto it = file.begin(); it != file.end(); ++it, ++n) {
    out += "  " + Json(it.key()).dump() + ": ";
    const Json& v = it.value();
    if (ListOfObjects(v)) {
      out += "[\n";
      for (size_t i = 0; i < v.size(); ++i) {
        out += "    ";
        Inline(v[i], out);
        out += i + 1 < v.size() ? ",\n" : "\n";
      }
      out += "  ]";
    } else {
      Inline(v, out);
    }
    out += n + 1 < file.size() ? ",\n" : "\n";
  }
  return out + "}\n";
}
