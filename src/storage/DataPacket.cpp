/*
 * Reads and writes the XML data-packet format, cp932 in the file and UTF-8 in memory, made of a
 * field list (METADATA/FIELDS), parameters (PARAMS) and rows (ROWDATA). ParseDataPacket drives
 * TPacketReader, a pull reader that hands back one tag at a time as views into the input bytes, so
 * those bytes must outlive the parse. Helper functions decode and type the field, value and
 * parameter attributes, and any syntax or type problem throws TDataPacketError naming the byte
 * offset. FoldChangeLog then turns the parsed rows, their row states and the change log into the
 * current records. TDataPacketWriter builds the same format in one string: the constructor writes
 * the header and metadata, WriteRow appends rows, and Finish closes the document and hands the
 * text over.
 */
#include "storage/DataPacket.h"

#include "storage/Cp932.h"

#include <charconv>
#include <cstring>
#include <unordered_map>

namespace {

bool IsAscii(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// Pure ASCII reads the same in cp932 and UTF-8, so it is copied as is and the conversion is
// skipped.
std::string ToCp932(std::string_view utf8) {
    return IsAscii(utf8) ? std::string(utf8) : Utf8ToCp932(utf8);
}

// Encodes one code point as 1 to 4 UTF-8 bytes; the caller keeps cp in range, since AppendEntity
// rejects 0, surrogates and values above 0x10FFFF. Example: 0xE9 gives 0xC0|(233>>6)=0xC3, then
// 0x80|(233&0x3F)=0xA9.
void AppendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return SameFieldName(a, b);
}

// Succeeds only when the whole text is one integer that fits Int: "12x" stops at 'x', and a value
// too large gives result_out_of_range, so both return false. A leading '-' passes, so callers that
// need non-negative values check the sign themselves.
template <typename Int> bool ParseWhole(std::string_view text, Int& value) {
    if (text.empty() || text.front() == '+')
        return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

// AutoInc and Integer both write "i4" and are told apart by the SUBTYPE attribute, which the
// constructor adds and ParseField reads back. The empty name is returned only for a value that
// none of the cases names.
const char* TypeName(TFieldType type) {
    switch (type) {
    case TFieldType::AutoInc:
    case TFieldType::Integer:
        return "i4";
    case TFieldType::String:
        return "string";
    case TFieldType::Boolean:
        return "boolean";
    case TFieldType::Memo:
        return "bin.hex";
    case TFieldType::Float:
        return "r8";
    }
    return "";
}

// Both views point into the file bytes held by the reader.
struct TAttribute {
    std::string_view Name;
    std::string_view RawValue; // as in the file, entities not yet replaced
};

// Name views the file bytes; Attributes keep the order in which they appear in the tag.
struct TTag {
    std::string_view Name;
    bool End = false;   // </Name>
    bool Empty = false; // <Name .../>
    std::vector<TAttribute> Attributes;
};

// A pull reader over the elements of the file; every failure names the byte offset.
class TPacketReader {
  public:
    // s_ views the whole file and p_ is the next unread byte; every read advances p_ and nothing
    // moves it back.
    explicit TPacketReader(std::string_view bytes) : s_(bytes) {}

    // The offset is p_ at the moment of failure, which is where reading stopped and not
    // necessarily the start of the tag.
    [[noreturn]] void Fail(const std::string& reason) const {
        throw TDataPacketError(reason + " at byte " + std::to_string(p_));
    }

    // Loops because blanks and comments may alternate. Comments are therefore recognised wherever
    // blanks are skipped, which includes between attributes inside a tag.
    void SkipSpace() {
        for (;;) {
            while (p_ < s_.size() && IsSpace(s_[p_]))
                ++p_;
            if (s_.substr(p_, 4) != "<!--")
                return;
            std::size_t end = s_.find("-->", p_ + 4);
            if (end == std::string_view::npos)
                Fail("unterminated comment");
            p_ = end + 3;
        }
    }

    // The declaration is optional, and when present everything up to "?>" is skipped without being
    // checked.
    void SkipDeclaration() {
        SkipSpace();
        if (s_.substr(p_, 5) != "<?xml")
            return;
        std::size_t end = s_.find("?>", p_);
        if (end == std::string_view::npos)
            Fail("unterminated XML declaration");
        p_ = end + 2;
    }

    // Trailing blanks and comments do not count as content.
    bool AtEnd() {
        SkipSpace();
        return p_ >= s_.size();
    }

    // Reads the next tag into tag (its attribute list is reused to spare allocations).
    void ReadTag(TTag& tag) {
        SkipSpace();
        if (p_ >= s_.size())
            Fail("unexpected end of file");
        if (s_[p_] != '<')
            Fail("text outside of a tag");
        ++p_;
        // A '/' right after '<' makes this an end tag; the bound test keeps a file that ends just
        // after '<' from being read past its end.
        tag.End = p_ < s_.size() && s_[p_] == '/';
        if (tag.End)
            ++p_;
        // ReadName fails on an empty name, so "<>" and "< a" are rejected with "missing name".
        tag.Name = ReadName();
        tag.Empty = false;
        tag.Attributes.clear();
        for (;;) {
            SkipSpace();
            if (p_ >= s_.size())
                Fail("unexpected end of file inside a tag");
            char c = s_[p_];
            if (c == '>') {
                ++p_;
                return;
            }
            // "/>" closes only a start tag; in an end tag the '/' is caught as an attribute just
            // below.
            if (c == '/' && !tag.End) {
                if (p_ + 1 >= s_.size() || s_[p_ + 1] != '>')
                    Fail("malformed tag end");
                p_ += 2;
                tag.Empty = true;
                return;
            }
            if (tag.End)
                Fail("attribute in an end tag");
            TAttribute attribute;
            attribute.Name = ReadName();
            SkipSpace();
            if (p_ >= s_.size() || s_[p_] != '=')
                Fail("missing '=' after attribute " + std::string(attribute.Name));
            ++p_;
            SkipSpace();
            // Either quote may open a value. The value ends at the next quote of the same kind, so
            // the other kind may appear inside it.
            if (p_ >= s_.size() || (s_[p_] != '"' && s_[p_] != '\''))
                Fail("unquoted value of attribute " + std::string(attribute.Name));
            char quote = s_[p_++];
            std::size_t end = s_.find(quote, p_);
            if (end == std::string_view::npos)
                Fail("unterminated value of attribute " + std::string(attribute.Name));
            // Entities stay unresolved here; Decode handles them when a caller needs the value.
            attribute.RawValue = s_.substr(p_, end - p_);
            p_ = end + 1;
            // Names are compared byte for byte, so "a" and "A" are two different attributes. This
            // rule is what lets a row name each field at most once.
            for (const TAttribute& other : tag.Attributes)
                if (other.Name == attribute.Name)
                    Fail("attribute " + std::string(attribute.Name) + " given twice");
            tag.Attributes.push_back(attribute);
        }
    }

    // Reads a start tag of the given name (with or without content).
    void ExpectStart(TTag& tag, std::string_view name) {
        ReadTag(tag);
        if (tag.End || tag.Name != name)
            Fail("expected <" + std::string(name) + ">");
    }

    void ExpectEnd(TTag& tag, std::string_view name) {
        ReadTag(tag);
        if (!tag.End || tag.Name != name)
            Fail("expected </" + std::string(name) + ">");
    }

    // Skips the content of an element whose start tag was just read, up to its end tag.
    void SkipContent(std::string_view name) {
        TTag inner;
        int depth = 1;
        while (depth > 0) {
            ReadTag(inner);
            if (inner.End)
                --depth;
            else if (!inner.Empty)
                ++depth;
        }
        if (inner.Name != name)
            Fail("expected </" + std::string(name) + ">");
    }

    // The value of an attribute with its entities replaced, as UTF-8.
    std::string Decode(std::string_view raw) const {
        std::string out;
        std::size_t i = 0;
        while (i < raw.size()) {
            std::size_t amp = raw.find('&', i);
            std::string_view run = raw.substr(i, amp == std::string_view::npos ? amp : amp - i);
            if (IsAscii(run))
                out += run;
            else
                AppendCp932AsUtf8(out, run);
            if (amp == std::string_view::npos)
                break;
            std::size_t semi = raw.find(';', amp);
            // An entity's name may be at most 11 bytes, because ';' must come within 12 bytes of
            // '&'; "&#x3042;" has its ';' 7 bytes on. The error quotes at most the first 40 bytes
            // of the value.
            if (semi == std::string_view::npos || semi - amp > 12)
                Fail("malformed entity in \"" + std::string(raw.substr(0, 40)) + "\"");
            AppendEntity(out, raw.substr(amp + 1, semi - amp - 1));
            i = semi + 1;
        }
        return out;
    }

  private:
    // Only the four XML blank characters count; other control bytes end up inside names or count
    // as text outside a tag.
    static bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

    // Stops at a blank, '=', quotes or markup characters. Any other byte, non-ASCII ones included,
    // becomes part of the name, and an empty name fails.
    std::string_view ReadName() {
        std::size_t start = p_;
        while (p_ < s_.size()) {
            char c = s_[p_];
            if (IsSpace(c) || c == '=' || c == '>' || c == '/' || c == '<' || c == '"' || c == '\'')
                break;
            ++p_;
        }
        if (p_ == start)
            Fail("missing name");
        return s_.substr(start, p_ - start);
    }

    // Accepts the five predefined entities and decimal or hex character references. Only a
    // lowercase 'x' means hex: "#x41" parses "41" in base 16 and gives 'A', while "#X41" tries
    // "X41" in base 10 and fails. "#x" alone, a number that overflows 32 bits, 0, a surrogate and
    // anything above 0x10FFFF are all rejected.
    void AppendEntity(std::string& out, std::string_view name) const {
        if (name == "quot")
            out += '"';
        else if (name == "amp")
            out += '&';
        else if (name == "apos")
            out += '\'';
        else if (name == "lt")
            out += '<';
        else if (name == "gt")
            out += '>';
        else if (name.size() >= 2 && name[0] == '#') {
            std::uint32_t cp = 0;
            bool hex = name[1] == 'x';
            std::string_view digits = name.substr(hex ? 2 : 1);
            auto [end, ec] =
                std::from_chars(digits.data(), digits.data() + digits.size(), cp, hex ? 16 : 10);
            if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() ||
                cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
                Fail("bad character reference &" + std::string(name) + ";");
            AppendUtf8(out, cp);
        } else {
            Fail("unknown entity &" + std::string(name) + ";");
        }
    }

    std::string_view s_;
    std::size_t p_ = 0;
};

// Attributes may come in any order, and unknown ones are ignored. Attribute names match exactly,
// while boolean values and subtypes go through EqualsNoCase. Every value is decoded first, so it
// may carry entities.
TFieldDef ParseField(const TPacketReader& reader, const TTag& tag) {
    TFieldDef field;
    std::string type, subtype;
    bool hasName = false, hasWidth = false;
    for (const TAttribute& a : tag.Attributes) {
        if (a.Name == "attrname") {
            field.Name = reader.Decode(a.RawValue);
            hasName = true;
        } else if (a.Name == "fieldtype") {
            type = reader.Decode(a.RawValue);
        } else if (a.Name == "SUBTYPE") {
            subtype = reader.Decode(a.RawValue);
        } else if (a.Name == "WIDTH") {
            // WIDTH must be a whole, non-negative number in the range of field.Size.
            if (!ParseWhole(reader.Decode(a.RawValue), field.Size) || field.Size < 0)
                reader.Fail("bad WIDTH of a field");
            hasWidth = true;
        } else if (a.Name == "readonly") {
            // Only a value matching "true" sets the flag, and any other value clears it; a flag
            // that is absent keeps the TFieldDef default.
            field.ReadOnly = EqualsNoCase(reader.Decode(a.RawValue), "true");
        } else if (a.Name == "required") {
            field.Required = EqualsNoCase(reader.Decode(a.RawValue), "true");
        } else if (a.Name == "hidden") {
            field.Hidden = EqualsNoCase(reader.Decode(a.RawValue), "true");
        } else if (a.Name == "linkfield") {
            field.LinkField = EqualsNoCase(reader.Decode(a.RawValue), "true");
        }
    }
    // A name given as an empty value is rejected in the same way as a missing one.
    if (!hasName || field.Name.empty())
        reader.Fail("field without a name");
    const std::string quoted = "field \"" + field.Name + "\"";
    // "i4" becomes AutoInc only with SUBTYPE Autoinc, "string" needs a WIDTH, and "bin.hex" is
    // accepted only with SUBTYPE Text; any other combination fails.
    if (type == "i4")
        field.DataType =
            EqualsNoCase(subtype, "Autoinc") ? TFieldType::AutoInc : TFieldType::Integer;
    else if (type == "string" && hasWidth)
        field.DataType = TFieldType::String;
    else if (type == "string")
        reader.Fail(quoted + " without WIDTH");
    else if (type == "boolean")
        field.DataType = TFieldType::Boolean;
    else if (type == "bin.hex" && EqualsNoCase(subtype, "Text"))
        field.DataType = TFieldType::Memo;
    else if (type == "r8")
        field.DataType = TFieldType::Float;
    else
        reader.Fail(quoted + " has the unsupported type \"" + type + "\"");
    return field;
}

// text is already decoded to UTF-8. Integers must fit 32 bits, so "2147483648" is rejected.
TFieldValue ParseValue(const TPacketReader& reader, const TFieldDef& field, std::string text) {
    switch (field.DataType) {
    case TFieldType::AutoInc:
    case TFieldType::Integer: {
        std::int32_t value = 0;
        if (!ParseWhole(text, value))
            reader.Fail("\"" + text + "\" is not an integer for field \"" + field.Name + "\"");
        return value;
    }
    case TFieldType::Boolean:
        if (EqualsNoCase(text, "TRUE"))
            return true;
        if (EqualsNoCase(text, "FALSE"))
            return false;
        // Fail never returns, so control cannot run on into the Float case.
        reader.Fail("\"" + text + "\" is not a boolean for field \"" + field.Name + "\"");
    case TFieldType::Float: {
        double value = 0;
        // from_chars takes neither a leading '+' nor leading blanks, and the whole text must be
        // consumed, so "1.5e3" passes and " 1.5" fails.
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (text.empty() || ec != std::errc() || end != text.data() + text.size())
            reader.Fail("\"" + text + "\" is not a number for field \"" + field.Name + "\"");
        return value;
    }
    case TFieldType::String:
    case TFieldType::Memo:
        return text;
    }
    // Reached only for a type that none of the cases names, and it gives an empty TFieldValue.
    return {};
}

// Reads AUTOINCVALUE and CHANGE_LOG and ignores any other attribute. CHANGE_LOG is non-negative
// integers separated by spaces, in groups of three: "1 0 4 2 1 8" gives (1,0,4) and (2,1,8). Runs
// of spaces are skipped, but a tab fails, because it stays inside a number. ReadTag rejects a
// repeated attribute, so the log is appended at most once.
void ParseParams(const TPacketReader& reader, const TTag& tag, TDataPacket& packet) {
    for (const TAttribute& a : tag.Attributes) {
        if (a.Name == "AUTOINCVALUE") {
            std::int32_t value = 0;
            if (!ParseWhole(reader.Decode(a.RawValue), value))
                reader.Fail("bad AUTOINCVALUE");
            packet.AutoIncValue = value;
        } else if (a.Name == "CHANGE_LOG") {
            std::string text = reader.Decode(a.RawValue);
            std::size_t i = 0;
            while (i < text.size()) {
                if (text[i] == ' ') {
                    ++i;
                    continue;
                }
                std::size_t end = text.find(' ', i);
                if (end == std::string::npos)
                    end = text.size();
                int value = 0;
                if (!ParseWhole(std::string_view(text).substr(i, end - i), value) || value < 0)
                    reader.Fail("bad CHANGE_LOG");
                packet.ChangeLog.push_back(value);
                i = end;
            }
            if (packet.ChangeLog.size() % 3 != 0)
                reader.Fail("CHANGE_LOG is not made of groups of three");
        }
    }
}

} // namespace

// The structure is fixed: an optional declaration, then DATAPACKET, METADATA, FIELDS, PARAMS,
// /METADATA, ROWDATA and /DATAPACKET, in that order. Attributes of DATAPACKET, METADATA and
// ROWDATA are not looked at.
TDataPacket ParseDataPacket(std::string_view bytes) {
    TPacketReader reader(bytes);
    TDataPacket packet;
    TTag tag;
    reader.SkipDeclaration();
    reader.ExpectStart(tag, "DATAPACKET");
    if (tag.Empty)
        reader.Fail("empty DATAPACKET");
    reader.ExpectStart(tag, "METADATA");
    if (tag.Empty)
        reader.Fail("empty METADATA");

    reader.ExpectStart(tag, "FIELDS");
    // An empty <FIELDS/> passes here but then fails the check that at least one field is declared.
    if (!tag.Empty) {
        for (;;) {
            reader.ReadTag(tag);
            if (tag.End && tag.Name == "FIELDS")
                break;
            if (tag.End || tag.Name != "FIELD")
                reader.Fail("expected <FIELD>");
            TFieldDef field = ParseField(reader, tag);
            // SameFieldName is what decides whether two fields clash, rather than exact bytes.
            for (const TFieldDef& other : packet.Fields)
                if (SameFieldName(other.Name, field.Name))
                    reader.Fail("field \"" + field.Name + "\" declared twice");
            packet.Fields.push_back(std::move(field));
            if (!tag.Empty)
                reader.SkipContent("FIELD");
        }
    }
    if (packet.Fields.empty())
        reader.Fail("no fields declared");
    // PARAMS is required even when it has no attributes, which is why the writer always emits it.
    reader.ExpectStart(tag, "PARAMS");
    ParseParams(reader, tag, packet);
    if (!tag.Empty)
        reader.SkipContent("PARAMS");
    reader.ExpectEnd(tag, "METADATA");

    // Row attributes are field names as written in the file, in cp932.
    std::vector<std::string> fieldNames;
    std::unordered_map<std::string_view, std::size_t> fieldIndex;
    for (const TFieldDef& field : packet.Fields)
        fieldNames.push_back(ToCp932(field.Name));
    // The map keys view the strings in fieldNames. They are added only after every name has been
    // pushed, because pushing later could reallocate the vector, move the strings and leave the
    // views dangling.
    for (std::size_t i = 0; i < fieldNames.size(); ++i)
        fieldIndex.emplace(fieldNames[i], i);
    // Rows list their values in the order of the fields: the field after the last one found is
    // tried before the look-up.
    auto findField = [&](std::string_view name, std::size_t& guess) {
        // Example with fields A, B, C: a row listing A, B, C matches guess 0, 1 and 2 with no hash
        // look-ups. For a row listing C then A, C misses guess 0 and is looked up at index 2, and
        // then A misses guess 3 and is looked up at index 0. Names match byte for byte against the
        // cp932 form.
        if (guess < fieldNames.size() && fieldNames[guess] == name)
            return guess++;
        const auto found = fieldIndex.find(name);
        if (found == fieldIndex.end())
            reader.Fail("row value of the unknown field \"" + Cp932ToUtf8(name) + "\"");
        guess = found->second + 1;
        return found->second;
    };

    reader.ExpectStart(tag, "ROWDATA");
    if (!tag.Empty) {
        for (;;) {
            reader.ReadTag(tag);
            if (tag.End && tag.Name == "ROWDATA")
                break;
            if (tag.End || tag.Name != "ROW")
                reader.Fail("expected <ROW>");
            TDataPacketRow row;
            // A field missing from a row keeps a default-constructed TFieldValue.
            row.Values.resize(packet.Fields.size());
            std::size_t guess = 0;
            for (const TAttribute& a : tag.Attributes) {
                // RowState is taken as the row's state and never looked up as a field, and it must
                // be a non-negative integer.
                if (a.Name == "RowState") {
                    if (!ParseWhole(reader.Decode(a.RawValue), row.RowState) || row.RowState < 0)
                        reader.Fail("bad RowState");
                    continue;
                }
                const std::size_t field = findField(a.Name, guess);
                // ReadTag has already rejected repeated attribute names, so no value here
                // overwrites another one in the same row.
                row.Values[field] =
                    ParseValue(reader, packet.Fields[field], reader.Decode(a.RawValue));
            }
            packet.Rows.push_back(std::move(row));
            if (!tag.Empty)
                reader.SkipContent("ROW");
        }
    }
    reader.ExpectEnd(tag, "DATAPACKET");
    // Only blanks and comments may follow the closing tag.
    if (!reader.AtEnd())
        reader.Fail("text after </DATAPACKET>");
    return packet;
}

// Returns the values of the current records and moves them out of packet.Rows, so the packet's
// rows are left moved-from. With no change log and every RowState zero, the rows come back as they
// stand. Otherwise record i is row i-1, each log group (record, previous, state) makes record
// replace previous, and only the last version of each chain is kept, unless it counts as deleted.
// Output follows the order of each chain's first record.
std::vector<TRowValues> FoldChangeLog(TDataPacket& packet) {
    const std::size_t count = packet.Rows.size();
    std::vector<TRowValues> rows;
    if (packet.ChangeLog.empty()) {
        bool anyState = false;
        for (const TDataPacketRow& row : packet.Rows)
            anyState = anyState || row.RowState != 0;
        if (!anyState) {
            rows.reserve(count);
            for (TDataPacketRow& row : packet.Rows)
                rows.push_back(std::move(row.Values));
            return rows;
        }
    }
    // Record numbers count from 1; 0 is "none".
    std::vector<std::size_t> supersededBy(count + 1, 0);
    std::vector<bool> supersedes(count + 1, false), deleted(count + 1, false);
    for (std::size_t i = 1; i <= count; ++i) {
        int state = packet.Rows[i - 1].RowState;
        // A row whose state has the RowStateDeleted or RowStateOriginal bit set counts as deleted
        // from the start.
        deleted[i] = (state & (RowStateDeleted | RowStateOriginal)) != 0;
    }
    const std::vector<int>& log = packet.ChangeLog;
    // The loop bound ignores a trailing incomplete group; ParseParams already rejects one.
    for (std::size_t g = 0; g + 2 < log.size(); g += 3) {
        // A negative entry turns into a huge size_t and then fails the range test below.
        std::size_t record = static_cast<std::size_t>(log[g]);
        std::size_t previous = static_cast<std::size_t>(log[g + 1]);
        if (record < 1 || record > count || previous > count || previous == record)
            throw TDataPacketError("CHANGE_LOG names a record the file does not hold");
        if (previous != 0) {
            // Each record may be replaced once and may replace once. This keeps every chain
            // linear.
            if (supersededBy[previous] != 0 || supersedes[record])
                throw TDataPacketError("CHANGE_LOG replaces a record twice");
            supersededBy[previous] = record;
            supersedes[record] = true;
        }
        if (log[g + 2] & RowStateDeleted)
            deleted[record] = true;
    }
    // Each record has at most one successor and one predecessor, so the versions form chains
    // (walked once each from their first record) or circles (never reached).
    std::vector<bool> reached(count + 1, false);
    for (std::size_t i = 1; i <= count; ++i) {
        if (supersedes[i])
            continue;
        std::size_t current = i;
        // Example with three rows and the log "2 1 0 3 2 0": 1 is replaced by 2 and 2 by 3. The
        // walk starts only at record 1, goes 1 to 2 to 3, and keeps row 3.
        while (supersededBy[current] != 0) {
            current = supersededBy[current];
            reached[current] = true;
        }
        if (!deleted[current])
            rows.push_back(std::move(packet.Rows[current - 1].Values));
    }
    // Example of a circle with two rows and the log "1 2 0 2 1 0": each record replaces the other,
    // so no walk starts and both stay unreached, which throws here.
    for (std::size_t i = 1; i <= count; ++i)
        if (supersedes[i] && !reached[i])
            throw TDataPacketError("CHANGE_LOG runs in a circle");
    return rows;
}

// Copies double-byte characters as they are, so a trail byte that equals '\\' or any other escaped
// character is never turned into an entity. A lone lead byte at the end of the text falls through
// to the single-byte branch.
void AppendEscapedCp932(std::string& out, std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = Cp932CharLength(text, i);
        if (length == 2) {
            out.append(text.data() + i, 2);
            i += 2;
            continue;
        }
        switch (text[i]) {
        // Tab, LF and CR are written as character references, so they survive inside a quoted
        // value; Decode reads them back through AppendEntity.
        case '\t':
            out += "&#009;";
            break;
        case '\n':
            out += "&#010;";
            break;
        case '\r':
            out += "&#013;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '&':
            out += "&amp;";
            break;
        case '\'':
            out += "&apos;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '\\':
            out += "&#092;";
            break;
        default:
            out += text[i];
        }
        ++i;
    }
}

