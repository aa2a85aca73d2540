/*
 * Holds the program settings both in memory and in the ini file behind ini_. The constructor fills
 * each setting field through the Read functions, which all go through ReadText, so keys are
 * written back during construction. Setters go through SetInteger, SetReal or SetText, which
 * compare with the cached field and call Write only on a change. The alarm helpers pick a sound
 * file from a list of alarm names, and PlaySoundFile hands a file to the sound device.
 */
#include "core/YorraClockIni.h"

#include "core/TextCase.h"
#include "storage/AtomicFile.h"

#include <charconv>
#include <fstream>

namespace {

constexpr std::string_view UserAlarm = "ユーザーアラーム";
constexpr std::string_view FurettaAlarm = "フレッタアラーム";
constexpr std::string_view KnightAlarm = "騎士アラーム";
constexpr std::string_view ArbeitAlarm = "アルバイトアラーム";

// Drops trailing carriage returns and spaces, and leading spaces, so a line of a CRLF list still
// matches; tabs are kept.
std::string_view TrimLine(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
        line.remove_suffix(1);
    while (!line.empty() && line.front() == ' ')
        line.remove_prefix(1);
    return line;
}

// Checks each line split at '\n', including a last line with no newline. An empty list is a single
// empty line, so it matches no nonempty name.
bool ListHasName(std::string_view lines, std::string_view name) {
    while (true) {
        std::size_t end = lines.find('\n');
        if (SameTextIgnoreCase(TrimLine(lines.substr(0, end)), name))
            return true;
        if (end == std::string_view::npos)
            return false;
        lines.remove_prefix(end + 1);
    }
}

// A RIFF WAVE header is the least a file must have before it is handed to the sound device.
bool LooksLikeWavFile(const std::string& file) {
    // A missing file, or one shorter than 12 bytes, fails the read and gives false; bytes 4 to 7
    // are not checked.
    std::ifstream in(file, std::ios::binary);
    char header[12] = {};
    if (!in.read(header, sizeof header))
        return false;
    return std::string_view(header, 4) == "RIFF" && std::string_view(header + 8, 4) == "WAVE";
}

} // namespace

std::string FormatReal(double value) {
    // The shortest plain decimal that reads back ("100000", never "1e+05", which the reader
    // refuses); the longest, the smallest subnormal, takes 327 characters.
    char buffer[400];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    // If to_chars fails, the range from buffer to buffer gives an empty text.
    return std::string(buffer, ec == std::errc() ? end : buffer);
}

bool ParseReal(std::string_view text, double& value) {
    // One optional sign, then a digit or the point.
    const bool plus = !text.empty() && text.front() == '+';
    // first is 1 when a sign leads. The check after it also rejects a second sign: +-1 fails
    // there, so stripping the plus never hands -1 to from_chars, which takes a minus but no plus.
    const std::size_t first = !text.empty() && (plus || text.front() == '-') ? 1 : 0;
    if (first >= text.size() || !((text[first] >= '0' && text[first] <= '9') || text[first] == '.'))
        return false;
    if (plus)
        text.remove_prefix(1);
    auto [end, ec] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    // The whole text must be consumed: 1.5x, 1e5 (the fixed format stops at e) and a trailing
    // space all give false.
    return ec == std::errc() && end == text.data() + text.size();
}

