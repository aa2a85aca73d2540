/*
 * Tests TYorraClockIni, which keeps the [SystemData] settings of YorraPDA.ini in a program folder
 * and plays sounds through an injected device, here FakeSoundDevice, which records plays and
 * stops. The tests cover the defaults written on first start and how empty or unparsable values,
 * or paths to missing sound files, are read. They also cover setters that write only changes, the
 * text form of shortcuts, decimal formatting of reals, choosing an alarm sound by name and playing
 * a file. A second TYorraClockIni on the same folder reads back what the first one wrote.
 */
#include "core/YorraClockIni.h"
#include "storage/Cp932.h"

#include "FakeSoundDevice.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

namespace {

// The literal holds embedded zero bytes, so files are written with std::string(Wav, sizeof Wav);
// sizeof also counts the terminating zero.
const char Wav[] = "RIFF\x24\0\0\0WAVEfmt ";

} // namespace

TEST(YorraClockIni, FirstStartWritesEveryDefaultInTableOrder) {
    TempFolder dir;
    FakeSoundDevice sound;
    TYorraClockIni ini(dir.Path(), sound);
    const std::string p = dir.Path();
    // Every key is written in this order with CRLF endings, and the sound paths are absolute,
    // built from the folder path.
    const std::string expected = "[SystemData]\r\n"
                                 "PlusYooraMin=0\r\n"
                                 "WindowActiveShotCut=Ctrl+Alt+D\r\n"
                                 "WindowLeft=32\r\n"
                                 "WindowTop=32\r\n"
                                 "SoundOnOff=1\r\n"
                                 "UserAlarmWavFileName=" +
                                 p +
                                 "DefaultAlarmSound/UserAlarm.wav\r\n"
                                 "AlarmWavFileName=" +
                                 p +
                                 "DefaultAlarmSound/ArbeitAlarm.wav\r\n"
                                 "FurettaAlarmWavFileName=" +
                                 p +
                                 "DefaultAlarmSound/FurettaAlarm.wav\r\n"
                                 "KnightAlarmWavFileName=" +
                                 p +
                                 "DefaultAlarmSound/KnightAlarm.wav\r\n"
                                 "OpenWindowWavFileName=" +
                                 p +
                                 "YorraPDAOpenWindow.wav\r\n"
                                 "OkWavFileName=" +
                                 p +
                                 "YorraPDAOk.wav\r\n"
                                 "CancelWavFileName=" +
                                 p +
                                 "YorraPDACancel.wav\r\n"
                                 "ClickWavFileName=" +
                                 p +
                                 "YorraPDAClick.wav\r\n"
                                 "MetronomeAWavFileName=" +
                                 p +
                                 "YorraPDAMetronome_a.wav\r\n"
                                 "MetronomeBWavFileName=" +
                                 p +
                                 "YorraPDAMetronome_b.wav\r\n"
                                 "AreaName=\r\n"
                                 "StartYooraHour=1\r\n"
                                 "StartYooraMinutes=0\r\n"
                                 "EndYooraHour=3\r\n"
                                 "EndYooraMinutes=0\r\n"
                                 "WindowMode=2\r\n";
    EXPECT_EQ(dir.Read("YorraPDA.ini"), expected);
    // The text Ctrl+Alt+D is held as modifier flags or-ed with the key code 'D'.
    EXPECT_EQ(ini.WindowActiveShotCut(), scCtrl | scAlt | 'D');
    EXPECT_TRUE(ini.SoundOnOff());
    EXPECT_EQ(ini.StartYooraHour(), 1.0);
    EXPECT_EQ(ini.WindowMode(), 2);
    // Not a key of the file; the folder is derived from the program folder.
    EXPECT_EQ(ini.UserAlarmSoundFolder(), p + "UserAlarmSound/");
    // A second start reads the same values and writes nothing.
    TYorraClockIni again(dir.Path(), sound);
    EXPECT_EQ(dir.Read("YorraPDA.ini"), expected);
    EXPECT_EQ(again.KnightAlarmWavFileName(), ini.DefaultKnightAlarmFile());
}

