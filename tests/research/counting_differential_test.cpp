// The fast counting must give exactly what one search per candidate gives.
#include <gtest/gtest.h>

#include <array>
#include <random>

#include "base/stringlib.h"
#include "base/text_file.h"
#include "research/pattern_counter.h"
#include "research/spider_analysis.h"

namespace scribwell {
namespace {

// Each character is drawn uniformly from alphabet. The alphabet must not be empty, since
// alphabet.size() - 1 would wrap around.
std::string RandomText(std::mt19937& random, std::size_t length, std::string_view alphabet) {
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::string text(length, ' ');
    for (char& c : text) {
        c = alphabet[pick(random)];
    }
    return text;
}

// The fixed seed makes every round reproducible. Batch counting is compared with the
// one-pattern-at-a-time reference, both for plain substrings and in whole-word mode.
TEST(CountingDifferential, PatternCountsMatchCountOccurrences) {
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        // Small alphabets make overlapping and nested occurrences common.
        const std::string alphabet = round % 2 == 0 ? "ab" : "ab c";
        const std::string text = RandomText(random, 300, alphabet);
        // The empty pattern is an edge case. text.substr(10, 5) is sure to occur at least once.
        std::vector<std::string> patterns = {"", text.substr(10, 5)};
        for (int p = 0; p < 40; ++p) {
            // random() % 6 is 0..5, so pattern lengths run from 1 to 6.
            patterns.push_back(RandomText(random, 1 + random() % 6, alphabet));
        }
        // Index 3 is the second random pattern. Its copy must get the same count as the original,
        // whichever slot it sits in.
        patterns.push_back(patterns[3]);  // duplicates count alike
        const auto counts = CountEachPattern(text, patterns);
        const auto whole = CountEachPattern(text, patterns, WordMatch::kWholeWords);
        for (std::size_t i = 0; i < patterns.size(); ++i) {
            ASSERT_EQ(counts[i], CountOccurrences(text, patterns[i])) << "'" << patterns[i] << "' in '" << text << "'";
            ASSERT_EQ(whole[i], CountWholeOccurrences(text, patterns[i]))
                << "'" << patterns[i] << "' in '" << text << "'";
        }
    }
}

// Patterns of thousands of bytes (a page that is one unbroken word) count alike, overlapping and
// repeated occurrences too, beside short ones.
TEST(CountingDifferential, LongPatternsMatchCountOccurrences) {
    // Lengths 4095 and 4096 sit on either side of 4096. A whole-text pattern matches once, and
    // text plus one byte cannot match at all. The all-'a' text makes every long pattern overlap
    // itself.
    std::mt19937 random(11);
    const std::string letters(40000, 'a');
    const std::string mixed = RandomText(random, 40000, "ab");
    // The all-'a' text and the random "ab" text are each run over the same eight pattern shapes.
    for (const std::string* text : {&letters, &mixed}) {
        std::vector<std::string> patterns = {
            text->substr(0, 4095), text->substr(0, 4096), text->substr(100, 9000),    text->substr(0, 20001), *text,
            *text + "a",           text->substr(0, 3),    "b" + text->substr(0, 5000)};
        const auto counts = CountEachPattern(*text, patterns);
        for (std::size_t i = 0; i < patterns.size(); ++i) {
            EXPECT_EQ(counts[i], CountOccurrences(*text, patterns[i])) << "pattern " << i;
        }
    }
}

// Pages of words from a small vocabulary with punctuation, letter case and line breaks mixed in.
std::vector<std::string> RandomPage(std::mt19937& random, std::size_t words) {
    // Case variants, punctuation-glued words and non-ASCII bytes test how each method splits and
    // folds words.
    static const std::vector<std::string> vocabulary = {
        "garden", "Garden", "tools",     "rake",      "rakes",   "hoe",   "the",       "and",
        "of",     "soil,",  "soil",      "seed.",     "green",   "GREEN", "a",         "an",
        "spade",  "x",      "\xC9t\xE9", "\xE9t\xE9", "(tools)", "it's",  "water-can",
    };
    std::uniform_int_distribution<std::size_t> pick(0, vocabulary.size() - 1);
    // The page starts as one empty line. A separator is written only after the first word of a
    // line, so no line starts with a space. About one word in twelve opens a new line, and one
    // separator in twenty is doubled.
    std::vector<std::string> lines(1);
    for (std::size_t w = 0; w < words; ++w) {
        if (random() % 12 == 0) {
            lines.emplace_back();
        }
        if (!lines.back().empty()) {
            lines.back() += random() % 20 == 0 ? "  " : " ";
        }
        // About one word in forty is replaced by a fixed four-word run, so the same phrases recur
        // across pages.
        lines.back() += random() % 40 == 0 ? "Garden tools rake hoe" : vocabulary[pick(random)];
    }
    return lines;
}

// Each round builds five pages, about one in five of them absent (nullopt). The fast and direct
// methods must then give identical theme words, phrase lists and candidate counts.
TEST(CountingDifferential, PhrasesAndCountsMatchTheDirectWay) {
    std::mt19937 random(11);
    const CaselessList ignore({"the", "and", "of", "a", "an"});
    std::array<std::size_t, 5> found{};
    for (int round = 0; round < 12; ++round) {
        PageTexts pages;
        std::string fullText;
        for (int p = 0; p < 5; ++p) {
            // An absent page enters the list but adds nothing to fullText.
            if (random() % 5 == 0) {
                pages.emplace_back(std::nullopt);
                continue;
            }
            pages.emplace_back(RandomPage(random, 60 + random() % 300));
            fullText += JoinLines(*pages.back());
        }
        const std::size_t pageWords = 50 + random() % 200;
        CaselessList words;
        CaselessList directWords;
        FindThemeWords(pages, pageWords, ignore, words, AnalysisMethod::kFast);
        FindThemeWords(pages, pageWords, ignore, directWords, AnalysisMethod::kDirect);
        ASSERT_EQ(words.Entries(), directWords.Entries()) << "round " << round;
        // CountCandidates is given lowered text, as the direct and fast methods must both count
        // against it.
        const std::string lowerFull = LowerText(fullText);
        EXPECT_EQ(CountCandidates(lowerFull, words.Entries(), 4, AnalysisMethod::kFast),
                  CountCandidates(lowerFull, words.Entries(), 4, AnalysisMethod::kDirect));
        for (std::size_t n = 2; n <= 4; ++n) {
            // Both lists start with the same entry, so they also agree on what was already
            // present.
            CaselessList fast({"green tools"});
            CaselessList direct({"green tools"});
            FindPhrases(n, pages, pageWords, ignore, fast, AnalysisMethod::kFast);
            FindPhrases(n, pages, pageWords, ignore, direct, AnalysisMethod::kDirect);
            ASSERT_EQ(fast.Entries(), direct.Entries()) << "round " << round << ", n " << n;
            // Minus one for the entry each list started with.
            found[n] += fast.Size() - 1;
            EXPECT_EQ(CountCandidates(lowerFull, fast.Entries(), 1, AnalysisMethod::kFast),
                      CountCandidates(lowerFull, direct.Entries(), 1, AnalysisMethod::kDirect));
        }
    }
    for (std::size_t n = 2; n <= 4; ++n) {
        // This guards against a vacuous pass. Over twelve rounds, each phrase length must have
        // produced more than ten phrases to compare.
        EXPECT_GT(found[n], 10u) << n;  // the pages are made to repeat phrases
    }
}

}  // namespace
}  // namespace scribwell
