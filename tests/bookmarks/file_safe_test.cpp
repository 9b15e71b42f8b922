#include <gtest/gtest.h>

#include "bookmarks/file_safe.h"
#include "tree_text.h"

namespace {

// Each hostile text, made safe, is what a topic and a link are titled and where
// the link leads; a link after it and one after the topic show whether the
// lists around it survive. Saved and read back, the tree is the same.
TEST(FileSafe, TextsFromElsewhereSurviveASaveAndAnOpen)
{
    struct Row {
        const char* name;
        std::string title, url;
        std::string safeTitle, safeUrl;
    } rows[] = {
        {"end of a list", "evil </DL><p> title", "http://a/</DL><p>", "evil", "http://a/%3C/DL%3E%3Cp%3E"},
        {"a folder", "a <H3 ADD_DATE=\"1\">b", "http://a/?q=<H3", "a", "http://a/?q=%3CH3"},
        {"an entry", "<DT><A HREF=\"x\">", "http://a/#<DT>", "", "http://a/#%3CDT%3E"},
        {"a list", "x<DL><p>", "http://a/<DL>", "x", "http://a/%3CDL%3E"},
        {"the file's title", "<TITLE>t</TITLE>", "http://a/<TITLE>", "", "http://a/%3CTITLE%3E"},
        {"a quote in the URL", "Bookmarklet", "javascript:alert(\"<b>hi</b>\")", "Bookmarklet",
         "javascript:alert(%22%3Cb%3Ehi%3C/b%3E%22)"},
        {"line breaks and NUL", std::string("a\nb\r\0c", 6), std::string("http://a/\r\n\0", 12),
         std::string("a b  c"), "http://a/  %00"},
        {"nothing to change", "Fish & chips > 5 'x'", "http://a/?q=%22&r=1", "Fish & chips > 5 'x'",
         "http://a/?q=%22&r=1"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string title = fileSafeTitle(row.title);
        const std::string url = fileSafeUrl(row.url);
        EXPECT_EQ(title, row.safeTitle);
        EXPECT_EQ(url, row.safeUrl);

        BookmarkCollection collection;
        TopicHandle topic = collection.FindOrCreateSubtopic(collection.m_rootTopic, title);
        collection.FindOrCreateLink(topic, title, url);
        collection.FindOrCreateLink(topic, "after", "http://after/");
        collection.FindOrCreateLink(collection.m_rootTopic, "last", "http://last/");
        BookmarkCollection read;
        loadText(read, savedText(collection));
        EXPECT_EQ(treeText(read), treeText(collection));
    }
}

} // namespace
