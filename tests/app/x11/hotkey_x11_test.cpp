// The global hot key on a real X desktop: an Xvfb of its own with openbox, the real program and
// a window of another program; the keys are pressed through XTEST.
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include "X11Windows.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Walks every colon-separated entry of PATH and reports whether the program is executable in one
// of them; for "/usr/bin:/bin" it tries "/usr/bin/Xvfb" (start 0, end 8), then "/bin/Xvfb" (start
// 9, end 13), and stops when start reaches 14.
bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        const std::size_t end = std::min(dirs.find(':', start), dirs.size());
        if (access((dirs.substr(start, end - start) + "/" + program).c_str(), X_OK) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

// Starts a program with extra environment; keepFd stays open in the child.
pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env,
            int keepFd = -1) {
    // The parent gets the child's pid back at once; everything below runs only in the child, so
    // putenv changes the child's environment and leaves the test's own untouched.
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    for (const std::string& e : env)
        putenv(const_cast<char*>(e.c_str()));
    // Quiet children: the test's output stays readable.
    const int null = open("/dev/null", O_WRONLY);
    // When keepFd is standard output, nothing is redirected, so output written there still reaches
    // the caller.
    if (null >= 0 && keepFd != 1) {
        dup2(null, 1);
        dup2(null, 2);
    }
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // execvp looks the program up on PATH; should it fail, _exit ends the child with 127 without
    // running the test's atexit handlers or flushing its buffers.
    execvp(argv[0], argv.data());
    _exit(127);
}

// Asks politely first and polls for up to 100 × 50 ms, about five seconds, before killing; pid is
// reset to 0, so a second call, or one for a process never started, returns at once.
void Stop(pid_t& pid) {
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    for (int i = 0; i < 100; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            pid = 0;
            return;
        }
        std::this_thread::sleep_for(50ms);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    pid = 0;
}

// Polls until the condition holds or the time is up (the machine may be busy).
bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
        if (condition())
            return true;
        std::this_thread::sleep_for(50ms);
    }
    return condition();
}

// Ctrl+Alt+D pressed and let go at a person's pace.
void PressCtrlAltD(Display* d) {
    // Presses Control, Alt and D in that order, holds them for 150 ms, then lets go of them in
    // reverse order; XFlush after each event sends it at once, so the 60 ms pauses reach the
    // server.
    const KeyCode keys[] = {XKeysymToKeycode(d, XK_Control_L), XKeysymToKeycode(d, XK_Alt_L),
                            XKeysymToKeycode(d, XK_d)};
    for (KeyCode k : keys) {
        XTestFakeKeyEvent(d, k, True, CurrentTime);
        XFlush(d);
        std::this_thread::sleep_for(60ms);
    }
    std::this_thread::sleep_for(150ms);
    for (int i = 2; i >= 0; --i) {
        XTestFakeKeyEvent(d, keys[i], False, CurrentTime);
        XFlush(d);
        std::this_thread::sleep_for(60ms);
    }
}

