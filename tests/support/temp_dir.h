#pragma once
// A fresh directory for one test, removed with everything in it afterwards.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

class TempDir {
public:
    TempDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "trellis-test-XXXXXX").string();
        path = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TempDir()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // Writes content to the file at relative, making the directories on the way.
    std::filesystem::path write(const std::string& relative, const std::string& content) const
    {
        const std::filesystem::path file = path / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
        return file;
    }

    static std::string read(const std::filesystem::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Everything below dir as one text, an entry per line in byte order: "name/" for
    // a directory, "name -> target" for a symbolic link, "name = content" for a file.
    static std::string listing(const std::filesystem::path& dir)
    {
        namespace fs = std::filesystem;
        std::set<std::string> lines;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir)) {
            const std::string name = fs::relative(entry.path(), dir).string();
            if (entry.is_symlink())
                lines.insert(name + " -> " + fs::read_symlink(entry.path()).string());
            else if (entry.is_directory())
                lines.insert(name + "/");
            else
                lines.insert(name + " = " + read(entry.path()));
        }
        std::string text;
        for (const std::string& line : lines)
            text += line + "\n";
        return text;
    }

    std::filesystem::path path;
};
