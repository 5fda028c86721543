#include "output/text_file.h"

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <set>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <utility>

namespace ruko {

std::string CrLf(std::string_view lfText) {
    std::string out;
    out.reserve(lfText.size() + lfText.size() / 8);
    for (std::size_t end = lfText.find('\n'); end != std::string_view::npos; end = lfText.find('\n')) {
        out += lfText.substr(0, end);
        out += "\r\n";
        lfText.remove_prefix(end + 1);
    }
    return out;
}

StrList LinesOf(std::string_view lfText) {
    StrList out;
    while (!lfText.empty()) {
        const std::size_t end = lfText.find('\n');
        out.add(Str(lfText.substr(0, end)));
        lfText.remove_prefix(end == std::string_view::npos ? lfText.size() : end + 1);
    }
    return out;
}

namespace {

// A failure on the way, before the path it concerns is put in front.
struct Why {
    WriteError error = WriteError::None;
    std::string text;
    explicit operator bool() const { return error != WriteError::None; }
};

WriteError KindOf(int err) {
    switch (err) {
        case ENOENT: return WriteError::NoFolder;
        case ENOTDIR: return WriteError::NotAFolder;
        case EISDIR: return WriteError::IsFolder;
        case EACCES:
        case EPERM:
        case EROFS: return WriteError::NoAccess;
        case ENOSPC:
        case EDQUOT: return WriteError::DiskFull;
        case EPIPE: return WriteError::ReaderGone;
        default: return WriteError::Other;
    }
}

Why Reason(int err) { return {KindOf(err), std::strerror(err)}; }

WriteResult Fail(const std::string& path, const Why& why) { return {why.error, path + ": " + why.text}; }

// "a/b" -> "a" and "b", "b" -> "." and "b", "/b" -> "/" and "b".
void SplitPath(const std::string& path, std::string& dir, std::string& base) {
    std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        dir = ".";
        base = path;
        return;
    }
    base = path.substr(slash + 1);
    std::size_t end = slash;
    while (end > 0 && path[end - 1] == '/') --end;
    dir = end == 0 ? std::string("/") : path.substr(0, end);
}

bool RealPath(const std::string& path, std::string& out) {
    char* r = ::realpath(path.c_str(), nullptr);
    if (r == nullptr) return false;
    out = r;
    std::free(r);
    return true;
}

// Names of our own files beside a target. Short and fixed in length, so that a
// target whose name is already near NAME_MAX can still be written; the leading
// dot keeps them out of a plain directory listing for the moment they exist.
std::string ShortName() {
    static const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937_64 gen = [] {
        auto seed = static_cast<std::uint64_t>(
            std::chrono::steady_clock::now().time_since_epoch().count());
        seed ^= static_cast<std::uint64_t>(::getpid()) << 40;
        try {
            std::random_device rd;
            seed ^= (static_cast<std::uint64_t>(rd()) << 32) ^ rd();
        } catch (...) {
            // the clock and the process id are enough: O_EXCL catches any clash
        }
        return std::mt19937_64(seed);
    }();
    std::string name = ".ruko-";
    for (int i = 0; i < 6; ++i) name += kChars[gen() % (sizeof kChars - 1)];
    return name;
}

constexpr int kNameAttempts = 100;

// An open descriptor that is closed on every way out.
class Fd {
public:
    Fd() = default;
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() { reset(); }
    void reset(int fd = -1) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }
    int get() const { return fd_; }
    // Gives the descriptor up, for a close whose failure counts.
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_ = -1;
};

struct Target {
    std::string given;   // as the caller named it, for messages
    std::string path;    // what is replaced: the file itself, or where a symlink leads
    std::string dir;     // where the temporary and the backup go: same file system as path
    std::string normal;  // for a file that does not exist yet: real directory + name
    bool exists = false;
    struct stat st {};
    std::string temp;
    std::string backup;
    bool stream = false;  // opened as out and written as it is, never replaced
    Fd out;
};

