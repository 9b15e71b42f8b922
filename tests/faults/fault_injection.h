#pragma once
// Arming the fault library (faults.c) from a test: for the life of a ScopedFault
// one file-system call fails with one errno, in this process when the library is
// linked into the test and in every program the test starts, which preload it.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

// Defined by the fault library when the test links it; null otherwise.
extern "C" void trellis_faults_reload(void) __attribute__((weak));

struct Fault {
    // write, fsync, close, rename or open (creating the file, temporaries included).
    std::string call;
    // The errno it fails with.
    int error = 0;
    // A glob the path of the file must match; "*" crosses "/".
    std::string path = "*";
    // Only the nth matching call fails; 0: every one.
    int nth = 0;

    friend void PrintTo(const Fault& fault, std::ostream* out)
    {
        *out << fault.call << " fails with " << ::strerrorname_np(fault.error) << " on " << fault.path;
    }
};

class ScopedFault {
public:
    explicit ScopedFault(const Fault& fault)
    {
        set("LD_PRELOAD", TRELLIS_FAULTS_PRELOAD);
        set("TRELLIS_FAULT_CALL", fault.call);
        set("TRELLIS_FAULT_ERRNO", std::to_string(fault.error));
        set("TRELLIS_FAULT_PATH", fault.path);
        set("TRELLIS_FAULT_NTH", std::to_string(fault.nth));
        reload();
    }
    ~ScopedFault()
    {
        for (const auto& [name, value] : m_previous)
            value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str());
        reload();
    }
    ScopedFault(const ScopedFault&) = delete;
    ScopedFault& operator=(const ScopedFault&) = delete;

private:
    void set(const char* name, const std::string& value)
    {
        const char* previous = std::getenv(name);
        m_previous.emplace_back(name, previous ? std::optional<std::string>(previous) : std::nullopt);
        ::setenv(name, value.c_str(), 1);
    }
    static void reload()
    {
        if (trellis_faults_reload)
            trellis_faults_reload();
    }

    std::vector<std::pair<std::string, std::optional<std::string>>> m_previous;
};

// A directory made read-only for the life of the object. The system lets root
// write there all the same, which writable() tells.
class ReadOnlyDirectory {
public:
    explicit ReadOnlyDirectory(std::filesystem::path dir) : m_dir(std::move(dir)) { ::chmod(m_dir.c_str(), 0555); }
    ~ReadOnlyDirectory() { ::chmod(m_dir.c_str(), 0755); }
    ReadOnlyDirectory(const ReadOnlyDirectory&) = delete;
    ReadOnlyDirectory& operator=(const ReadOnlyDirectory&) = delete;
    bool writable() const { return ::access(m_dir.c_str(), W_OK) == 0; }

private:
    std::filesystem::path m_dir;
};

// Every call a save makes that can fail, each with every errno tried, for a
// table of cases; the test points each at the file it saves.
inline std::vector<Fault> saveFaults()
{
    std::vector<Fault> faults;
    for (const char* call : {"open", "write", "fsync", "close", "rename"})
        for (const int error : {ENOSPC, EIO, EACCES, EXDEV})
            faults.push_back({call, error});
    return faults;
}

// "write_ENOSPC", for the name of a case.
inline std::string faultName(const testing::TestParamInfo<Fault>& info)
{
    return info.param.call + "_" + ::strerrorname_np(info.param.error);
}
