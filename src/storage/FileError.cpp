/*
 * Builds the two texts of a file error. The constructor joins the English what() text from its
 * parts and keeps the parts. UserErrorText later builds the Japanese message box text from those
 * parts, or from what() for any other exception.
 */
#include "storage/FileError.h"

namespace {

// Gives "name: step: reason", with the step part dropped when it is empty: ("a.ini", "", "denied")
// gives "a.ini: denied".
std::string English(const std::string& fileName, std::string_view step, const std::string& reason) {
    std::string text = fileName + ": ";
    if (!step.empty())
        text.append(step).append(": ");
    return text + reason;
}

// Drops the folder prefix only when the name is strictly longer than it, so a name equal to the
// folder is shown whole.
std::string ShownName(const std::string& fileName, std::string_view programFolder) {
    if (!programFolder.empty() && fileName.size() > programFolder.size() &&
        fileName.compare(0, programFolder.size(), programFolder) == 0)
        return fileName.substr(programFolder.size());
    return fileName;
}

const char* Headline(TFileFailure failure) {
    switch (failure) {
    case TFileFailure::Read:
        return "」がよめないよ…";
    case TFileFailure::Missing:
        return "」がみつからないよ…";
    case TFileFailure::Damaged:
        return "」がこわれてるみたいで、よめないよ…";
    case TFileFailure::Write:
        return "」にかきこめないよ…";
    }
    return "」がへんだよ…";
}

} // namespace

TFileError::TFileError(std::string fileName, TFileFailure failure, std::string reason,
                       std::string_view step)
    : std::runtime_error(English(fileName, step, reason)), fileName_(std::move(fileName)),
      failure_(failure), reason_(std::move(reason)) {}

// Any other exception gets a general apology line followed by its what() text.
std::string UserErrorText(const std::exception& error, std::string_view programFolder) {
    if (const auto* file = dynamic_cast<const TFileError*>(&error))
        return "「" + ShownName(file->FileName(), programFolder) + Headline(file->Failure()) +
               "\n" + file->Reason();
    return std::string("ごめんね、うまくいかなかったよ…\n") + error.what();
}