std::string Octal(unsigned value) {
    char buf[12];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, 8);
    return std::string(buf, end);
}

// A target that is no regular file, opened for writing while the targets are
// checked, so that a write later fails only on what the target itself does.
Why OpenStream(Target& t) {
    const mode_t type = t.st.st_mode & S_IFMT;
    if (type == S_IFBLK) return {WriteError::NotAFile, "a block device: a disk is not written over"};
    if (type == S_IFSOCK) return {WriteError::NotAFile, "a socket, which cannot be opened by name"};
    // Not blocking while opening: a FIFO without a reader would hold the run
    // for ever, and says ENXIO instead.
    const int fd = ::open(t.given.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENXIO && type == S_IFIFO)
            return {WriteError::NotAFile, "a pipe that nothing reads from"};
        if (errno == ENXIO) return {WriteError::NotAFile, "a device that is not there"};
        return Reason(errno);
    }
    t.out.reset(fd);
    // Writing then waits for a slow reader rather than failing with EAGAIN.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) return Reason(errno);
    t.stream = true;
    return {};
}

// Everything that can be known to fail before a byte is written.
Why Examine(Target& t, NonRegular nonRegular) {
    const std::string& p = t.given;
    if (p.empty()) return {WriteError::NoName, "no file name"};
    if (p.back() == '/') return Reason(EISDIR);
    t.path = p;
    struct stat lst {};
    if (::lstat(p.c_str(), &lst) == 0) {
        if (S_ISLNK(lst.st_mode)) {
            if (::stat(p.c_str(), &t.st) != 0) {
                if (errno == ENOENT) return {WriteError::BrokenLink, "a symbolic link to a file that does not exist"};
                return Reason(errno);
            }
        } else {
            t.st = lst;
        }
        if (S_ISDIR(t.st.st_mode)) return Reason(EISDIR);
        if (!S_ISREG(t.st.st_mode) && nonRegular == NonRegular::Stream) return OpenStream(t);
        if (S_ISCHR(t.st.st_mode) || S_ISBLK(t.st.st_mode)) return {WriteError::NotAFile, "a device, not a regular file"};
        if (S_ISFIFO(t.st.st_mode)) return {WriteError::NotAFile, "a pipe, not a regular file"};
        if (!S_ISREG(t.st.st_mode)) return {WriteError::NotAFile, "not a regular file"};
        // Root passes every mode (and access(2) says yes to root), yet a file its
        // owner made read-only is not ours to replace.
        if ((t.st.st_mode & S_IWUSR) == 0)
            return {WriteError::NoAccess, "the file is read-only (mode " + Octal(t.st.st_mode & 07777) + ")"};
        // Only now: realpath cannot follow /dev/stdout to a pipe ("pipe:[N]" is no path).
        if (S_ISLNK(lst.st_mode) && !RealPath(p, t.path)) return Reason(errno);
        t.exists = true;
    } else if (errno != ENOENT) {
        return Reason(errno);
    }
    std::string base;
    SplitPath(t.path, t.dir, base);
    struct stat dst {};
    if (::stat(t.dir.c_str(), &dst) != 0) {
        if (errno == ENOENT) return {WriteError::NoFolder, "the folder " + t.dir + " does not exist"};
        return Reason(errno);
    }
    if (!S_ISDIR(dst.st_mode)) return Reason(ENOTDIR);
    if (::faccessat(AT_FDCWD, t.dir.c_str(), W_OK | X_OK, AT_EACCESS) != 0) return Reason(errno);
    if (!t.exists) {
        std::string realDir;
        if (!RealPath(t.dir, realDir)) return Reason(errno);
        t.normal = realDir + "/" + base;
    }
    return {};
}

