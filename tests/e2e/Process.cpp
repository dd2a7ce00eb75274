/*
 * Starts a child program with posix_spawn, captures its output under a temporary folder and turns
 * its wait status into one exit code. A plain run sends both streams to files that are read once
 * the child has ended, and the offscreen variant only changes the environment around such a run.
 * The signalling variant reads standard output through a pipe while the child is alive, because it
 * has to react to a line as it comes. A program that cannot be started leaves the exit code at -1.
 */
#include "e2e/Process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/Paths.h"

extern char** environ;

namespace ragduel::testing {
namespace {

// The pointers refer to the caller's strings, so program and args must outlive the result. The
// closing null is how the spawned program finds the end of its arguments.
std::vector<char*> Argv(const std::string& program, const std::vector<std::string>& args) {
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  return argv;
}

std::string Slurp(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

ProcessResult RunInOffscreenWindow(const std::string& program, const std::vector<std::string>& args) {
  const char* asan = std::getenv("ASAN_OPTIONS");
  // Copied because the setenv below may invalidate the pointer getenv returned. From then on that
  // pointer is only tested, to tell a variable that was unset from one that was set.
  const std::string asanBefore = asan ? asan : "";
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
  // The child inherits the changed variables through environ, so they must be set before this call
  // and can be put back as soon as it returns.
  ProcessResult result = RunProcess(program, args);
  ::unsetenv("SDL_VIDEODRIVER");
  if (asan)
    ::setenv("ASAN_OPTIONS", asanBefore.c_str(), 1);
  else
    ::unsetenv("ASAN_OPTIONS");
  return result;
}

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args) {
  engine::TemporaryDirectory capture("ragduel-e2e");
  const std::string outPath = (capture.Path() / "out").string();
  const std::string errPath = (capture.Path() / "err").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Input comes from /dev/null, so a child that reads it gets end of file instead of waiting on
  // the terminal.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<char*> argv = Argv(program, args);
  ProcessResult result;
  pid_t pid = 0;
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    // A child killed by a signal is reported as a shell would: signal 15 gives 128 + 15 = 143.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  result.out = Slurp(outPath);
  result.err = Slurp(errPath);
  return result;
}

ProcessResult RunProcessAndSignal(const std::string& program, const std::vector<std::string>& args,
                                  const std::string& trigger, int signal) {
  engine::TemporaryDirectory capture("ragduel-e2e");
  const std::string errPath = (capture.Path() / "err").string();
  int out[2];
  // Close-on-exec keeps both pipe ends out of the child. The copy made as descriptor 1 does not
  // inherit that flag, so it stays open as its standard output.
  if (pipe2(out, O_CLOEXEC) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  // Errors go to a file because only the pipe is drained while the child runs; a second unread
  // pipe could fill up and block it.
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<char*> argv = Argv(program, args);
  ProcessResult result;
  pid_t pid = 0;
  const bool spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  // The parent must give up its own write end, or the read below would never see end of file after
  // the child exits.
  close(out[1]);
  if (spawned) {
    bool sent = false;
    std::size_t lineStart = 0;
    char chunk[4096];
    // Reading goes on after the signal is sent, so the child can finish writing and its last
    // output is kept.
    for (ssize_t got; (got = read(out[0], chunk, sizeof chunk)) != 0;) {
      if (got < 0) {
        if (errno == EINTR) continue;
        break;
      }
      result.out.append(chunk, static_cast<std::size_t>(got));
      // Only finished lines are compared. With the trigger "ready", a chunk ending in "rea"
      // matches nothing yet; lineStart stays put, and the line is looked at again when its newline
      // arrives.
      for (std::size_t end; !sent && (end = result.out.find('\n', lineStart)) != std::string::npos; lineStart = end + 1)
        if (result.out.compare(lineStart, trigger.size(), trigger) == 0) {
          kill(pid, signal);
          sent = true;
        }
    }
    int status = 0;
    waitpid(pid, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  close(out[0]);
  result.err = Slurp(errPath);
  return result;
}

int CountLinesEndingWith(const std::string& text, const std::string& suffix) {
  std::istringstream lines(text);
  int count = 0;
  // The size check comes first because a line shorter than the suffix would make the subtraction
  // wrap round.
  for (std::string line; std::getline(lines, line);)
    if (line.size() >= suffix.size() && line.compare(line.size() - suffix.size(), suffix.size(), suffix) == 0) ++count;
  return count;
}

}  // namespace ragduel::testing
