#pragma once

#include "core/Clock.h"

#include <atomic>
#include <iosfwd>
#include <string>
#include <vector>

// The command-line companion: the game clock and the main window's list where the window
// cannot go (status bars, scripts, chat bots). It reads the program folder and never writes a
// file; before the window program's first start it reads the shipped default schedule.
//   now [--at "YYYY-MM-DD HH:MM:SS[.mmm]"] [--plus N] [--folder DIR] [--json]
//   next [--hours H] [--area NAME|--all-areas] [--at ...] [--plus N] [--folder DIR] [--json]
//   watch [--folder DIR]
// and --help (also after a command) and --version.
// Exit codes: 0 done (also when no schedule can be read at all: the clock is told, the reason
// goes to err), 1 a file is damaged, 2 bad arguments.
// watch runs until stop becomes true (the executable sets it on SIGINT and SIGTERM).
int RunYorraCli(const std::vector<std::string>& args, const IClock& clock,
                const std::string& defaultFolder, std::ostream& out, std::ostream& err,
                const std::atomic<bool>& stop);
