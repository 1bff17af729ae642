#pragma once
// Where the research pages send words and phrases: the open article's theme word and theme phrase
// lists. The main window implements it over its lists.

#include "analysis/theme_lists.h"

#include <string>
#include <vector>

namespace scribwell {

class ThemeListSink {
public:
    ThemeListSink() = default;
    virtual ~ThemeListSink() = default;
    ThemeListSink(const ThemeListSink&) = delete;
    ThemeListSink& operator=(const ThemeListSink&) = delete;

    // An article is open (its lists can take entries).
    virtual bool ArticleOpen() const = 0;
    virtual ThemeLists Current() const = 0;
    // The open article's plain-text lines as the editor has them now.
    virtual std::vector<std::string> ArticleLines() const = 0;
    // Appends the entries at the end of the lists (the caller has left out those already there),
    // marks the article changed and refreshes the theme list counts.
    virtual void Append(const ThemeLists& added) = 0;
};

}  // namespace scribwell
