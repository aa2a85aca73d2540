// The whole program on a real X desktop, as a new player meets it: installed into a temporary
// program folder with a home of its own, started under Xvfb and openbox, every window opened
// from the main menu by its accelerator and from the buttons, each caption checked and each
// window closed again, then the exit command; afterwards the files: the settings complete, the
// tables provisioned from "DefaultDB" and unchanged by windows opened and closed unedited, and
// nothing written outside the program folder.
#include "app/MainLayout.h"
#include "core/YorraClockIni.h"

#include "FakeSoundDevice.h"
#include "TempFolder.h"
#include "XDesktop.h"

#include <gtest/gtest.h>

// After the test framework: Xlib's macros (None, Bool, Status) would clash with it.
#include "X11Windows.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <thread>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const std::string MainCaption = "よらぴぃーでーえー";

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// "[section]key" for every key line of an INI file.
std::set<std::string> IniKeys(const fs::path& file) {
    std::set<std::string> keys;
    std::istringstream in(ReadFile(file));
    std::string line, section;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.size() > 1 && line.front() == '[')
            section = line;
        else if (const auto eq = line.find('='); eq != std::string::npos)
            keys.insert(section + line.substr(0, eq));
    }
    return keys;
}

// A table file without the working filter marks, which the memo pad and the friends list
// rewrite whenever they filter.
std::string WithoutFilterMarks(const std::string& table) {
    return std::regex_replace(table, std::regex(R"( FilterCheck="[^"]*")"), "");
}

// Every file below a folder with its size and time of change.
std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> Listing(const fs::path& dir) {
    std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        if (entry.is_regular_file())
            files[entry.path().string()] = {entry.file_size(), entry.last_write_time()};
    return files;
}

// The program's process, started with an environment of its own.
class TProgramProcess {
  public:
    // env is the whole environment but for the variables of passOn, taken from the test's own
    // (a sanitizer build's options).
    TProgramProcess(const std::string& exe, const std::vector<std::string>& env,
                    const std::vector<std::string>& passOn) {
        std::vector<std::string> envCopy = env;
        for (const std::string& name : passOn)
            if (const char* value = std::getenv(name.c_str()))
                envCopy.push_back(name + "=" + value);
        std::vector<char*> envp;
        for (std::string& e : envCopy)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string exeCopy = exe;
        char* argv[] = {exeCopy.data(), nullptr};
        pid_ = fork();
        if (pid_ == 0) {
            // Should the test itself end early, the program goes with it rather than holding
            // the test's output open.
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            execve(argv[0], argv, envp.data());
            _exit(127);
        }
    }
    ~TProgramProcess() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    pid_t Pid() const { return pid_; }
    // Its exit code once it has ended within the time; -1 otherwise.
    int WaitForExit(std::chrono::milliseconds timeout) {
        int status = 0;
        const bool ended =
            TXDesktop::WaitFor([&] { return waitpid(pid_, &status, WNOHANG) == pid_; },
                               static_cast<int>(timeout.count()));
        if (!ended)
            return -1;
        pid_ = 0;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

  private:
    pid_t pid_ = 0;
};

class DesktopX11Test : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!desktop_.Ready())
            GTEST_SKIP() << desktop_.SkipReason();
        windows_.emplace(desktop_.Display());
        ASSERT_TRUE(windows_->Ready());
    }

    // xdotool on the test's desktop.
    void Xdotool(const std::vector<std::string>& args) {
        std::vector<std::string> argv{"xdotool"};
        argv.insert(argv.end(), args.begin(), args.end());
        ASSERT_EQ(desktop_.Run(argv), 0);
    }

    // A person's click: down, about 120 ms, up.
    void Click(int x, int y) {
        Xdotool({"mousemove", std::to_string(x), std::to_string(y), "mousedown", "1", "sleep",
                 "0.12", "mouseup", "1"});
    }

    Window WaitForWindow(pid_t pid, const std::string& caption) {
        Window w = 0;
        TXDesktop::WaitFor([&] { return (w = windows_->Find(pid, caption)) != 0; }, 30000);
        return w;
    }

    // The main window in front, as the user comes back to it from another window.
    void ActivateMain(Window main) {
        windows_->Activate(main);
        ASSERT_TRUE(TXDesktop::WaitFor([&] { return windows_->Active() == main; }, 20000));
    }

    // Closes a window by the window manager's close box and waits until it is gone.
    void CloseAndWait(pid_t pid, const std::string& caption, Window w) {
        windows_->Close(w);
        EXPECT_TRUE(TXDesktop::WaitFor([&] { return windows_->Find(pid, caption) == 0; }, 20000))
            << caption << " did not close";
    }

    TXDesktop desktop_;
    std::optional<TX11Windows> windows_;
    TempFolder root_;
};

} // namespace

