/*
 * Starts child programs with fork and exec and hands back their output and how they ended.
 * RunProcess sends stdout and stderr to files in a TempDir, waits, then reads them, while
 * BackgroundProcess keeps a pipe open for ReadLine until Kill or the destructor ends the child.
 * Both go through ExecChild on the child side and Reap on the parent side.
 */
#include "support/RunProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

TempDir::TempDir() {
  char pattern[] = "/tmp/velmora-test-XXXXXX";
  path = mkdtemp(pattern);
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path, ec);
}

namespace {

// Runs only in the forked child, so putenv leaves the test's own environment alone. putenv and
// argv keep pointers into the caller's strings, which stay alive until exec replaces the process.
[[noreturn]] void ExecChild(const std::string& program, const std::vector<std::string>& args,
                            const std::vector<std::string>& extraEnv) {
  for (const std::string& assignment : extraEnv) putenv(const_cast<char*>(assignment.c_str()));
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  execv(program.c_str(), argv.data());
  // Reached only when execv fails. _exit skips the exit handlers and stdio flushing inherited from
  // the test, and the parent sees exit code 127.
  _exit(127);
}

void Reap(pid_t pid, ProcessResult& result) {
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
}

}  // namespace

BackgroundProcess::BackgroundProcess(const std::string& program, const std::vector<std::string>& args,
                                     const std::vector<std::string>& extraEnv) {
  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) return;
  pid_ = fork();
  if (pid_ == 0) {
    // The dup2 copy loses O_CLOEXEC, so stdout survives exec while the original pipe ends do not.
    dup2(pipeFds[1], STDOUT_FILENO);
    int devnull = open("/dev/null", O_RDWR);
    dup2(devnull, STDIN_FILENO);
    dup2(devnull, STDERR_FILENO);
    close(pipeFds[0]);
    close(pipeFds[1]);
    ExecChild(program, args, extraEnv);
  }
  // While the parent held this write end, read could never report the end of the child's output.
  close(pipeFds[1]);
  out_ = pipeFds[0];
}

BackgroundProcess::~BackgroundProcess() {
  if (pid_ > 0) Kill(SIGKILL);
  if (out_ >= 0) close(out_);
}

std::optional<std::string> BackgroundProcess::ReadLine(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (true) {
    if (const size_t end = buffered_.find('\n'); end != std::string::npos) {
      std::string line = buffered_.substr(0, end);
      buffered_.erase(0, end + 1);
      return line;
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (out_ < 0 || left.count() <= 0) return std::nullopt;
    pollfd fd{out_, POLLIN, 0};
    // A timeout or an interrupted poll goes back to the deadline check, which decides whether to
    // give up.
    if (poll(&fd, 1, static_cast<int>(left.count())) <= 0) continue;
    char chunk[4096];
    const ssize_t got = read(out_, chunk, sizeof chunk);
    // Text after the last newline stays in buffered_ and is not returned as a line.
    if (got <= 0) return std::nullopt;
    buffered_.append(chunk, static_cast<size_t>(got));
  }
}

ProcessResult BackgroundProcess::Kill(int signal) {
  ProcessResult result;
  if (pid_ <= 0) return result;
  kill(pid_, signal);
  Reap(pid_, result);
  // Makes a second Kill, or the destructor, a no-op, as the system may give a reaped pid to
  // another process.
  pid_ = -1;
  return result;
}

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& extraEnv) {
  TempDir capture;
  const std::string outPath = capture.path + "/out";
  const std::string errPath = capture.path + "/err";

  pid_t pid = fork();
  if (pid == 0) {
    int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(out, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    int devnull = open("/dev/null", O_RDONLY);
    dup2(devnull, STDIN_FILENO);
    ExecChild(program, args, extraEnv);
  }
  ProcessResult result;
  // Waiting before reading cannot deadlock, since files, unlike a pipe, do not fill up and block
  // the child.
  Reap(pid, result);
  result.out = Slurp(outPath);
  result.err = Slurp(errPath);
  return result;
}
