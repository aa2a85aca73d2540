/*
 * Runs the command-line companion. ParseArguments turns the arguments into TCliOptions with CLI11,
 * TCliProgramFolder reads the settings, rotations, week names and schedule from the program
 * folder, and RunYorraCli picks now, next or watch. Every command goes through
 * TCliProgramFolder::Refresh, which computes the game time for one PC instant and steps the
 * rotations and the list to it, so the folder object holds the state of the last instant
 * refreshed. next lists moments with ListNextEvents and refreshes the folder again at each
 * rotation moment to print that moment's line. Damaged files end with exit status 1 and bad
 * arguments with 2.
 */
#include "app/YorraCli.h"

#include "app/DueList.h"
#include "app/NextEvents.h"
#include "core/YorraClockIni.h"
#include "core/YorraTime.h"
#include "core/YorraWeeksList.h"
#include "schedule/RotationList.h"
#include "schedule/ScheduleTable.h"
#include "schedule/VersionRecord.h"
#include "storage/AtomicFile.h"
#include "storage/IniFile.h"
#include "storage/YorraClockPathAndFile.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <thread>

namespace {

// Printed after a parse error, below CLI11's own message.
const char Usage[] =
    "usage: yorrapda-cli now [--at \"YYYY-MM-DD HH:MM:SS[.mmm]\"] [--plus N] [--folder DIR] "
    "[--json]\n"
    "       yorrapda-cli next [--hours H] [--area NAME|--all-areas] [--at ...] [--plus N] "
    "[--folder DIR] [--json]\n"
    "       yorrapda-cli watch [--folder DIR]\n"
    "       yorrapda-cli [COMMAND] --help | --version\n";

// Upper bound for --hours; ParseHours rejects anything above it.
constexpr double MaxNextHours = 48;
constexpr std::int64_t MsPerHour = 3'600'000;

// The parsed command line. Optional members stay empty when their option was not given, and then
// the stored correction, the stored area and the real clock apply.
struct TCliOptions {
    std::string command;
    std::optional<TLocalDateTime> at;
    std::optional<int> plus;
    std::string folder;
    bool json = false;
    // Two real hours, 7,200,000 ms, when --hours is absent.
    std::int64_t aheadMs = 2 * MsPerHour;
    std::optional<std::string> area;
    bool allAreas = false;
};

// Exactly "YYYY-MM-DD HH:MM:SS" or "YYYY-MM-DD HH:MM:SS.mmm": every field with all its digits,
// no sign, no blank around, and a real calendar date.
std::optional<TLocalDateTime> ParseLocalDateTime(std::string_view text) {
    // Each '9' marks a digit and every other character must match exactly, so the 19-character
    // form is the pattern without its ".999" tail.
    constexpr std::string_view Pattern = "9999-99-99 99:99:99.999";
    // Only lengths 19 and 23 can match.
    if (text.size() != 19 && text.size() != Pattern.size())
        return std::nullopt;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (Pattern[i] == '9' ? !digit : text[i] != Pattern[i])
            return std::nullopt;
    }
    // Reads a run of digits already checked above, so no sign or overflow can occur: four digits
    // give at most 9999.
    auto number = [&](std::size_t at, std::size_t digits) {
        int value = 0;
        for (std::size_t i = at; i < at + digits; ++i)
            value = value * 10 + (text[i] - '0');
        return value;
    };
    const int y = number(0, 4), mo = number(5, 2), d = number(8, 2), h = number(11, 2),
              mi = number(14, 2), s = number(17, 2), ms = text.size() == 19 ? 0 : number(20, 3);
    // Hours, minutes and seconds cannot be negative, because every field is plain digits; the day
    // is bounded only by 31 until the round trip below.
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59)
        return std::nullopt;
    // Encoding and decoding again catches days the month lacks: any date whose decoded month or
    // day differs from the text is rejected.
    const TLocalDateTime t = EncodeDateTime(y, mo, d, h, mi, s, ms);
    const TDateTimeParts p = DecodeDateTime(t);
    if (p.Month != mo || p.Day != d) // 31 February and the like
        return std::nullopt;
    return t;
}

