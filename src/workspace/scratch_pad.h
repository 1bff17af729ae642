#pragma once
// The scratch pad's line commands: the four line filters, sorting, the clean-up after Strip HTML,
// the grabber's change rule and the notes' lines going into the pad. Text is in the program's code
// page; a pad's lines are its text split at line breaks (a final line break starts no new line).

#include <string>
#include <string_view>
#include <vector>

namespace scribwell {

using PadLines = std::vector<std::string>;

PadLines SplitPadLines(std::string_view text);
// The lines joined by "\n", without a final line break.
std::string JoinPadLines(const PadLines& lines);

// Keeps the lines that do not hold the answer (ASCII letters compared without case). An empty
// answer matches nothing, so every line stays.
PadLines RemoveLinesContaining(const PadLines& lines, std::string_view answer);
// Keeps the lines that, trimmed and lower-cased, differ from the trimmed, lower-cased answer.
PadLines RemoveLinesExact(const PadLines& lines, std::string_view answer);
// Keeps the lines that hold the answer exactly once; an empty answer keeps every line.
PadLines OnlyLinesHaving(const PadLines& lines, std::string_view answer);
// Every line without its digits, trimmed; lines are never dropped.
PadLines RemoveNumbers(const PadLines& lines);
// Ascending, without regard to case, by the user's locale (the environment's collation).
PadLines SortPadLines(const PadLines& lines);
// Every line trimmed, the lines that are then empty removed.
PadLines CleanPadLines(const PadLines& lines);

// A note's lines put into the pad: in place of its lines, before its first line or after its last.
enum class PadPlace { Replace, Start, End };
PadLines PlaceInPad(const PadLines& pad, const PadLines& note, PadPlace place);

// The grabber's rule: the new clipboard text counts as changed when one of its lines differs from
// the same line of the last-seen text (a missing line counts as empty). A text without lines never
// counts as changed.
bool ClipboardTextChanged(std::string_view newText, std::string_view lastSeen);

}  // namespace scribwell
