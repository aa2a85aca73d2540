#pragma once

#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

// A private X desktop for the tests that need a real window system (focus, popup placement,
// the window manager, global keys): Xvfb on a display it picks itself and, unless told
// otherwise, openbox on it. The constructor starts both and waits until they answer; the
// destructor stops them. Where a program is missing or does not come up, Ready() is false and
// SkipReason() says why in one line, for the test to skip with.
//
// A test that runs Qt windows in its own process sets DISPLAY to Display() before it creates
// its QApplication; programs started with Run() get it by themselves.
class TXDesktop {
  public:
    struct TOptions {
        int width = 1600;
        int height = 1000;
        bool windowManager = true;
        // How long Xvfb and the window manager may take to come up on a loaded machine.
        int startTimeoutMs = 30000;
    };

    TXDesktop();
    explicit TXDesktop(TOptions options);
    ~TXDesktop();
    TXDesktop(const TXDesktop&) = delete;
    TXDesktop& operator=(const TXDesktop&) = delete;

    bool Ready() const { return skipReason_.empty(); }
    const std::string& SkipReason() const { return skipReason_; }
    // ":N"; empty when the server did not start.
    const std::string& Display() const { return display_; }

    // Runs a program on this desktop and waits for it: its exit code, or -1 when it could not
    // start or ran past the time (it is killed then). Its standard output goes to output.
    int Run(const std::vector<std::string>& argv, std::string* output = nullptr,
            int timeoutMs = 20000) const;
    // The whole screen as a PNG file (ImageMagick's import); false when that failed.
    bool Screenshot(const std::string& pngFile) const;

    // Asks condition every 50 ms until it holds or the time is up; whether it held.
    static bool WaitFor(const std::function<bool()>& condition, int timeoutMs);
    // Whether a program of that name is on the PATH.
    static bool Installed(const std::string& program);

  private:
    void StartServer(const TOptions& options);
    void StartWindowManager(const TOptions& options);
    void Stop(pid_t& pid);

    std::string display_;
    std::string skipReason_;
    std::string logFile_;
    pid_t server_ = -1;
    pid_t windowManager_ = -1;
};
