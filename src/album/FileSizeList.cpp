/*
 * Reads the cut-out size menu and picks a zoom that keeps a JPEG under a chosen limit.
 * LoadFileSizeList reads the bytes and ParseFileSizeList splits them into lines. Each line keeps
 * its UTF-8 text as the caption and its leading number in kilobytes. ChooseFileSizeZoom then tests
 * sizes from the full picture downward.
 */
#include "album/FileSizeList.h"

#include "storage/AtomicFile.h"
#include "storage/Cp932.h"

#include <charconv>
#include <limits>
#include <stdexcept>

std::int64_t TFileSizeEntry::LimitBytes() const {
    constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t least = std::numeric_limits<std::int64_t>::min();
    // Because the division truncates, 2^53 - 1 kilobytes still fits and is multiplied, while 2^53
    // saturates.
    if (KiloBytes > most / 1024)
        return most;
    if (KiloBytes < least / 1024)
        return least;
    return KiloBytes * 1024;
}

std::int64_t LeadingKiloBytes(std::string_view line) {
    // With no space, find gives npos and the whole line is the number.
    std::string_view number = line.substr(0, line.find(' '));
    const bool negative = !number.empty() && number.front() == '-';
    if (!number.empty() && (number.front() == '+' || negative))
        number.remove_prefix(1);
    if (number.empty() || number.front() < '0' || number.front() > '9')
        return 0;
    std::uint64_t magnitude = 0;
    const auto [end, error] =
        std::from_chars(number.data(), number.data() + number.size(), magnitude);
    // Trailing text such as "12kb" or "1.5" rejects the whole number.
    if (error != std::errc() || end != number.data() + number.size())
        return 0;
    constexpr std::uint64_t most = std::numeric_limits<std::int64_t>::max();
    // A negative number may reach 2^63, so "-9223372036854775808" is accepted as the minimum.
    if (magnitude > most + (negative ? 1 : 0))
        return 0;
    // Subtracting in unsigned and then converting gives the negative value, even the minimum,
    // which has no positive counterpart.
    return negative ? static_cast<std::int64_t>(0 - magnitude)
                    : static_cast<std::int64_t>(magnitude);
}

std::vector<TFileSizeEntry> ParseFileSizeList(std::string_view cp932Text) {
    std::vector<TFileSizeEntry> entries;
    std::size_t start = 0;
    while (start < cp932Text.size()) {
        std::size_t end = cp932Text.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = cp932Text.size();
        const std::string_view line = cp932Text.substr(start, end - start);
        if (!line.empty())
            entries.push_back({Cp932ToUtf8(line), LeadingKiloBytes(line)});
        start = end;
        // CR LF counts as one break, so "a\r\n\r\nb" gives one empty line, which is skipped.
        if (start < cp932Text.size() && cp932Text[start] == '\r')
            ++start;
        if (start < cp932Text.size() && cp932Text[start] == '\n')
            ++start;
    }
    return entries;
}

std::vector<TFileSizeEntry> LoadFileSizeList(const std::string& fileName) {
    const auto bytes = ReadFileBytes(fileName);
    if (!bytes)
        throw std::runtime_error(fileName + ": cannot read the file");
    return ParseFileSizeList(*bytes);
}

TFileSizeChoice ChooseFileSizeZoom(std::int64_t limitBytes, std::int64_t fullSize,
                                   const std::function<std::int64_t(int zoom)>& zoomedSize) {
    if (limitBytes >= fullSize)
        return {TFileSizeChoice::Full, 100};
    // zoomedSize is called only until the first fit, at most nine times.
    for (int zoom = 90; zoom >= 10; zoom -= 10)
        if (limitBytes >= zoomedSize(zoom))
            return {TFileSizeChoice::Zoomed, zoom};
    // The default is TooLarge with zoom 0.
    return {};
}