// A decimal number of real hours, more than 0 and at most 48, as milliseconds.
std::optional<std::int64_t> ParseHours(const std::string& text) {
    double hours = 0;
    // !(hours > 0) also rejects NaN, which compares false with everything; 0 and negative values
    // fail as well.
    if (!ParseReal(text, hours) || !(hours > 0) || hours > MaxNextHours)
        return std::nullopt;
    // Rounded to whole milliseconds: 1.5 gives 5,400,000 and 0.0001 gives 360.
    return static_cast<std::int64_t>(std::llround(hours * MsPerHour));
}

// Wraps a predicate as a CLI11 validator. CLI11 takes an empty returned string as acceptance and
// any other string as the error text, which here names what the option takes.
CLI::Validator Accepting(bool (*accepts)(const std::string&), std::string what) {
    return CLI::Validator(
        [accepts, what](std::string& value) {
            return accepts(value) ? std::string() : "takes " + what + ", not \"" + value + "\"";
        },
        "");
}

// Parses the arguments into options; on help, version or an error, prints what it has to and
// leaves code with the exit status (0 for help and version, 2 for bad arguments).
std::optional<TCliOptions> ParseArguments(const std::vector<std::string>& args, std::ostream& out,
                                          std::ostream& err, int& code) {
    CLI::App app("The game clock of YorraPDA and the main window's list, for status bars, "
                 "scripts and chat bots. Reads the program folder and never writes to it.\n"
                 "Exit status: 0 done, 1 the schedule file is damaged, 2 bad arguments.",
                 "yorrapda-cli");
    // The same version as the window program it reads for.
    app.set_version_flag("--version", "yorrapda-cli " +
                                          ReadVersionString(ProgramVersionRecord(), "FileVersion"));
    // Exactly one of now, next and watch. None or two is a parse error and exit status 2.
    app.require_subcommand(1, 1);

    TCliOptions o;
    // Raw texts of the options that need converting. An empty text means the option was absent,
    // because every validator rejects an empty value.
    std::string atText, plusText, hoursText, areaText;
    auto addFolder = [&](CLI::App* command) {
        command->add_option("--folder", o.folder, "program folder (default: yorrapda-cli's own)")
            ->type_name("DIR");
    };
    auto addClock = [&](CLI::App* command) {
        command->add_option("--at", atText, "the PC clock to use instead of the real one")
            ->type_name("\"YYYY-MM-DD HH:MM:SS[.mmm]\"")
            ->check(
                Accepting([](const std::string& v) { return ParseLocalDateTime(v).has_value(); },
                          "\"YYYY-MM-DD HH:MM:SS[.mmm]\""));
        command
            ->add_option("--plus", plusText,
                         "correction in game minutes (default: the stored PlusYooraMin)")
            ->type_name("N")
            ->check(Accepting(
                [](const std::string& v) {
                    int n = 0;
                    return ParseInteger(v, n);
                },
                "a whole number of game minutes"));
        command->add_flag("--json", o.json, "print JSON");
    };

    CLI::App* now = app.add_subcommand("now", "the game clock and the main window's list");
    addClock(now);
    addFolder(now);

    CLI::App* next = app.add_subcommand(
        "next", "when, on the PC clock, entries enter the list or their time comes, and when the "
                "moon gate and the merchant move on");
    next->add_option("--hours", hoursText, "how far ahead, in real hours (default 2, at most 48)")
        ->type_name("H")
        ->check(Accepting([](const std::string& v) { return ParseHours(v).has_value(); },
                          "a number of hours above 0 and at most 48"));
    // Kept as a handle so that --area and --all-areas exclude each other, and so that its count
    // tells whether --area was given at all.
    CLI::Option* area =
        next->add_option("--area", areaText, "the area to follow (default: the stored area)")
            ->type_name("NAME");
    CLI::Option* allAreas = next->add_flag("--all-areas", o.allAreas, "follow every area");
    area->excludes(allAreas);
    addClock(next);
    addFolder(next);

    CLI::App* watch =
        app.add_subcommand("watch", "one line per game minute until interrupted (Ctrl+C)");
    addFolder(watch);

    try {
        // CLI11's vector overload consumes its arguments from the back, so the list is handed over
        // reversed to keep their order.
        app.parse(std::vector<std::string>(args.rbegin(), args.rend()));
    } catch (const CLI::ParseError& e) {
        // --help and --version also arrive as a ParseError, with the success code. app.exit prints
        // the help or version text to out and returns that code, 0.
        if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) {
            code = app.exit(e, out, err);
            return std::nullopt;
        }
        err << "yorrapda-cli: " << e.what() << '\n' << Usage;
        code = 2;
        return std::nullopt;
    }
    // require_subcommand(1, 1) guarantees exactly one parsed subcommand here.
    o.command = app.get_subcommands().front()->get_name();
    if (!atText.empty())
        o.at = ParseLocalDateTime(atText);
    if (!plusText.empty()) {
        int plus = 0;
        // The validator has already accepted this text, so the result is not checked again; the
        // same holds for ParseHours below.
        ParseInteger(plusText, plus);
        o.plus = plus;
    }
    if (!hoursText.empty())
        o.aheadMs = *ParseHours(hoursText);
    // Tested by count rather than by empty text, so an explicit --area "" still names an area,
    // which is then checked against the schedule.
    if (area->count() > 0)
        o.area = areaText;
    return o;
}

