#pragma once
// The stored form of a project note, for every writer of notes.
//
//   Title   the note's title, cut to 50 characters when stored
//   NOTES   the HTML of the note's rich text, UTF-8 bytes. A plain text stored as a note (from the
//           scratch pad) is stored as the HTML of that text: escaped, one paragraph per line, white space
//           kept, so the rich-text control reads it back as exactly that text.
//
// A note's plain text is the text of that HTML: one line per paragraph or list item, a line break for
// every <br> (the one <br> of an empty paragraph only holds it open), entities decoded, markup and the
// document head dropped.

#include "store/table.h"

#include <optional>
#include <string>
#include <string_view>

namespace scribwell {

// The note HTML of a plain text (code-page text; lines split at CR LF, CR or LF).
std::string PlainTextNoteHtml(std::string_view cp1252Text);
// The plain text of a note's HTML, as code-page text with CR LF between lines (none after the last).
std::string NotePlainText(std::string_view utf8Html);

// The current note's HTML.
std::string NoteHtml(const Table& notes);
// Puts the current note into edit state with this HTML; Post stores it (moving to another row does too).
Status SetNoteHtml(Table& notes, std::string_view utf8Html);
// Adds a note to the current project (the table's master row), stores it and makes it current.
Status AddNote(Table& notes, std::string_view titleUtf8, std::string_view utf8Html);
Status AddTextNote(Table& notes, std::string_view titleUtf8, std::string_view cp1252Text);
// Appends lines of code-page text to the current note and stores it. The note keeps its text without
// its formatting: it is a plain-text note from then on.
Status AppendTextToNote(Table& notes, std::string_view cp1252Text);

// The answer of an input box as a new name: nothing when it is empty or still the offered default.
std::optional<std::string> AcceptedName(std::string_view answer, std::string_view offered);

}  // namespace scribwell
