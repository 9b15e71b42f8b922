/*
 * Loads, reorders and saves the recent files under one settings group. Entries are stored as
 * File1, File2 and so on, newest first. Every change rewrites the whole group and syncs it at
 * once.
 */
#include "recent_file_list.h"

#include <algorithm>

#include <QSettings>

#include "text.h"

namespace {

const QString group = QStringLiteral("Recent File List");

QString key(int index)
{
    // Keys are numbered from 1, so index 0 is stored as File1.
    return QStringLiteral("File%1").arg(index + 1);
}

} // namespace

RecentFileList::RecentFileList(QSettings& settings, int size) : m_settings(settings), m_size(size)
{
    m_settings.beginGroup(group);
    // Empty or missing keys are skipped, so a gap in the stored numbering does not leave an empty
    // entry.
    for (int i = 0; i < m_size; ++i) {
        const QString name = m_settings.value(key(i)).toString();
        if (!name.isEmpty())
            m_files.push_back(toPath(name));
    }
    m_settings.endGroup();
}

void RecentFileList::Add(const std::filesystem::path& path)
{
    std::error_code ec;
    // If making the path absolute fails, the path is kept as given.
    std::filesystem::path absolute = std::filesystem::absolute(path, ec).lexically_normal();
    if (ec)
        absolute = path;
    // Removing an equal entry first makes a reopened file move to the front instead of appearing
    // twice.
    std::erase(m_files, absolute);
    m_files.insert(m_files.begin(), absolute);
    // With size 4, adding a fifth distinct file drops the oldest one.
    if (int(m_files.size()) > m_size)
        m_files.resize(std::size_t(m_size));
    save();
}

void RecentFileList::Remove(int index)
{
    // index must name an existing entry.
    m_files.erase(m_files.begin() + index);
    save();
}

QString RecentFileList::MenuText(int index) const
{
    // A literal '&' in a path would otherwise become a mnemonic.
    QString name = displayPath(m_files[std::size_t(index)]).replace(QLatin1Char('&'), QLatin1String("&&"));
    return QStringLiteral("&%1 %2").arg(index + 1).arg(name);
}

void RecentFileList::save() const
{
    m_settings.beginGroup(group);
    // Clearing the group first removes stale keys: after an entry is removed from four, File4
    // would otherwise remain.
    m_settings.remove(QString());
    for (int i = 0; i < count(); ++i)
        m_settings.setValue(key(i), displayPath(m_files[std::size_t(i)]));
    m_settings.endGroup();
    m_settings.sync();
}