// Always includes milliseconds, in the 23-character form that --at accepts, so a printed time can
// be passed back in.
std::string FormatDateTime(TLocalDateTime t) {
    const TDateTimeParts p = DecodeDateTime(t);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", p.Year, p.Month, p.Day,
                  p.Hour, p.Minute, p.Second, p.Millisecond);
    return text;
}

// "#RRGGBB" in upper-case hex; seven characters plus the terminator fit the buffer exactly.
std::string ColourText(const TDueLineColour& c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", c.R, c.G, c.B);
    return text;
}

// Everything the list needs, read from the program folder without writing to it. Before the
// window program's first start there is no current schedule file yet: the shipped default
// stands in for it, and without that too the list has no schedule entries (a damaged current
// file is an error).
class TCliProgramFolder {
  public:
    // Members are built in declaration order, and the list depends on it: paths_ needs folders_,
    // and engine_ needs the rotations, weeks_ and haveCurrent_, which chooses between the current
    // schedule file and the shipped default.
    explicit TCliProgramFolder(const std::string& folder)
        : paths_(folder, folders_), settings_(folder + "YorraPDA.ini"),
          moonGate_(paths_.GetMoonGateFileName(), MoonGateRotation),
          price_(paths_.GetPriceFileName(), PriceRotation),
          weeks_(paths_.ProgramFolder() + "YorraPDAWeek.ini"),
          haveCurrent_(FileExists(paths_.GetScheduleFileName())),
          engine_(haveCurrent_ ? paths_.GetScheduleFileName() : paths_.GetScheduleDefaultFileName(),
                  moonGate_, price_, weeks_) {
        // The area and both default intervals come from the stored settings; the hours fall back
        // to 1 and 3 and the minutes to 0.
        try {
            engine_.RebuildViewTable(Setting("AreaName"),
                                     DefaultInterval("StartYooraHour", 1, "StartYooraMinutes"),
                                     DefaultInterval("EndYooraHour", 3, "EndYooraMinutes"));
            scheduleLoaded_ = true;
        } catch (const std::exception& e) {
            // A failure while the current schedule file exists leaves the constructor and becomes
            // exit status 1. Only a failing shipped default is turned into a message, and
            // scheduleLoaded_ stays false.
            if (haveCurrent_)
                throw;
            scheduleProblem_ = paths_.GetScheduleFileName() +
                               ": the schedule file is missing, and its shipped default cannot "
                               "be read (" +
                               e.what() + "); the list shows no schedule entries";
        }
    }

    // The stored correction in game minutes, 0 when the setting is absent.
    int PlusYooraMin() const { return settings_.ReadInteger("SystemData", "PlusYooraMin", 0); }

    // Why the list has no schedule entries; "" when the schedule was read.
    const std::string& ScheduleProblem() const { return scheduleProblem_; }
    bool ScheduleLoaded() const { return scheduleLoaded_; }

    // The clock and the list at one instant.
    TYorraTimeInfo Refresh(TLocalDateTime now, int plus) {
        const TYorraTimeInfo t = ComputeYorraTime(now, plus);
        // The rotations are stepped before the list is refreshed, so the list's moon gate and
        // merchant lines, which RotationLine reads, belong to this same instant.
        moonGate_.SetIndex(t.MoonGateIndex);
        price_.SetIndex(t.PriceIndex);
        engine_.RefreshDueList(t.MinuteOfDay, t.CorrectedTime);
        return t;
    }

