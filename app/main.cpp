/*
 * Parses the command line and hands over to the command it names, whose result becomes the exit
 * code; help and version are answered here.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/CommandLine.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  ParseResult parsed = ParseCommandLine(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "velmora: %s\n\n%s", parsed.error.c_str(), UsageText().c_str());
    // 2 tells a mistyped command line, with usage on stderr, from help's 0 on stdout.
    return 2;
  }
  switch (parsed.options.command) {
    case AppOptions::Command::Help:
      std::printf("%s", UsageText().c_str());
      return 0;
    case AppOptions::Command::Version:
      std::printf("velmora %s\n", VELMORA_VERSION);
      return 0;
    case AppOptions::Command::PrefsDump:
      return RunPrefsDump(parsed.options);
    case AppOptions::Command::Play:
      return RunGame(parsed.options);
  }
  return 0;
}