bool Same(const Target& a, const Target& b) {
    if (a.stream || b.stream)
        return a.stream && b.stream && a.st.st_dev == b.st.st_dev && a.st.st_ino == b.st.st_ino;
    if (a.exists != b.exists) return false;
    if (a.exists) return a.st.st_dev == b.st.st_dev && a.st.st_ino == b.st.st_ino;
    return a.normal == b.normal;
}

Why WriteAll(int fd, const std::string& bytes) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return Reason(errno);
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return {};
}

Why Fill(int fd, const std::string& bytes, const struct stat* like) {
    if (like != nullptr) {
        // Owner before mode: a change of owner clears set-user-ID and set-group-ID.
        struct stat now {};
        if (::fstat(fd, &now) != 0) return Reason(errno);
        if (like->st_uid != now.st_uid || like->st_gid != now.st_gid) {
            if (::fchown(fd, like->st_uid, like->st_gid) != 0) {
                if (errno != EPERM) return Reason(errno);
                // Not ours to give away; the group may still be ours to keep.
                if (::fchown(fd, static_cast<uid_t>(-1), like->st_gid) != 0 && errno != EPERM)
                    return Reason(errno);
            }
        }
        if (::fchmod(fd, like->st_mode & 07777) != 0 && errno != EPERM) return Reason(errno);
    }
    if (Why why = WriteAll(fd, bytes)) return why;
    if (::fsync(fd) != 0) return Reason(errno);
    return {};
}

// No fsync: a pipe or a terminal has nothing to make durable, and says EINVAL.
Why Send(Target& t, const std::string& bytes) {
    Why why = WriteAll(t.out.get(), bytes);
    if (::close(t.out.release()) != 0 && !why) why = Reason(errno);
    return why;
}

// A new file in dir holding bytes, with the mode and owner of like if given,
// else 0666 less the umask (open applies it, and a default ACL of the folder).
Why WriteNew(const std::string& dir, const std::string& bytes, const struct stat* like,
                     std::string& made) {
    int fd = -1;
    std::string name;
    for (int attempt = 0; attempt < kNameAttempts && fd < 0; ++attempt) {
        name = dir + "/" + ShortName();
        fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return Reason(errno);
    }
    if (fd < 0) return Reason(EEXIST);
    Why why = Fill(fd, bytes, like);
    if (::close(fd) != 0 && !why) why = Reason(errno);
    if (!why) made = name;
    else ::unlink(name.c_str());
    return why;
}

Why ReadAll(const std::string& path, std::string& out) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Reason(errno);
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            ::close(fd);
            return Reason(err);
        }
        if (n == 0) break;
        out.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return {};
}

// A second name for the present file, so that it can be put back if a later
// file of the same request cannot be renamed into place. Where the file system
// has no hard links (FAT, some network and FUSE mounts) or refuses one (an
// immutable file, protected_hardlinks), a copy with the same mode and owner
// stands in: putting it back gives the old content under a new inode.
Why KeepBackup(Target& t) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::string name = t.dir + "/" + ShortName();
        if (::link(t.path.c_str(), name.c_str()) == 0) {
            t.backup = name;
            return {};
        }
        if (errno != EEXIST) break;
    }
    std::string old;
    Why why = ReadAll(t.path, old);
    if (!why) why = WriteNew(t.dir, old, &t.st, t.backup);
    return why;
}