TEST(YorraClockIni, ReadRuleForEmptyAndUnparsableValues) {
    TempFolder dir;
    dir.Write("sounds/my.wav", std::string(Wav, sizeof Wav));
    // Each key tests one read rule: 0 switches sound off, abc and x cannot be parsed, -30 and 1.5
    // are valid, WindowLeft is empty, one sound file exists and one does not, and AreaName is in
    // CP932.
    dir.Write("YorraPDA.ini",
              "[SystemData]\r\nSoundOnOff=0\r\nWindowMode=abc\r\nPlusYooraMin=-30\r\n"
              "StartYooraHour=1.5\r\nEndYooraHour=x\r\nWindowLeft=\r\n"
              "UserAlarmWavFileName=" +
                  dir.Path() +
                  "sounds/my.wav\r\n"
                  "AlarmWavFileName=" +
                  dir.Path() +
                  "deleted.wav\r\n"
                  "AreaName=" +
                  Utf8ToCp932("ダンバートン") + "\r\n");
    FakeSoundDevice sound;
    TYorraClockIni ini(dir.Path(), sound);
    EXPECT_FALSE(ini.SoundOnOff());
    EXPECT_EQ(ini.WindowMode(), 2); // default in memory …
    EXPECT_EQ(ini.EndYooraHour(), 3.0);
    EXPECT_EQ(ini.StartYooraHour(), 1.5);
    EXPECT_EQ(ini.PlusYooraMin(), -30);
    EXPECT_EQ(ini.WindowLeft(), 32);
    // The CP932 value is returned as UTF-8.
    EXPECT_EQ(ini.AreaName(), "ダンバートン");
    EXPECT_EQ(ini.UserAlarmWavFileName(), dir.Path() + "sounds/my.wav"); // exists: kept
    // A sound path to a missing file is replaced by the default, and the default is written back,
    // unlike an unparsable number.
    EXPECT_EQ(ini.AlarmWavFileName(), ini.DefaultArbeitAlarmFile());     // deleted: repaired
    TIniFile file(ini.FileName());
    EXPECT_EQ(file.ReadString("SystemData", "WindowMode"), "abc"); // … the file keeps abc
    EXPECT_EQ(file.ReadString("SystemData", "EndYooraHour"), "x");
    EXPECT_EQ(file.ReadString("SystemData", "WindowLeft"), "32"); // empty counts as missing
    EXPECT_EQ(file.ReadString("SystemData", "AlarmWavFileName"), ini.DefaultArbeitAlarmFile());
    ini.SetWindowMode(0);
    // A setter writes its new value over the unparsable text.
    EXPECT_EQ(TIniFile(ini.FileName()).ReadString("SystemData", "WindowMode"), "0");
}

TEST(YorraClockIni, EmptySoundOnOffMeansOnAndIsWritten) {
    TempFolder dir;
    dir.Write("YorraPDA.ini", "[SystemData]\r\nSoundOnOff=\r\n");
    FakeSoundDevice sound;
    TYorraClockIni ini(dir.Path(), sound);
    EXPECT_TRUE(ini.SoundOnOff());
    EXPECT_EQ(TIniFile(ini.FileName()).ReadString("SystemData", "SoundOnOff"), "1");
}

TEST(YorraClockIni, SettersWriteOnlyChanges) {
    TempFolder dir;
    FakeSoundDevice sound;
    TYorraClockIni ini(dir.Path(), sound);
    const std::string path = ini.FileName();
    // Mark the file so that a rewrite would show.
    TIniFile(path).WriteString("SystemData", "PlusYooraMin", "00");
    ini.SetPlusYooraMin(0);
    // Setting the value already held leaves the file alone, so the marker "00" survives.
    EXPECT_EQ(TIniFile(path).ReadString("SystemData", "PlusYooraMin"), "00");
    ini.ResetPlusYooraMin(); // always writes
    // Reset writes even though the value is unchanged, replacing the marker with "0".
    EXPECT_EQ(TIniFile(path).ReadString("SystemData", "PlusYooraMin"), "0");
    ini.SetPlusYooraMin(-17);
    ini.SetStartYooraHour(0.5);
    ini.SetEndYooraHour(2);
    ini.SetSoundOnOff(false);
    ini.SetAreaName("イメンマハ");
    TYorraClockIni reread(dir.Path(), sound);
    EXPECT_EQ(reread.PlusYooraMin(), -17);
    EXPECT_EQ(reread.StartYooraHour(), 0.5);
    EXPECT_EQ(reread.EndYooraHour(), 2.0);
    EXPECT_FALSE(reread.SoundOnOff());
    EXPECT_EQ(reread.AreaName(), "イメンマハ");
    // Reals are written without trailing zeros or an exponent.
    EXPECT_EQ(TIniFile(path).ReadString("SystemData", "StartYooraHour"), "0.5");
    EXPECT_EQ(TIniFile(path).ReadString("SystemData", "SoundOnOff"), "0");
}