TEST_F(DesktopX11Test, EveryWindowOpensAndClosesAndTheFilesStayWhole) {
    // The program folder as installed, and a home of its own.
    const fs::path root = root_.Path();
    std::string out;
    ASSERT_EQ(desktop_.Run({YORRA_CMAKE, "--install", YORRA_BUILD_DIR, "--prefix",
                            (root / "install").string(), "--component", "program"},
                           &out, 120000),
              0)
        << out;
    const fs::path folder = root / "install" / "YorraPDA";
    const fs::path home = root / "home";
    for (const char* dir : {".config", "Desktop", "Documents"})
        fs::create_directories(home / dir);
    fs::create_directories(root / "runtime");
    fs::permissions(root / "runtime", fs::perms::owner_all);
    const auto homeBefore = Listing(home);

    TProgramProcess program((folder / "YorraPDA").string(),
                            {"DISPLAY=" + desktop_.Display(), "HOME=" + home.string(),
                             "XDG_CONFIG_HOME=" + (home / ".config").string(),
                             "XDG_DATA_HOME=" + (home / ".local/share").string(),
                             "XDG_CACHE_HOME=" + (root / "cache").string(),
                             "XDG_RUNTIME_DIR=" + (root / "runtime").string(),
                             "QT_QPA_PLATFORM=xcb", "LANG=C.UTF-8",
                             "PATH=" + std::string(std::getenv("PATH"))},
                            {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"});
    const pid_t pid = program.Pid();
    const Window main = WaitForWindow(pid, MainCaption);
    ASSERT_NE(main, 0u) << "the main window did not appear";
    // The first show is over (layout applied and stored, opening animation played).
    ASSERT_TRUE(TXDesktop::WaitFor(
        [&] { return ReadFile(folder / "YorraPDA.ini").find("WindowMode=2") != std::string::npos; },
        30000));
    std::this_thread::sleep_for(1500ms);

    // Provisioned from the shipped defaults.
    for (const char* table : {"YorraPDA13.xml", "YorraPDAMemo17.xml", "YorraPDAAddres4.xml"})
        EXPECT_EQ(ReadFile(folder / table), ReadFile(folder / "DefaultDB" / table)) << table;
    const std::string schedule = ReadFile(folder / "YorraPDA13.xml");
    const std::string memos = WithoutFilterMarks(ReadFile(folder / "YorraPDAMemo17.xml"));
    const std::string friends = WithoutFilterMarks(ReadFile(folder / "YorraPDAAddres4.xml"));

    // Every window from the main menu (Alt+M, then the item's letter).
    const std::pair<const char*, std::string> menuItems[] = {
        {"o", "おともだちの輪"},       {"m", "めもちょう"},       {"a", "地図みえみえ"},
        {"k", "キーボードで呼び出し"}, {"s", "おもいであるばむ"}, {"y", "よていひょう"},
        {"g", "ムーンゲートの行き先"}, {"p", "プライスどこ～？"}, {"t", "じかんあわせ"},
        {"v", "バージョン情報"},
    };
    for (const auto& [letter, caption] : menuItems) {
        ActivateMain(main);
        Xdotool({"key", "--delay", "150", "alt+m"});
        std::this_thread::sleep_for(400ms);
        Xdotool({"key", "--delay", "150", letter});
        const Window w = WaitForWindow(pid, caption);
        EXPECT_NE(w, 0u) << "Alt+M, " << letter << " did not open " << caption;
        if (w)
            CloseAndWait(pid, caption, w);
    }

    // And from the buttons of the docked band: where a person sees them on the clock panel.
    int mainX = 0, mainY = 0;
    windows_->Origin(main, mainX, mainY);
    XWindowAttributes attributes{};
    XGetWindowAttributes(windows_->Handle(), main, &attributes);
    const TMainLayout layout = ComputeMainLayout(wmDockBottom, attributes.width);
    const int panelX = mainX + layout.paramPanel.x, panelY = mainY + layout.paramPanel.y;
    const struct {
        int x, y;
        std::string caption;
    } buttons[] = {
        {40, 16, "じかんあわせ"},          // the clock
        {225, 16, "キーボードで呼び出し"}, // the combination
        {84, 44, "おもいであるばむ"},      // 写
        {109, 44, "よていひょう"},         // 予
        {159, 44, "おともだちの輪"},       // 友
        {184, 44, "めもちょう"},           // メ
        {209, 44, "地図みえみえ"},         // 地
    };
    for (const auto& b : buttons) {
        ActivateMain(main);
        Click(panelX + b.x, panelY + b.y);
        const Window w = WaitForWindow(pid, b.caption);
        EXPECT_NE(w, 0u) << "the button at " << b.x << "," << b.y << " did not open " << b.caption;
        if (w)
            CloseAndWait(pid, b.caption, w);
    }

    // The exit command ends the program in order.
    ActivateMain(main);
    Xdotool({"key", "--delay", "150", "alt+m"});
    std::this_thread::sleep_for(400ms);
    Xdotool({"key", "--delay", "150", "x"});
    ASSERT_EQ(program.WaitForExit(30s), 0);

    // The settings hold every key a first start writes.
    {
        TempFolder reference;
        FakeSoundDevice sound;
        TYorraClockIni ini(reference.Path(), sound);
        const std::set<std::string> written = IniKeys(folder / "YorraPDA.ini");
        for (const std::string& key : IniKeys(fs::path(reference.Path()) / "YorraPDA.ini"))
            EXPECT_TRUE(written.count(key)) << "missing in the settings: " << key;
    }
    // Opened and closed unedited: the tables are as they were.
    EXPECT_EQ(ReadFile(folder / "YorraPDA13.xml"), schedule);
    EXPECT_EQ(WithoutFilterMarks(ReadFile(folder / "YorraPDAMemo17.xml")), memos);
    EXPECT_EQ(WithoutFilterMarks(ReadFile(folder / "YorraPDAAddres4.xml")), friends);
    // Nothing was written into the home: no settings of Qt's, no copies, no stray files.
    EXPECT_EQ(Listing(home), homeBefore);
}
