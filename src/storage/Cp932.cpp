#include "storage/Cp932.h"

#include <cerrno>
#include <cstring>
#include <iconv.h>
#include <stdexcept>

namespace {

// One converter per direction and thread; iconv descriptors keep state between calls.
class Converter {
  public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
        if (cd_ == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error(std::string("iconv cannot convert from ") + from + " to " +
                                     to);
    }
    ~Converter() { iconv_close(cd_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts the text; each unconvertible character is skipped (skipLength tells how many
    // input bytes it takes) and "?" is written instead.
    template <typename SkipLength> std::string Convert(std::string_view in, SkipLength skipLength) {
        std::string out;
        out.reserve(in.size() * 3 / 2 + 4);
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char* src = const_cast<char*>(in.data());
        std::size_t srcLeft = in.size();
        char buffer[1024];
        while (srcLeft > 0) {
            char* dst = buffer;
            std::size_t dstLeft = sizeof buffer;
            std::size_t rc = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
            out.append(buffer, dst - buffer);
            if (rc != static_cast<std::size_t>(-1))
                continue;
            if (errno == E2BIG)
                continue;
            // EILSEQ or EINVAL (truncated sequence at the end): replace one character.
            std::size_t skip = std::min(skipLength(std::string_view(src, srcLeft)), srcLeft);
            src += skip;
            srcLeft -= skip;
            out.push_back('?');
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        }
        return out;
    }

    // The whole text as one conversion; false when iconv rejects any of it.
    bool ConvertWhole(std::string_view in, std::string& out) {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char* src = const_cast<char*>(in.data());
        std::size_t srcLeft = in.size();
        char buffer[16];
        char* dst = buffer;
        std::size_t dstLeft = sizeof buffer;
        if (iconv(cd_, &src, &srcLeft, &dst, &dstLeft) == static_cast<std::size_t>(-1) ||
            srcLeft != 0)
            return false;
        out.assign(buffer, dst - buffer);
        return true;
    }

  private:
    iconv_t cd_;
};

// Decoding goes through a table that iconv fills once, for every single byte and every pair
// after a lead byte: a table load decodes thousands of short fields, and iconv's cost per call
// would be most of the load.
class TDecodeTable {
  public:
    TDecodeTable() {
        Converter iconvDecoder("UTF-8", "CP932");
        std::string text, utf8;
        for (int b = 0; b < 256; ++b) {
            text.assign(1, static_cast<char>(b));
            if (!IsCp932LeadByte(static_cast<unsigned char>(b)) &&
                iconvDecoder.ConvertWhole(text, utf8))
                single_[b] = Entry(utf8);
        }
        for (int lead = 0; lead < 256; ++lead) {
            if (!IsCp932LeadByte(static_cast<unsigned char>(lead)))
                continue;
            for (int trail = 0; trail < 256; ++trail) {
                text = {static_cast<char>(lead), static_cast<char>(trail)};
                if (iconvDecoder.ConvertWhole(text, utf8))
                    pairs_[LeadIndex(static_cast<unsigned char>(lead))][trail] = Entry(utf8);
            }
        }
    }

    // As iconv with "?" for what is not cp932: a byte or pair it rejects, a lone lead byte at
    // the end.
    void Append(std::string& out, std::string_view in) const {
        const std::size_t start = out.size();
        // A byte becomes at most three; one more for the four-byte copies.
        out.resize(start + in.size() * 3 + 1);
        char* dst = out.data() + start;
        for (std::size_t i = 0; i < in.size();) {
            const auto c = static_cast<unsigned char>(in[i]);
            const TEntry* e = nullptr;
            std::size_t length = 1;
            if (!IsCp932LeadByte(c)) {
                e = &single_[c];
            } else if (i + 1 < in.size()) {
                e = &pairs_[LeadIndex(c)][static_cast<unsigned char>(in[i + 1])];
                length = 2;
            }
            if (e && e->length) {
                std::memcpy(dst, e->bytes, sizeof e->bytes);
                dst += e->length;
            } else {
                *dst++ = '?';
            }
            i += length;
        }
        out.resize(dst - out.data());
    }

  private:
    struct TEntry {
        char bytes[4] = {};
        unsigned char length = 0; // 0: not cp932
    };

    static TEntry Entry(const std::string& utf8) {
        if (utf8.empty() || utf8.size() > sizeof(TEntry::bytes))
            throw std::runtime_error("iconv decodes a cp932 character unexpectedly");
        TEntry e;
        utf8.copy(e.bytes, utf8.size());
        e.length = static_cast<unsigned char>(utf8.size());
        return e;
    }
    // Lead bytes 0x81..0x9F and 0xE0..0xFC, packed.
    static int LeadIndex(unsigned char lead) { return lead <= 0x9F ? lead - 0x81 : lead - 0xC1; }

    TEntry single_[256];
    TEntry pairs_[60][256];
};

std::size_t Utf8SequenceLength(std::string_view s) {
    unsigned char c = static_cast<unsigned char>(s[0]);
    std::size_t n = c < 0x80           ? 1
                    : (c >> 5) == 0x6  ? 2
                    : (c >> 4) == 0xE  ? 3
                    : (c >> 3) == 0x1E ? 4
                                       : 1;
    // A broken sequence is skipped one byte at a time.
    for (std::size_t i = 1; i < n; ++i)
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80)
            return 1;
    return n;
}

} // namespace

void AppendCp932AsUtf8(std::string& out, std::string_view cp932) {
    static const TDecodeTable table;
    table.Append(out, cp932);
}

std::string Cp932ToUtf8(std::string_view cp932) {
    std::string out;
    AppendCp932AsUtf8(out, cp932);
    return out;
}

std::string Utf8ToCp932(std::string_view utf8) {
    thread_local Converter converter("CP932", "UTF-8");
    return converter.Convert(utf8, Utf8SequenceLength);
}

std::size_t Cp932ByteLength(std::string_view utf8) {
    return Utf8ToCp932(utf8).size();
}
