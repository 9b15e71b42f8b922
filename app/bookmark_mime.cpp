/*
 * Converts bookmark clips to and from clipboard and drag data. On the way out, mimeDataOf writes
 * the links into the URI list, text/x-moz-url and plain text forms, and the whole clip as bookmark
 * HTML. addPlaces tags the places of an internal drag with identityOf. On the way in, clipOf tries
 * the forms in a fixed order and makes each new link through newLink, which passes the URL and
 * title through the file-safe helpers. placesIn gives places back only when the tag matches, so a
 * drop from another process or document is read as bookmarks instead.
 */
#include "bookmark_mime.h"

#include <QCoreApplication>
#include <QMimeData>
#include <QUrl>

#include "bookmarks/clip_html.h"
#include "bookmarks/file_safe.h"

namespace {

const QString uriListType = QStringLiteral("text/uri-list");
const QString mozUrlType = QStringLiteral("text/x-moz-url");
const QString htmlType = QStringLiteral("text/html");
const QString placesType = QStringLiteral("application/x-trellis-places");

// A URL as a URI list names it: encoded as URLs are sent, when it parses as one.
QByteArray encodedUrl(const std::string& url)
{
    const QUrl parsed(QString::fromUtf8(url.data(), qsizetype(url.size())), QUrl::StrictMode);
    return parsed.isValid() ? parsed.toEncoded() : QByteArray::fromStdString(url);
}

std::string bytesOf(const QString& text)
{
    return text.toUtf8().toStdString();
}

// A title from elsewhere on one line (control characters become spaces) and as
// a bookmark file can hold it.
std::string titleOf(QString text)
{
    for (QChar& c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            c = QLatin1Char(' ');
    return fileSafeTitle(bytesOf(text.trimmed()));
}

// A link without a title of its own, or one that holds nothing a file can keep,
// is titled with its URL as the link keeps it.
ClipItem newLink(const QString& url, const QString& title, std::int32_t addDate)
{
    std::string safeUrl = fileSafeUrl(bytesOf(url));
    std::string safeTitle = titleOf(title);
    if (safeTitle.empty())
        safeTitle = safeUrl;
    return {ItemKind::Link, 0, std::move(safeTitle), std::move(safeUrl), addDate};
}

// Mozilla writes UTF-16 in the machine's order; some programs write UTF-8.
QString mozText(const QByteArray& bytes)
{
    // An even length holding a zero byte is read as UTF-16, since ASCII text in UTF-16 has a zero
    // in every character and ordinary UTF-8 has none. Anything else is read as UTF-8.
    if (bytes.size() % 2 == 0 && bytes.contains('\0'))
        return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
    return QString::fromUtf8(bytes);
}

QStringList linesOf(const QString& text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines)
        line = line.trimmed();
    return lines;
}

// "URL\nTITLE" pairs, one after another.
Clip mozUrlClip(const QByteArray& bytes, std::int32_t addDate)
{
    Clip clip;
    // Lines pair by position: even indexes are URLs and the next line is the title. A last URL
    // with no line after it gets an empty title, and so its URL as title. A pair whose first line
    // is not a URL is skipped whole, which keeps the pairing.
    QStringList lines = mozText(bytes).split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); i += 2) {
        const QString url = lines[i].trimmed();
        if (isUrlText(url))
            clip.push_back(newLink(url, i + 1 < lines.size() ? lines[i + 1] : QString(), addDate));
    }
    return clip;
}

// One URL a line; lines starting with "#" are comments.
Clip uriListClip(const QByteArray& bytes, std::int32_t addDate)
{
    Clip clip;
    // linesOf trims every line, so the CR of CRLF line ends is gone before the URL check.
    for (const QString& line : linesOf(QString::fromUtf8(bytes)))
        if (!line.startsWith(QLatin1Char('#')) && isUrlText(line))
            clip.push_back(newLink(line, {}, addDate));
    return clip;
}

// Nothing unless every line that is not blank is a URL.
Clip plainTextClip(const QString& text, std::int32_t addDate)
{
    Clip clip;
    // One line that is not a URL rejects the whole text, so a sentence that contains a link is not
    // taken as bookmarks. Text of blank lines only gives an empty clip.
    for (const QString& line : linesOf(text)) {
        if (line.isEmpty())
            continue;
        if (!isUrlText(line))
            return {};
        clip.push_back(newLink(line, {}, addDate));
    }
    return clip;
}

void appendList(QByteArray& out, const std::vector<std::size_t>& numbers, char separator)
{
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (i > 0)
            out += separator;
        out += QByteArray::number(qulonglong(numbers[i]));
    }
}

// This is the inverse of appendList. Empty text is an empty list rather than a list holding 0, so
// an empty field survives the round trip. Any part that is not a whole unsigned number, including
// the empty part a doubled separator leaves, fails the whole parse.
std::optional<std::vector<std::size_t>> numbersOf(const QByteArray& text, char separator)
{
    std::vector<std::size_t> numbers;
    if (text.isEmpty())
        return numbers;
    for (const QByteArray& part : text.split(separator)) {
        bool ok = false;
        numbers.push_back(std::size_t(part.toULongLong(&ok)));
        if (!ok)
            return std::nullopt;
    }
    return numbers;
}

