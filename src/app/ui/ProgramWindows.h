#pragma once

#include "memo/WindowRequests.h"

// The commands of the main window that open another window.
enum class TWindowCommand {
    TimeSetting,     // じかんあわせ
    ShortCutSetting, // キーボードで呼び出し
    Version,         // ばーじょん
    MoonGate,        // ムーンゲートの行き先
    Price,           // プライスどこ～？
    Schedule,        // よていひょう
    ScreenShot,      // おもいであるばむ
    Memo,            // めもちょう
    Address,         // おともだちの輪
    Map,             // 地図みえみえ
};

// The other windows as the main window sees them; the program object answers.
class IProgramWindows {
  public:
    virtual ~IProgramWindows() = default;
    // Runs the command: its opening sound, creating the window on first use or restoring it,
    // and showing it. The main window has restored the application before.
    virtual void Open(TWindowCommand command) = 0;
    // Closes every open secondary window quietly (no sound, no animation), posting and saving
    // what it holds; the main window calls it while it closes.
    virtual void CloseAllQuietly() = 0;
    // Open the memo pad, the friends list or the map window on a request (the quick search's
    // menus): its opening sound, creating or restoring the window, and a quiet close and show
    // again when it is visible, so that the request applies. Stand-ins may do nothing.
    virtual void OpenMemoWindow(const TMemoWindowRequest&) {}
    virtual void OpenAddressWindow(const TAddressWindowRequest&) {}
    virtual void OpenMapWindow(const TMapWindowRequest&) {}
};
