#include "html/parse_budget.h"

#include <gumbo.h>

#include <csetjmp>
#include <cstddef>
#include <cstdlib>

namespace scribwell {
namespace {

// What the parser may take beyond the per-byte allowance, for the fixed cost of the smallest pages.
constexpr std::size_t kBaseBudgetBytes = std::size_t{1024} * 1024;
constexpr std::size_t kBudgetBytesPerPageByte = 128;

thread_local ParseBudgetWatch* innermostWatch = nullptr;

}  // namespace

std::size_t ParseBudgetBytes(std::size_t pageBytes) { return kBaseBudgetBytes + kBudgetBytesPerPageByte * pageBytes; }

ParseBudgetWatch::ParseBudgetWatch() : outer_(innermostWatch) { innermostWatch = this; }

ParseBudgetWatch::~ParseBudgetWatch() { innermostWatch = outer_; }

void ParseBudgetWatch::ReportExceeded() {
    for (ParseBudgetWatch* watch = innermostWatch; watch != nullptr; watch = watch->outer_) {
        watch->exceeded_ = true;
    }
}

namespace html {

// Each block is preceded by its links in the arena's list; the size keeps the data aligned as
// malloc aligns it.
struct alignas(std::max_align_t) ParseArena::Block {
    Block* previous;
    Block* next;
};

// The parser is C and keeps no state outside the blocks it takes, so a parse over budget is left
// by a jump back to Parse, which then frees every block. Nothing between the two owns a resource.
void* ParseArena::Allocate(void* arena, std::size_t size) {
    auto* self = static_cast<ParseArena*>(arena);
    void* memory = size <= self->budgetLeft_ ? std::malloc(sizeof(Block) + size) : nullptr;
    if (memory == nullptr) {
        std::longjmp(*static_cast<std::jmp_buf*>(self->stop_), 1);
    }
    self->budgetLeft_ -= size;
    auto* block = static_cast<Block*>(memory);
    block->previous = nullptr;
    block->next = self->blocks_;
    if (self->blocks_ != nullptr) {
        self->blocks_->previous = block;
    }
    self->blocks_ = block;
    return block + 1;
}

void ParseArena::Free(void* arena, void* data) {
    if (data == nullptr) {
        return;
    }
    auto* self = static_cast<ParseArena*>(arena);
    Block* block = static_cast<Block*>(data) - 1;
    (block->previous != nullptr ? block->previous->next : self->blocks_) = block->next;
    if (block->next != nullptr) {
        block->next->previous = block->previous;
    }
    std::free(block);
}

void ParseArena::FreeAll() {
    while (blocks_ != nullptr) {
        Block* next = blocks_->next;
        std::free(blocks_);
        blocks_ = next;
    }
}

GumboInternalOutput* ParseArena::Parse(GumboInternalOptions options, std::string_view text) {
    std::jmp_buf stop;
    stop_ = &stop;
    options.allocator = &ParseArena::Allocate;
    options.deallocator = &ParseArena::Free;
    options.userdata = this;
    if (setjmp(stop) != 0) {
        stop_ = nullptr;
        FreeAll();
        return nullptr;
    }
    GumboOutput* output = gumbo_parse_with_options(&options, text.data(), text.size());
    stop_ = nullptr;
    return output;
}

}  // namespace html
}  // namespace scribwell
