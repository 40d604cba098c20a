// Starts the real game binary as a child process for tests that need whole processes: two
// games on one data folder, a game killed in the middle of saving.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace apptest {

struct GameRun {
  int status = -1;      // exit status, or -1 when killed
  std::string errors;   // what it wrote to standard error
};

class GameProcess {
 public:
  // Standard output goes nowhere; standard error is kept for wait().
  explicit GameProcess(const std::vector<std::string>& args) {
    if (::pipe(err_) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      int null = ::open("/dev/null", O_WRONLY);
      ::dup2(null, 1);
      ::dup2(err_[1], 2);
      ::close(err_[0]);
      std::vector<char*> argv;
      std::string binary = HW_GAME;
      argv.push_back(binary.data());
      std::vector<std::string> copy = args;
      for (std::string& a : copy) argv.push_back(a.data());
      argv.push_back(nullptr);
      ::execv(binary.c_str(), argv.data());
      ::_exit(127);
    }
    ::close(err_[1]);
  }
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;
  ~GameProcess() {
    if (pid_ > 0 && !reaped_) {
      ::kill(pid_, SIGKILL);
      wait();
    }
  }

  void kill() {
    if (pid_ > 0 && !reaped_) ::kill(pid_, SIGKILL);
  }

  GameRun wait() {
    GameRun run;
    char buf[4096];
    for (ssize_t n; (n = ::read(err_[0], buf, sizeof buf)) > 0;) run.errors.append(buf, static_cast<std::size_t>(n));
    ::close(err_[0]);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    reaped_ = true;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
  }

 private:
  pid_t pid_ = -1;
  int err_[2] = {-1, -1};
  bool reaped_ = false;
};

inline GameRun runGame(const std::vector<std::string>& args) { return GameProcess(args).wait(); }

}  // namespace apptest