TDataPacketWriter::TDataPacketWriter(const std::vector<TFieldDef>& fields,
                                     std::optional<std::int32_t> autoIncValue,
                                     const std::vector<int>& changeLog)
    : fields_(fields) {
    // Writes the whole header and field list at once. names_ keeps the cp932 names in field order
    // for WriteRow, which matches values to fields by index. The call order is the constructor,
    // then any number of WriteRow calls, then Finish once.
    out_ = "<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET "
           "Version=\"2.0\"><METADATA><FIELDS>";
    for (const TFieldDef& field : fields) {
        names_.push_back(ToCp932(field.Name));
        out_ += "<FIELD";
        WriteAttribute("attrname", ToCp932(field.Name));
        WriteAttribute("fieldtype", TypeName(field.DataType));
        if (field.ReadOnly)
            WriteAttribute("readonly", "true");
        if (field.Required)
            WriteAttribute("required", "true");
        if (field.Hidden)
            WriteAttribute("hidden", "true");
        if (field.LinkField)
            WriteAttribute("linkfield", "true");
        if (field.DataType == TFieldType::AutoInc)
            WriteAttribute("SUBTYPE", "Autoinc");
        if (field.DataType == TFieldType::Memo)
            WriteAttribute("SUBTYPE", "Text");
        // Every String field gets a WIDTH, as ParseField requires; a Memo field gets one only when
        // its Size is positive.
        if (field.DataType == TFieldType::String ||
            (field.DataType == TFieldType::Memo && field.Size > 0))
            WriteAttribute("WIDTH", std::to_string(field.Size));
        out_ += "/>";
    }
    out_ += "</FIELDS><PARAMS";
    // The numbers are joined by single spaces, the form ParseParams splits on.
    if (!changeLog.empty()) {
        std::string log;
        for (int number : changeLog) {
            if (!log.empty())
                log += ' ';
            log += std::to_string(number);
        }
        WriteAttribute("CHANGE_LOG", log);
    }
    if (autoIncValue)
        WriteAttribute("AUTOINCVALUE", std::to_string(*autoIncValue));
    out_ += "/></METADATA><ROWDATA>";
}