    const TDueListEngine& Engine() const { return engine_; }
    const TYorraWeeksList& Weeks() const { return weeks_; }
    TRotationList& MoonGate() { return moonGate_; }
    TRotationList& Price() { return price_; }

  private:
    std::string Setting(const char* key) const { return settings_.ReadString("SystemData", key); }

    // An unreadable hour setting falls back to hourDefault and unreadable minutes fall back to 0,
    // each on its own. For example, hours "x" and minutes "30" give
    // DefaultIntervalMinutes(hourDefault, 30).
    std::int32_t DefaultInterval(const char* hourKey, double hourDefault,
                                 const char* minutesKey) const {
        double hours = hourDefault;
        int minutes = 0;
        if (!ParseReal(Setting(hourKey), hours))
            hours = hourDefault;
        if (!ParseInteger(Setting(minutesKey), minutes))
            minutes = 0;
        return DefaultIntervalMinutes(hours, minutes);
    }

    // Declaration order is construction order: folders_ comes before paths_, and the rotations,
    // weeks_ and haveCurrent_ come before engine_, whose file name depends on haveCurrent_.
    TNoUserFolders folders_;
    TYorraClockPathAndFile paths_;
    TIniFile settings_;
    TRotationList moonGate_, price_;
    TYorraWeeksList weeks_;
    bool haveCurrent_;
    TDueListEngine engine_;
    bool scheduleLoaded_ = false;
    std::string scheduleProblem_;
};

// Expects Refresh to have just been called for t, because the list lines come from the folder's
// engine and not from t.
void PrintNow(const TYorraTimeInfo& t, TCliProgramFolder& folder, bool json, std::ostream& out) {
    const std::string& weekName =
        folder.Weeks().WeekName(TYorraWeeksList::CurrentWeekday(t.CorrectedTime));
    const std::vector<TListLine>& lines = folder.Engine().ShownLines();
    if (json) {
        // ordered_json keeps the keys in insertion order, the same order as the text output.
        nlohmann::ordered_json j;
        j["CorrectedTime"] = FormatDateTime(t.CorrectedTime);
        j["RealDays"] = t.RealDays;
        j["ElapsedYorraMinutes"] = t.ElapsedYorraMinutes;
        j["MinuteOfDay"] = t.MinuteOfDay;
        j["Hour"] = t.Hour;
        j["Minute"] = t.Minute;
        j["ClockText"] = std::string(t.ClockText());
        j["MoonGateIndex"] = t.MoonGateIndex;
        j["PriceIndex"] = t.PriceIndex;
        j["BackPictureName"] = std::string(t.BackPictureName);
        j["WeekName"] = weekName;
        j["Lines"] = nlohmann::ordered_json::array();
        // Each line also carries its hint and the colour DueLineColour picks for its text; the
        // text output prints only the text.
        for (const TListLine& line : lines)
            j["Lines"].push_back({{"text", line.Text},
                                  {"hint", line.Hint},
                                  {"colour", ColourText(DueLineColour(line.Text))}});
        out << j.dump(2) << '\n';
        return;
    }
    out << "CorrectedTime: " << FormatDateTime(t.CorrectedTime) << '\n'
        << "RealDays: " << t.RealDays << '\n'
        << "ElapsedYorraMinutes: " << t.ElapsedYorraMinutes << '\n'
        << "MinuteOfDay: " << t.MinuteOfDay << '\n'
        << "Hour: " << t.Hour << '\n'
        << "Minute: " << t.Minute << '\n'
        << "ClockText: " << t.ClockText() << '\n'
        << "MoonGateIndex: " << t.MoonGateIndex << '\n'
        << "PriceIndex: " << t.PriceIndex << '\n'
        << "BackPictureName: " << t.BackPictureName << '\n'
        << "WeekName: " << weekName << '\n';
    for (const TListLine& line : lines)
        out << line.Text << '\n';
}