// Pairs the process id with the document's address, so places data matches only in the process and
// document that made it. The pointer is only turned into digits, never followed.
QByteArray identityOf(const void* document)
{
    return QByteArray::number(QCoreApplication::applicationPid()) + ' ' +
           QByteArray::number(qulonglong(reinterpret_cast<quintptr>(document)));
}

} // namespace

bool isUrlText(const QString& text)
{
    for (QChar c : text)
        if (c.isSpace() || c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    // A scheme of two characters at least, so that "C:" is no URL.
    const auto inScheme = [](QChar c, bool first) {
        return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
               (!first && ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('+') ||
                           c == QLatin1Char('.') || c == QLatin1Char('-')));
    };
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    if (colon < 2 || colon + 1 >= text.size())
        return false;
    for (qsizetype i = 0; i < colon; ++i)
        if (!inScheme(text[i], i == 0))
            return false;
    return true;
}

std::unique_ptr<QMimeData> mimeDataOf(const Clip& clip)
{
    auto data = std::make_unique<QMimeData>();
    QByteArray uriList;
    QString mozUrl;
    QString plain;
    for (const ClipItem& item : clip) {
        if (item.kind != ItemKind::Link)
            continue;
        const QString url = QString::fromUtf8(item.url.data(), qsizetype(item.url.size()));
        uriList += encodedUrl(item.url) + "\r\n";
        if (!mozUrl.isEmpty())
            mozUrl += QLatin1Char('\n');
        mozUrl += url + QLatin1Char('\n') + QString::fromUtf8(item.title.data(), qsizetype(item.title.size()));
        plain += url + QLatin1Char('\n');
    }
    // With no links, the URL forms and plain text stay unset, so a clip of bare topics offers HTML
    // only.
    if (!uriList.isEmpty()) {
        data->setData(uriListType, uriList);
        // Raw UTF-16 in the machine's byte order, two bytes per code unit: the form mozText reads
        // back.
        data->setData(mozUrlType, QByteArray(reinterpret_cast<const char*>(mozUrl.utf16()), mozUrl.size() * 2));
        data->setText(plain);
    }
    data->setData(htmlType, QByteArray::fromStdString(bookmarkHtmlOf(clip)));
    return data;
}

void addPlaces(QMimeData& data, const ItemSelection& items, const void* document)
{
    // Each group becomes one line: the topic numbers joined by '.', then '|', the topic indexes
    // joined by ',', then '|', the link indexes. For example, topic {0,3} with no topics and links
    // {1,4} gives "0.3||1,4".
    QByteArray text = identityOf(document) + '\n';
    for (const TopicItems& group : items) {
        appendList(text, group.topic, '.');
        text += '|';
        appendList(text, group.topics, ',');
        text += '|';
        appendList(text, group.links, ',');
        text += '\n';
    }
    data.setData(placesType, text);
}

std::optional<ItemSelection> placesIn(const QMimeData& data, const void* document)
{
    if (!data.hasFormat(placesType))
        return std::nullopt;
    QList<QByteArray> lines = data.data(placesType).split('\n');
    // takeFirst removes the identity line, so the loop below sees group lines only.
    if (lines.isEmpty() || lines.takeFirst() != identityOf(document))
        return std::nullopt;
    ItemSelection items;
    for (const QByteArray& line : lines) {
        // Blank lines, such as the one after the final line feed, are skipped. Any malformed line
        // rejects the whole selection rather than returning part of it.
        if (line.isEmpty())
            continue;
        const QList<QByteArray> parts = line.split('|');
        if (parts.size() != 3)
            return std::nullopt;
        auto topic = numbersOf(parts[0], '.'), topics = numbersOf(parts[1], ','), links = numbersOf(parts[2], ',');
        if (!topic || !topics || !links)
            return std::nullopt;
        items.push_back({std::move(*topic), std::move(*topics), std::move(*links)});
    }
    return items;
}

Clip clipOf(const QMimeData& data, std::int32_t addDate)
{
    // The HTML is parsed once up front because it serves twice: first, when it holds a top-level
    // topic, and again as the fallback after the two URL forms.
    const Clip html = data.hasFormat(htmlType) ? clipOfBookmarkHtml(data.data(htmlType).toStdString()) : Clip();
    if (topLevelCount(html, ItemKind::Topic) > 0)
        return html;
    if (data.hasFormat(mozUrlType))
        if (Clip clip = mozUrlClip(data.data(mozUrlType), addDate); !clip.empty())
            return clip;
    if (data.hasFormat(uriListType))
        if (Clip clip = uriListClip(data.data(uriListType), addDate); !clip.empty())
            return clip;
    if (!html.empty())
        return html;
    return data.hasText() ? plainTextClip(data.text(), addDate) : Clip();
}

bool offersBookmarks(const QMimeData& data)
{
    return data.hasFormat(placesType) || data.hasFormat(htmlType) || data.hasFormat(mozUrlType) ||
           data.hasFormat(uriListType) || data.hasText();
}

bool onlyLocalFiles(const QMimeData& data)
{
    if (!data.hasUrls() || data.hasFormat(placesType))
        return false;
    const QList<QUrl> urls = data.urls();
    return std::all_of(urls.begin(), urls.end(), [](const QUrl& url) { return url.isLocalFile(); });
}
