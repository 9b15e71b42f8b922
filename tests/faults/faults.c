// Makes chosen file-system calls fail, so tests can see what a program does when
// a disk fills up, a device fails or a rename crosses file systems. Loaded with
// LD_PRELOAD (or linked into a test) and driven by the environment, which is read
// when the library loads and again on trellis_faults_reload():
//
//   TRELLIS_FAULT_CALL   which call fails: write, fsync, close, rename, or open
//                        (every way of creating or opening a file: open, openat,
//                        mkstemp, mkostemp). Unset: nothing fails.
//   TRELLIS_FAULT_ERRNO  ENOSPC, EIO, EACCES, EXDEV, EROFS or a number (default EIO).
//   TRELLIS_FAULT_PATH   a glob (fnmatch, "*" crosses "/") that the file's path must
//                        match: the path given, the template of a temporary file,
//                        either name of a rename, and for a descriptor the path
//                        the system shows for it in /proc/self/fd. Default "*".
//   TRELLIS_FAULT_NTH    only the Nth matching call fails, counted from 1 since
//                        the last load; unset or 0: every matching call fails.
//
// A failed close still closes the descriptor, as the system's does. Nothing else
// is touched: a call that does not fail goes on to the next definition, which is
// the C library's, or the sanitizer's when AddressSanitizer is loaded first.
// Only calls into the C library are seen, not those it makes itself (stdio's
// writes, the open inside fopen).

#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <pthread.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

enum Call { NONE, WRITE, FSYNC, CLOSE, RENAME, OPEN };

static struct {
    enum Call call;
    int error;
    char pattern[4096];
    long nth;
    long matched;
} config;
static pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;

static enum Call callNamed(const char* name)
{
    static const struct {
        const char* name;
        enum Call call;
    } calls[] = {{"write", WRITE}, {"fsync", FSYNC}, {"close", CLOSE}, {"rename", RENAME}, {"open", OPEN}};
    for (size_t i = 0; name && i < sizeof calls / sizeof calls[0]; ++i)
        if (strcmp(name, calls[i].name) == 0)
            return calls[i].call;
    return NONE;
}

static int errorNamed(const char* name)
{
    static const struct {
        const char* name;
        int error;
    } errors[] = {{"ENOSPC", ENOSPC}, {"EIO", EIO}, {"EACCES", EACCES}, {"EXDEV", EXDEV}, {"EROFS", EROFS}};
    if (!name || !*name)
        return EIO;
    for (size_t i = 0; i < sizeof errors / sizeof errors[0]; ++i)
        if (strcmp(name, errors[i].name) == 0)
            return errors[i].error;
    const int number = atoi(name);
    return number > 0 ? number : EIO;
}

void trellis_faults_reload(void)
{
    pthread_mutex_lock(&lock);
    __atomic_store_n(&config.call, callNamed(getenv("TRELLIS_FAULT_CALL")), __ATOMIC_RELAXED);
    config.error = errorNamed(getenv("TRELLIS_FAULT_ERRNO"));
    const char* pattern = getenv("TRELLIS_FAULT_PATH");
    snprintf(config.pattern, sizeof config.pattern, "%s", pattern && *pattern ? pattern : "*");
    const char* nth = getenv("TRELLIS_FAULT_NTH");
    config.nth = nth ? atol(nth) : 0;
    config.matched = 0;
    pthread_mutex_unlock(&lock);
}

__attribute__((constructor)) static void load(void)
{
    trellis_faults_reload();
}

// True when this call on these paths is to fail; errno is then set.
static int failing(enum Call call, const char* path, const char* otherPath)
{
    // Read without the lock first: most calls are not the one chosen.
    if (__atomic_load_n(&config.call, __ATOMIC_RELAXED) != call)
        return 0;
    pthread_mutex_lock(&lock);
    int fail = 0;
    if (config.call == call && ((path && fnmatch(config.pattern, path, 0) == 0) ||
                                (otherPath && fnmatch(config.pattern, otherPath, 0) == 0))) {
        ++config.matched;
        fail = config.nth <= 0 || config.matched == config.nth;
    }
    const int error = config.error;
    pthread_mutex_unlock(&lock);
    if (fail)
        errno = error;
    return fail;
}

