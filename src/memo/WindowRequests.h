#pragma once

#include <string>

// What a window is asked to show when it is opened on a record (texts UTF-8). An empty request
// (Id 0, no texts) opens the window as it is.

struct TMemoWindowRequest {
    int Id = 0;        // the memo to select
    std::string Word;  // the filter word
    std::string Group; // the filter group
    bool Empty() const { return Id <= 0 && Word.empty() && Group.empty(); }
};

struct TAddressWindowRequest {
    int Id = 0;       // the entry to select
    std::string Word; // the filter word
    bool Empty() const { return Id <= 0 && Word.empty(); }
};

// What an opener asks the main window's map window to show: a memo's place by its table file,
// ID and menu caption.
struct TMapWindowRequest {
    std::string TableFile;
    int Id = 0;
    std::string Caption;
    // A request re-shows a visible window so that its show handler applies it.
    bool Present() const { return !TableFile.empty() || !Caption.empty() || Id > 0; }
};