// The main window's moon gate or merchant line once the index has stepped.
std::string RotationLine(TCliProgramFolder& folder, const TNextEvent& event, int plus) {
    // Refreshes the whole folder to the event's instant, and the folder's rotations and list stay
    // at that instant afterwards.
    folder.Refresh(event.RealTime, plus);
    // The list's second line belongs to the moon gate and its third to the merchant, so the list
    // must hold at least three lines.
    return folder.Engine().ShownLines()[event.Kind == TNextEventKind::MoonGate ? 1 : 2].Text;
}

std::string EntryLine(const TNextEvent& event) {
    // A running entry gets the same mark before its line that the text output adds.
    return (event.Running ? "●" : "") + event.Entry->Line;
}

// Two days ahead over a large schedule are megabytes: the output is written in pieces.
constexpr std::size_t OutputPiece = 64 * 1024;

// Writes only once at least OutputPiece bytes are buffered, so a short listing goes out in one
// write at the end.
void WritePieceIfFull(std::string& text, std::ostream& out) {
    if (text.size() < OutputPiece)
        return;
    out << text;
    text.clear();
}

// An array of one object a moment, each on a line of its own.
void PrintNextJson(const std::vector<TNextEvent>& events, TCliProgramFolder& folder, int plus,
                   std::ostream& out) {
    std::string text = "[";
    // One piece plus headroom for the object that pushes the buffer over the threshold, so most
    // appends do not reallocate.
    text.reserve(OutputPiece + 4096);
    for (const TNextEvent& e : events) {
        nlohmann::ordered_json j;
        j["time"] = FormatDateTime(e.RealTime);
        char gameTime[16];
        // Minute of day as HH:MM; for example, 754 gives "12:34".
        std::snprintf(gameTime, sizeof gameTime, "%02d:%02d", e.MinuteOfDay / 60,
                      e.MinuteOfDay % 60);
        j["gameTime"] = gameTime;
        if (e.Kind == TNextEventKind::Entry) {
            j["kind"] = "entry";
            j["text"] = EntryLine(e);
            j["id"] = e.Entry->Id;
            j["area"] = e.Entry->Area;
            j["alarmName"] = e.Entry->AlarmName;
            j["hint"] = e.Entry->Hint;
            j["becomesVisible"] = e.BecomesVisible;
            j["startsRunning"] = e.StartsRunning;
        } else {
            const bool moonGate = e.Kind == TNextEventKind::MoonGate;
            j["kind"] = moonGate ? "moonGate" : "price";
            // RotationLine refreshes the folder to this moment first, so GetCurrentEntry below
            // reads the rotation at its new index.
            j["text"] = RotationLine(folder, e, plus);
            j["index"] = e.Index;
            TRotationList& rotation = moonGate ? folder.MoonGate() : folder.Price();
            j["entry"] = rotation.GetCurrentEntry();
        }
        // The first object is preceded by "\n  " and later ones by ",\n  ", which gives one object
        // per line; an empty list ends as "[]".
        text += &e == events.data() ? "\n  " : ",\n  ";
        // A compact dump: invalid UTF-8 in a text is replaced with U+FFFD instead of throwing.
        text += j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
        WritePieceIfFull(text, out);
    }
    text += events.empty() ? "]\n" : "\n]\n";
    out << text;
}

// One line a moment: the PC clock to the second, the game time, the list's line and, for an
// entry, its area ("*" for every area) and alarm name.
void PrintNextText(const std::vector<TNextEvent>& events, TCliProgramFolder& folder, int plus,
                   std::ostream& out) {
    std::string text;
    text.reserve(OutputPiece + 1024);
    char head[40] = {};
    // Starts at -1 so that the first event formats the head. Later events in the same game minute
    // reuse it and keep the PC time of that minute's first event.
    std::int64_t headMinute = -1;
    for (const TNextEvent& e : events) {
        if (e.YorraMinute != headMinute) {
            const TDateTimeParts p = DecodeDateTime(e.RealTime);
            std::snprintf(head, sizeof head, "%04d-%02d-%02d %02d:%02d:%02d  %02d:%02d  ", p.Year,
                          p.Month, p.Day, p.Hour, p.Minute, p.Second, e.MinuteOfDay / 60,
                          e.MinuteOfDay % 60);
            headMinute = e.YorraMinute;
        }
        text += head;
        if (e.Kind == TNextEventKind::Entry) {
            if (e.Running)
                text += "●";
            text += e.Entry->Line;
            text += "  ";
            // Entries for every area show "*" in place of an area name.
            text += e.Entry->AnyArea ? std::string_view("*") : std::string_view(e.Entry->Area);
            text += "  ";
            text += e.Entry->AlarmName;
        } else {
            text += RotationLine(folder, e, plus);
        }
        text += '\n';
        WritePieceIfFull(text, out);
    }
    out << text;
}

