#pragma once
// The files opened or saved last, newest first, kept in the settings.

#include <filesystem>
#include <vector>

#include <QString>

class QSettings;

class RecentFileList {
public:
    // Reads the list from settings; keeps at most size entries.
    RecentFileList(QSettings& settings, int size);

    // Puts path first (it is made absolute; an earlier entry of it goes) and saves.
    void Add(const std::filesystem::path& path);
    void Remove(int index);

    int count() const { return int(m_files.size()); }
    const std::filesystem::path& operator[](int index) const { return m_files[std::size_t(index)]; }
    // The menu text of an entry: "&1 " and the path.
    QString MenuText(int index) const;

private:
    void save() const;

    QSettings& m_settings;
    int m_size;
    std::vector<std::filesystem::path> m_files;
};
