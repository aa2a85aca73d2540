/*
 * Builds the program's version record from build macros and answers questions about it: single
 * entries, the four dot-separated parts of a version, filled placeholders in dialog texts, and the
 * address in a web list line. FillVersionPlaceholders reads through ReadVersionString, so a
 * placeholder whose entry is missing is replaced by nothing.
 */
#include "schedule/VersionRecord.h"

#include "YorraVersion.h"

#include <algorithm>
#include <cctype>

TVersionRecord ProgramVersionRecord() {
    // ProductVersion repeats the file version.
    return {
        {"CompanyName", YORRA_COMPANY_NAME},       {"FileDescription", YORRA_FILE_DESCRIPTION},
        {"FileVersion", YORRA_FILE_VERSION},       {"InternalName", YORRA_INTERNAL_NAME},
        {"LegalCopyright", YORRA_LEGAL_COPYRIGHT}, {"OriginalFilename", YORRA_ORIGINAL_FILENAME},
        {"ProductName", YORRA_PRODUCT_NAME},       {"ProductVersion", YORRA_FILE_VERSION}};
}

std::string ProgramHomePage() {
    return YORRA_HOME_PAGE;
}

std::string ReadVersionString(const TVersionRecord& record, std::string_view entry) {
    const auto it = record.find(entry);
    return it == record.end() ? std::string() : it->second;
}

// For example, "1.2.3.4.5" gives 1, 2, 3, 4 and drops 5; "1..2" gives "1", "", "2", ""; empty text
// gives four empty parts.
std::vector<std::string> VersionParts(std::string_view version) {
    std::vector<std::string> parts(1);
    for (char c : version) {
        if (c == '.')
            parts.emplace_back();
        else
            parts.back() += c;
    }
    parts.resize(4);
    return parts;
}

namespace {

void ReplaceAll(std::string& text, std::string_view from, const std::string& to) {
    // The search resumes after the inserted text, so a replacement that itself contains the
    // placeholder is not replaced again and cannot loop.
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

} // namespace

std::string FillVersionPlaceholders(std::string text, const TVersionRecord& record) {
    static constexpr std::pair<std::string_view, std::string_view> entries[] = {
        {"%COMPANYNAME%", "CompanyName"},       {"%FILEDESCRIPTION%", "FileDescription"},
        {"%FILEVERSION%", "FileVersion"},       {"%INTERNALNAME%", "InternalName"},
        {"%LEGALCOPYRIGHT%", "LegalCopyright"}, {"%ORIGINALFILENAME%", "OriginalFilename"},
        {"%PRODUCTNAME%", "ProductName"},
    };
    for (const auto& [placeholder, entry] : entries)
        ReplaceAll(text, placeholder, ReadVersionString(record, entry));
    // The part placeholders carry a letter before "FILEVERSION", so the earlier "%FILEVERSION%"
    // pass never matches inside them.
    const std::vector<std::string> parts = VersionParts(ReadVersionString(record, "FileVersion"));
    static constexpr std::string_view partPlaceholders[] = {"%MFILEVERSION%", "%NFILEVERSION%",
                                                            "%RFILEVERSION%", "%BFILEVERSION%"};
    for (std::size_t i = 0; i < 4; ++i)
        ReplaceAll(text, partPlaceholders[i], parts[i]);
    return text;
}

std::string WebAddressOfChoice(std::string_view line) {
    // tolower works byte by byte and keeps the length, so positions found in lower index line too.
    std::string lower(line);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const std::size_t http = lower.find("http://");
    const std::size_t https = lower.find("https://");
    // npos is the largest size_t, so min picks whichever scheme occurs first, and gives npos only
    // when neither occurs.
    const std::size_t at = std::min(http, https);
    return at == std::string::npos ? std::string() : std::string(line.substr(at));
}