void Watch(const IClock& clock, TCliProgramFolder& folder, std::ostream& out,
           const std::atomic<bool>& stop) {
    std::string shown;
    // stop is checked before every pass and the sleep below lasts at most 100 ms, so a stop is
    // noticed within about that time.
    while (!stop) {
        const TLocalDateTime now = clock.Now();
        // The stored correction is read on every pass; watch takes no --plus.
        const TYorraTimeInfo t = folder.Refresh(now, folder.PlusYooraMin());
        // Only a change of clock text prints, which gives one line per game minute; std::endl
        // flushes each line at once for a reader on a pipe.
        if (t.ClockText() != shown) {
            shown = t.ClockText();
            out << t.ClockText() << ' ' << folder.MoonGate().GetCurrentEntry() << ' '
                << folder.Price().GetCurrentEntry() << ' ' << folder.Engine().DueCount()
                << std::endl;
        }
        // Sleep until the next game minute, waking often enough to notice a stop.
        const std::int64_t untilNextMinute =
            RealMsPerYorraMinute - (t.CorrectedTime - YorraBaseDate) % RealMsPerYorraMinute;
        std::this_thread::sleep_for(
            std::chrono::milliseconds(std::min<std::int64_t>(untilNextMinute, 100)));
    }
}

} // namespace

int RunYorraCli(const std::vector<std::string>& args, const IClock& clock,
                const std::string& defaultFolder, std::ostream& out, std::ostream& err,
                const std::atomic<bool>& stop) {
    int code = 0;
    const std::optional<TCliOptions> options = ParseArguments(args, out, err, code);
    if (!options)
        return code;
    // The folder is joined to file names by plain concatenation, so a trailing '/' is added; an
    // empty folder stays empty.
    std::string folder = options->folder.empty() ? defaultFolder : options->folder;
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    try {
        TCliProgramFolder program(folder);
        // When no schedule can be read at all, the reason goes to err and the command still runs
        // and ends with 0.
        if (!program.ScheduleProblem().empty())
            err << "yorrapda-cli: " << program.ScheduleProblem() << '\n';
        if (options->command == "watch") {
            Watch(clock, program, out, stop);
            return 0;
        }
        // --plus and --at override the stored correction and the real clock; watch, handled above,
        // uses neither.
        const int plus = options->plus ? *options->plus : program.PlusYooraMin();
        const TLocalDateTime now = options->at ? *options->at : clock.Now();
        if (options->command == "now") {
            PrintNow(program.Refresh(now, plus), program, options->json, out);
            return 0;
        }
        // Default filter: every area with --all-areas, otherwise the engine's current area from
        // the stored setting.
        TNextAreaFilter filter{options->allAreas, program.Engine().CurrentArea()};
        if (options->area) {
            const std::vector<std::string>& areas = program.Engine().AreaNames();
            // An area name is checked only when a schedule was loaded. Without a schedule there
            // are no areas to check against, so any name is accepted.
            if (program.ScheduleLoaded() &&
                std::find(areas.begin(), areas.end(), *options->area) == areas.end()) {
                err << "yorrapda-cli: --area: the schedule has no area \"" << *options->area
                    << "\"; its areas:";
                for (const std::string& a : areas)
                    err << " \"" << a << '"';
                err << '\n';
                return 2;
            }
            filter.Area = *options->area;
        }
        const std::vector<TNextEvent> events =
            ListNextEvents(program.Engine().Entries(), filter, now, now + options->aheadMs, plus);
        if (options->json)
            PrintNextJson(events, program, plus, out);
        else
            PrintNextText(events, program, plus, out);
        return 0;
    } catch (const std::exception& e) {
        err << "yorrapda-cli: " << e.what() << '\n';
        return 1;
    }
}