TYorraClockIni::TYorraClockIni(std::string programFolder, ISoundDevice& sound, TFileWriter writer)
    : folder_(std::move(programFolder)), sound_(sound),
      ini_(folder_ + "YorraPDA.ini", std::move(writer)) {
    plusYooraMin_ = ReadInteger("PlusYooraMin", 0);
    windowActiveShotCut_ = TextToShortCut(ReadText("WindowActiveShotCut", "Ctrl+Alt+D"));
    windowLeft_ = ReadInteger("WindowLeft", 32);
    windowTop_ = ReadInteger("WindowTop", 32);
    // Any nonzero integer means on; SetSoundOnOff writes only 1 or 0.
    soundOnOff_ = ReadInteger("SoundOnOff", 1) != 0;
    userAlarmWav_ = ReadSoundFile("UserAlarmWavFileName", DefaultUserAlarmFile());
    alarmWav_ = ReadSoundFile("AlarmWavFileName", DefaultArbeitAlarmFile());
    furettaAlarmWav_ = ReadSoundFile("FurettaAlarmWavFileName", DefaultFurettaAlarmFile());
    knightAlarmWav_ = ReadSoundFile("KnightAlarmWavFileName", DefaultKnightAlarmFile());
    openWindowWav_ = ReadSoundFile("OpenWindowWavFileName", folder_ + "YorraPDAOpenWindow.wav");
    okWav_ = ReadSoundFile("OkWavFileName", folder_ + "YorraPDAOk.wav");
    cancelWav_ = ReadSoundFile("CancelWavFileName", folder_ + "YorraPDACancel.wav");
    clickWav_ = ReadSoundFile("ClickWavFileName", folder_ + "YorraPDAClick.wav");
    metronomeAWav_ = ReadSoundFile("MetronomeAWavFileName", folder_ + "YorraPDAMetronome_a.wav");
    metronomeBWav_ = ReadSoundFile("MetronomeBWavFileName", folder_ + "YorraPDAMetronome_b.wav");
    areaName_ = ReadText("AreaName", "");
    startYooraHour_ = ReadReal("StartYooraHour", 1);
    startYooraMinutes_ = ReadInteger("StartYooraMinutes", 0);
    endYooraHour_ = ReadReal("EndYooraHour", 3);
    endYooraMinutes_ = ReadInteger("EndYooraMinutes", 0);
    windowMode_ = ReadInteger("WindowMode", 2);
}

void TYorraClockIni::Write(std::string_view key, const std::string& text) {
    ini_.WriteString(Section, key, text);
}

std::string TYorraClockIni::ReadText(std::string_view key, const std::string& defaultValue) {
    // An empty value counts as missing, so AreaName, whose default is empty, is written again at
    // every start.
    std::string text = ini_.ReadString(Section, key);
    if (!text.empty())
        return text;
    Write(key, defaultValue);
    return defaultValue;
}

int TYorraClockIni::ReadInteger(std::string_view key, int defaultValue) {
    // The default passes through ReadText as text, so a missing key is stored in decimal form;
    // text that ParseInteger rejects stays in the file.
    std::string text = ReadText(key, std::to_string(defaultValue));
    int value = defaultValue;
    return ParseInteger(text, value) ? value : defaultValue;
}

double TYorraClockIni::ReadReal(std::string_view key, double defaultValue) {
    std::string text = ReadText(key, FormatReal(defaultValue));
    double value = defaultValue;
    return ParseReal(text, value) ? value : defaultValue;
}

std::string TYorraClockIni::ReadSoundFile(std::string_view key, const std::string& defaultValue) {
    std::string file = ReadText(key, defaultValue);
    // A default that is itself missing is kept as it is, and PlaySoundFile later returns false for
    // it.
    if (!FileExists(file) && file != defaultValue) {
        Write(key, defaultValue);
        file = defaultValue;
    }
    return file;
}

void TYorraClockIni::SetInteger(std::string_view key, int& cached, int value) {
    if (value == cached)
        return;
    // The file is written before the cache changes, so if Write throws, the cache keeps the old
    // value and the next call with the same value writes again.
    Write(key, std::to_string(value));
    cached = value;
}

void TYorraClockIni::SetReal(std::string_view key, double& cached, double value) {
    // Compared with ==, so a NaN never equals the cache and is written on every call.
    if (value == cached)
        return;
    Write(key, FormatReal(value));
    cached = value;
}

void TYorraClockIni::SetText(std::string_view key, std::string& cached, const std::string& value) {
    if (value == cached)
        return;
    Write(key, value);
    cached = value;
}

void TYorraClockIni::SetPlusYooraMin(int value) {
    SetInteger("PlusYooraMin", plusYooraMin_, value);
}

void TYorraClockIni::ResetPlusYooraMin() {
    plusYooraMin_ = 0;
    Write("PlusYooraMin", "0");
}

