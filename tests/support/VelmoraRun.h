#pragma once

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
