/*
 * Interprets a flat neighbour list, four fields per entry, for the map window's edge buttons and
 * menus. An entry whose target is the current area, compared ignoring case, is inner, and the rest
 * are outer. SplitNeighbours and NeighbourMenuEntries both split on that rule in list order.
 * VerticalCaption stacks a caption one UTF-8 character per line. NeighbourCentre reads an entry's
 * coordinates, keeping the defaults for any that are not whole decimal numbers.
 */
#include "maps/MapNeighbours.h"

#include "core/TextCase.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

std::vector<TMapNeighbourEntry> NeighbourEntries(const std::vector<std::string>& fields) {
    std::vector<TMapNeighbourEntry> entries;
    // Testing i + 4 <= size avoids underflow on short lists. For example, 10 fields give 2 entries
    // and the last 2 fields are dropped.
    for (std::size_t i = 0; i + 4 <= fields.size(); i += 4)
        entries.push_back({fields[i], fields[i + 1], fields[i + 2], fields[i + 3]});
    return entries;
}

bool IsInnerEntry(const TMapNeighbourEntry& entry, std::string_view currentArea) {
    return SameTextIgnoreCase(entry.Target, currentArea);
}

const std::string& NeighbourShownText(const TMapNeighbourEntry& entry) {
    return entry.Caption.empty() ? entry.Target : entry.Caption;
}

TMapNeighbourTexts SplitNeighbours(const std::vector<std::string>& list,
                                   std::string_view currentArea) {
    static const std::string Joint = "／";
    TMapNeighbourTexts texts;
    for (const TMapNeighbourEntry& entry : NeighbourEntries(list)) {
        std::string& into = IsInnerEntry(entry, currentArea) ? texts.Inner : texts.Outer;
        if (!into.empty())
            into += Joint;
        into += NeighbourShownText(entry);
    }
    return texts;
}

namespace {

// The length comes from the lead byte alone. A continuation or invalid byte counts as 1, so the
// scan always advances.
std::size_t Utf8Length(unsigned char lead) {
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

} // namespace

std::string VerticalCaption(std::string_view text) {
    static const std::string_view LongVowel = "ー";
    std::string result;
    for (std::size_t i = 0; i < text.size();) {
        // The length is clamped, so a sequence cut off at the end takes just the bytes that are
        // left.
        std::size_t n = std::min(Utf8Length(static_cast<unsigned char>(text[i])), text.size() - i);
        std::string_view character = text.substr(i, n);
        result += character == LongVowel ? std::string_view("｜") : character;
        // Every character, the last one included, is followed by CRLF: "ab" becomes "a\r\nb\r\n".
        result += "\r\n";
        i += n;
    }
    return result;
}

std::vector<int> NeighbourMenuEntries(const std::vector<std::string>& list,
                                      std::string_view currentArea, bool outer) {
    std::vector<int> taken;
    const std::vector<TMapNeighbourEntry> entries = NeighbourEntries(list);
    for (std::size_t k = 0; k < entries.size(); ++k)
        if (IsInnerEntry(entries[k], currentArea) != outer)
            taken.push_back(static_cast<int>(k));
    return taken;
}

namespace {

// A decimal integer of 32 bits: an optional sign and digits, nothing else.
bool ReadDecimal(std::string_view text, int& value) {
    // from_chars rejects a leading '+', so it is stripped first; "+" alone then fails as empty.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return false;
    std::int32_t v = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
    // Trailing text or a value outside 32 bits rejects the whole field: "12px" and "99999999999"
    // both fail.
    if (error != std::errc() || end != text.data() + text.size())
        return false;
    value = v;
    return true;
}

} // namespace

TMapCentre NeighbourCentre(const TMapNeighbourEntry& entry, int defaultX, int defaultY) {
    TMapCentre centre{defaultX, defaultY};
    // A field that fails leaves its coordinate at the default, so X and Y fall back independently.
    ReadDecimal(entry.XText, centre.X);
    ReadDecimal(entry.YText, centre.Y);
    return centre;
}