void SyncFolders(const std::vector<Target>& targets) {
    std::set<std::string> done;
    for (const Target& t : targets) {
        if (t.stream || !done.insert(t.dir).second) continue;
        int fd = ::open(t.dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) continue;
        // The files are in place already; a failure here only weakens durability.
        (void)::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

WriteResult WriteFilesAtomically(const std::vector<FileContent>& files,
                                 const std::function<WriteResult()>& beforeReplacing, NonRegular nonRegular) {
    std::vector<Target> targets(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        targets[i].given = files[i].path;
        const Why why = Examine(targets[i], nonRegular);
        if (why) return Fail(files[i].path, why);
    }
    for (std::size_t i = 0; i < targets.size(); ++i)
        for (std::size_t k = 0; k < i; ++k)
            if (Same(targets[k], targets[i]))
                return Fail(targets[i].given, {WriteError::SameFile, "the same file as " + targets[k].given});

    auto discard = [&targets] {
        for (Target& t : targets) {
            if (!t.temp.empty()) ::unlink(t.temp.c_str());
            if (!t.backup.empty()) ::unlink(t.backup.c_str());
            t.temp.clear();
            t.backup.clear();
        }
    };
    for (std::size_t i = 0; i < targets.size(); ++i) {
        Target& t = targets[i];
        if (t.stream) continue;
        const Why why = WriteNew(t.dir, files[i].bytes, t.exists ? &t.st : nullptr, t.temp);
        if (why) {
            discard();
            return Fail(t.given, why);
        }
    }
    for (std::size_t i = 0; i < targets.size(); ++i) {
        Target& t = targets[i];
        if (!t.stream) continue;
        const Why why = Send(t, files[i].bytes);
        if (why) {
            discard();
            return Fail(t.given, why);
        }
    }
    if (beforeReplacing) {
        WriteResult stopped = beforeReplacing();
        if (!stopped.ok()) {
            discard();
            return stopped;
        }
    }
    // The last rename replaces nothing when it fails, so its file needs no backup.
    std::size_t lastRename = 0;
    for (std::size_t i = 0; i < targets.size(); ++i)
        if (!targets[i].stream) lastRename = i;
    for (std::size_t i = 0; i < lastRename; ++i) {
        Target& t = targets[i];
        if (!t.exists) continue;
        const Why why = KeepBackup(t);
        if (why) {
            discard();
            return Fail(t.given, {why.error, "cannot keep the present content aside: " + why.text});
        }
    }
    for (std::size_t i = 0; i < targets.size(); ++i) {
        Target& t = targets[i];
        if (t.stream) continue;
        if (::rename(t.temp.c_str(), t.path.c_str()) == 0) {
            t.temp.clear();
            continue;
        }
        WriteResult failed = Fail(t.given, Reason(errno));
        for (std::size_t k = i; k-- > 0;) {
            Target& done = targets[k];
            if (done.stream) continue;
            if (!done.exists) {
                ::unlink(done.path.c_str());
            } else if (::rename(done.backup.c_str(), done.path.c_str()) == 0) {
                done.backup.clear();
            } else {
                // The only copy of what was there: leave it where the user is told.
                failed.detail += "; the earlier " + done.given + " is kept as " + done.backup;
                done.backup.clear();
            }
        }
        discard();
        return failed;
    }
    discard();  // only backups are left, of content that has been replaced
    SyncFolders(targets);
    return {};
}

WriteResult WriteFileAtomically(const std::string& path, const std::string& bytes, NonRegular nonRegular) {
    return WriteFilesAtomically({FileContent{path, bytes}}, nullptr, nonRegular);
}

WriteResult SaveTextFile(const std::string& path, const std::string& bytes) {
    // The free space of the file system that holds the chosen file's folder.
    const auto slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    struct statvfs fs {};
    if (::statvfs(folder.c_str(), &fs) != 0) {
        // No free space to be read means no folder to write to either.
        const int err = errno;
        return Fail(folder, Reason(err));
    }
    const unsigned long long freeBytes = static_cast<unsigned long long>(fs.f_bavail) * fs.f_frsize;
    if (freeBytes <= 400) return Fail(folder, Reason(ENOSPC));
    return WriteFileAtomically(path, bytes);
}

Str SaveMessage(const WriteResult& result) {
    switch (result.error) {
        case WriteError::None: return {};
        case WriteError::DiskFull: return " Disken er fuld eller disketten fjernet. ";
        default: return " Det lykkedes ikke at gemme filen ";
    }
}

}  // namespace ruko
