/*
 * Starts and stops the child processes of a private X desktop. These are a virtual X server that
 * reports its own display number through a pipe, an optional window manager that is polled until
 * it answers, and short helper programs run with a deadline. Spawn prepares each child's arguments
 * and environment before fork, gives the child the desktop's DISPLAY, appends its stderr to a
 * shared log, and has it killed if the test process dies. A failure sets the skip reason, often
 * with the log's last line. The destructor stops the window manager before the server and deletes
 * the log.
 */
#include "XDesktop.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Clamped at 0, so a deadline that has passed gives poll a zero timeout instead of a negative one,
// which would mean wait forever.
int MsLeft(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// The environment of this process with DISPLAY replaced (kept alive by the caller).
std::vector<std::string> EnvironmentWith(const std::string& display) {
    std::vector<std::string> env;
    // Any inherited DISPLAY is dropped, and a new one is added only when display is not empty, so
    // the server itself starts without one.
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "DISPLAY=", 8) != 0)
            env.emplace_back(*e);
    if (!display.empty())
        env.push_back("DISPLAY=" + display);
    return env;
}

// The pointers point into texts, so texts must outlive the exec; the trailing null ends the array,
// as exec requires.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> p;
    for (std::string& t : texts)
        p.push_back(t.data());
    p.push_back(nullptr);
    return p;
}

// Starts argv with the display; stdout goes to outFd (or nowhere when -1), stderr appends to
// the log; closeFd is closed in the child, every other descriptor is inherited. Everything the
// child needs is prepared before fork.
pid_t Spawn(std::vector<std::string> argv, const std::string& display, int outFd,
            const std::string& log, int closeFd = -1) {
    std::vector<std::string> env = EnvironmentWith(display);
    std::vector<char*> args = Pointers(argv);
    std::vector<char*> envp = Pointers(env);
    // On failure fork returns -1, which reaches the caller as the pid.
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    // The child drops its copy of the pipe's read end, so the parent alone holds it.
    if (closeFd >= 0)
        close(closeFd);
    const int null = open("/dev/null", O_RDWR);
    dup2(null, STDIN_FILENO);
    dup2(outFd >= 0 ? outFd : null, STDOUT_FILENO);
    // If the log cannot be opened, stderr goes to /dev/null.
    const int err = log.empty() ? null : open(log.c_str(), O_WRONLY | O_APPEND | O_CREAT, 0600);
    dup2(err >= 0 ? err : null, STDERR_FILENO);
    setpgid(0, 0);                    // a key press on the test's terminal does not reach it
    prctl(PR_SET_PDEATHSIG, SIGKILL); // no server left behind by a test that ended early
    // execvpe searches PATH for args[0] and uses the prepared environment.
    execvpe(args[0], args.data(), envp.data());
    // Reached only when exec failed. 127 is the shell's code for a command that could not run, and
    // _exit skips the atexit handlers and stdio buffers copied from the parent.
    _exit(127);
}

// Returns the last non-empty line, or empty when the file cannot be read.
std::string LastLine(const std::string& file) {
    std::ifstream in(file);
    std::string line, last;
    while (std::getline(in, line))
        if (!line.empty())
            last = line;
    return last;
}

} // namespace

TXDesktop::TXDesktop() : TXDesktop(TOptions{}) {}

TXDesktop::TXDesktop(TOptions options) {
    // Without a window manager only Xvfb is required; the first missing program ends construction
    // with Ready() false.
    for (const char* program : {"Xvfb", "openbox", "wmctrl"}) {
        if (!options.windowManager && std::strcmp(program, "Xvfb") != 0)
            continue;
        if (!Installed(program)) {
            skipReason_ = std::string(program) + " is not installed; no X desktop for this test";
            return;
        }
    }
    // If mkstemp fails, logFile_ stays empty and the children's stderr goes to /dev/null.
    char name[] = "/tmp/yorra-xdesktop-XXXXXX";
    const int fd = mkstemp(name);
    if (fd >= 0) {
        close(fd);
        logFile_ = name;
    }
    StartServer(options);
    if (Ready() && options.windowManager)
        StartWindowManager(options);
}

// The window manager goes first, while its display still exists.
TXDesktop::~TXDesktop() {
    Stop(windowManager_);
    Stop(server_);
    if (!logFile_.empty())
        unlink(logFile_.c_str());
}

bool TXDesktop::Installed(const std::string& program) {
    const char* path = std::getenv("PATH");
    // Falls back to a default search path when PATH is unset; empty entries are skipped below.
    std::istringstream dirs(path ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':'))
        if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0)
            return true;
    return false;
}

