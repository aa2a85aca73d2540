#pragma once

#include <string>

// The user's recycle bin: a file moved there can be put back. Never deletes when it cannot
// move.
class IRecycleBin {
  public:
    virtual ~IRecycleBin() = default;
    // Moves the file to the recycle bin. False, with the reason, when the file stays where it
    // was (no trash on its file system, no permission, gone already).
    virtual bool MoveToRecycleBin(const std::string& fileName, std::string& reason) = 0;
};

// The freedesktop.org trash of the desktop session (the home trash, or the ".Trash-uid" folder
// at the top of another file system).
class TFreedesktopRecycleBin : public IRecycleBin {
  public:
    bool MoveToRecycleBin(const std::string& fileName, std::string& reason) override;
};
