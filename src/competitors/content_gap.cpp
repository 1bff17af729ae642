/*
 * Measures how the article's use of terms compares with the downloaded pages. AnalyzeContentGap
 * interns every page word into one Vocabulary, leaves out empty and non-English pages, and counts
 * each compared page's terms as 64-bit keys packing up to three 21-bit word fields, each count
 * becoming a rate per 1,000 page words. Sorted by key, the uses fall into one run per term, which
 * RankTerms weighs and cuts to the top. DescribeTerm then adds the quartiles of the rates, the
 * article's own rate and a suggestion. ThemeWordPositions reuses the same word matching, and
 * ReadLastRunPages loads the pages a run listed in its manifest.
 */
#include "competitors/content_gap.h"

#include "competitors/page_files.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "base/text_file.h"
#include "competitors/gap_words.h"
#include "research/page_manifest.h"

namespace scribwell {
namespace {

using gap::Vocabulary;
using gap::Word;
using gap::WordId;
using TermKey = std::uint64_t;
using Words = std::vector<Word>;

// A page needs this many words before its language is judged; a shorter one is kept as it is.
constexpr std::size_t kWordsToJudgeLanguage = 50;
// Below this share of the most common English words a page is taken to be in another language.
constexpr double kMinCommonEnglishShare = 0.03;

// Three 21-bit fields take 63 of the key's 64 bits; field 0 means no word, and a known id is
// stored as id + 1.
constexpr unsigned kIdBits = 21;
constexpr TermKey kIdMask = (TermKey{1} << kIdBits) - 1;
// The field value of a word the vocabulary does not know: never part of a term of the pages.
constexpr TermKey kUnknownField = kIdMask;

TermKey Field(WordId id) { return id == gap::kUnknownWord ? kUnknownField : TermKey{id} + 1; }

// The term's words, first word in the lowest bits; an empty field ends the term.
TermKey MakeKey(const Words& words, std::size_t first, std::size_t n) {
    TermKey key = 0;
    for (std::size_t k = 0; k < n; ++k) {
        // Example: words with ids 4 and 9 give 5 | (10 << 21), so equal phrases always give equal
        // keys.
        key |= Field(words[first + k].id) << (kIdBits * k);
    }
    return key;
}

// Counts filled fields from the lowest up to the first empty one, at most three.
std::size_t KeyWords(TermKey key) {
    std::size_t n = 0;
    while (n < 3 && ((key >> (kIdBits * n)) & kIdMask) != 0) ++n;
    return n;
}

std::string KeyText(TermKey key, const Vocabulary& vocabulary) {
    std::string text;
    for (std::size_t k = 0; k < KeyWords(key); ++k) {
        if (k > 0) text += ' ';
        text += vocabulary.Text(static_cast<WordId>(((key >> (kIdBits * k)) & kIdMask) - 1));
    }
    return text;
}

// Every single word and 2- and 3-word phrase of the words that may be a term, in text order.
template <typename Use>
void ForEachTerm(const Words& words, const Vocabulary& vocabulary, Use&& use) {
    for (std::size_t i = 0; i < words.size(); ++i) {
        // A term may not start on a word that cannot end one; the same rule holds for both ends.
        if (!vocabulary.CanEndTerm(words[i].id)) continue;
        for (std::size_t n = 1; n <= 3 && i + n <= words.size(); ++n) {
            const Word& last = words[i + n - 1];
            // A word not joined to the one before it ends every longer phrase from this start, so
            // the loop stops rather than skipping.
            if (n > 1 && !last.joinsPrevious) break;
            // A phrase ending on a word that cannot end a term is skipped, but a longer one may
            // still count: "salt and" is skipped, while "salt and pepper" is kept.
            if (vocabulary.CanEndTerm(last.id)) use(MakeKey(words, i, n));
        }
    }
}

// Each term of the words once, with its count, ordered by key.
std::vector<std::pair<TermKey, std::uint32_t>> CountTerms(const Words& words, const Vocabulary& vocabulary) {
    std::vector<TermKey> keys;
    keys.reserve(words.size() * 3);
    ForEachTerm(words, vocabulary, [&keys](TermKey key) { keys.push_back(key); });
    // Sorting gathers equal keys into runs and leaves the counts ordered by key, which
    // DescribeTerm's binary search needs.
    std::sort(keys.begin(), keys.end());
    std::vector<std::pair<TermKey, std::uint32_t>> counts;
    for (std::size_t i = 0; i < keys.size();) {
        std::size_t j = i;
        while (j < keys.size() && keys[j] == keys[i]) ++j;
        counts.emplace_back(keys[i], static_cast<std::uint32_t>(j - i));
        i = j;
    }
    return counts;
}

Words PageWords(const std::vector<std::string>& lines, Vocabulary& vocabulary) {
    Words words;
    gap::ForEachWord(lines, [&](const std::string& word, bool joins) {
        // Intern adds unseen words, so page words always get an id.
        words.push_back(Word{vocabulary.Intern(word), joins});
    });
    return words;
}

Words ArticleWords(const std::vector<std::string>& lines, const Vocabulary& vocabulary) {
    Words words;
    gap::ForEachWord(lines, [&](const std::string& word, bool joins) {
        // Find never adds a word, so a word the pages never used stays unknown and matches no page
        // term.
        words.push_back(Word{vocabulary.Find(word), joins});
    });
    return words;
}

// Why a page is left out, or nothing when it is compared.
std::optional<std::string> LeaveOutReason(const Words& words, const Vocabulary& vocabulary) {
    if (words.empty()) return "no words";
    // Example: a 200-word page needs at least 6 common English words (0.03 x 200), and with 5 it
    // is left out; pages under 50 words skip this test.
    if (words.size() < kWordsToJudgeLanguage) return std::nullopt;
    const auto common = std::count_if(words.begin(), words.end(),
                                      [&](const Word& word) { return vocabulary.IsCommonEnglish(word.id); });
    if (static_cast<double>(common) < kMinCommonEnglishShare * static_cast<double>(words.size())) {
        return "not in English";
    }
    return std::nullopt;
}

// One page's use of one term.
struct TermUse {
    TermKey key = 0;
    float rate = 0.0F;  // per 1,000 words of the page
};

// A term over all pages: its uses stand together in the sorted list of uses.
struct TermSpan {
    double weight = 0.0;
    std::size_t first = 0;
    // Length of the term's run of uses; CountTerms yields each key once per page, so this is the
    // number of pages using it.
    std::size_t pages = 0;
};

// Coverage times the summed TF-IDF: (pages using it / N) x sum of its rates x ln(1 + N / pages).
double Weight(std::size_t pages, double rateSum, std::size_t pageCount) {
    const auto n = static_cast<double>(pageCount);
    const auto df = static_cast<double>(pages);
    // Example: with N = 10 and a term on 5 pages whose rates sum to 20, the weight is 0.5 x 20 x
    // ln 3, about 10.99. pages is at least 1, as every span holds a use.
    return df / n * rateSum * std::log(1.0 + n / df);
}

std::vector<TermSpan> RankTerms(const std::vector<TermUse>& uses, const Vocabulary& vocabulary, std::size_t pageCount,
                                std::size_t top) {
    std::vector<TermSpan> spans;
    for (std::size_t i = 0; i < uses.size();) {
        std::size_t j = i;
        double rateSum = 0.0;
        // These runs of equal keys exist because AnalyzeContentGap sorts the uses by key first.
        for (; j < uses.size() && uses[j].key == uses[i].key; ++j) rateSum += uses[j].rate;
        spans.push_back(TermSpan{Weight(j - i, rateSum, pageCount), i, j - i});
        i = j;
    }
    // Equal weights go by the number of pages, then alphabetically, so the order never depends on
    // which page named a word first.
    const std::vector<WordId> ranks = vocabulary.AlphabeticalRanks();
    const auto alphabetical = [&ranks](TermKey key) {
        TermKey order = 0;
        for (std::size_t k = 0; k < 3; ++k) {
            const TermKey field = (key >> (kIdBits * k)) & kIdMask;
            // The field order is reversed so the first word lands in the highest bits, making
            // integer order follow the words in order; an empty field ranks 0, so "salt" comes
            // before "salt and pepper".
            order |= (field == 0 ? 0 : TermKey{ranks[field - 1]} + 1) << (kIdBits * (2 - k));
        }
        return order;
    };
    const auto higher = [&uses, &alphabetical](const TermSpan& a, const TermSpan& b) {
        if (a.weight != b.weight) return a.weight > b.weight;
        if (a.pages != b.pages) return a.pages > b.pages;
        return alphabetical(uses[a.first].key) < alphabetical(uses[b.first].key);
    };
    const std::size_t kept = std::min(top, spans.size());
    // Only the kept spans are put in order; the rest are dropped.
    std::partial_sort(spans.begin(), spans.begin() + static_cast<std::ptrdiff_t>(kept), spans.end(), higher);
    spans.resize(kept);
    return spans;
}

GapSuggestion Suggest(const GapTerm& term, std::size_t pageCount) {
    // An unused term is flagged to add only when at least half the compared pages use it: with 10
    // pages, 5 qualify and 4 do not. Otherwise zero falls below a lower quartile that is positive,
    // since every page use has a positive rate, so the term gets "use more".
    if (term.article == 0.0 && term.pages * 2 >= pageCount) return GapSuggestion::kAdd;
    if (term.article < term.lowerQuartile) return GapSuggestion::kUseMore;
    if (term.article > term.upperQuartile) return GapSuggestion::kUseLess;
    return GapSuggestion::kFine;
}

double Rate(std::size_t count, std::size_t words) {
    // Example: 3 uses in 600 words is a rate of 5.0, and no words at all gives 0.
    return words == 0 ? 0.0 : static_cast<double>(count) * 1000.0 / static_cast<double>(words);
}

GapTerm DescribeTerm(const TermSpan& span, const std::vector<TermUse>& uses, const Vocabulary& vocabulary,
                     const std::vector<std::pair<TermKey, std::uint32_t>>& articleCounts, std::size_t articleWords,
                     std::size_t pageCount) {
    const TermKey key = uses[span.first].key;
    GapTerm term;
    term.term = KeyText(key, vocabulary);
    term.words = KeyWords(key);
    term.pages = span.pages;
    term.weight = span.weight;
    std::vector<double> rates;
    for (std::size_t i = span.first; i < span.first + span.pages; ++i) rates.push_back(uses[i].rate);
    const Quartiles quartiles = ComputeQuartiles(rates);
    term.lowerQuartile = quartiles.lower;
    term.median = quartiles.median;
    term.upperQuartile = quartiles.upper;
    // Pairs compare by key first, so (key, 0) finds the first pair with this key in the
    // key-ordered counts.
    const auto found = std::lower_bound(articleCounts.begin(), articleCounts.end(), std::make_pair(key, 0U));
    const std::size_t count = (found != articleCounts.end() && found->first == key) ? found->second : 0;
    // The article's rate is taken over all of its words, the same base the page rates use.
    term.article = Rate(count, articleWords);
    term.suggestion = Suggest(term, pageCount);
    return term;
}

}  // namespace

std::string_view SuggestionText(GapSuggestion suggestion) {
    switch (suggestion) {
        case GapSuggestion::kAdd:
            return "add";
        case GapSuggestion::kUseMore:
            return "use more";
        case GapSuggestion::kUseLess:
            return "use less";
        case GapSuggestion::kFine:
            // kFine falls through to the return after the switch, which also answers any value
            // outside the enum.
            break;
    }
    return "fine";
}

Quartiles ComputeQuartiles(std::vector<double>& values) {
    if (values.empty()) return {};
    std::sort(values.begin(), values.end());
    const auto at = [&values](double p) {
        // Example: for {1, 2, 3, 4, 5}, the ranks 1, 2 and 3 give 2, 3 and 4; for {1, 2}, the
        // lower quartile sits at rank 0.25, giving 1 + 0.25 x (2 - 1) = 1.25.
        const double rank = static_cast<double>(values.size() - 1) * p;
        const auto below = static_cast<std::size_t>(std::floor(rank));
        // The clamp keeps above in range when rank falls on the last index; a single value makes
        // all three quartiles equal to it.
        const std::size_t above = std::min(below + 1, values.size() - 1);
        return values[below] + (rank - static_cast<double>(below)) * (values[above] - values[below]);
    };
    return Quartiles{at(0.25), at(0.5), at(0.75)};
}

ContentGap AnalyzeContentGap(const ContentGapInput& input) {
    ContentGap gap;
    Vocabulary vocabulary(input.ignoreList);
    // This first reading only checks that the article has words; unknown words still count.
    const Words article = ArticleWords(input.articleLines, vocabulary);
    if (article.empty()) {
        gap.status = Status::Fail(StatusCode::kRefused, std::string(kGapEmptyArticle));
        return gap;
    }
    std::vector<TermUse> uses;
    for (const GapPage& page : input.pages) {
        const Words words = PageWords(page.lines, vocabulary);
        if (auto reason = LeaveOutReason(words, vocabulary)) {
            // Reasons are labelled by address, or by file name when the run recorded none.
            gap.pagesLeftOut.push_back((page.address.empty() ? page.name : page.address) + " (" + *reason + ")");
            continue;
        }
        ++gap.pagesCompared;
        for (const auto& [key, count] : CountTerms(words, vocabulary)) {
            uses.push_back(TermUse{key, static_cast<float>(Rate(count, words.size()))});
        }
    }
    if (gap.pagesCompared == 0) {
        gap.status = Status::Fail(StatusCode::kRefused, std::string(kGapNoEnglishPages));
        return gap;
    }
    // The article is read again now that the vocabulary knows every word of the pages.
    const Words articleWords = ArticleWords(input.articleLines, vocabulary);
    gap.articleWords = articleWords.size();
    const auto articleCounts = CountTerms(articleWords, vocabulary);
    // The stable sort keeps each term's uses in page order, so the spans and their rate lists come
    // out the same on every run.
    std::stable_sort(uses.begin(), uses.end(), [](const TermUse& a, const TermUse& b) { return a.key < b.key; });
    // Weights and suggestions use the number of pages compared, not the number of pages given.
    for (const TermSpan& span : RankTerms(uses, vocabulary, gap.pagesCompared, input.top)) {
        gap.terms.push_back(DescribeTerm(span, uses, vocabulary, articleCounts, gap.articleWords, gap.pagesCompared));
    }
    return gap;
}

ThemeDistribution ThemeWordPositions(const std::vector<std::string>& articleLines,
                                     const std::vector<std::string>& themeWords,
                                     const std::vector<std::string>& themePhrases) {
    Vocabulary vocabulary({});
    ThemeDistribution distribution;
    // The article is interned first, so a theme word the article never uses stays unknown to Find
    // below.
    const Words article = PageWords(articleLines, vocabulary);
    distribution.articleWords = article.size();
    for (const auto* list : {&themeWords, &themePhrases}) {
        for (const std::string& item : *list) {
            ThemeStrip strip{item, {}};
            const Words wanted = ArticleWords({item}, vocabulary);
            const bool known = !wanted.empty() && std::none_of(wanted.begin(), wanted.end(),
                                                               [](const Word& w) { return w.id == gap::kUnknownWord; });
            for (std::size_t i = 0; known && i + wanted.size() <= article.size(); ++i) {
                bool match = true;
                for (std::size_t k = 0; k < wanted.size() && match; ++k) {
                    // Words after the first must be joined to the word before them, as in a term.
                    match = article[i + k].id == wanted[k].id && (k == 0 || article[i + k].joinsPrevious);
                }
                if (match) strip.positions.push_back(i);
            }
            // Every item gets a strip, even one with no positions, in list order with words before
            // phrases.
            distribution.strips.push_back(std::move(strip));
        }
    }
    return distribution;
}

Result<std::vector<GapPage>> ReadLastRunPages(const std::filesystem::path& workFolder) {
    const auto written = ReadPageManifestPages(workFolder);
    if (!written) {
        return Status::Fail(StatusCode::kNotFound, std::string(kGapNoRunYet));
    }
    if (written->empty()) {
        return Status::Fail(StatusCode::kNotFound, std::string(kGapNoPagesDownloaded));
    }
    std::vector<GapPage> pages;
    for (const ManifestPage& page : *written) {
        // Our own page files are read back byte for byte, never guessed to be UTF-8.
        auto bytes = ReadFileBytes(workFolder / page.file);
        // One unreadable page fails the whole read rather than leaving fewer pages to compare.
        if (!bytes) {
            return Status::Fail(StatusCode::kIo,
                                "The page file " + page.file + " of the last run cannot be read. Run it again.");
        }
        pages.push_back(GapPage{page.file, PageFileLines(*bytes), page.address});
    }
    return pages;
}

}  // namespace scribwell