class HotKeyX11Test : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!OnPath("Xvfb") || !OnPath("openbox"))
            GTEST_SKIP() << "Xvfb or openbox is not installed: the hot key is not tried on a real "
                            "X desktop";
        // Xvfb picks a free display itself and tells its number through the pipe.
        int pipeFds[2];
        // With -displayfd, Xvfb writes its display number and a newline to the pipe's write end,
        // which Spawn leaves open in the child.
        ASSERT_EQ(pipe(pipeFds), 0);
        xvfb_ = Spawn({"Xvfb", "-displayfd", std::to_string(pipeFds[1]), "-screen", "0",
                       "1280x800x24", "-nolisten", "tcp"},
                      {}, pipeFds[1]);
        // The test's copy of the write end is closed, so a read sees end of file if Xvfb exits
        // without writing, and number stays empty.
        close(pipeFds[1]);
        std::string number;
        pollfd p{pipeFds[0], POLLIN, 0};
        char c = 0;
        while (poll(&p, 1, 30000) == 1 && read(pipeFds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(pipeFds[0]);
        ASSERT_FALSE(number.empty()) << "Xvfb did not start";
        display_ = ":" + number;
        // A new connection is tried on each poll until the server accepts one.
        ASSERT_TRUE(WaitFor([&] { return x_.emplace(display_).Ready(); }, 20s));
        d_ = x_->Handle();
        int event = 0, error = 0, major = 0, minor = 0;
        ASSERT_TRUE(XTestQueryExtension(d_, &event, &error, &major, &minor));

        openbox_ = Spawn({"openbox"}, {"DISPLAY=" + display_});
        ASSERT_TRUE(WaitFor([&] { return x_->WindowManagerRunning(); }, 30s))
            << "openbox did not come up";
    }

    // Teardown runs in reverse order of start: the program and the test's window go while openbox
    // and the connection still exist, and the connection is closed before Xvfb is stopped.
    void TearDown() override {
        Stop(program_);
        if (other_ && d_)
            XDestroyWindow(d_, other_);
        Stop(openbox_);
        x_.reset();
        Stop(xvfb_);
    }

    // Another program's ordinary window, made active.
    void OpenOtherWindow() {
        other_ = XCreateSimpleWindow(d_, DefaultRootWindow(d_), 100, 100, 400, 300, 0, 0,
                                     WhitePixel(d_, DefaultScreen(d_)));
        XStoreName(d_, other_, "other program");
        XMapWindow(d_, other_);
        XFlush(d_);
        // The window is asked to become active only after openbox has taken it among the client
        // windows.
        ASSERT_TRUE(WaitFor(
            [&] {
                const std::vector<Window> managed = x_->ClientWindows();
                return std::find(managed.begin(), managed.end(), other_) != managed.end();
            },
            20s));
        x_->Activate(other_);
        ASSERT_TRUE(WaitFor([&] { return x_->Active() == other_; }, 20s));
    }

    std::string display_;
    std::optional<TX11Windows> x_;
    Display* d_ = nullptr; // x_'s connection, for the test's own window and the keys
    pid_t xvfb_ = 0, openbox_ = 0, program_ = 0;
    Window other_ = 0;
    TempFolder folder_;
};

} // namespace

TEST_F(HotKeyX11Test, CtrlAltDSwitchesToTheProgramAndBack) {
    // The program folder: the executable and its tables.
    const fs::path dir = folder_.Path();
    // The temporary folder stands in for the program folder: the executable, with the shipped
    // default tables beside it in DefaultDB.
    fs::copy_file(YORRA_EXECUTABLE, dir / "YorraPDA");
    fs::create_directories(dir / "DefaultDB");
    for (const char* table : {"YorraPDA13.xml", "YorraPDAMemo17.xml", "YorraPDAAddres4.xml"})
        fs::copy_file(fs::path(YORRA_SOURCE_DATA) / "DefaultDB" / table, dir / "DefaultDB" / table);
    program_ = Spawn({(dir / "YorraPDA").string()}, {"DISPLAY=" + display_, "QT_QPA_PLATFORM=xcb",
                                                     "XDG_RUNTIME_DIR=" + folder_.Path()});

    Window programWindow = 0;
    // The program's window is the client window whose owning pid is the spawned process.
    auto windowOfProgram = [&] {
        for (Window w : x_->ClientWindows())
            if (x_->Pid(w) == program_)
                return w;
        return Window{0};
    };
    ASSERT_TRUE(WaitFor([&] { return (programWindow = windowOfProgram()) != 0; }, 60s))
        << "the program's window did not appear";
    // Its first show (opening animation, hot-key set-up) is over once the settings are stored.
    ASSERT_TRUE(WaitFor([&] { return fs::exists(dir / "YorraPDA.ini"); }, 30s));
    std::this_thread::sleep_for(1s);

    OpenOtherWindow();
    // A failed ASSERT inside OpenOtherWindow only returns from that helper, so the test stops here
    // itself.
    ASSERT_FALSE(HasFailure());

    // The first press must bring the program forward, and the second must give the front back to
    // the other window.
    PressCtrlAltD(d_);
    EXPECT_TRUE(WaitFor([&] { return x_->Active() == programWindow; }, 20s))
        << "the hot key did not bring the program forward";

    PressCtrlAltD(d_);
    EXPECT_TRUE(WaitFor([&] { return x_->Active() == other_; }, 20s))
        << "the hot key did not hand the front back to the other window";
}