// The value must already be cp932 and is escaped here; the name is written as given.
void TDataPacketWriter::WriteAttribute(std::string_view name, std::string_view cp932Value) {
    out_ += ' ';
    out_ += name;
    out_ += "=\"";
    AppendEscapedCp932(out_, cp932Value);
    out_ += '"';
}

// Writes value i under field i's name. Values beyond the field count are ignored, and a row with
// fewer values leaves the later fields out. A value holding none of the four handled alternatives
// writes no attribute.
void TDataPacketWriter::WriteRow(const TRowValues& values, int rowState) {
    out_ += "<ROW";
    if (rowState != 0)
        WriteAttribute("RowState", std::to_string(rowState));
    // 32 bytes hold any int32 (at most 11 characters) and the shortest form of a double from
    // to_chars, which from_chars reads back to the same value.
    char number[32];
    for (std::size_t i = 0; i < fields_.size() && i < values.size(); ++i) {
        const TFieldValue& value = values[i];
        const std::string& name = names_[i];
        if (const auto* integer = std::get_if<std::int32_t>(&value)) {
            auto end = std::to_chars(number, number + sizeof number, *integer).ptr;
            WriteAttribute(name, std::string_view(number, end - number));
        } else if (const auto* boolean = std::get_if<bool>(&value)) {
            // Writes "TRUE" and "FALSE", the spellings ParseValue accepts.
            WriteAttribute(name, *boolean ? "TRUE" : "FALSE");
        } else if (const auto* text = std::get_if<std::string>(&value)) {
            WriteAttribute(name, ToCp932(*text));
        } else if (const auto* real = std::get_if<double>(&value)) {
            auto end = std::to_chars(number, number + sizeof number, *real).ptr;
            WriteAttribute(name, std::string_view(number, end - number));
        }
    }
    out_ += "/>";
}

// Moves the text out, so the writer's buffer is left moved-from and Finish belongs at the end.
std::string TDataPacketWriter::Finish() {
    out_ += "</ROWDATA></DATAPACKET>";
    return std::move(out_);
}
