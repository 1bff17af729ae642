#include "analysis/keyword_reports.h"

#include <algorithm>
#include <bitset>

#include "analysis/theme_stats.h"
#include "base/html_escape.h"
#include "base/stringlib.h"

namespace scribwell {
namespace {

// Map markers between the passes, and what they finally become.
constexpr std::string_view kPhraseOpen = "[xxxxxx]";
constexpr std::string_view kWordOpen = "[wwwwww]";
constexpr std::string_view kClose = "[yyyyyy]";
constexpr std::string_view kPhraseTag = "<b style=\"color:black;background-color:blue\">";
constexpr std::string_view kWordTag = "<b style=\"color:black;background-color:yellow\">";
constexpr std::string_view kCloseTag = "</b>";

// "item: n" and "<br>" for each item, then the items not found under their heading.
void WriteCountSection(const std::vector<std::string>& items, const KeywordCounter& counter,
                       std::string_view missingHeading, std::vector<std::string>& page) {
    std::vector<std::string> missing;
    for (const auto& item : items) {
        const std::size_t n = counter.Count(item);
        page.push_back(EscapeHtml(item) + ": " + std::to_string(n));
        page.emplace_back("<br>");
        if (n == 0) {
            missing.push_back(item);
        }
    }
    if (missing.empty()) {
        return;
    }
    page.emplace_back(missingHeading);
    for (const auto& item : missing) {
        page.push_back(EscapeHtml(item) + "<br>");
    }
}

// The two-byte sequences a line holds, hashed to 4096 bits: a keyword of two or more bytes can only
// stand in a line that holds every sequence of its own, so most lines are passed over unread.
class PairSketch {
public:
    explicit PairSketch(std::string_view text) {
        for (std::size_t i = 0; i + 1 < text.size(); ++i) {
            bits_.set(Hash(text[i], text[i + 1]));
        }
    }
    static std::vector<std::size_t> Hashes(std::string_view pattern) {
        std::vector<std::size_t> hashes;
        for (std::size_t i = 0; i + 1 < pattern.size(); ++i) {
            hashes.push_back(Hash(pattern[i], pattern[i + 1]));
        }
        return hashes;
    }
    bool MayHold(const std::vector<std::size_t>& hashes) const {
        return std::all_of(hashes.begin(), hashes.end(), [this](std::size_t h) { return bits_.test(h); });
    }

private:
    static std::size_t Hash(char a, char b) {
        return (static_cast<std::size_t>(static_cast<unsigned char>(a)) << 4) ^ static_cast<unsigned char>(b);
    }
    std::bitset<4096> bits_;
};

// Every pass lower-cases the line (A to Z) before it replaces. The replacement texts are lowered
// up front instead: the next pass would lower them anyway, and the final pass leaves nothing upper
// case, so the lines only need lowering once.
void MarkAll(std::vector<std::string>& lines, std::vector<PairSketch>& sketches, const std::vector<std::string>& items,
             std::string_view open) {
    for (const auto& item : DropEmptyThemeWords(items)) {
        const std::string pattern = LowerAscii(item);
        const std::string marked = LowerAscii(std::string(open) + item + std::string(kClose));
        const auto hashes = PairSketch::Hashes(pattern);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (!sketches[i].MayHold(hashes) || CountOccurrences(lines[i], pattern) == 0) {
                continue;
            }
            lines[i] = ReplaceAll(lines[i], pattern, marked);
            sketches[i] = PairSketch(lines[i]);
        }
    }
}

}  // namespace

ReportResult CheckKeywords(const std::vector<std::string>& lines, const std::vector<std::string>& themeWords,
                           const std::vector<std::string>& themePhrases) {
    if (auto length = CheckArticleLength(lines); !length) {
        return ReportResult{std::move(length), {}, {}, {}};
    }
    const KeywordCounter counter(lines);
    ReportResult result;
    auto& page = result.lines;
    page = {std::string(ReportHead), "<h1>Keyword Report</h1>", "<h2>Theme Word Counts</h2>"};
    WriteCountSection(DropEmptyThemeWords(themeWords), counter, "<h3>Theme Words not found</h3>", page);
    page.emplace_back("<br><br>");
    page.emplace_back("<h2>Theme Phrase Counts</h2>");
    WriteCountSection(DropEmptyThemeWords(themePhrases), counter, "<h3>Theme Phrases not found</h3>", page);
    page.emplace_back(ReportTail);
    return result;
}

ReportResult KeywordMap(const std::vector<std::string>& lines, const std::vector<std::string>& themeWords,
                        const std::vector<std::string>& themePhrases) {
    if (auto length = CheckArticleLength(lines); !length) {
        return ReportResult{std::move(length), {}, {}, {}};
    }
    ReportResult result;
    auto& map = result.lines;
    map.reserve(lines.size());
    for (const auto& line : lines) {
        map.push_back(LowerAscii(line));
    }
    std::vector<PairSketch> sketches(map.begin(), map.end());
    MarkAll(map, sketches, themePhrases, kPhraseOpen);
    MarkAll(map, sketches, themeWords, kWordOpen);
    // The text is escaped after the matching, so a theme word never matches inside a reference, and
    // before the markers become tags (they hold none of the escaped characters).
    for (auto& line : map) {
        line = EscapeHtml(line);
        line =
            ReplaceAll(ReplaceAll(ReplaceAll(line, kPhraseOpen, kPhraseTag), kClose, kCloseTag), kWordOpen, kWordTag);
    }
    return result;
}

}  // namespace scribwell
