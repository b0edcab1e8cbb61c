// Every recorded answer of a real DOS kernel's find-first and find-next,
// replayed on the same tree built on the host.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "dos_fstest.h"

namespace {

// A missing recording gives a test failure that names the path and no rows, so callers just see an
// empty table.
std::vector<std::vector<std::string>> readtsv(const std::string& name) {
    std::string path = std::string(SHELL_ORACLE_DIR) + "/" + name;
    std::ifstream in(path);
    std::vector<std::vector<std::string>> rows;
    if (!in) {
        ADD_FAILURE() << "the recorded searches are missing: looked for " << path;
        return rows;
    }
    std::string line;
    std::getline(in, line); // column names
    while (std::getline(in, line)) {
        std::vector<std::string> cols;
        std::stringstream ss(line);
        std::string col;
        while (std::getline(ss, col, '\t'))
            cols.push_back(col);
        // getline yields no empty last column, so "a\tb\t" would give two columns; the third is
        // added here to keep the row's width.
        if (line.back() == '\t')
            cols.emplace_back();
        rows.push_back(cols);
    }
    return rows;
}

std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream ss(text);
    std::string w;
    while (ss >> w)
        out.push_back(w);
    // The single word "none" records a search that found nothing, so it becomes an empty list.
    return out == std::vector<std::string>{"none"} ? std::vector<std::string>{} : out;
}

// "." and ".." keep their places at the front; the rest is a set.
std::vector<std::string> canonical(std::vector<std::string> names) {
    auto rest = names.begin();
    while (rest != names.end() && (*rest == "." || *rest == ".."))
        ++rest;
    std::sort(rest, names.end());
    return names;
}

class Oracle : public fstest::Drive {
  protected:
    void SetUp() override {
        fstest::Drive::SetUp();
        for (const auto& row : readtsv("layout.tsv"))
            build(row[1], std::stoi(row[2], nullptr, 16), row[3], std::stoul(row[4]));
    }

    void build(const std::string& kind, unsigned attr, const std::string& rel, std::size_t size) {
        if (kind == "d")
            folder(rel);
        else
            file(rel, std::string(size, 'x'));
        // A directory with just the directory bit, or a file with archive and perhaps read-only,
        // already has the attribute the host tree gives it; anything else must be stored.
        bool plain =
            attr == (kind == "d" ? dos::aDirectory : (attr & dos::aReadOnly) | dos::aArchive);
        if (!plain) {
            storeattr(rel, attr & ~dos::aReadOnly);
        }
        // Read-only is shown by the host mode, so it is masked out of the stored attribute, and
        // set last, once the file is written.
        if (attr & dos::aReadOnly) {
            ASSERT_EQ(::chmod(host(rel).c_str(), 0444), 0);
        }
    }
};

TEST_F(Oracle, EveryRecordedSearch) {
    auto rows = readtsv("findfirst.tsv");
    // Without this floor a missing or shortened recording would pass with few or no searches made.
    ASSERT_GT(rows.size(), 1000u);
    for (const auto& row : rows) {
        ASSERT_EQ(row.size(), 5u);
        const std::string& pattern = row[2];
        unsigned attr = static_cast<unsigned>(std::stoi(row[1], nullptr, 16));
        // The recorded patterns may be relative, so each row first sets the directory its search
        // ran in.
        ASSERT_EQ(dos::chdir(row[0] == "fat-sub" ? "A:\\SUB" : "A:\\"), 0);
        int end = 0;
        auto got = fstest::findall(pattern, attr, &end);
        std::string where = row[0] + " attr " + row[1] + " pattern [" + pattern + "]";
        EXPECT_EQ(end, std::stoi(row[3], nullptr, 16)) << where;
        EXPECT_EQ(canonical(got), canonical(words(row[4]))) << where;
    }
}

} // namespace
