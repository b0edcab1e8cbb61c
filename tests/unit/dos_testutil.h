// Helpers for the tests of the DOS layer and the runtime: scratch host
// directories, whole-file reads and writes, environment variables put back,
// the host root as a drive, and child processes that run a piece of the
// layer with chosen standard descriptors and no terminal.
#pragma once

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "dos/dos.h"
#include "dos/host/host.h"

namespace testutil {

// A fresh host directory, removed with its contents at the end by the
// process that made it: a forked child that exits leaves it alone.
class TempDir {
  public:
    TempDir() {
        std::string templ = "/tmp/dostest-XXXXXX";
        path_ = ::mkdtemp(templ.data()) ? templ : "";
    }
    ~TempDir() {
        std::string cmd = "rm -rf '" + path_ + "'";
        if (!path_.empty() && owner_ == ::getpid() && std::system(cmd.c_str()) != 0)
            std::perror("rm");
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

  private:
    std::string path_;
    pid_t owner_ = ::getpid();
};

inline std::string readfile(const std::string& path) {
    std::string text;
    int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0)
        return "<missing>";
    char buf[4096];
    long got;
    while ((got = ::read(fd, buf, sizeof buf)) > 0)
        text.append(buf, static_cast<std::size_t>(got));
    ::close(fd);
    return text;
}

inline void writefile(const std::string& path, const std::string& text, mode_t mode = 0644) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, mode);
    if (fd < 0)
        return;
    if (::write(fd, text.data(), text.size()) != static_cast<long>(text.size()))
        std::perror("write");
    ::close(fd);
    ::chmod(path.c_str(), mode);
}

inline bool exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// An environment variable as it was when the object was made, put back
// when it goes (or at putback).
class SavedVariable {
  public:
    explicit SavedVariable(const char* name) : name_(name) {
        if (const char* value = std::getenv(name))
            value_ = value;
    }
    ~SavedVariable() { putback(); }
    SavedVariable(const SavedVariable&) = delete;
    SavedVariable& operator=(const SavedVariable&) = delete;
    void putback() const {
        if (value_)
            ::setenv(name_, value_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

  private:
    const char* name_;
    std::optional<std::string> value_;
};

// Drive C: as the host root for the life of the object, for tests that
// hand host paths to the layer as they are: in this process and in the
// layer a child starts (DOSDRIVES). The test program's drives come back
// after.
class HostRootDrive {
  public:
    HostRootDrive() {
        ::setenv("DOSDRIVES", "C:/", 1);
        dos::host::startdrives();
    }
    ~HostRootDrive() {
        saved_.putback();
        dos::host::startdrives();
    }
    HostRootDrive(const HostRootDrive&) = delete;
    HostRootDrive& operator=(const HostRootDrive&) = delete;

  private:
    SavedVariable saved_{"DOSDRIVES"};
};

// Brings the layer up in this process with SIGINT at its default first, as
// a shell started from a terminal finds it.
inline void startlayer() {
    std::signal(SIGINT, SIG_DFL);
    dos::startup();
}

struct ChildResult {
    int status = 0; // as waitpid gives it
    std::string out;
    std::string err;
    bool exited(int code) const { return WIFEXITED(status) && WEXITSTATUS(status) == code; }
    bool killedby(int sig) const { return WIFSIGNALED(status) && WTERMSIG(status) == sig; }
};

// The exit code of a child whose body let an exception escape.
constexpr int kEscaped = 97;

// Runs body in a child without a controlling terminal: its standard input
// reads input from a file, its standard output and error go to files. The
// child ends with code 0 after body unless body ends it (kEscaped when it
// throws).
inline ChildResult runchild(const std::function<void()>& body, const std::string& input = "") {
    TempDir dir;
    writefile(dir / "in", input);
    std::fflush(nullptr); // nothing buffered may be written twice
    pid_t pid = ::fork();
    if (pid == 0) {
        ::setsid();
        int in = ::open((dir / "in").c_str(), O_RDONLY);
        int out = ::open((dir / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = ::open((dir / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(in, 0);
        ::dup2(out, 1);
        ::dup2(err, 2);
        // Nothing may leave the child but by its end: an exception would run
        // the rest of the test program in it.
        try {
            body();
        } catch (...) {
            ::_exit(kEscaped);
        }
        ::_exit(0);
    }
    ChildResult r;
    ::waitpid(pid, &r.status, 0);
    r.out = readfile(dir / "out");
    r.err = readfile(dir / "err");
    return r;
}

} // namespace testutil
