#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// One entry of the cut-out size menu "ImageFileSave.ini": a line of plain text whose leading
// number (before the first space) is a limit in kilobytes of 1024 bytes.
struct TFileSizeEntry {
    std::string Caption; // the whole line, UTF-8
    std::int64_t KiloBytes = 0;
    // KiloBytes x 1024, held at the ends of the 64-bit range instead of wrapping.
    std::int64_t LimitBytes() const;
    bool operator==(const TFileSizeEntry&) const = default;
};

// The leading number of a line: the text before its first space (the whole line without one)
// as a decimal 64-bit integer with an optional sign; anything else, or a number out of range,
// counts as 0.
std::int64_t LeadingKiloBytes(std::string_view line);

// The entries of the file's cp932 text, one a line in file order (CR LF, LF or CR between
// lines); empty lines offer nothing and are left out.
std::vector<TFileSizeEntry> ParseFileSizeList(std::string_view cp932Text);

// Reads the file; throws std::runtime_error naming it when it cannot be read.
std::vector<TFileSizeEntry> LoadFileSizeList(const std::string& fileName);

// The choice that keeps a cut-out within a limit: the full picture when its JPEG fits, else
// the first of the zooms 90, 80, ..., 10 whose JPEG fits; a JPEG of exactly the limit fits.
struct TFileSizeChoice {
    enum TKind { Full, Zoomed, TooLarge };
    TKind Kind = TooLarge;
    int Zoom = 0; // for Zoomed
    bool operator==(const TFileSizeChoice&) const = default;
};
TFileSizeChoice ChooseFileSizeZoom(std::int64_t limitBytes, std::int64_t fullSize,
                                   const std::function<std::int64_t(int zoom)>& zoomedSize);
