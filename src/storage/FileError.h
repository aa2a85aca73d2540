#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

// What went wrong with a file.
enum class TFileFailure { Read, Missing, Damaged, Write };

// A file the program could not read, found damaged or could not write. what() is English for
// standard error: the file, the step that failed and the reason; the parts stay apart for the
// Japanese message.
class TFileError : public std::runtime_error {
  public:
    // reason: the system's or the reader's reason; step: what was being done, may be empty.
    TFileError(std::string fileName, TFileFailure failure, std::string reason,
               std::string_view step = {});

    const std::string& FileName() const { return fileName_; }
    TFileFailure Failure() const { return failure_; }
    const std::string& Reason() const { return reason_; }

  private:
    std::string fileName_;
    TFileFailure failure_;
    std::string reason_;
};

// The Japanese text of an error box for any failure: for a file, the file (relative to the
// program folder when it lies inside it) and what happened, then the reason on its own line.
std::string UserErrorText(const std::exception& error, std::string_view programFolder);
