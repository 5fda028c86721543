#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#if __has_include(<linux/fs.h>)
#include <linux/fs.h>
#endif
#include <string>
#include <sys/ioctl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

#include "output/text_file.h"
#include "support/scratch_mount.h"

using namespace ruko;
namespace fs = std::filesystem;

namespace {

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Put(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

struct stat Lstat(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st;
}

// Sets or clears the immutable flag; false where the file system has none.
bool SetImmutable(const std::string& path, bool on) {
#ifndef FS_IMMUTABLE_FL
    (void)path, (void)on;
    return false;
#else
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
#endif
}

class TextFile : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "ruko-text-file-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override {
        for (const auto& e : fs::recursive_directory_iterator(dir_))
            if (e.is_regular_file(ec_)) SetImmutable(e.path().string(), false);
        fs::remove_all(dir_, ec_);
    }
    std::string At(const std::string& name) const { return dir_ + "/" + name; }

    // Every name in the test's folders, so that a temporary or backup file
    // left behind shows up as a difference.
    std::vector<std::string> Listing() const {
        std::vector<std::string> names;
        for (const auto& e : fs::recursive_directory_iterator(dir_))
            names.push_back(e.path().lexically_relative(dir_).string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string dir_;
    std::error_code ec_;
};

TEST_F(TextFile, WritesSeveralFilesAndLeavesNothingElseBehind) {
    Put(At("sheet.doc"), "old sheet");
    const auto before = Lstat(At("sheet.doc"));
    ASSERT_TRUE(WriteFilesAtomically({{At("sheet.doc"), "new sheet\r\n"}, {At("key.doc"), "key\r\n"}}).ok());
    EXPECT_EQ(Read(At("sheet.doc")), "new sheet\r\n");
    EXPECT_EQ(Read(At("key.doc")), "key\r\n");
    EXPECT_NE(Lstat(At("sheet.doc")).st_ino, before.st_ino);  // replaced, not rewritten in place
    EXPECT_EQ(Listing(), (std::vector<std::string>{"key.doc", "sheet.doc"}));
}

// Output that cannot be taken back runs when every temporary is written: its
// failure comes back as the result and replaces nothing, its success lets the
// files in.
TEST_F(TextFile, ALastStepDecidesWhetherAnythingIsReplaced) {
    Put(At("sheet.doc"), "old sheet");
    const auto listing = Listing();
    bool ran = false;
    const WriteResult stopped = WriteFilesAtomically({{At("sheet.doc"), "new"}, {At("key.doc"), "key"}}, [&] {
        ran = true;
        // Both temporaries exist beside their targets by now.
        EXPECT_EQ(Listing().size(), listing.size() + 2);
        return WriteResult{WriteError::DiskFull, "standard output: full"};
    });
    EXPECT_TRUE(ran);
    EXPECT_EQ(stopped.error, WriteError::DiskFull);
    EXPECT_EQ(stopped.detail, "standard output: full");
    EXPECT_EQ(Read(At("sheet.doc")), "old sheet");
    EXPECT_EQ(Listing(), listing);

    ASSERT_TRUE(WriteFilesAtomically({{At("sheet.doc"), "new"}, {At("key.doc"), "key"}}, [] { return WriteResult{}; }).ok());
    EXPECT_EQ(Read(At("sheet.doc")), "new");
    EXPECT_EQ(Read(At("key.doc")), "key");

    // A bad target is refused before the last step ever runs.
    ran = false;
    EXPECT_EQ(WriteFilesAtomically({{At("sheet.doc"), "x"}, {At("missing/key.doc"), "y"}}, [&] {
                  ran = true;
                  return WriteResult{};
              }).error,
              WriteError::NoFolder);
    EXPECT_FALSE(ran);
}

// The second target of each case cannot be written; the first, an existing
// file, must come out of the attempt as the very file it was.
TEST_F(TextFile, RefusesABadTargetBeforeReplacingAnything) {
    Put(At("keep.doc"), "old");
    fs::create_directory(At("adir"));
    ASSERT_EQ(::mkfifo(At("pipe").c_str(), 0644), 0);
    const bool haveDevice = ::mknod(At("null").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    ASSERT_EQ(::link(At("keep.doc").c_str(), At("hard.doc").c_str()), 0);
    fs::create_symlink("keep.doc", At("soft.doc"));
    fs::create_symlink("nowhere.doc", At("dangling.doc"));
    fs::create_directory(At("sub"));
    // Read-only for its owner: root may write it, yet copying over it would fail.
    Put(At("ro.doc"), "ro");
    ASSERT_EQ(::chmod(At("ro.doc").c_str(), 0444), 0);
    fs::create_symlink("ro.doc", At("ro-link.doc"));

    struct Case { const char* what; std::string path; WriteError error; };
    std::vector<Case> cases = {
        {"a directory", At("adir"), WriteError::IsFolder},
        {"a directory named with a slash", At("new/"), WriteError::IsFolder},
        {"a FIFO", At("pipe"), WriteError::NotAFile},
        {"a folder that does not exist", At("missing/key.doc"), WriteError::NoFolder},
        {"a file taken for a folder", At("keep.doc/key.doc"), WriteError::NotAFolder},
        {"a dangling symlink", At("dangling.doc"), WriteError::BrokenLink},
        {"no name at all", "", WriteError::NoName},
        {"the same file with ./", dir_ + "/./keep.doc", WriteError::SameFile},
        {"the same file through ..", At("sub/../keep.doc"), WriteError::SameFile},
        {"a hard link to it", At("hard.doc"), WriteError::SameFile},
        {"a symlink to it", At("soft.doc"), WriteError::SameFile},
        {"a read-only file", At("ro.doc"), WriteError::NoAccess},
        {"a symlink to a read-only file", At("ro-link.doc"), WriteError::NoAccess},
    };
    if (haveDevice) cases.push_back({"a device node", At("null"), WriteError::NotAFile});
    const auto listing = Listing();
    const auto before = Lstat(At("keep.doc"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const WriteResult why = WriteFilesAtomically({{At("keep.doc"), "new"}, {c.path, "key"}});
        EXPECT_EQ(why.error, c.error) << why.detail;
        // One line for the command-line tool, naming the file as it was given.
        EXPECT_EQ(why.detail.rfind(c.path + ": ", 0), 0u) << why.detail;
        EXPECT_EQ(why.detail.find('\n'), std::string::npos) << why.detail;
        EXPECT_EQ(Read(At("keep.doc")), "old");
        EXPECT_EQ(Lstat(At("keep.doc")).st_ino, before.st_ino);
        EXPECT_EQ(Listing(), listing);
    }
    EXPECT_TRUE(S_ISFIFO(Lstat(At("pipe")).st_mode));
    if (haveDevice) {
        EXPECT_TRUE(S_ISCHR(Lstat(At("null")).st_mode));
    }
    EXPECT_TRUE(S_ISLNK(Lstat(At("dangling.doc")).st_mode));
    EXPECT_EQ(Read(At("ro.doc")), "ro");
    EXPECT_EQ(Lstat(At("ro.doc")).st_mode & 07777, 0444u);
}

TEST_F(TextFile, AReadOnlyFileIsRefusedWhereverItStandsInTheRequest) {
    Put(At("ro.doc"), "ro");
    ASSERT_EQ(::chmod(At("ro.doc").c_str(), 0444), 0);
    const auto listing = Listing();
    const WriteResult first = WriteFilesAtomically({{At("ro.doc"), "new"}, {At("key.doc"), "key"}});
    EXPECT_EQ(first.error, WriteError::NoAccess);
    EXPECT_EQ(first.detail, At("ro.doc") + ": the file is read-only (mode 444)");
    EXPECT_EQ(WriteFileAtomically(At("ro.doc"), "new", NonRegular::Stream).error, WriteError::NoAccess);
    EXPECT_EQ(Read(At("ro.doc")), "ro");
    EXPECT_EQ(Lstat(At("ro.doc")).st_mode & 07777, 0444u);
    EXPECT_EQ(Listing(), listing);
}

// What has arrived in a pipe's read end so far, without waiting for more.
std::string Drain(int fd) {
    std::string got;
    char buf[4096];
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) got.append(buf, static_cast<std::size_t>(n));
    return got;
}

// A write into a pipe with no reader raises SIGPIPE; the tool ignores it and
// reads EPIPE, and so does this test while it lives.
struct IgnoreSigpipe {
    struct sigaction old {};
    IgnoreSigpipe() {
        struct sigaction ign {};
        ign.sa_handler = SIG_IGN;
        ::sigaction(SIGPIPE, &ign, &old);
    }
    ~IgnoreSigpipe() { ::sigaction(SIGPIPE, &old, nullptr); }
};

// The command-line tool writes a pipe (also named /dev/stdout or /dev/fd/N), a
// FIFO or /dev/null as it is: no temporary beside it, no rename over it. The
// regular file beside it is replaced as always.
TEST_F(TextFile, ATargetThatIsNoRegularFileIsStreamedWhenAsked) {
    int pipeFds[2];
    ASSERT_EQ(::pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK), 0);
    const std::string viaFd = "/dev/fd/" + std::to_string(pipeFds[1]);
    fs::create_symlink("/proc/self/fd/" + std::to_string(pipeFds[1]), At("link"));
    ASSERT_EQ(::mkfifo(At("fifo").c_str(), 0644), 0);
    const int fifoReader = ::open(At("fifo").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(fifoReader, 0);

    struct Case { const char* what; std::string path; int reader; };
    const Case cases[] = {
        {"a pipe named by its descriptor", viaFd, pipeFds[0]},
        {"a symlink to the pipe's descriptor", At("link"), pipeFds[0]},
        {"a FIFO with a reader", At("fifo"), fifoReader},
        {"/dev/null", "/dev/null", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Put(At("sheet.doc"), "old");
        const WriteResult r =
            WriteFilesAtomically({{At("sheet.doc"), "sheet"}, {c.path, "key\r\n"}}, nullptr, NonRegular::Stream);
        ASSERT_TRUE(r.ok()) << r.detail;
        if (c.reader >= 0) {
            EXPECT_EQ(Drain(c.reader), "key\r\n");
        }
        EXPECT_EQ(Read(At("sheet.doc")), "sheet");
        EXPECT_EQ(Listing(), (std::vector<std::string>{"fifo", "link", "sheet.doc"}));
    }
    // Checked like any target before anything is written: a bad name after the
    // pipe leaves the pipe without a byte.
    EXPECT_EQ(WriteFilesAtomically({{viaFd, "sheet"}, {At("missing/key.doc"), "key"}}, nullptr, NonRegular::Stream)
                  .error,
              WriteError::NoFolder);
    EXPECT_EQ(Drain(pipeFds[0]), "");
    // Without being asked, the writer refuses it as before.
    EXPECT_EQ(WriteFileAtomically(viaFd, "key").error, WriteError::NotAFile);
    ::close(fifoReader);
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
}

// A stream that fails cannot be taken back, but the files of the same request
// are not replaced after it.
TEST_F(TextFile, AStreamThatCannotBeWrittenReplacesNoFile) {
    const IgnoreSigpipe ignore;
    int gone[2];
    ASSERT_EQ(::pipe2(gone, O_CLOEXEC), 0);
    ::close(gone[0]);
    ASSERT_EQ(::mkfifo(At("lonely").c_str(), 0644), 0);
    const int sock = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(sock, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    ASSERT_LT(At("sock").size(), sizeof addr.sun_path);
    std::strcpy(addr.sun_path, At("sock").c_str());
    ASSERT_EQ(::bind(sock, reinterpret_cast<const sockaddr*>(&addr), sizeof addr), 0);

    struct Case { const char* what; std::string path; WriteError error; std::string detail; };
    std::vector<Case> cases = {
        {"a FIFO that nothing reads from", At("lonely"), WriteError::NotAFile, "a pipe that nothing reads from"},
        {"a pipe whose reader is gone", "/dev/fd/" + std::to_string(gone[1]), WriteError::ReaderGone,
         std::strerror(EPIPE)},
        {"a socket", At("sock"), WriteError::NotAFile, "a socket, which cannot be opened by name"},
        {"a directory", At("."), WriteError::IsFolder, std::strerror(EISDIR)},
    };
    if (::access("/dev/full", W_OK) == 0)
        cases.push_back({"a full device", "/dev/full", WriteError::DiskFull, std::strerror(ENOSPC)});
    Put(At("keep.doc"), "old");
    const auto before = Lstat(At("keep.doc"));
    const auto listing = Listing();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const WriteResult r =
            WriteFilesAtomically({{At("keep.doc"), "new"}, {c.path, "key"}}, nullptr, NonRegular::Stream);
        EXPECT_EQ(r.error, c.error) << r.detail;
        EXPECT_EQ(r.detail, c.path + ": " + c.detail);
        EXPECT_EQ(Read(At("keep.doc")), "old");
        EXPECT_EQ(Lstat(At("keep.doc")).st_ino, before.st_ino);
        EXPECT_EQ(Listing(), listing);
    }
    ::close(sock);
    ::close(gone[1]);
}

TEST_F(TextFile, TwoNewNamesForOneFileAreRefused) {
    fs::create_directory(At("sub"));
    fs::create_symlink("sub", At("alias"));
    const WriteResult viaLink = WriteFilesAtomically({{At("sub/key.doc"), "a"}, {At("alias/key.doc"), "b"}});
    EXPECT_EQ(viaLink.error, WriteError::SameFile);
    EXPECT_EQ(viaLink.detail, At("alias/key.doc") + ": the same file as " + At("sub/key.doc"));
    EXPECT_EQ(WriteFilesAtomically({{At("key.doc"), "a"}, {dir_ + "//key.doc", "b"}}).error, WriteError::SameFile);
    EXPECT_EQ(Listing(), (std::vector<std::string>{"alias", "sub"}));
}

// A folder the user may not write to: by its mode, or for root, who passes
// every mode, as a read-only mount. Nothing of the request may be written.
TEST_F(TextFile, AReadOnlyFolderIsRefusedBeforeAnythingIsWritten) {
    fs::create_directory(At("ro"));
    const bool root = ::geteuid() == 0;
    if (root) {
        if (!ruko::testing::MountScratch(At("ro"), true))
            GTEST_SKIP() << "no read-only mount here";
    } else {
        ASSERT_EQ(::chmod(At("ro").c_str(), 0555), 0);
    }
    const WriteResult r = WriteFilesAtomically({{At("sheet.doc"), "sheet"}, {At("ro/key.doc"), "key"}});
    if (root) ruko::testing::UnmountScratch(At("ro"));
    else ::chmod(At("ro").c_str(), 0755);
    EXPECT_EQ(r.error, WriteError::NoAccess);
    EXPECT_EQ(r.detail, At("ro/key.doc") + ": " + std::strerror(root ? EROFS : EACCES));
    EXPECT_EQ(Listing(), (std::vector<std::string>{"ro"}));
}

TEST_F(TextFile, WritesThroughASymlinkAndKeepsIt) {
    fs::create_directory(At("elsewhere"));
    Put(At("elsewhere/key.doc"), "old");
    fs::create_symlink("elsewhere/key.doc", At("link.doc"));
    ASSERT_TRUE(WriteFileAtomically(At("link.doc"), "new").ok());
    EXPECT_TRUE(S_ISLNK(Lstat(At("link.doc")).st_mode));
    EXPECT_EQ(Read(At("elsewhere/key.doc")), "new");
    EXPECT_EQ(Listing(), (std::vector<std::string>{"elsewhere", "elsewhere/key.doc", "link.doc"}));
}

TEST_F(TextFile, AnExistingFileKeepsItsModeAndOwner) {
    Put(At("key.doc"), "old");
    ASSERT_EQ(::chmod(At("key.doc").c_str(), 0600), 0);
    // Another owner can only be given by root; as anyone else the mode is still checked.
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(At("key.doc").c_str(), 1234, 5678), 0);
    }
    ASSERT_TRUE(WriteFileAtomically(At("key.doc"), "new").ok());
    const auto st = Lstat(At("key.doc"));
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    if (root) {
        EXPECT_EQ(st.st_uid, 1234u);
        EXPECT_EQ(st.st_gid, 5678u);
    }
}

TEST_F(TextFile, ANewFileFollowsTheUmask) {
    const mode_t old = ::umask(027);
    const WriteResult written = WriteFileAtomically(At("key.doc"), "new");
    ::umask(old);
    ASSERT_TRUE(written.ok()) << written.detail;
    EXPECT_EQ(Lstat(At("key.doc")).st_mode & 07777, 0640u);
}

TEST_F(TextFile, ANameAtTheLengthLimitCanBeWritten) {
    for (std::size_t len : {254u, 255u}) {
        const std::string name(len, 'n');
        SCOPED_TRACE(len);
        ASSERT_TRUE(WriteFileAtomically(At(name), "first").ok());
        // Not the last of the request, so a backup is kept beside it on the way.
        ASSERT_TRUE(WriteFilesAtomically({{At(name), "second"}, {At("key.doc"), "key"}}).ok());
        EXPECT_EQ(Read(At(name)), "second");
        EXPECT_EQ(Listing(), (std::vector<std::string>{"key.doc", name}));
        fs::remove(At(name));
    }
}

// An immutable file passes every check and fails only at its rename, after the
// file before it has been put in place: the one point where undoing is needed.
TEST_F(TextFile, PutsBackWhatWasReplacedWhenALaterRenameFails) {
    Put(At("locked.doc"), "locked");
    if (!SetImmutable(At("locked.doc"), true)) GTEST_SKIP() << "no immutable files here";
    struct Case { const char* what; bool firstExists; };
    for (const Case& c : {Case{"an existing first file", true}, Case{"a new first file", false}}) {
        SCOPED_TRACE(c.what);
        if (c.firstExists) Put(At("sheet.doc"), "old");
        const auto listing = Listing();
        const ino_t ino = c.firstExists ? Lstat(At("sheet.doc")).st_ino : 0;
        EXPECT_EQ(WriteFilesAtomically({{At("sheet.doc"), "new"}, {At("locked.doc"), "new"}}).error,
                  WriteError::NoAccess);
        EXPECT_EQ(Read(At("locked.doc")), "locked");
        if (c.firstExists) {
            EXPECT_EQ(Read(At("sheet.doc")), "old");
            EXPECT_EQ(Lstat(At("sheet.doc")).st_ino, ino);
        }
        EXPECT_EQ(Listing(), listing);
        fs::remove(At("sheet.doc"));
    }
    // First in line, the locked file cannot be hard-linked either: its backup is
    // a copy, and that copy must go too.
    Put(At("sheet.doc"), "old");
    const auto listing = Listing();
    EXPECT_EQ(WriteFilesAtomically({{At("locked.doc"), "new"}, {At("sheet.doc"), "new"}}).error,
              WriteError::NoAccess);
    EXPECT_EQ(Read(At("locked.doc")), "locked");
    EXPECT_EQ(Read(At("sheet.doc")), "old");
    EXPECT_EQ(Listing(), listing);
}

}  // namespace
