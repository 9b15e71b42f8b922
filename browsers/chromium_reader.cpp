#include "chromium_reader.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "whole_file.h"

namespace {

using Json = nlohmann::json;

// Builds the items while the parser walks the file, so no document of the whole
// file is ever held and nesting costs heap, never call stack. A node's "type"
// may come after its "children", so every node is taken in when it opens and
// settled (kept as a folder or link, or dropped with what it holds) when it closes.
class BookmarksHandler {
public:
    explicit BookmarksHandler(std::size_t size) : m_size(size) {}

    bool null() { return true; }
    bool boolean(bool) { return true; }
    bool number_integer(Json::number_integer_t) { return true; }
    bool number_unsigned(Json::number_unsigned_t) { return true; }
    bool number_float(Json::number_float_t, const std::string&) { return true; }
    bool binary(Json::binary_t&) { return true; }
    bool string(std::string& value);
    bool key(std::string& name);
    bool start_object(std::size_t);
    bool end_object();
    bool start_array(std::size_t);
    bool end_array();
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&);

    // Empty when the file was read to its end.
    std::string m_error;
    bool m_sawRoots = false;
    BrowserBookmarks m_bookmarks;

private:
    // Where the parser stands: which object or array is open.
    enum class Frame { Top, Roots, Node, Children, Other };
    enum class Type { Unknown, Folder, Url };
    struct OpenNode {
        std::size_t item;
        Type type = Type::Unknown;
    };

    Frame current() const { return m_frames.empty() ? Frame::Other : m_frames.back(); }
    bool openNode(std::size_t parent);
    void closeNode();

    std::size_t m_size; // of the whole text
    std::vector<Frame> m_frames;
    std::vector<OpenNode> m_nodes;
    std::string m_key;
};

bool isRoot(std::string_view key)
{
    return key == "bookmark_bar" || key == "other" || key == "synced";
}

std::int64_t decimal(std::string_view text)
{
    std::int64_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size() ? number : 0;
}

bool BookmarksHandler::key(std::string& name)
{
    m_key.swap(name);
    return true;
}

bool BookmarksHandler::string(std::string& value)
{
    if (current() != Frame::Node)
        return true;
    OpenNode& node = m_nodes.back();
    BrowserItem& item = m_bookmarks.items[node.item];
    if (m_key == "name")
        item.title = m_bookmarks.texts.keep(value);
    else if (m_key == "url")
        item.url = m_bookmarks.texts.keep(value);
    else if (m_key == "date_added")
        item.added = secondsFromWindowsMicroseconds(decimal(value));
    else if (m_key == "type")
        node.type = value == "folder" ? Type::Folder : value == "url" ? Type::Url : Type::Unknown;
    return true;
}

bool BookmarksHandler::start_object(std::size_t)
{
    const Frame frame = current();
    if (m_frames.empty()) {
        m_frames.push_back(Frame::Top);
    } else if (frame == Frame::Top && m_key == "roots") {
        m_sawRoots = true;
        m_frames.push_back(Frame::Roots);
    } else if (frame == Frame::Roots && isRoot(m_key)) {
        return openNode(BrowserItem::top);
    } else if (frame == Frame::Children) {
        return openNode(m_nodes.back().item);
    } else {
        m_frames.push_back(Frame::Other);
    }
    return true;
}

bool BookmarksHandler::openNode(std::size_t parent)
{
    if (m_nodes.size() >= MAX_FOLDER_DEPTH) {
        m_error = tooDeepReason();
        return false;
    }
    m_nodes.push_back({m_bookmarks.items.size()});
    m_bookmarks.items.emplace_back().parent = parent;
    m_frames.push_back(Frame::Node);
    return true;
}

bool BookmarksHandler::end_object()
{
    if (current() == Frame::Node)
        closeNode();
    m_frames.pop_back();
    return true;
}

// Everything the node holds comes after it in the list, so dropping the node or
// its contents is cutting the list short.
void BookmarksHandler::closeNode()
{
    const OpenNode node = m_nodes.back();
    m_nodes.pop_back();
    std::vector<BrowserItem>& items = m_bookmarks.items;
    switch (node.type) {
    case Type::Folder:
        items[node.item].kind = BrowserItem::Kind::Folder;
        break;
    case Type::Url:
        items[node.item].kind = BrowserItem::Kind::Link;
        items.resize(node.item + 1);
        break;
    case Type::Unknown:
        items.resize(node.item);
        break;
    }
}

bool BookmarksHandler::start_array(std::size_t)
{
    m_frames.push_back(current() == Frame::Node && m_key == "children" ? Frame::Children : Frame::Other);
    return true;
}

bool BookmarksHandler::end_array()
{
    m_frames.pop_back();
    return true;
}

// position counts from 1; one past the last byte means the file was cut short.
bool BookmarksHandler::parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&)
{
    m_error = position > m_size ? "not valid JSON (it stops short after byte " + std::to_string(m_size) + ")"
                                : "not valid JSON (at byte " + std::to_string(position) + ")";
    return false;
}

} // namespace

BrowserRead parseChromiumBookmarks(std::string_view json, const std::string& file)
{
    BookmarksHandler handler(json.size());
    const bool complete = Json::sax_parse(json.begin(), json.end(), &handler);
    if (complete && !handler.m_sawRoots)
        handler.m_error = "no bookmark roots: not a Chromium bookmark file";
    if (!handler.m_error.empty() || !complete)
        return {{}, FileError{file, handler.m_error.empty() ? "not valid JSON" : handler.m_error}};
    return {std::move(handler.m_bookmarks), std::nullopt};
}

BrowserRead readChromiumBookmarks(const std::filesystem::path& file)
{
    std::string json;
    if (FileResult error = readWholeFile(file, json))
        return {{}, std::move(error)};
    return parseChromiumBookmarks(json, file.string());
}