static int failingOnDescriptor(enum Call call, int fd)
{
    if (__atomic_load_n(&config.call, __ATOMIC_RELAXED) != call)
        return 0;
    char link[64];
    char path[4096];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t length = readlink(link, path, sizeof path - 1);
    if (length < 0)
        return 0;
    path[length] = '\0';
    return failing(call, path, NULL);
}

// The definition after this library's: the C library's, or an interceptor's.
#define NEXT(name) \
    static __typeof__(&name) next_##name; \
    if (!next_##name) \
        next_##name = (__typeof__(&name))dlsym(RTLD_NEXT, #name);

ssize_t write(int fd, const void* buffer, size_t size)
{
    NEXT(write)
    if (failingOnDescriptor(WRITE, fd))
        return -1;
    return next_write(fd, buffer, size);
}

int fsync(int fd)
{
    NEXT(fsync)
    if (failingOnDescriptor(FSYNC, fd))
        return -1;
    return next_fsync(fd);
}

int fdatasync(int fd)
{
    NEXT(fdatasync)
    if (failingOnDescriptor(FSYNC, fd))
        return -1;
    return next_fdatasync(fd);
}

int close(int fd)
{
    NEXT(close)
    const int fail = failingOnDescriptor(CLOSE, fd);
    const int error = errno;
    const int result = next_close(fd);
    if (fail)
        errno = error;
    return fail ? -1 : result;
}

int rename(const char* from, const char* to)
{
    NEXT(rename)
    if (failing(RENAME, from, to))
        return -1;
    return next_rename(from, to);
}

int renameat(int fromDir, const char* from, int toDir, const char* to)
{
    NEXT(renameat)
    if (failing(RENAME, from, to))
        return -1;
    return next_renameat(fromDir, from, toDir, to);
}

int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags)
{
    NEXT(renameat2)
    if (failing(RENAME, from, to))
        return -1;
    return next_renameat2(fromDir, from, toDir, to, flags);
}

// The mode argument is there only when a file may be created.
#define MODE_ARGUMENT(flags) \
    mode_t mode = 0; \
    if ((flags) & (O_CREAT | O_TMPFILE)) { \
        va_list arguments; \
        va_start(arguments, flags); \
        mode = va_arg(arguments, mode_t); \
        va_end(arguments); \
    }

#define DEFINE_OPEN(name) \
    int name(const char* path, int flags, ...) \
    { \
        NEXT(name) \
        MODE_ARGUMENT(flags) \
        if (failing(OPEN, path, NULL)) \
            return -1; \
        return next_##name(path, flags, mode); \
    }
DEFINE_OPEN(open)
DEFINE_OPEN(open64)

#define DEFINE_OPENAT(name) \
    int name(int dir, const char* path, int flags, ...) \
    { \
        NEXT(name) \
        MODE_ARGUMENT(flags) \
        if (failing(OPEN, path, NULL)) \
            return -1; \
        return next_##name(dir, path, flags, mode); \
    }
DEFINE_OPENAT(openat)
DEFINE_OPENAT(openat64)

#define DEFINE_MKSTEMP(name) \
    int name(char* pattern) \
    { \
        NEXT(name) \
        if (failing(OPEN, pattern, NULL)) \
            return -1; \
        return next_##name(pattern); \
    }
DEFINE_MKSTEMP(mkstemp)
DEFINE_MKSTEMP(mkstemp64)

#define DEFINE_MKOSTEMP(name) \
    int name(char* pattern, int flags) \
    { \
        NEXT(name) \
        if (failing(OPEN, pattern, NULL)) \
            return -1; \
        return next_##name(pattern, flags); \
    }
DEFINE_MKOSTEMP(mkostemp)
DEFINE_MKOSTEMP(mkostemp64)