void TXDesktop::StartServer(const TOptions& options) {
    // Xvfb picks a free display itself and writes its number once it accepts clients.
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        skipReason_ = "no pipe for Xvfb";
        return;
    }
    const std::string screen =
        std::to_string(options.width) + "x" + std::to_string(options.height) + "x24";
    // -displayfd gets the number of the pipe's write end, which the child inherits; the read end
    // is closed in the child.
    server_ = Spawn({"Xvfb", "-displayfd", std::to_string(pipeFds[1]), "-screen", "0", screen,
                     "-nolisten", "tcp"},
                    "", -1, logFile_, pipeFds[0]);
    // Once the parent's write end is closed, read returns 0 if Xvfb ends before writing.
    close(pipeFds[1]);
    const auto deadline = Clock::now() + std::chrono::milliseconds(options.startTimeoutMs);
    std::string number;
    // Reads until the newline that ends the number; "99\n" gives ":99".
    while (number.find('\n') == std::string::npos) {
        pollfd p{pipeFds[0], POLLIN, 0};
        // poll returns 0 when the deadline passes, which ends the wait like a closed pipe.
        const int ready = poll(&p, 1, MsLeft(deadline));
        if (ready <= 0)
            break;
        char buffer[16];
        const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
        if (n <= 0)
            break; // it ended
        number.append(buffer, static_cast<std::size_t>(n));
    }
    close(pipeFds[0]);
    // No full line means a timeout or an exit; the server is stopped in case it is still starting.
    if (number.find('\n') == std::string::npos) {
        skipReason_ = "Xvfb did not start: " + LastLine(logFile_);
        Stop(server_);
        return;
    }
    display_ = ":" + number.substr(0, number.find('\n'));
}

void TXDesktop::StartWindowManager(const TOptions& options) {
    windowManager_ = Spawn({"openbox", "--sm-disable"}, display_, -1, logFile_);
    // The window manager is up once it names itself on the root window.
    const bool up = WaitFor(
        [this] {
            int status;
            // Reaping an exited window manager ends the wait at once, instead of polling wmctrl
            // until the deadline; windowManager_ of -1 then marks the failure.
            if (waitpid(windowManager_, &status, WNOHANG) == windowManager_) {
                windowManager_ = -1;
                return true; // ended: reported below
            }
            // wmctrl -m exits 0 only once a window manager has named itself.
            return Run({"wmctrl", "-m"}, nullptr, 5000) == 0;
        },
        options.startTimeoutMs);
    if (!up || windowManager_ < 0)
        skipReason_ = "openbox did not start: " + LastLine(logFile_);
}

// Sends SIGTERM, allows 5 s to exit, then sends SIGKILL and waits; pid becomes -1, so a second
// Stop does nothing.
void TXDesktop::Stop(pid_t& pid) {
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    const bool ended = WaitFor([&] { return waitpid(pid, nullptr, WNOHANG) == pid; }, 5000);
    if (!ended) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    pid = -1;
}

int TXDesktop::Run(const std::vector<std::string>& argv, std::string* output, int timeoutMs) const {
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return -1;
    // The pipe's write end becomes the child's stdout.
    const pid_t pid = Spawn(argv, display_, pipeFds[1], logFile_, pipeFds[0]);
    // Without closing the parent's copy, read would never see end of file.
    close(pipeFds[1]);
    if (pid < 0) {
        close(pipeFds[0]);
        return -1;
    }
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    std::string out;
    bool timedOut = false;
    for (;;) {
        pollfd p{pipeFds[0], POLLIN, 0};
        // A poll interrupted by a signal is retried with the time that remains.
        const int ready = poll(&p, 1, MsLeft(deadline));
        if (ready < 0 && errno == EINTR)
            continue;
        // 0 means the deadline passed; any other poll error is treated the same way.
        if (ready <= 0) {
            timedOut = true;
            break;
        }
        char buffer[4096];
        const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        // End of file: the child and everything that inherited its stdout have closed the pipe.
        if (n <= 0)
            break;
        out.append(buffer, static_cast<std::size_t>(n));
    }
    close(pipeFds[0]);
    // A program past its time is killed so that the blocking wait below returns.
    if (timedOut)
        kill(pid, SIGKILL);
    int status = 0;
    // Retries on EINTR so the child is always reaped.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (output)
        *output = out;
    // A timeout or a death by signal gives -1; a normal exit gives its code, for example 3.
    if (timedOut || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

bool TXDesktop::Screenshot(const std::string& pngFile) const {
    // Allows 30 s, longer than Run's default.
    return Ready() && Run({"import", "-window", "root", pngFile}, nullptr, 30000) == 0;
}

// The condition is checked before the deadline, so it is asked at least once even with a timeout
// of 0, and once more after the last sleep.
bool TXDesktop::WaitFor(const std::function<bool()>& condition, int timeoutMs) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (condition())
            return true;
        if (Clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}