void TYorraClockIni::SetWindowLeft(int value) {
    SetInteger("WindowLeft", windowLeft_, value);
}
void TYorraClockIni::SetWindowTop(int value) {
    SetInteger("WindowTop", windowTop_, value);
}
void TYorraClockIni::SetWindowMode(int value) {
    SetInteger("WindowMode", windowMode_, value);
}
void TYorraClockIni::SetStartYooraMinutes(int value) {
    SetInteger("StartYooraMinutes", startYooraMinutes_, value);
}
void TYorraClockIni::SetEndYooraMinutes(int value) {
    SetInteger("EndYooraMinutes", endYooraMinutes_, value);
}
void TYorraClockIni::SetStartYooraHour(double value) {
    SetReal("StartYooraHour", startYooraHour_, value);
}
void TYorraClockIni::SetEndYooraHour(double value) {
    SetReal("EndYooraHour", endYooraHour_, value);
}

void TYorraClockIni::SetSoundOnOff(bool value) {
    if (value == soundOnOff_)
        return;
    Write("SoundOnOff", value ? "1" : "0");
    soundOnOff_ = value;
}

void TYorraClockIni::SetAreaName(const std::string& value) {
    SetText("AreaName", areaName_, value);
}
void TYorraClockIni::SetAlarmWavFileName(const std::string& value) {
    SetText("AlarmWavFileName", alarmWav_, value);
}
void TYorraClockIni::SetKnightAlarmWavFileName(const std::string& value) {
    SetText("KnightAlarmWavFileName", knightAlarmWav_, value);
}
void TYorraClockIni::SetFurettaAlarmWavFileName(const std::string& value) {
    SetText("FurettaAlarmWavFileName", furettaAlarmWav_, value);
}
void TYorraClockIni::SetUserAlarmWavFileName(const std::string& value) {
    SetText("UserAlarmWavFileName", userAlarmWav_, value);
}

void TYorraClockIni::SetWindowActiveShotCut(TShortCut value) {
    std::string text = ShortCutToText(value);
    // Texts are compared, not codes, so codes with the same text count as unchanged.
    if (text != ShortCutToText(windowActiveShotCut_)) {
        Write("WindowActiveShotCut", text);
        // The cache takes what the text reads back: scCtrl with keypad 1 (0x4061) is written as
        // Ctrl+1 and cached as 0x4031, the value the next start would read.
        windowActiveShotCut_ = TextToShortCut(text);
    }
}

std::string TYorraClockIni::DefaultArbeitAlarmFile() const {
    return folder_ + "DefaultAlarmSound/ArbeitAlarm.wav";
}
std::string TYorraClockIni::DefaultKnightAlarmFile() const {
    return folder_ + "DefaultAlarmSound/KnightAlarm.wav";
}
std::string TYorraClockIni::DefaultFurettaAlarmFile() const {
    return folder_ + "DefaultAlarmSound/FurettaAlarm.wav";
}
std::string TYorraClockIni::DefaultUserAlarmFile() const {
    return folder_ + "DefaultAlarmSound/UserAlarm.wav";
}
std::string TYorraClockIni::UserAlarmSoundFolder() const {
    return folder_ + "UserAlarmSound/";
}

const std::string& TYorraClockIni::SelectAlarmSound(std::string_view alarmNames) const {
    // Each name is searched through the whole list, so the priority does not depend on line order.
    if (ListHasName(alarmNames, UserAlarm))
        return userAlarmWav_;
    if (ListHasName(alarmNames, FurettaAlarm))
        return furettaAlarmWav_;
    if (ListHasName(alarmNames, KnightAlarm))
        return knightAlarmWav_;
    return alarmWav_;
}

bool TYorraClockIni::IsKnownAlarmName(std::string_view name) {
    // Includes the name for alarmWav_, which SelectAlarmSound reaches only as its fallback.
    return SameTextIgnoreCase(name, UserAlarm) || SameTextIgnoreCase(name, FurettaAlarm) ||
           SameTextIgnoreCase(name, KnightAlarm) || SameTextIgnoreCase(name, ArbeitAlarm);
}

bool TYorraClockIni::PlaySoundFile(const std::string& file) const {
    // With sound off, the sound already playing is not stopped either.
    if (!soundOnOff_)
        return false;
    // Stopping comes before the header check, so a file that fails it still silences the previous
    // sound.
    sound_.Stop();
    if (!LooksLikeWavFile(file))
        return false;
    return sound_.Play(file);
}
