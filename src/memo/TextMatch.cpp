#include "memo/TextMatch.h"

namespace {

constexpr unsigned char FoldAscii(unsigned char c) {
    return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 32) : c;
}

} // namespace

bool ContainsText(std::string_view text, std::string_view word) {
    if (word.empty())
        return true;
    if (word.size() > text.size())
        return false;
    // A continuation byte of UTF-8 never equals a lead byte or an ASCII byte, so comparing byte
    // by byte never matches inside a character; folding touches ASCII letters only.
    const unsigned char first = FoldAscii(static_cast<unsigned char>(word[0]));
    const std::size_t last = text.size() - word.size();
    for (std::size_t i = 0; i <= last; ++i) {
        if (FoldAscii(static_cast<unsigned char>(text[i])) != first)
            continue;
        std::size_t k = 1;
        while (k < word.size() && FoldAscii(static_cast<unsigned char>(text[i + k])) ==
                                      FoldAscii(static_cast<unsigned char>(word[k])))
            ++k;
        if (k == word.size())
            return true;
    }
    return false;
}

bool SameGroupName(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (FoldAscii(static_cast<unsigned char>(a[i])) !=
            FoldAscii(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
