#include "app/HeadlessHandOff.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "app/CommandLine.h"

void HandHeadlessRunToItsOwnBinary(int argc, char** argv) {
#ifndef __EMSCRIPTEN__
  const char* inProcess = std::getenv("VELMORA_HEADLESS_IN_PROCESS");
  if (inProcess && std::string_view(inProcess) == "1") return;
  const ParseResult parsed = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  // A command line it does not understand is answered here, with the usage.
  if (!parsed.error.empty() || parsed.options.command != AppOptions::Command::Play ||
      !parsed.options.headless)
    return;
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return;
  const std::filesystem::path headless = self.parent_path() / "velmora_headless";
  // The same arguments and environment; the process, its id and its open files stay.
  execv(headless.c_str(), argv);
  // Not there or not runnable: the run goes on here, as it always could.
#else
  (void)argc;
  (void)argv;
#endif
}
