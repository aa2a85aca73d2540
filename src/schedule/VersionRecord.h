#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

// The program's version record: entries such as "FileVersion", "ProductName",
// "LegalCopyright" by name.
using TVersionRecord = std::map<std::string, std::string, std::less<>>;

// The record built into this program from the build's project version and product strings.
TVersionRecord ProgramVersionRecord();

// The program's home page for the version dialog's web list; empty when the build names none.
std::string ProgramHomePage();

// An entry of the record; empty when the record lacks it.
std::string ReadVersionString(const TVersionRecord& record, std::string_view entry);

// Replaces, every occurrence, "%COMPANYNAME%", "%FILEDESCRIPTION%", "%FILEVERSION%",
// "%INTERNALNAME%", "%LEGALCOPYRIGHT%", "%ORIGINALFILENAME%", "%PRODUCTNAME%" by the entries of
// the same name, and "%MFILEVERSION%", "%NFILEVERSION%", "%RFILEVERSION%", "%BFILEVERSION%" by
// the first to fourth part of "FileVersion" cut at "." (missing parts are empty, parts beyond
// the fourth ignored).
std::string FillVersionPlaceholders(std::string text, const TVersionRecord& record);

// The parts of a version text cut at every "."; always four, missing ones empty.
std::vector<std::string> VersionParts(std::string_view version);

// The address in a line of the web list: from the first "http://" or "https://" (in any letter
// case) to the end; empty when the line holds neither.
std::string WebAddressOfChoice(std::string_view line);
