#pragma once
// The parse budget: the work the HTML parser may do for one page. The tree builder re-opens every
// formatting element a block end tag left open (<div><b></div> repeated) at the next start tag,
// so a page of a few kilobytes can make it build millions of elements. Every block the parser
// takes is counted against a budget that grows with the page's size and is many times what a real
// page needs; a page that would go over it is read as an empty page.
//
// Who must tell the writer which page was left out watches the work on it with a ParseBudgetWatch.

#include <cstddef>
#include <string_view>

struct GumboInternalOptions;
struct GumboInternalOutput;

namespace scribwell {

// Why a page over its budget was left out, to follow the page's name in a message.
inline constexpr std::string_view kOverParseBudget = "its markup is too costly to parse";

// The bytes the parser may allocate for a page of this many bytes (counting every block it takes,
// freed or not): ordinary pages take 7 to 15 times their size, the densest markup about 60 times.
std::size_t ParseBudgetBytes(std::size_t pageBytes);

// Sees every page parsed on its own thread while it lives (watches nest: the outer ones see the
// inner ones' pages too).
class ParseBudgetWatch final {
public:
    ParseBudgetWatch();
    ~ParseBudgetWatch();
    ParseBudgetWatch(const ParseBudgetWatch&) = delete;
    ParseBudgetWatch& operator=(const ParseBudgetWatch&) = delete;
    ParseBudgetWatch(ParseBudgetWatch&&) = delete;
    ParseBudgetWatch& operator=(ParseBudgetWatch&&) = delete;

    // Whether a page parsed since the watch began went over its budget.
    bool Exceeded() const { return exceeded_; }

    // Tells the watches of this thread that a page went over its budget.
    static void ReportExceeded();

private:
    ParseBudgetWatch* outer_;
    bool exceeded_ = false;
};

namespace html {

// The memory of one parse: every block the parser takes, counted against the budget. Freeing the
// arena frees the whole tree.
class ParseArena final {
public:
    explicit ParseArena(std::size_t budgetBytes) : budgetLeft_(budgetBytes) {}
    ~ParseArena() { FreeAll(); }
    ParseArena(const ParseArena&) = delete;
    ParseArena& operator=(const ParseArena&) = delete;
    ParseArena(ParseArena&&) = delete;
    ParseArena& operator=(ParseArena&&) = delete;

    // The parse of the text with the given options, its blocks taken from this arena; nothing when
    // the parse went over the budget (what it had built is freed then).
    GumboInternalOutput* Parse(GumboInternalOptions options, std::string_view text);
    void FreeAll();

private:
    struct Block;
    static void* Allocate(void* arena, std::size_t size);
    static void Free(void* arena, void* data);

    Block* blocks_ = nullptr;
    std::size_t budgetLeft_;
    void* stop_ = nullptr;  // the jump buffer of the parse in progress
};

}  // namespace html
}  // namespace scribwell
