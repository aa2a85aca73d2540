/*
 * Keeps a table in memory as rows, each with a sequence number, and shows them through a view: the
 * rows that pass the filter, sorted by the index fields, with ties kept in stored order. TField
 * objects read and write the current row of that view through CurrentValue and SetCurrentValue,
 * and each value is converted to the field's type first. Edit and Append fill a buffer that Post
 * writes back. When logChanges_ is set, Post and Delete log a row's first original values, an
 * insertion or a deletion, and SaveToBytes turns that log into row states. Loading and creating go
 * through Open, and any failure leaves the table closed.
 */
#include "storage/ClientDataSet.h"

#include "storage/AtomicFile.h"
#include "storage/Cp932.h"
#include "storage/DataPacket.h"
#include "storage/FileError.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

// Origin decides how SaveToBytes writes the row. Original is filled only while the row is Modified
// and is emptied again by MergeChangeLog.
struct TClientDataSet::TRow {
    enum class TOrigin { Base, Inserted, Modified };
    std::uint64_t Sequence = 0; // grows with stored order
    TRowValues Values;
    TOrigin Origin = TOrigin::Base;
    TRowValues Original; // the values before the first logged modification
};

namespace {

// Returned by reference by CurrentValue when there is no current row, so the reference it gives
// always stays valid.
const TFieldValue NullValue;

// Type names for the mismatch message of CheckFixedFields.
const char* TypeText(TFieldType type) {
    switch (type) {
    case TFieldType::AutoInc:
        return "AutoInc";
    case TFieldType::Integer:
        return "Integer";
    case TFieldType::String:
        return "String";
    case TFieldType::Boolean:
        return "Boolean";
    case TFieldType::Memo:
        return "Memo";
    case TFieldType::Float:
        return "Float";
    }
    return "";
}

// Every conversion and lookup error names its field, for example: field "Name": not found.
[[noreturn]] void FailField(const std::string& field, const std::string& reason) {
    throw std::runtime_error("field \"" + field + "\": " + reason);
}

// The shortest text that to_chars gives for this double, for example "0.1" for 0.1 or "1e+20" for
// 1e20.
std::string NumberText(double value) {
    char buffer[32];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

// The range test is written negated so that NaN, which fails every comparison, is refused too. For
// example, 2.5 gives 2, 3.5 gives 4 and 3e9 throws.
std::int32_t ToInteger(double value, const std::string& field) {
    double rounded = std::nearbyint(value); // half to even
    if (!(rounded >= std::numeric_limits<std::int32_t>::min() &&
          rounded <= std::numeric_limits<std::int32_t>::max()))
        FailField(field, NumberText(value) + " is out of the integer range");
    return static_cast<std::int32_t>(rounded);
}

// The whole text must be a number: "1e1" gives 10. "", "5x", " 5" and "+5" are refused, since
// from_chars neither skips spaces nor takes a plus sign.
double ParseNumber(const std::string& text, const std::string& field) {
    double value = 0;
    const char* end = text.data() + text.size();
    auto [last, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || last != end)
        FailField(field, "\"" + text + "\" is not a number");
    return value;
}

// A typed whole number: an optional sign and decimal digits, nothing else ("2.5", "1e1" and
// " 5" are refused rather than rounded or trimmed).
std::int32_t ParseWholeNumber(const std::string& text, const std::string& field) {
    const char* first = text.data();
    const char* end = text.data() + text.size();
    const bool plus = first != end && *first == '+';
    if (plus)
        ++first; // from_chars takes "-" but not "+"
    std::int32_t value = 0;
    auto [last, ec] = std::from_chars(first, end, value);
    const bool signOnly = first == end || ((*first == '-') && first + 1 == end);
    // Tested first, so "99999999999" is reported as out of range rather than as not a number.
    if (ec == std::errc::result_out_of_range)
        FailField(field, text + " is out of the integer range");
    // The plus test refuses "+-5", which from_chars would otherwise read as -5 once the plus has
    // been skipped.
    if (signOnly || ec != std::errc() || last != end || (plus && *first == '-'))
        FailField(field, "\"" + text + "\" is not a valid integer");
    return value;
}

// Cuts a text to the field width counted in cp932 bytes, at a character boundary.
std::string FitWidth(std::string text, int width) {
    if (width <= 0 || text.size() <= static_cast<std::size_t>(width))
        return text; // cp932 never takes more bytes than UTF-8
    std::string cp932 = Utf8ToCp932(text);
    if (cp932.size() <= static_cast<std::size_t>(width))
        return text;
    // Advances one whole cp932 character at a time and stops before the first character that would
    // pass the width, so a two-byte character is never split. The kept bytes are converted back to
    // UTF-8.
    std::size_t cut = 0;
    while (cut < cp932.size() &&
           cut + Cp932CharLength(cp932, cut) <= static_cast<std::size_t>(width))
        cut += Cp932CharLength(cp932, cut);
    return Cp932ToUtf8(std::string_view(cp932).substr(0, cut));
}

// The value in the form a field of the given type holds; an empty text clears a number or
// boolean field to null, as an emptied cell or an empty pick-list item means.
// (width: the most cp932 bytes of a String, 0 for no limit)
TFieldValue ConvertTo(TFieldType type, int width, const std::string& name,
                      const TFieldValue& value) {
    // Null stays null for every type.
    if (IsNullValue(value))
        return value;
    if (const auto* text = std::get_if<std::string>(&value);
        text && text->empty() && type != TFieldType::String && type != TFieldType::Memo)
        return TFieldValue();
    const auto* integer = std::get_if<std::int32_t>(&value);
    const auto* boolean = std::get_if<bool>(&value);
    const auto* text = std::get_if<std::string>(&value);
    const auto* real = std::get_if<double>(&value);
    switch (type) {
    case TFieldType::AutoInc:
    case TFieldType::Integer:
        if (integer)
            return *integer;
        if (real)
            return ToInteger(*real, name);
        if (text)
            return ParseWholeNumber(*text, name);
        // Only a boolean can remain here: true gives 1 and false gives 0.
        return static_cast<std::int32_t>(*boolean);
    case TFieldType::String:
    case TFieldType::Memo: {
        // Numbers and booleans become text: 7 gives "7", 1.5 gives "1.5" and true gives "True".
        // Only a String is cut to its width; a Memo never is.
        std::string result = text      ? *text
                             : integer ? std::to_string(*integer)
                             : real    ? NumberText(*real)
                                       : std::string(*boolean ? "True" : "False");
        return type == TFieldType::String ? FitWidth(std::move(result), width) : result;
    }
    case TFieldType::Boolean:
        if (boolean)
            return *boolean;
        if (integer)
            return *integer != 0;
        if (real)
            return *real != 0;
        // Text must match "True" or "False" through SameFieldName; any other text, "1" for
        // example, throws.
        if (SameFieldName(*text, "True"))
            return true;
        if (SameFieldName(*text, "False"))
            return false;
        FailField(name, "\"" + *text + "\" is not a boolean");
    case TFieldType::Float:
        if (real)
            return *real;
        if (integer)
            return static_cast<double>(*integer);
        if (text)
            return ParseNumber(*text, name);
        return *boolean ? 1.0 : 0.0;
    }
    return {};
}

} // namespace

// ---- TField ----

const TFieldValue& TField::Value() const {
    // Reads through the data set, so during Edit or Insert it gives the buffer's value, and
    // otherwise the current view row's value.
    return dataSet_->CurrentValue(index_);
}

bool TField::IsNull() const {
    return IsNullValue(Value());
}

std::string TField::AsString() const {
    const TFieldValue& value = Value();
    if (IsNullValue(value))
        return {};
    if (const auto* text = std::get_if<std::string>(&value))
        return *text;
    // Converted as a Memo rather than a String, so the text of a number is never cut to a width.
    return std::get<std::string>(ConvertTo(TFieldType::Memo, 0, def_.Name, value));
}

// Null gives 0, and so does an empty text, which ConvertTo turns into null. Any other text that is
// not a whole number throws.
std::int32_t TField::AsInteger() const {
    const TFieldValue& value = Value();
    if (IsNullValue(value))
        return 0;
    const TFieldValue number = ConvertTo(TFieldType::Integer, 0, def_.Name, value);
    return IsNullValue(number) ? 0 : std::get<std::int32_t>(number);
}

// Null and empty text give false; text other than True or False throws.
bool TField::AsBoolean() const {
    const TFieldValue& value = Value();
    if (IsNullValue(value))
        return false;
    const TFieldValue boolean = ConvertTo(TFieldType::Boolean, 0, def_.Name, value);
    return !IsNullValue(boolean) && std::get<bool>(boolean);
}

// Null and empty text give 0; text that from_chars cannot read whole throws.
double TField::AsFloat() const {
    const TFieldValue& value = Value();
    if (IsNullValue(value))
        return 0;
    const TFieldValue real = ConvertTo(TFieldType::Float, 0, def_.Name, value);
    return IsNullValue(real) ? 0 : std::get<double>(real);
}

void TField::SetAsString(std::string_view value) {
    SetValue(std::string(value));
}
void TField::SetAsInteger(std::int32_t value) {
    SetValue(value);
}
void TField::SetAsBoolean(bool value) {
    SetValue(value);
}
void TField::SetAsFloat(double value) {
    SetValue(value);
}
void TField::Clear() {
    SetValue(TFieldValue());
}
void TField::Assign(const TField& other) {
    SetValue(other.Value());
}

// Every setter ends here. The value is converted to the field's type and, for a String, cut to
// Size before it reaches the buffer; for example, "12" becomes 12 in an Integer field. A failed
// conversion throws and leaves the buffer unchanged.
void TField::SetValue(const TFieldValue& value) {
    if (ReadOnly())
        FailField(def_.Name, "cannot be modified");
    dataSet_->SetCurrentValue(index_, ConvertTo(def_.DataType, def_.Size, def_.Name, value));
}

// ---- TClientDataSet ----

TClientDataSet::TClientDataSet() = default;

// Every table that is created or loaded must contain these fields. The table starts closed, with
// these fields already present.
TClientDataSet::TClientDataSet(std::vector<TFieldDef> fixedFields)
    : fixedFields_(std::move(fixedFields)) {
    SetFields(fixedFields_);
}

TClientDataSet::~TClientDataSet() = default;

std::vector<TFieldDef> TClientDataSet::FieldDefs() const {
    std::vector<TFieldDef> defs;
    defs.reserve(fields_.size());
    for (const auto& field : fields_)
        defs.push_back(field->def_);
    return defs;
}

TField* TClientDataSet::FindField(std::string_view name) {
    for (const auto& field : fields_)
        if (SameFieldName(field->FieldName(), name))
            return field.get();
    return nullptr;
}

TField& TClientDataSet::FieldByName(std::string_view name) {
    if (TField* field = FindField(name))
        return *field;
    FailField(std::string(name), "not found");
}

// A field whose name and type are unchanged keeps its TField object, so a pointer obtained from
// FindField survives a reload. Other fields get new objects, and old objects that no new field
// reuses are destroyed when fields_ is replaced. Only the first AutoInc field is recorded.
void TClientDataSet::SetFields(std::vector<TFieldDef> defs) {
    std::vector<std::unique_ptr<TField>> fields;
    for (std::size_t i = 0; i < defs.size(); ++i) {
        std::unique_ptr<TField> field;
        for (auto& old : fields_)
            if (old && SameFieldName(old->FieldName(), defs[i].Name) &&
                old->DataType() == defs[i].DataType)
                field = std::move(old);
        if (field) {
            field->def_ = std::move(defs[i]);
            field->index_ = static_cast<int>(i);
        } else {
            field.reset(new TField(*this, std::move(defs[i]), static_cast<int>(i)));
        }
        fields.push_back(std::move(field));
    }
    fields_ = std::move(fields);
    autoIncField_ = -1;
    for (const auto& field : fields_)
        if (field->DataType() == TFieldType::AutoInc) {
            autoIncField_ = field->Index();
            break;
        }
}

void TClientDataSet::CheckFixedFields(const std::vector<TFieldDef>& defs,
                                      const std::string& sourceName) const {
    // Each fixed field must appear with the same type. The other definitions may hold extra
    // fields, in any order.
    for (const TFieldDef& fixed : fixedFields_) {
        auto found = std::find_if(defs.begin(), defs.end(), [&](const TFieldDef& def) {
            return SameFieldName(def.Name, fixed.Name);
        });
        if (found == defs.end())
            throw TFileError(sourceName, TFileFailure::Damaged,
                             "field \"" + fixed.Name + "\" not found");
        if (found->DataType != fixed.DataType)
            throw TFileError(sourceName, TFileFailure::Damaged,
                             "field \"" + fixed.Name + "\" is of type " +
                                 TypeText(found->DataType) + ", expected " +
                                 TypeText(fixed.DataType));
    }
}

void TClientDataSet::CreateDataSet(std::vector<TFieldDef> fields) {
    // With no definitions the fixed layout is used, and a table without fixed fields then needs
    // definitions.
    if (fields.empty())
        fields = fixedFields_;
    if (fields.empty())
        throw std::runtime_error("a table needs at least one field");
    CheckFixedFields(fields, "new table");
    Open(std::move(fields), {}, std::nullopt);
}

void TClientDataSet::LoadFromFile(const std::string& path) {
    std::optional<std::string> bytes = ReadFileBytes(path);
    if (!bytes) {
        // errno is saved before Close, which might change it. ReadError turns ENOENT into a
        // missing-file error.
        const int error = errno;
        Close();
        throw ReadError(path, error);
    }
    LoadFromBytes(*bytes, path);
}

void TClientDataSet::LoadFromBytes(std::string_view bytes, const std::string& sourceName) {
    // Any failure closes the table, so it is never left half loaded. A TFileError, which already
    // names the source, passes on unchanged; parse and other errors are wrapped as a damaged file.
    try {
        TDataPacket packet = ParseDataPacket(bytes);
        CheckFixedFields(packet.Fields, sourceName);
        std::vector<TRowValues> rows = FoldChangeLog(packet);
        Open(std::move(packet.Fields), std::move(rows), packet.AutoIncValue);
    } catch (const TDataPacketError& e) {
        Close();
        throw TFileError(sourceName, TFileFailure::Damaged, e.what(), "not a readable table file");
    } catch (const TFileError&) {
        Close();
        throw;
    } catch (const std::exception& e) {
        Close();
        throw TFileError(sourceName, TFileFailure::Damaged, e.what());
    }
}

void TClientDataSet::Open(std::vector<TFieldDef> fields, std::vector<TRowValues> rows,
                          std::optional<std::int32_t> autoIncValue) {
    Reset();
    SetFields(std::move(fields));
    // A counter below an ID in the file (a damaged file) would give that ID twice; IDs start
    // at 1, since 0 stands for "no row" where IDs are passed around.
    std::int64_t counter = std::max<std::int64_t>(autoIncValue.value_or(1), 1);
    rows_.reserve(rows.size());
    for (TRowValues& values : rows) {
        // Each row gets exactly one value per field: a shorter row is padded with nulls and a
        // longer one is cut.
        values.resize(fields_.size());
        if (autoIncField_ >= 0)
            if (const auto* id = std::get_if<std::int32_t>(&values[autoIncField_]))
                counter = std::max<std::int64_t>(counter, std::int64_t{*id} + 1);
        auto row = std::make_unique<TRow>();
        row->Sequence = nextSequence_++;
        row->Values = std::move(values);
        rows_.push_back(std::move(row));
    }
    // Clamping at INT32_MAX makes Post refuse further inserts instead of wrapping round.
    autoIncValue_ = static_cast<std::int32_t>(
        std::min<std::int64_t>(counter, std::numeric_limits<std::int32_t>::max()));
    try {
        // Index names and filter text that were set while the table was closed are resolved only
        // here. An unknown name or a bad filter leaves the table closed.
        indexFields_ = ResolveIndex(indexFieldNames_);
        if (filtered_ && !filterText_.empty())
            filter_.emplace(filterText_, FieldDefs());
    } catch (...) {
        Reset();
        throw;
    }
    state_ = TDataSetState::Browse;
    RebuildView();
    SetPosition(0);
    bof_ = true;
    Notify(TDataSetEvent::Layout);
}

// Index names, filter text and the filtered flag are kept, so they apply at the next Open.
// nextSequence_ is not reset and keeps growing.
void TClientDataSet::Reset() {
    state_ = TDataSetState::Inactive;
    rows_.clear();
    view_.clear();
    deletedOriginals_.clear();
    buffer_.clear();
    filter_.reset();
    autoIncValue_ = 1;
    position_ = 0;
    eof_ = bof_ = true;
    if (!fixedFields_.empty())
        SetFields(fixedFields_);
}

void TClientDataSet::Close() {
    Reset();
    Notify(TDataSetEvent::Layout);
}

std::string TClientDataSet::SaveToBytes() {
    CheckActive();
    // A pending edit or insert is posted first, so it is saved too.
    CheckBrowse();
    // Each logged change is written as the rows it concerns with their RowState; the log
    // numbers them from 1 in the order they are written.
    std::vector<std::pair<const TRowValues*, int>> records;
    std::vector<int> log;
    records.reserve(rows_.size());
    for (const auto& row : rows_) {
        switch (row->Origin) {
        case TRow::TOrigin::Base:
            records.emplace_back(&row->Values, 0);
            break;
        case TRow::TOrigin::Modified: {
            records.emplace_back(&row->Original, RowStateOriginal);
            int original = static_cast<int>(records.size());
            records.emplace_back(&row->Values, RowStateModified);
            log.insert(log.end(), {original + 1, original, RowStateModified});
            break;
        }
        case TRow::TOrigin::Inserted:
            records.emplace_back(&row->Values, RowStateInserted);
            log.insert(log.end(), {static_cast<int>(records.size()), 0, RowStateInserted});
            break;
        }
    }
    // Deleted rows come after all live rows and carry the values they had before any logged edit.
    for (const TRowValues& values : deletedOriginals_) {
        records.emplace_back(&values, RowStateDeleted);
        log.insert(log.end(), {static_cast<int>(records.size()), 0, RowStateDeleted});
    }
    const std::vector<TFieldDef> defs = FieldDefs();
    TDataPacketWriter writer(defs, autoIncField_ >= 0 ? std::optional(autoIncValue_) : std::nullopt,
                             log);
    for (const auto& [values, state] : records)
        writer.WriteRow(*values, log.empty() ? 0 : state);
    return writer.Finish();
}

void TClientDataSet::SaveToFile(const std::string& path) {
    if (!Active())
        throw TFileError(path, TFileFailure::Write, "the table is not open");
    // A write-protected file is refused before the bytes are built. SaveToBytes, which may post an
    // edit, runs before the atomic write begins.
    CheckFileWritable(path);
    WriteFileAtomic(path, SaveToBytes());
}

int TClientDataSet::ChangeCount() const {
    // A row counts once, however often it was edited. An inserted row that is later deleted counts
    // nothing, because Delete logs only Base and Modified rows.
    int count = static_cast<int>(deletedOriginals_.size());
    for (const auto& row : rows_)
        count += row->Origin != TRow::TOrigin::Base;
    return count;
}

void TClientDataSet::MergeChangeLog() {
    // Makes the current values the base: afterwards ChangeCount is 0 and SaveToBytes writes no
    // log.
    CheckBrowse();
    for (const auto& row : rows_) {
        row->Origin = TRow::TOrigin::Base;
        row->Original.clear();
    }
    deletedOriginals_.clear();
}

std::vector<int> TClientDataSet::ResolveIndex(std::string_view names) const {
    std::vector<int> indices;
    // Names are split at ';' and trimmed of spaces, and empty items are skipped. For example, "A;
    // ;B " gives A and B. An unknown name throws, and nothing is changed.
    while (!names.empty()) {
        std::size_t end = names.find(';');
        std::string_view name = names.substr(0, end);
        while (!name.empty() && name.front() == ' ')
            name.remove_prefix(1);
        while (!name.empty() && name.back() == ' ')
            name.remove_suffix(1);
        if (!name.empty()) {
            auto found = std::find_if(fields_.begin(), fields_.end(), [&](const auto& field) {
                return SameFieldName(field->FieldName(), name);
            });
            if (found == fields_.end())
                FailField(std::string(name), "not found for the index");
            indices.push_back((*found)->Index());
        }
        names = end == std::string_view::npos ? std::string_view() : names.substr(end + 1);
    }
    return indices;
}

void TClientDataSet::SetIndexFieldNames(std::string_view names) {
    // Names are resolved before they are stored, so an unknown name leaves the old order in place.
    // While the table is closed the names are only stored, for Open.
    if (Active()) {
        CheckBrowse();
        indexFields_ = ResolveIndex(names);
    }
    indexFieldNames_ = names;
    if (Active()) {
        // The row that was current stays current after the resort. If there was none, the first
        // row becomes current.
        TRow* current = view_.empty() ? nullptr : view_[position_];
        RebuildView();
        auto found = std::find(view_.begin(), view_.end(), current);
        SetPosition(found == view_.end() ? 0 : static_cast<std::size_t>(found - view_.begin()));
        Notify(TDataSetEvent::Layout);
    }
}

void TClientDataSet::SetFilter(std::string_view predicate) {
    // While the filter is off, the text is only stored. While it is on, a parse error throws
    // before either the text or the old filter changes, and an empty predicate shows every row.
    if (Active() && filtered_) {
        CheckBrowse();
        if (predicate.empty())
            filter_.reset();
        else
            filter_ = TTableFilter(predicate, FieldDefs()); // parsed before the old one goes
    }
    filterText_ = predicate;
    if (Active() && filtered_) {
        RebuildView();
        SetPosition(0);
        bof_ = true;
        Notify(TDataSetEvent::Layout);
    }
}

void TClientDataSet::SetFiltered(bool on) {
    if (Active()) {
        CheckBrowse();
        // Turning the filter on with empty text keeps every row in the view.
        if (on && !filterText_.empty())
            filter_.emplace(filterText_, FieldDefs());
        else
            filter_.reset();
    }
    filtered_ = on;
    if (Active()) {
        RebuildView();
        SetPosition(0);
        bof_ = true;
        Notify(TDataSetEvent::Layout);
    }
}

// No filter object, as with empty text, lets every row through.
bool TClientDataSet::Passes(const TRow& row) const {
    return !filtered_ || !filter_ || filter_->Matches(row.Values);
}

// Ties fall back to Sequence, so the order is total. For example, with an index on Name, two rows
// named "A" stay in the order they were stored.
bool TClientDataSet::Before(const TRow& a, const TRow& b) const {
    for (int field : indexFields_) {
        int c = CompareFieldValues(a.Values[field], b.Values[field]);
        if (c != 0)
            return c < 0;
    }
    return a.Sequence < b.Sequence;
}

void TClientDataSet::RebuildView() {
    view_.clear();
    view_.reserve(rows_.size());
    for (const auto& row : rows_)
        if (Passes(*row))
            view_.push_back(row.get());
    // Without index fields the view keeps the order of rows_, which is Sequence order, the same
    // order Before gives in that case.
    if (!indexFields_.empty())
        std::sort(view_.begin(), view_.end(),
                  [this](const TRow* a, const TRow* b) { return Before(*a, *b); });
}

// Places a posted row where Before puts it, keeping the view sorted without a full rebuild. The
// row counts as edited only if it is the current one. For an insert, Post sets position_ past the
// view, so the new row is only inserted.
void TClientDataSet::PlaceInView(TRow* row) {
    bool edited = position_ < view_.size() && view_[position_] == row;
    bool passes = Passes(*row);
    if (edited && passes) {
        std::size_t p = position_;
        // If the row still sorts between its neighbours, nothing moves.
        if ((p == 0 || Before(*view_[p - 1], *row)) &&
            (p + 1 == view_.size() || Before(*row, *view_[p + 1])))
            return SetPosition(p); // still in place: the common case of a walk that edits
    }
    std::size_t old = position_;
    if (edited)
        view_.erase(view_.begin() + static_cast<std::ptrdiff_t>(position_));
    if (!passes) // the row left the view; the next one becomes current
        return SetPosition(std::min(old, view_.empty() ? 0 : view_.size() - 1));
    // lower_bound needs a view sorted by Before. With no index fields that is Sequence order, so a
    // new row goes to the end.
    auto at = std::lower_bound(view_.begin(), view_.end(), row,
                               [this](const TRow* a, const TRow* b) { return Before(*a, *b); });
    at = view_.insert(at, row);
    SetPosition(static_cast<std::size_t>(at - view_.begin()));
}

void TClientDataSet::SetPosition(std::size_t position) {
    // The position is clamped into the view, and eof and bof are both set only for an empty view.
    // Callers that move to an end set their own flag afterwards.
    position_ = view_.empty() ? 0 : std::min(position, view_.size() - 1);
    eof_ = bof_ = view_.empty();
}

void TClientDataSet::CheckActive() const {
    if (!Active())
        throw std::runtime_error("the table is not open");
}

// A pending edit or insert is posted before moving, saving or reindexing, and that Post may throw.
void TClientDataSet::CheckBrowse() {
    if (state_ == TDataSetState::Edit || state_ == TDataSetState::Insert)
        Post();
}

void TClientDataSet::First() {
    CheckBrowse();
    SetPosition(0);
    bof_ = true;
    Notify(TDataSetEvent::Scroll);
}

void TClientDataSet::Last() {
    CheckBrowse();
    SetPosition(view_.empty() ? 0 : view_.size() - 1);
    eof_ = true;
    Notify(TDataSetEvent::Scroll);
}

void TClientDataSet::Next() {
    CheckBrowse();
    // At the last row this only sets eof, without moving or notifying, so a loop that runs while
    // eof is false ends.
    if (position_ + 1 < view_.size()) {
        ++position_;
        eof_ = bof_ = false;
        Notify(TDataSetEvent::Scroll);
    } else {
        eof_ = true;
    }
}

void TClientDataSet::Prior() {
    CheckBrowse();
    // At the first row this only sets bof, without moving or notifying.
    if (position_ > 0 && !view_.empty()) {
        --position_;
        eof_ = bof_ = false;
        Notify(TDataSetEvent::Scroll);
    } else {
        bof_ = true;
    }
}

int TClientDataSet::RecNo() const {
    // Counted from 1. It is 0 while the table is closed, empty or inserting, since the new row has
    // no place yet.
    return Active() && !view_.empty() && state_ != TDataSetState::Insert
               ? static_cast<int>(position_) + 1
               : 0;
}

void TClientDataSet::SetRecNo(int recNo) {
    CheckBrowse();
    // A number of 0 or less goes to the first row, and one past the end goes to the last, through
    // SetPosition's clamp.
    SetPosition(recNo > 0 ? static_cast<std::size_t>(recNo - 1) : 0);
    Notify(TDataSetEvent::Scroll);
}

bool TClientDataSet::Locate(std::string_view fieldName, const TFieldValue& value) {
    CheckBrowse();
    const TField& field = FieldByName(fieldName);
    const TFieldDef& def = field.Def();
    // The value is converted to the field's type first, so the text "12" finds the Integer 12.
    // Text that cannot be converted throws.
    TFieldValue wanted = ConvertTo(def.DataType, def.Size, def.Name, value);
    // Only rows in the view are searched, first match first. A row hidden by the filter is not
    // found, and the current row stays put when nothing matches.
    for (std::size_t i = 0; i < view_.size(); ++i) {
        const TFieldValue& have = view_[i]->Values[field.Index()];
        if (have.index() == wanted.index() && CompareFieldValues(have, wanted) == 0) {
            SetPosition(i);
            Notify(TDataSetEvent::Scroll);
            return true;
        }
    }
    return false;
}

const TFieldValue& TClientDataSet::ViewValue(int row, int field) const {
    // Reads any view row without moving the current row. at() throws for a row or field outside
    // the view.
    return view_.at(static_cast<std::size_t>(row))->Values.at(static_cast<std::size_t>(field));
}

const TFieldValue& TClientDataSet::CurrentValue(int field) const {
    if (state_ == TDataSetState::Edit || state_ == TDataSetState::Insert)
        return buffer_[field];
    if (state_ == TDataSetState::Browse && !view_.empty())
        return view_[position_]->Values[field];
    return NullValue;
}

void TClientDataSet::SetCurrentValue(int field, TFieldValue value) {
    // Only the edit buffer can be written. Field setters reach this point after their value has
    // been converted.
    if (state_ != TDataSetState::Edit && state_ != TDataSetState::Insert)
        FailField(fields_[field]->FieldName(), "the table is not in edit mode");
    buffer_[field] = std::move(value);
    Notify(TDataSetEvent::DataChange);
}

void TClientDataSet::Append() {
    CheckActive();
    CheckBrowse();
    // The buffer starts all null. The AutoInc value is given only at Post, so a cancelled append
    // uses no ID.
    buffer_.assign(fields_.size(), TFieldValue());
    state_ = TDataSetState::Insert;
    eof_ = bof_ = false;
    Notify(TDataSetEvent::StateChange);
}

void TClientDataSet::Edit() {
    CheckActive();
    // Does nothing unless the table is in Browse, so a second Edit keeps the buffer already
    // edited. An empty view turns Edit into Append.
    if (state_ != TDataSetState::Browse)
        return;
    if (view_.empty())
        return Append();
    buffer_ = view_[position_]->Values;
    state_ = TDataSetState::Edit;
    Notify(TDataSetEvent::StateChange);
}

void TClientDataSet::Post() {
    if (state_ == TDataSetState::Insert) {
        if (autoIncField_ >= 0) {
            // For example, a counter of 5 gives the new row the ID 5 and becomes 6. At INT32_MAX
            // the insert throws while still in Insert, so the buffer stays for a Cancel.
            if (autoIncValue_ == std::numeric_limits<std::int32_t>::max())
                throw std::runtime_error("the table has given every ID it can");
            buffer_[autoIncField_] = autoIncValue_++;
        }
        auto row = std::make_unique<TRow>();
        row->Sequence = nextSequence_++;
        row->Values = std::move(buffer_);
        row->Origin = logChanges_ ? TRow::TOrigin::Inserted : TRow::TOrigin::Base;
        TRow* added = row.get();
        rows_.push_back(std::move(row));
        state_ = TDataSetState::Browse;
        // Places the position past the view, so PlaceInView inserts the row rather than moving a
        // current one.
        position_ = view_.size(); // not in the view yet
        PlaceInView(added);
    } else if (state_ == TDataSetState::Edit) {
        TRow* row = view_[position_];
        // Original is stored only at the first logged edit, so later edits keep the oldest values,
        // and an Inserted row stays Inserted.
        if (logChanges_ && row->Origin == TRow::TOrigin::Base) {
            row->Origin = TRow::TOrigin::Modified;
            row->Original = row->Values;
        }
        row->Values = std::move(buffer_);
        state_ = TDataSetState::Browse;
        PlaceInView(row);
    } else {
        // In Browse there is nothing to post and no event is sent.
        return;
    }
    buffer_.clear();
    Notify(TDataSetEvent::DataChange);
}

void TClientDataSet::Cancel() {
    if (state_ == TDataSetState::Edit || state_ == TDataSetState::Insert) {
        state_ = TDataSetState::Browse;
        buffer_.clear();
        // The current row stays where it was; only eof and bof are set again.
        SetPosition(position_);
        Notify(TDataSetEvent::StateChange);
    }
}

void TClientDataSet::Delete() {
    CheckActive();
    if (state_ == TDataSetState::Insert)
        return Cancel();
    Cancel();
    if (view_.empty())
        throw std::runtime_error("cannot delete from an empty table");
    TRow* row = view_[position_];
    // An Inserted row is dropped without a trace, since no saved file holds it. A Modified row is
    // logged with its original values.
    if (logChanges_ && row->Origin == TRow::TOrigin::Base)
        deletedOriginals_.push_back(row->Values);
    else if (logChanges_ && row->Origin == TRow::TOrigin::Modified)
        deletedOriginals_.push_back(row->Original);
    // rows_ stays sorted by Sequence, because rows are only ever appended with a growing number,
    // so a binary search finds the stored row.
    auto stored = std::lower_bound(rows_.begin(), rows_.end(), row->Sequence,
                                   [](const std::unique_ptr<TRow>& r, std::uint64_t sequence) {
                                       return r->Sequence < sequence;
                                   });
    view_.erase(view_.begin() + static_cast<std::ptrdiff_t>(position_));
    rows_.erase(stored);
    // When the deleted row was last in the view, the row before it becomes current and eof is set.
    bool wasLast = position_ >= view_.size();
    SetPosition(position_);
    eof_ = eof_ || wasLast;
    Notify(TDataSetEvent::DataChange);
}

int TClientDataSet::AddDataChangeHandler(TDataChangeHandler handler) {
    handlers_.emplace_back(nextHandlerId_, std::move(handler));
    // Ids are never reused, so removing one handler never removes a later one.
    return nextHandlerId_++;
}

void TClientDataSet::RemoveDataChangeHandler(int id) {
    // An unknown id removes nothing.
    std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
}

void TClientDataSet::EnableControls() {
    // Each call undoes one disable count. When the count reaches 0, changes held back meanwhile
    // are reported once, as a single Layout event.
    if (controlsDisabled_ > 0 && --controlsDisabled_ == 0 && changedWhileDisabled_) {
        changedWhileDisabled_ = false;
        Notify(TDataSetEvent::Layout);
    }
}

void TClientDataSet::Notify(TDataSetEvent event) {
    // While controls are disabled only the fact of a change is kept, not which event it was.
    if (controlsDisabled_ > 0) {
        changedWhileDisabled_ = true;
        return;
    }
    // A handler may add or remove handlers; one removed meanwhile may belong to an object that
    // is gone, so it is not called any more.
    const auto handlers = handlers_;
    for (const auto& current : handlers) {
        const auto id = current.first;
        // A handler removed by an earlier handler in this round is skipped. A handler added during
        // the round first hears the next event.
        if (std::ranges::any_of(handlers_, [id](const auto& entry) { return entry.first == id; }))
            current.second(event);
    }
}