TEST(YorraClockIni, ShortcutTextIsReadLooselyAndWrittenCanonically) {
    TempFolder dir;
    dir.Write("YorraPDA.ini", "[SystemData]\r\nWindowActiveShotCut=ctrl+alt+d\r\n");
    FakeSoundDevice sound;
    TYorraClockIni ini(dir.Path(), sound);
    EXPECT_EQ(ini.WindowActiveShotCut(), scCtrl | scAlt | 'D');
    ini.SetWindowActiveShotCut(scCtrl | scAlt | 'D'); // same combination: the text stays
    EXPECT_EQ(TIniFile(ini.FileName()).ReadString("SystemData", "WindowActiveShotCut"),
              "ctrl+alt+d");
    // In this key table 0x70 is the key named F1, and the prefixes are written in the order Shift,
    // Ctrl, Alt.
    ini.SetWindowActiveShotCut(scShift | scCtrl | 0x70);
    EXPECT_EQ(TIniFile(ini.FileName()).ReadString("SystemData", "WindowActiveShotCut"),
              "Shift+Ctrl+F1");
    EXPECT_EQ(ini.WindowActiveShotCut(), scShift | scCtrl | 0x70);
}

TEST(ShortCut, TextConversions) {
    struct {
        TShortCut shortCut;
        const char* text;
    } canonical[] = {
        {scCtrl | scAlt | 'D', "Ctrl+Alt+D"},
        {scShift | 0x08, "Shift+BkSp"},
        {0x09, "Tab"},
        {0x0D, "Enter"},
        {0x1B, "Esc"},
        {0x20, "Space"},
        {0x21, "PgUp"},
        {0x22, "PgDn"},
        {0x23, "End"},
        {0x24, "Home"},
        {0x25, "Left"},
        {0x26, "Up"},
        {0x27, "Right"},
        {0x28, "Down"},
        {0x2D, "Ins"},
        {0x2E, "Del"},
        {'7', "7"},
        {0x87, "F24"},
        {scShift | scCtrl | scAlt | 'Z', "Shift+Ctrl+Alt+Z"},
    };
    for (const auto& c : canonical) {
        EXPECT_EQ(ShortCutToText(c.shortCut), c.text);
        EXPECT_EQ(TextToShortCut(c.text), c.shortCut) << c.text;
    }
    EXPECT_EQ(ShortCutToText(0x65), "5"); // keypad digit shows as the digit …
    EXPECT_EQ(TextToShortCut("5"), '5');  // … and reads back as the first key of that name
    // Modifiers may repeat and come in any order, and "^" stands for Ctrl. They are or-ed
    // together, so this gives all three flags with F12 (0x7B).
    EXPECT_EQ(TextToShortCut("alt+^shift+ctrl+alt+f12"), scShift | scCtrl | scAlt | 0x7B);
    EXPECT_EQ(TextToShortCut("^q"), scCtrl | 'Q');
    // A missing or unknown key name, or empty text, gives 0, and 0 is written as empty text.
    EXPECT_EQ(TextToShortCut("Ctrl+"), 0);
    EXPECT_EQ(TextToShortCut("Ctrl+NoSuchKey"), 0);
    EXPECT_EQ(TextToShortCut(""), 0);
    EXPECT_EQ(ShortCutToText(0), "");
}

TEST(ShortCut, EveryKeyCodeReadsBack) {
    // The keypad digits are written as the digits and so read back as the main row's.
    for (int key = 1; key <= 255; ++key) {
        if (key >= 0x60 && key <= 0x69)
            continue;
        for (TShortCut shift : {TShortCut(0), scCtrl, TShortCut(scShift | scCtrl | scAlt)}) {
            const TShortCut shortCut = static_cast<TShortCut>(key | shift);
            const std::string text = ShortCutToText(shortCut);
            // The text of shift | 'A' is the prefix plus one letter, so subtracting one gives the
            // prefix length for this set of modifiers.
            const std::size_t prefixes =
                ShortCutToText(static_cast<TShortCut>(shift | 'A')).size() - 1;
            EXPECT_GT(text.size(), prefixes) << key; // a name after the prefixes
            EXPECT_EQ(TextToShortCut(text), shortCut) << text;
        }
    }
    // A code without a name is written as VK_ plus two uppercase hex digits, and it reads back
    // regardless of case.
    EXPECT_EQ(ShortCutToText(scCtrl | 0xE2), "Ctrl+VK_E2"); // the JIS keyboard's "ろ"
    EXPECT_EQ(TextToShortCut("ctrl+vk_e2"), scCtrl | 0xE2);
    EXPECT_EQ(ShortCutToText(0x2F), "Help");
}

