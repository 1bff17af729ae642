// The META and stylesheet tags of the Source view: the typed text stays inside its attribute.
#include <gtest/gtest.h>

#include "html/html_document.h"
#include "html/html_walk.h"
#include "html/source_tags.h"

#include <vector>

namespace scribwell {
namespace {

// Description and Keywords build a self-closing meta tag with the text in content, and Stylesheet
// builds a link tag with the text in href. &, <, > and " become entities. Text that is already
// escaped is not recognised, so "&amp;" becomes "&amp;amp;". The apostrophe and non-ASCII bytes
// pass through unchanged, whether or not they form valid UTF-8. Empty text gives an empty
// attribute.
TEST(SourceTagsTest, TypedTextIsEscapedInsideTheAttribute) {
    struct Case {
        SourceTag tag;
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {SourceTag::Description, "best widgets", "<meta name=\"Description\" content=\"best widgets\" />"},
        {SourceTag::Description, "", "<meta name=\"Description\" content=\"\" />"},
        {SourceTag::Description, "A \"simple\" loaf",
         "<meta name=\"Description\" content=\"A &quot;simple&quot; loaf\" />"},
        {SourceTag::Keywords, "salt & pepper, <b>rye</b>",
         "<meta name=\"keywords\" content=\"salt &amp; pepper, &lt;b&gt;rye&lt;/b&gt;\" />"},
        {SourceTag::Keywords, "already &amp; escaped",
         "<meta name=\"keywords\" content=\"already &amp;amp; escaped\" />"},
        {SourceTag::Stylesheet, "styles.css", "<link rel=\"stylesheet\" href=\"styles.css\" type=\"text/css\">"},
        {SourceTag::Stylesheet, "a\"><script>x</script>",
         "<link rel=\"stylesheet\" href=\"a&quot;&gt;&lt;script&gt;x&lt;/script&gt;\" type=\"text/css\">"},
        {SourceTag::Description, "it's caf\xC3\xA9 \xE9",
         "<meta name=\"Description\" content=\"it's caf\xC3\xA9 \xE9\" />"},
    };
    for (const Case& c : cases) {
        // The failure message streams the typed text, so a failing case can be told apart from the
        // others.
        EXPECT_EQ(BuildSourceTag(c.tag, c.text), c.expected) << c.text;
    }
}

// Read by an HTML parser, the attribute gives back exactly what was typed.
TEST(SourceTagsTest, ParsedTagGivesBackTheTypedText) {
    const std::string typed = "A \"simple\" loaf & <crust>";
    const HtmlDocument page("<html><head>" + BuildSourceTag(SourceTag::Description, typed) + "</head></html>");
    std::vector<std::string> contents;
    html::WalkTree(
        page.Root(),
        [&contents](const GumboNode* node) {
            if (html::TagOf(node) == GUMBO_TAG_META) contents.emplace_back(html::AttributeValue(node, "content"));
            return html::IsElement(node);
        },
        [](const GumboNode*) {});
    // A single META content equal to the typed string shows that the entities decode back to the
    // original text, quotes, & and angle brackets included, and that nothing leaks out into a
    // second tag.
    EXPECT_EQ(contents, std::vector<std::string>{typed});
}

}  // namespace
}  // namespace scribwell
