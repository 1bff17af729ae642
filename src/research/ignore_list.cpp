/*
 * Supplies the built-in ignore list and reads, installs and extends ignorelist.txt through the
 * text-file helpers. Installation writes the built-in words only when no file exists. Appending
 * reads the whole file, adds the entries with CRLF endings in the file's detected encoding and
 * writes everything back at once.
 */
#include "research/ignore_list.h"

#include <algorithm>

#include "base/codepage.h"
#include "base/text_file.h"

namespace scribwell {

const std::vector<std::string>& DefaultIgnoreList() {
    // Articles, pronouns, auxiliaries, prepositions, conjunctions and the commonest adverbs:
    // words that every page uses and that say nothing about its theme.
    static const std::vector<std::string> words = {
        "a",        "about",      "above",   "after",   "again",   "against",    "all",       "almost",   "also",
        "although", "always",     "am",      "among",   "an",      "and",        "another",   "any",      "anyone",
        "anything", "are",        "around",  "as",      "at",      "be",         "because",   "been",     "before",
        "being",    "below",      "between", "both",    "but",     "by",         "can",       "cannot",   "could",
        "did",      "do",         "does",    "doing",   "done",    "down",       "during",    "each",     "either",
        "else",     "enough",     "etc",     "even",    "ever",    "every",      "few",       "for",      "from",
        "further",  "get",        "gets",    "got",     "had",     "has",        "have",      "having",   "he",
        "her",      "here",       "hers",    "herself", "him",     "himself",    "his",       "how",      "however",
        "i",        "if",         "in",      "into",    "is",      "it",         "its",       "itself",   "just",
        "least",    "less",       "let",     "like",    "many",    "may",        "me",        "might",    "mine",
        "more",     "most",       "much",    "must",    "my",      "myself",     "neither",   "never",    "no",
        "nor",      "not",        "now",     "of",      "off",     "often",      "on",        "once",     "one",
        "only",     "onto",       "or",      "other",   "others",  "otherwise",  "our",       "ours",     "ourselves",
        "out",      "over",       "own",     "per",     "perhaps", "quite",      "rather",    "same",     "shall",
        "she",      "should",     "since",   "so",      "some",    "someone",    "something", "such",     "than",
        "that",     "the",        "their",   "theirs",  "them",    "themselves", "then",      "there",    "therefore",
        "these",    "they",       "this",    "those",   "though",  "through",    "thus",      "to",       "too",
        "toward",   "towards",    "under",   "until",   "up",      "upon",       "us",        "very",     "via",
        "was",      "we",         "well",    "were",    "what",    "whatever",   "when",      "whenever", "where",
        "whereas",  "whether",    "which",   "while",   "who",     "whoever",    "whom",      "whose",    "why",
        "will",     "with",       "within",  "without", "would",   "yet",        "you",       "your",     "yours",
        "yourself", "yourselves",
    };
    // Built on the first call and shared by every caller for the rest of the process.
    return words;
}

Status InstallDefaultIgnoreList(const std::filesystem::path& appFolder) {
    const auto file = appFolder / kIgnoreListFileName;
    std::error_code error;
    // An existing file is left untouched, so words the writer has added are kept.
    if (std::filesystem::exists(file, error)) {
        return Status::Ok();
    }
    return WriteLines(file, DefaultIgnoreList());
}

Result<std::vector<std::string>> ReadIgnoreList(const std::filesystem::path& file) { return ReadLines(file); }

Status AppendToIgnoreList(const std::filesystem::path& file, const std::vector<std::string>& entries) {
    // Read before the empty check, so a missing or unreadable file fails even when there is
    // nothing to add.
    auto bytes = ReadFileBytes(file);
    if (!bytes) {
        return bytes.status();
    }
    if (entries.empty()) {
        return Status::Ok();
    }
    // The file counts as UTF-8 only when it holds a byte of 0x80 or above and all of it is valid
    // UTF-8. A pure ASCII file counts as Windows-1252, which gives the same bytes for ASCII
    // entries. A UTF-8 file gets each entry through Cp1252ToUtf8.
    const bool utf8 =
        std::any_of(bytes->begin(), bytes->end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }) &&
        IsValidUtf8(*bytes);
    // A last line without an ending gets CRLF first, so the first new entry starts its own line: a
    // file ending in "the" becomes "the", CRLF, the entry, CRLF.
    if (!bytes->empty() && bytes->back() != '\n' && bytes->back() != '\r') {
        *bytes += "\r\n";
    }
    for (const auto& entry : entries) {
        *bytes += utf8 ? Cp1252ToUtf8(entry) : entry;
        *bytes += "\r\n";
    }
    // The whole file is rewritten, with the old bytes unchanged ahead of the new lines.
    return WriteTextFile(file, *bytes);
}

}  // namespace scribwell
