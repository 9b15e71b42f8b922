#pragma once
// Writing into a directory tree below one root without ever passing through a
// symbolic link. Each directory is reached by descriptor from its parent and
// opened with O_NOFOLLOW | O_DIRECTORY, so a name below the root that was
// replaced by a link to another place is refused instead of followed, whatever
// happened to the tree since it was last looked at. Only the directory being
// written is held open, however deep the walk goes: the way back up is taken
// through "..", and it must lead to the very directory the walk came down from.
//
// Every operation answers 0 or an errno. A directory that did not open can be
// entered all the same (the walk keeps its place); whatever is asked of it then
// fails with the reason it did not open.

#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

class DirectoryWalk {
public:
    // Starts in root, which may itself be reached through symbolic links.
    explicit DirectoryWalk(const std::string& root);
    ~DirectoryWalk();
    DirectoryWalk(const DirectoryWalk&) = delete;
    DirectoryWalk& operator=(const DirectoryWalk&) = delete;

    // Makes the directory name in the current one.
    int makeDirectory(const std::string& name);
    // Goes down into the directory name; ELOOP when name is a symbolic link. The
    // walk goes down even when this fails: each enter is matched by one leave.
    int enter(const std::string& name);
    // Back up to the directory the matching enter came from.
    void leave();
    // The file name in the current directory, holding exactly content. A new file
    // is created in place and removed again if writing fails; an existing plain
    // file is replaced whole by a new one renamed over it, so it is never left
    // cut short. A directory (EISDIR), a symbolic link (ELOOP) or anything else
    // that is no plain file (EINVAL) is left alone.
    int writeFile(const std::string& name, std::string_view content);

private:
    struct Identity {
        dev_t device;
        ino_t inode;
        bool operator==(const Identity&) const = default;
    };

    // Why the current directory cannot be written into; 0 when it can.
    int unusable() const { return m_unopened > 0 || m_fd < 0 ? m_error : 0; }
    int replaceFile(const std::string& name, std::string_view content);

    // The current directory while it is open.
    int m_fd = -1;
    // The directories from the root down to the last one that opened.
    std::vector<Identity> m_opened;
    // Levels entered below that one that did not open, and why the first did not.
    std::size_t m_unopened = 0;
    int m_error = 0;
};
