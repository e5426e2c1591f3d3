#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/RunProcess.h"

// One run of the velmora binary on the shipped content, its event lines
// parsed: every game event, and the closing result line.
struct VelmoraRun {
  ProcessResult process;
  std::vector<nlohmann::json> events;
  nlohmann::json result;
  std::vector<std::string> malformedLines;  // stdout lines that were not JSON objects

  // The events of one kind, in order.
  std::vector<nlohmann::json> Of(const std::string& event) const {
    std::vector<nlohmann::json> out;
    for (const auto& e : events)
      if (e.value("event", "") == event) out.push_back(e);
    return out;
  }
};

inline VelmoraRun RunVelmora(const std::vector<std::string>& args) {
  VelmoraRun run;
  run.process = RunProcess(VELMORA_BINARY, args, {"VELMORA_CONTENT_DIR=" VELMORA_TEST_CONTENT_DIR});
  std::istringstream lines(run.process.out);
  std::string line;
  while (std::getline(lines, line)) {
    nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    if (!j.is_object())
      run.malformedLines.push_back(line);
    else if (j.contains("result"))
      run.result = j["result"];
    else
      run.events.push_back(j);
  }
  return run;
}

// --- scripted input and what a run leaves behind ---

// A scripted input file in `dir`, one JSON object per line.
inline std::string Script(TempDir& dir, const std::vector<std::string>& lines) {
  const std::string path = dir.path + "/input.jsonl";
  std::ofstream out(path);
  for (const std::string& line : lines) out << line << "\n";
  return path;
}

// Steps of a script: a click on a button by name, and a UI dump.
inline std::string Click(int frame, const std::string& button) {
  return R"({"frame": )" + std::to_string(frame) + R"(, "button": ")" + button + R"("})";
}
inline std::string Dump(int frame) { return R"({"frame": )" + std::to_string(frame) + R"(, "dump": "ui"})"; }

// The text a UI dump shows for the object `name`, or "<none>".
inline std::string TextOf(const nlohmann::json& ui, const std::string& name) {
  for (const auto& t : ui["texts"])
    if (t["name"] == name) return t["text"];
  return "<none>";
}

// The whole store of a data folder, as `prefs dump` prints it.
inline nlohmann::json StoredPrefs(const std::string& dataDir) {
  ProcessResult dump = RunProcess(VELMORA_BINARY, {"prefs", "dump", "--data-dir", dataDir},
                                  {"VELMORA_CONTENT_DIR=" VELMORA_TEST_CONTENT_DIR});
  return nlohmann::json::parse(dump.out, nullptr, false);
}
