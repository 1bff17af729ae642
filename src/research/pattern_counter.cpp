#include "research/pattern_counter.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <deque>
#include <unordered_map>

#include "base/codepage.h"

namespace scribwell {
namespace {

bool IsWordCodePoint(char32_t c) {
    if ((c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z')) {
        return true;
    }
    // The letters and digits among the code page's upper half: Latin-1 letters (not the signs of
    // multiplication and division), the superscript digits, the ordinal marks and micro, and the
    // letters of 0x80 to 0x9F (S, Z, OE and Y with marks, f with hook).
    if (c >= 0xC0 && c <= 0xFF) {
        return c != 0xD7 && c != 0xF7;
    }
    switch (c) {
        case 0xAA:
        case 0xB2:
        case 0xB3:
        case 0xB5:
        case 0xB9:
        case 0xBA:
        case 0x0152:
        case 0x0153:
        case 0x0160:
        case 0x0161:
        case 0x0178:
        case 0x017D:
        case 0x017E:
        case 0x0192:
            return true;
        default:
            return false;
    }
}

std::array<bool, 256> MakeWordBytes() {
    std::array<bool, 256> table{};
    for (int b = 0; b < 256; ++b) {
        table[static_cast<std::size_t>(b)] = IsWordCodePoint(Cp1252ToCodePoint(static_cast<unsigned char>(b)));
    }
    return table;
}

constexpr std::int32_t kNone = -1;

// Nodes with at least this many children get a full transition row.
constexpr std::size_t kDenseChildren = 6;

// A trie of the patterns with failure and output links. Children hang in sibling lists; nodes with
// many children (the root and the first levels, where the scan spends its time) also get a full
// transition row with the failure steps already taken.
class PatternAutomaton {
public:
    explicit PatternAutomaton(const std::vector<std::string_view>& patterns) {
        rootChildren_.fill(kNone);
        nodes_.push_back(Node{});
        for (std::size_t id = 0; id < patterns.size(); ++id) {
            Insert(patterns[id], static_cast<std::int32_t>(id));
        }
        Link();
    }

    // Calls onMatch(patternId, startOffset) for every occurrence, in the order of their ends.
    template <typename OnMatch>
    void Scan(std::string_view text, OnMatch onMatch) const {
        std::int32_t node = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            node = Step(node, static_cast<unsigned char>(text[i]));
            std::int32_t hit = nodes_[static_cast<std::size_t>(node)].pattern != kNone
                                   ? node
                                   : nodes_[static_cast<std::size_t>(node)].output;
            while (hit != kNone) {
                const Node& found = nodes_[static_cast<std::size_t>(hit)];
                onMatch(found.pattern, i + 1 - found.depth);
                hit = found.output;
            }
        }
    }

private:
    struct Node {
        std::int32_t firstChild = kNone;
        std::int32_t nextSibling = kNone;
        std::int32_t fail = 0;
        std::int32_t output = kNone;   // nearest proper suffix that ends a pattern
        std::int32_t pattern = kNone;  // the pattern ending here
        std::int32_t denseRow = kNone;
        std::uint32_t children = 0;
        std::uint32_t depth = 0;
        unsigned char byte = 0;
    };

    std::int32_t Child(std::int32_t node, unsigned char c) const {
        if (node == 0) {
            return rootChildren_[c];
        }
        for (std::int32_t child = nodes_[static_cast<std::size_t>(node)].firstChild; child != kNone;
             child = nodes_[static_cast<std::size_t>(child)].nextSibling) {
            if (nodes_[static_cast<std::size_t>(child)].byte == c) {
                return child;
            }
        }
        return kNone;
    }

    std::int32_t Step(std::int32_t node, unsigned char c) const {
        while (true) {
            const std::int32_t row = nodes_[static_cast<std::size_t>(node)].denseRow;
            if (row != kNone) {
                return denseRows_[static_cast<std::size_t>(row)][c];
            }
            const std::int32_t next = Child(node, c);
            if (next != kNone) {
                return next;
            }
            if (node == 0) {
                return 0;
            }
            node = nodes_[static_cast<std::size_t>(node)].fail;
        }
    }

    void Insert(std::string_view pattern, std::int32_t id) {
        std::int32_t node = 0;
        for (const char ch : pattern) {
            const auto c = static_cast<unsigned char>(ch);
            std::int32_t next = Child(node, c);
            if (next == kNone) {
                next = static_cast<std::int32_t>(nodes_.size());
                Node child;
                child.byte = c;
                child.depth = nodes_[static_cast<std::size_t>(node)].depth + 1;
                if (node == 0) {
                    rootChildren_[c] = next;
                } else {
                    child.nextSibling = nodes_[static_cast<std::size_t>(node)].firstChild;
                    nodes_[static_cast<std::size_t>(node)].firstChild = next;
                }
                ++nodes_[static_cast<std::size_t>(node)].children;
                nodes_.push_back(child);
            }
            node = next;
        }
        nodes_[static_cast<std::size_t>(node)].pattern = id;
    }

    // Breadth-first: a node's failure link is the longest proper suffix of its path that is in the trie.
    // A node's row is filled once its failure link is known (rows of shallower nodes are complete).
    void Link() {
        std::deque<std::int32_t> queue;
        for (const std::int32_t child : rootChildren_) {
            if (child != kNone) {
                queue.push_back(child);
            }
        }
        while (!queue.empty()) {
            const std::int32_t node = queue.front();
            queue.pop_front();
            if (nodes_[static_cast<std::size_t>(node)].children >= kDenseChildren) {
                MakeDenseRow(node);
            }
            for (std::int32_t child = nodes_[static_cast<std::size_t>(node)].firstChild; child != kNone;
                 child = nodes_[static_cast<std::size_t>(child)].nextSibling) {
                Node& linked = nodes_[static_cast<std::size_t>(child)];
                const std::int32_t fail = Step(nodes_[static_cast<std::size_t>(node)].fail, linked.byte);
                linked.fail = fail;
                const Node& suffix = nodes_[static_cast<std::size_t>(fail)];
                linked.output = suffix.pattern != kNone ? fail : suffix.output;
                queue.push_back(child);
            }
        }
    }

    void MakeDenseRow(std::int32_t node) {
        std::array<std::int32_t, 256> row{};
        for (int c = 0; c < 256; ++c) {
            const std::int32_t child = Child(node, static_cast<unsigned char>(c));
            row[static_cast<std::size_t>(c)] =
                child != kNone ? child
                               : Step(nodes_[static_cast<std::size_t>(node)].fail, static_cast<unsigned char>(c));
        }
        nodes_[static_cast<std::size_t>(node)].denseRow = static_cast<std::int32_t>(denseRows_.size());
        denseRows_.push_back(row);
    }

    std::vector<Node> nodes_;
    std::vector<std::array<std::int32_t, 256>> denseRows_;
    std::array<std::int32_t, 256> rootChildren_{};
};

// A pattern this long (a page of one unbroken word) would take a trie node per byte; it is counted
// on its own by a search that needs no memory of its own and stays linear in the text.
constexpr std::size_t kLongPattern = 4096;

std::size_t CountLongPattern(std::string_view text, std::string_view pattern) {
    std::size_t count = 0;
    std::size_t from = 0;
    while (from + pattern.size() <= text.size()) {
        const void* found = memmem(text.data() + from, text.size() - from, pattern.data(), pattern.size());
        if (found == nullptr) {
            break;
        }
        ++count;
        from = static_cast<std::size_t>(static_cast<const char*>(found) - text.data()) + pattern.size();
    }
    return count;
}

}  // namespace

bool IsWordByte(unsigned char byte) {
    static const std::array<bool, 256> kWordBytes = MakeWordBytes();
    return kWordBytes[byte];
}

bool StandsAlone(std::string_view text, std::size_t start, std::size_t length) {
    if (length == 0 || start + length > text.size()) {
        return false;
    }
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const bool joinedBefore = start > 0 && IsWordByte(byte(start)) && IsWordByte(byte(start - 1));
    const std::size_t end = start + length;
    const bool joinedAfter = end < text.size() && IsWordByte(byte(end - 1)) && IsWordByte(byte(end));
    return !joinedBefore && !joinedAfter;
}

std::size_t CountWholeOccurrences(std::string_view text, std::string_view pattern) {
    if (pattern.empty()) {
        return 0;
    }
    std::size_t count = 0;
    for (std::size_t at = text.find(pattern); at != std::string_view::npos; at = text.find(pattern, at)) {
        if (StandsAlone(text, at, pattern.size())) {
            ++count;
            at += pattern.size();
        } else {
            ++at;
        }
    }
    return count;
}

std::vector<std::size_t> CountEachPattern(std::string_view text, const std::vector<std::string>& patterns,
                                          WordMatch match) {
    // Equal patterns share one entry of the automaton.
    std::unordered_map<std::string_view, std::int32_t> distinctIds;
    std::vector<std::string_view> distinct;
    std::vector<std::int32_t> idOf(patterns.size(), kNone);
    for (std::size_t i = 0; i < patterns.size(); ++i) {
        if (patterns[i].empty() || patterns[i].size() >= kLongPattern) {
            continue;
        }
        const auto [it, added] = distinctIds.try_emplace(patterns[i], static_cast<std::int32_t>(distinct.size()));
        if (added) {
            distinct.push_back(patterns[i]);
        }
        idOf[i] = it->second;
    }

    std::vector<std::size_t> distinctCounts(distinct.size(), 0);
    std::vector<std::size_t> nextFree(distinct.size(), 0);  // where a counted occurrence may start
    const PatternAutomaton automaton(distinct);
    automaton.Scan(text, [&](std::int32_t id, std::size_t start) {
        const auto d = static_cast<std::size_t>(id);
        if (start >= nextFree[d] &&
            (match == WordMatch::kInsideWords || StandsAlone(text, start, distinct[d].size()))) {
            ++distinctCounts[d];
            nextFree[d] = start + distinct[d].size();
        }
    });

    std::vector<std::size_t> counts(patterns.size(), 0);
    for (std::size_t i = 0; i < patterns.size(); ++i) {
        if (idOf[i] != kNone) {
            counts[i] = distinctCounts[static_cast<std::size_t>(idOf[i])];
        } else if (!patterns[i].empty()) {
            counts[i] = CountLongPattern(text, patterns[i]);
        }
    }
    return counts;
}

}  // namespace scribwell
