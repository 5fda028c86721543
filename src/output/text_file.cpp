#include "output/text_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ruko {

std::string JoinCrLf(const StrList& lines) {
    std::string out;
    for (const Str& l : lines.items()) {
        out += l.bytes();
        out += "\r\n";
    }
    return out;
}

std::string JoinLfUtf8(const StrList& lines) {
    std::string out;
    for (const Str& l : lines.items()) {
        out += toUtf8(l.bytes());
        out += '\n';
    }
    return out;
}

namespace {
// Writes bytes to a new temporary file beside path; returns its name or sets why.
std::string WriteTemp(const std::string& path, const std::string& bytes, std::string& why) {
    std::string tmp = path + ".tmpXXXXXX";
    int fd = mkstemp(tmp.data());
    if (fd < 0) {
        why = std::strerror(errno);
        return {};
    }
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            why = std::strerror(errno);
            ::close(fd);
            std::remove(tmp.c_str());
            return {};
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        why = std::strerror(errno);
        std::remove(tmp.c_str());
        return {};
    }
    // mkstemp creates 0600; a saved task sheet should read like any other file.
    mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(tmp.c_str(), 0666 & ~mask);
    return tmp;
}
}  // namespace

std::string WriteFilesAtomically(const std::vector<FileContent>& files) {
    std::vector<std::string> temps;
    for (const FileContent& f : files) {
        std::string why;
        if (f.path.empty()) why = "no file name";
        std::string tmp = why.empty() ? WriteTemp(f.path, f.bytes, why) : std::string();
        if (tmp.empty()) {
            for (const std::string& t : temps) std::remove(t.c_str());
            return f.path + ": " + why;
        }
        temps.push_back(tmp);
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (std::rename(temps[i].c_str(), files[i].path.c_str()) != 0) {
            std::string why = files[i].path + ": " + std::strerror(errno);
            for (std::size_t k = i; k < temps.size(); ++k) std::remove(temps[k].c_str());
            return why;
        }
    }
    return {};
}

std::string WriteFileAtomically(const std::string& path, const std::string& bytes) {
    return WriteFilesAtomically({FileContent{path, bytes}});
}

}  // namespace ruko
