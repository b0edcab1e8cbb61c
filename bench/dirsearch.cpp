// Cost per entry of directory searches and name lookups in directories of
// 1,000 and 10,000 entries. Nothing in the name cache may be quadratic, so
// each figure should stay about the same from the small to the large one.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "dos/dos.h"
#include "dos/host/host.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRepeats = 5;

// Returns the path of a new directory, or an empty string on failure. An unset or empty TMPDIR
// falls back to /tmp. mkdtemp replaces the X's inside templ itself, so templ then holds the real
// name.
std::string makedir() {
    const char* tmp = std::getenv("TMPDIR");
    std::string templ = std::string(tmp && *tmp ? tmp : "/tmp") + "/dirsearch-XXXXXX";
    return ::mkdtemp(templ.data()) ? templ : std::string();
}

// Half the names are DOS names already, half need an alias of one family.
void populate(const std::string& dir, int entries) {
    for (int i = 0; i < entries; ++i) {
        char name[64];
        // Odd numbers give 8.3 names, such as F0000001.TXT for 1; even ones give names too long
        // for DOS.
        if (i % 2)
            std::snprintf(name, sizeof name, "F%07d.TXT", i);
        else
            std::snprintf(name, sizeof name, "Long File Name %d.text", i);
        int fd = ::open((dir + "/" + name).c_str(), O_CREAT | O_WRONLY, 0644);
        if (fd >= 0)
            ::close(fd);
    }
}

// Points the DTA at its own buffer first, because findfirst and findnext deliver each match there.
// The attribute mask 0x16 admits hidden, system and directory entries as well as plain files.
std::vector<std::string> search(std::string_view pattern) {
    dos::FindBuffer buf{};
    dos::setdta(&buf);
    std::vector<std::string> names;
    for (int rc = dos::findfirst(pattern, 0x16); rc == 0; rc = dos::findnext())
        names.emplace_back(buf.found.name);
    return names;
}

// Divides the time of one run by operations; entries is only printed, so a caller that repeats its
// work must scale operations to match.
void report(const char* what, int entries, int operations, const std::function<void()>& run) {
    auto start = Clock::now();
    run();
    std::chrono::duration<double, std::nano> took = Clock::now() - start;
    std::printf("%-36s %6d entries %10.0f ns per entry\n", what, entries,
                took.count() / operations);
}

void bench(int entries) {
    std::string dir = makedir();
    if (dir.empty()) {
        std::perror("mkdtemp");
        std::exit(1);
    }
    populate(dir, entries);
    // The fresh directory becomes drive A, and selecting drive 0 lets the patterns and names below
    // go without a drive.
    dos::host::mountdrives("A:" + dir);
    dos::setdrive(0);
    std::vector<std::string> names;
    // Must stay the first search after mounting; the names it collects also feed the DOS name
    // lookup below.
    report("first search (scan, aliases)", entries, entries, [&] { names = search("*.*"); });
    report("search again", entries, entries * kRepeats, [&] {
        for (int i = 0; i < kRepeats; ++i)
            search("*.*");
    });
    // Matches numbers ending in 1, all of them odd: 100 of 1,000. The time is still divided by all
    // entries.
    report("search matching one in ten", entries, entries, [&] { search("F??????1.TXT"); });
    report("look up by DOS name or alias", entries, static_cast<int>(names.size()), [&] {
        for (const auto& name : names)
            dos::getattr(name);
    });
    // Gathered outside report, so walking the host directory is not timed.
    std::vector<std::string> lowered;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        std::string name = e.path().filename().string();
        for (char& c : name)
            c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        lowered.push_back(name);
    }
    report("look up host name in other case", entries, entries, [&] {
        for (const auto& name : lowered)
            dos::getattr(name);
    });
    int made = entries / 10;
    // Each operation is a creation plus a lookup in another case; removal below swaps the two
    // spellings and looks up a name just removed.
    report("make directories, look each up", entries, made, [&] {
        for (int i = 0; i < made; ++i) {
            std::string name = "New Directory " + std::to_string(i);
            dos::mkdir(name);
            dos::getattr("new directory " + std::to_string(i));
        }
    });
    report("remove directories, look each up", entries, made, [&] {
        for (int i = 0; i < made; ++i) {
            dos::rmdir("new directory " + std::to_string(i));
            dos::getattr("New Directory " + std::to_string(i));
        }
    });
    std::filesystem::remove_all(dir);
}

} // namespace

int main() {
    for (int entries : {1000, 10000})
        bench(entries);
    return 0;
}