TEST(YorraClockIni, RealsAreWrittenAsPlainDecimals) {
    // Each value must round-trip exactly through ParseReal; large and tiny values are spelled out
    // in full rather than with an exponent.
    const std::vector<std::pair<double, std::string>> cases = {{1, "1"},
                                                               {1.5, "1.5"},
                                                               {100000, "100000"},
                                                               {-0.25, "-0.25"},
                                                               {1e21, "1000000000000000000000"},
                                                               {0.0001, "0.0001"},
                                                               {1e-7, "0.0000001"}};
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(FormatReal(value), text);
        double back = 0;
        EXPECT_TRUE(ParseReal(FormatReal(value), back)) << text;
        EXPECT_EQ(back, value) << text;
    }
    TempFolder dir;
    FakeSoundDevice sound;
    {
        // The inner scope ends the first object before a second one reads the file.
        TYorraClockIni ini(dir.Path(), sound);
        ini.SetEndYooraHour(100000);
    }
    TYorraClockIni reread(dir.Path(), sound);
    EXPECT_EQ(reread.EndYooraHour(), 100000);
}

TEST(YorraClockIni, SelectAlarmSoundByPriority) {
    TempFolder dir;
    FakeSoundDevice sound;
    TYorraClockIni ini(dir.Path(), sound);
    struct {
        const char* names;
        const std::string& expected;
    } cases[] = {
        {"アルバイトアラーム\r\n騎士アラーム", ini.KnightAlarmWavFileName()},
        {"騎士アラーム\nフレッタアラーム\nアルバイトアラーム", ini.FurettaAlarmWavFileName()},
        {"騎士アラーム\nユーザーアラーム\nフレッタアラーム", ini.UserAlarmWavFileName()},
        {"", ini.AlarmWavFileName()},
        {"\n", ini.AlarmWavFileName()},
        {"よくわからないアラーム", ini.AlarmWavFileName()},
    };
    // Among several names, the user alarm beats Furetta, Furetta beats Knight, and Knight beats
    // the arbeit alarm. CRLF and LF both separate names, and empty, blank or unknown text falls
    // back to AlarmWavFileName.
    for (const auto& c : cases)
        EXPECT_EQ(ini.SelectAlarmSound(c.names), c.expected) << c.names;
    // Only the whole name counts as known.
    EXPECT_TRUE(TYorraClockIni::IsKnownAlarmName("騎士アラーム"));
    EXPECT_FALSE(TYorraClockIni::IsKnownAlarmName("騎士"));
}

TEST(YorraClockIni, PlaySoundFileStopsThePreviousSoundAndNeverFallsBack) {
    TempFolder dir;
    const std::string wav = dir.Write("ok.wav", std::string(Wav, sizeof Wav));
    const std::string notWav = dir.Write("bad.wav", "not a sound");
    FakeSoundDevice sound;
    TYorraClockIni ini(dir.Path(), sound);
    // Only a readable WAVE file plays. A missing file or one that is not WAVE returns false, and
    // no other file is tried.
    EXPECT_TRUE(ini.PlaySoundFile(wav));
    EXPECT_FALSE(ini.PlaySoundFile(dir.Path() + "missing.wav"));
    EXPECT_FALSE(ini.PlaySoundFile(notWav));
    EXPECT_EQ(sound.played, std::vector<std::string>{wav});
    EXPECT_EQ(sound.stops, 3); // every call cuts off what is playing
    ini.SetSoundOnOff(false);
    // With sound switched off the call returns false at once, without stopping or playing
    // anything.
    EXPECT_FALSE(ini.PlaySoundFile(wav));
    EXPECT_EQ(sound.played.size(), 1u);
    EXPECT_EQ(sound.stops, 3);
}
