#pragma once

#include <string>
#include <string_view>
#include <vector>

// One way out of an area's edge: four consecutive fields of a neighbour list.
struct TMapNeighbourEntry {
    std::string Target;  // area to go to
    std::string Caption; // button and menu text; "" shows the target's name
    std::string XText;   // point to centre there; not a number = the target's own X
    std::string YText;
};

// The complete groups of four of a neighbour list (fields after the last group are ignored).
std::vector<TMapNeighbourEntry> NeighbourEntries(const std::vector<std::string>& fields);

// An entry leading to the area itself moves the view within the same picture.
bool IsInnerEntry(const TMapNeighbourEntry& entry, std::string_view currentArea);

// The caption, or the target's name when the caption is empty.
const std::string& NeighbourShownText(const TMapNeighbourEntry& entry);

struct TMapNeighbourTexts {
    std::string Inner; // inner entries' texts joined with "／"
    std::string Outer; // outer entries' texts joined the same way
};
TMapNeighbourTexts SplitNeighbours(const std::vector<std::string>& list,
                                   std::string_view currentArea);

// Text for the left and right edge buttons, one character a line; "ー" stands upright as "｜".
std::string VerticalCaption(std::string_view text);

// Indexes of the entries a neighbour menu offers: outer entries for the outer buttons, inner
// ones for the inner buttons.
std::vector<int> NeighbourMenuEntries(const std::vector<std::string>& list,
                                      std::string_view currentArea, bool outer);

// The point an entry centres: its own X and Y where they are decimal integers, else the
// target area's defaults.
struct TMapCentre {
    int X = 0;
    int Y = 0;
    bool operator==(const TMapCentre&) const = default;
};
TMapCentre NeighbourCentre(const TMapNeighbourEntry& entry, int defaultX, int defaultY);
