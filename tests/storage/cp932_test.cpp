/*
 * Checks the UTF-8 and CP932 conversions: a round trip, '?' for unmappable or broken text, the
 * byte length of mixed text, and byte-for-byte agreement of Cp932ToUtf8 with the system iconv on
 * every single byte, every byte pair followed by 'x' and random strings.
 */
#include "storage/Cp932.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <iconv.h>
#include <random>

TEST(Cp932, RoundTripsJapaneseAndAscii) {
    const std::string text = "表示テスト ABC ～ ｱｲｳ \\";
    std::string bytes = Utf8ToCp932(text);
    EXPECT_EQ(bytes.substr(0, 2), "\x95\x5C"); // 表: the second byte is 0x5C
    EXPECT_EQ(Cp932ToUtf8(bytes), text);
    // Half-width ｱ takes 1 byte, 表 2 and a 1: 4 in all.
    EXPECT_EQ(Cp932ByteLength("ｱ表a"), 4u);
}

TEST(Cp932, UnmappableAndBrokenTextBecomesQuestionMarks) {
    EXPECT_EQ(Utf8ToCp932("a😀b"), "a?b"); // outside cp932
    EXPECT_EQ(Utf8ToCp932("a\xFF"
                          "b"),
              "a?b");                      // broken UTF-8
    EXPECT_EQ(Cp932ToUtf8("a\x82"), "a?"); // lone lead byte at the end
    EXPECT_EQ(Cp932ToUtf8("\x82\xA0"
                          "b"),
              "あb");
}

namespace {

// iconv over the whole text at once, "?" and a skip of one character where it stops: what the
// decoder must answer for any bytes.
std::string IconvDecode(std::string_view in) {
    iconv_t cd = iconv_open("UTF-8", "CP932");
    std::string out;
    char* src = const_cast<char*>(in.data());
    std::size_t left = in.size();
    while (left > 0) {
        char buffer[256];
        char* dst = buffer;
        std::size_t room = sizeof buffer;
        const std::size_t rc = iconv(cd, &src, &left, &dst, &room);
        out.append(buffer, dst - buffer);
        // E2BIG only means the buffer filled, so the loop goes on; any other failure marks a bad
        // character, which is skipped by Cp932CharLength bytes and written as '?'.
        if (rc == static_cast<std::size_t>(-1) && errno != E2BIG) {
            const std::size_t skip = Cp932CharLength(std::string_view(src, left), 0);
            src += skip;
            left -= skip;
            out += '?';
            // Resets the conversion state before going on after the skipped bytes.
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    iconv_close(cd);
    return out;
}

} // namespace

TEST(Cp932, DecodesEveryByteAndPairAsIconvDoes) {
    for (int b = 0; b < 256; ++b) {
        const std::string single(1, static_cast<char>(b));
        ASSERT_EQ(Cp932ToUtf8(single), IconvDecode(single)) << "byte " << b;
        for (int t = 0; t < 256; ++t) {
            const std::string pair{static_cast<char>(b), static_cast<char>(t), 'x'};
            ASSERT_EQ(Cp932ToUtf8(pair), IconvDecode(pair)) << "bytes " << b << " " << t;
        }
    }
    std::mt19937 random(7);
    for (int n = 0; n < 2000; ++n) {
        std::string bytes(random() % 40, '\0');
        for (char& c : bytes)
            c = static_cast<char>(random() % 4 ? 0x80 + random() % 0x80 : random() % 0x80);
        ASSERT_EQ(Cp932ToUtf8(bytes), IconvDecode(bytes));
    }
}
