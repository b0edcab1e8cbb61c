// Attributes: the user.DOSATTRIB blob byte for byte, the versions read
// back, the write bits as read-only, defaults without the blob, and a file
// that refuses extended attributes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "dos/host/attrs.h"
#include "dos_fstest.h"

namespace {

using dos::host::dosattrib;
using dos::host::readdosattrib;

// Takes ints so that values above 127 can be listed without a narrowing error. Appending one at a
// time keeps the NULs, which a C string would end at.
std::string bytes(std::initializer_list<int> list) {
    std::string out;
    for (int b : list)
        out += static_cast<char>(b);
    return out;
}

std::string zeros(std::size_t n) {
    return std::string(n, '\0');
}

// Samba's NDR packer: the text and its NUL, padding to an even offset, u16
// version 3, u16 level 3, padding to a multiple of 4, then u32 valid flags
// 1, u32 attributes, u32 ea size 0 and four u64 zeros.
std::string ndrblob(unsigned attr) {
    // Room for the attributes used here: the longest text, "0x3f", takes five bytes with its NUL.
    char text[8];
    std::snprintf(text, sizeof text, "0x%x", attr);
    std::string out(text);
    out += '\0';
    // The text's length decides both paddings. "0x1" with its NUL is 4 bytes and needs none,
    // giving 4 + 4 + 44 = 52. "0x23" is 5, padded to 6, then 10 after version and level, padded to
    // 12, giving 12 + 44 = 56.
    if (out.size() % 2)
        out += '\0';
    out += bytes({3, 0, 3, 0});
    while (out.size() % 4)
        out += '\0';
    // The attributes go into the low byte alone, so attr must stay below 0x100.
    return out + bytes({1, 0, 0, 0, static_cast<int>(attr), 0, 0, 0}) + zeros(4) + zeros(32);
}

TEST(DosAttrib, WritesVersion3InSambasLayout) {
    // The two blobs spelled out here don't depend on ndrblob, so a mistake shared by ndrblob and
    // dosattrib would still show. One needs no padding and the other needs both.
    EXPECT_EQ(dosattrib(0x1),
              bytes({'0', 'x', '1', 0, 3, 0, 3, 0, 1, 0, 0, 0, 1, 0, 0, 0}) + zeros(36));
    EXPECT_EQ(dosattrib(0x23),
              bytes({'0', 'x', '2', '3', 0, 0, 3, 0, 3, 0, 0, 0, 1, 0, 0, 0, 0x23, 0, 0, 0}) +
                  zeros(36));
    EXPECT_EQ(dosattrib(0x1).size(), 52u);
    EXPECT_EQ(dosattrib(0x23).size(), 56u);
    for (unsigned attr = 0; attr < 0x40; ++attr) {
        EXPECT_EQ(dosattrib(attr), ndrblob(attr)) << std::hex << attr;
        EXPECT_EQ(readdosattrib(dosattrib(attr)), attr) << std::hex << attr;
    }
}

TEST(DosAttrib, ReadsTheFieldsNotTheText) {
    // Samba's blobs: the fields rule where the text disagrees, at either
    // alignment.
    for (unsigned attr : {0x1u, 0x23u}) {
        std::string blob = ndrblob(attr);
        // Changes the first hex digit only: "0x1" becomes "0x4" and "0x23" becomes "0x03". The
        // attribute field, at offset 12 or 16, is untouched and must win.
        blob[2] = attr == 0x1 ? '4' : '0';
        EXPECT_EQ(readdosattrib(blob), attr) << std::hex << attr;
    }
}

TEST(DosAttrib, ReadsEveryVersion) {
    // An empty text is just its NUL and one byte of padding, which puts the version at offset 2,
    // the valid flags at 8 and the attributes at 12.
    std::string v4 = zeros(2) + bytes({4, 0, 4, 0, 0, 0, 1, 0, 0, 0, 0x26, 0, 0, 0}) + zeros(16);
    std::string v5 = zeros(2) + bytes({5, 0, 5, 0, 0, 0, 1, 0, 0, 0, 0x21, 0, 0, 0}) + zeros(8);
    // The attributes are present, but the valid flags are 0, so they don't count, and the empty
    // text offers nothing to fall back on.
    std::string v4invalid = zeros(2) + bytes({4, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0x26, 0, 0, 0});
    struct {
        std::string blob;
        std::optional<unsigned> attr;
    } cases[] = {
        {dosattrib(0x27), 0x27},
        {dosattrib(0x10), 0x10},
        {v4, 0x26},
        {v5, 0x21},
        {"0x22", 0x22},
        {std::string("0x4\0", 4), 0x4},
        {std::string("0x20\0\0\3\0", 8), 0x20}, // cut short: the text still holds
        {v4invalid, std::nullopt},
        {"", std::nullopt},
        {"junk", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readdosattrib(c.blob), c.attr) << c.blob.size();
}

class Attr : public fstest::Drive {
  protected:
    // Gives the raw blob, or an empty string when the attribute is missing or can't be read. The
    // 256 bytes are ample for the blobs of at most 56 written here.
    std::string stored(const std::string& rel) {
        std::string blob(256, '\0');
        ssize_t n = ::getxattr(host(rel).c_str(), "user.DOSATTRIB", blob.data(), blob.size());
        blob.resize(n < 0 ? 0 : static_cast<std::size_t>(n));
        return blob;
    }
    mode_t mode(const std::string& rel) {
        // Zeroed first, so a failed stat reads as mode 0 and not as leftover memory.
        struct stat st {};
        ::stat(host(rel).c_str(), &st);
        return st.st_mode & 0777;
    }
};

// With no blob stored, a file gets archive (0x20) and a folder the directory bit (0x10). A leading
// dot in the host name adds hidden (0x02), so .profile, reached by its short name, reads 0x22.
TEST_F(Attr, DefaultsWithoutTheBlob) {
    file("f");
    file(".profile");
    folder("d");
    folder(".git");
    EXPECT_EQ(dos::getattr("f"), 0x20);
    EXPECT_EQ(dos::getattr("PROFIL~1"), 0x22);
    EXPECT_EQ(dos::getattr("d"), 0x10);
    EXPECT_EQ(dos::getattr("GIT~1"), 0x12);
    EXPECT_EQ(dos::getattr("\\"), 0x10);
    ASSERT_EQ(::chmod(host("f").c_str(), 0444), 0);
    EXPECT_EQ(dos::getattr("f"), 0x21) << "no write bit is read-only";
}

TEST_F(Attr, RoundTrips) {
    file("f");
    ASSERT_EQ(::chmod(host("f").c_str(), 0664), 0);
    for (unsigned attr = 0; attr < 0x40; ++attr) {
        // Neither bit can be set on a plain file; Refusals covers the directory bit.
        if (attr & (dos::aVolume | dos::aDirectory))
            continue;
        ASSERT_EQ(dos::setattr("f", attr), 0) << attr;
        EXPECT_EQ(dos::getattr("f"), static_cast<int>(attr));
        EXPECT_EQ(stored("f"), dosattrib(attr));
        // Read-only must show in the host mode too: no write bit for owner, group or others.
        EXPECT_EQ((mode("f") & 0222) == 0, (attr & dos::aReadOnly) != 0) << attr;
    }
    // The last value the loop sets is 0x27, so the file is read-only here. Only the owner's write
    // bit returns: the mode ends at 0644, not at the 0664 it began with.
    ASSERT_EQ(dos::setattr("f", 0x20), 0);
    EXPECT_EQ(mode("f"), 0644u) << "clearing read-only gives the owner write again";
    folder("d");
    ASSERT_EQ(dos::setattr("d", 0x12), 0) << "chmod passes the directory bit back";
    EXPECT_EQ(dos::getattr("d"), 0x12);
    EXPECT_EQ(stored("d"), dosattrib(0x12));
}

TEST_F(Attr, Refusals) {
    file("f");
    folder("d");
    // A file can't be turned into a directory, nor a directory into a volume label.
    EXPECT_EQ(dos::setattr("f", 0x10), -1);
    EXPECT_EQ(dos::lasterror(), dos::eAccessDenied);
    EXPECT_EQ(dos::setattr("d", 0x08), -1);
    EXPECT_EQ(dos::lasterror(), dos::eAccessDenied);
    EXPECT_EQ(dos::setattr("nul", 0x20), -1);
    EXPECT_EQ(dos::lasterror(), dos::eAccessDenied);
    // A device reads as 0 without an error, though setting its attributes is refused.
    EXPECT_EQ(dos::getattr("nul"), 0);
    EXPECT_EQ(dos::getattr("nosuch"), -1);
    EXPECT_EQ(dos::lasterror(), dos::eFileNotFound);
    // A missing folder on the way gives a different error from a missing last name.
    EXPECT_EQ(dos::setattr("nosuch\\f", 0), -1);
    EXPECT_EQ(dos::lasterror(), dos::ePathNotFound);
    // hostattr takes the host path itself, yet reports failure through the same lasterror.
    EXPECT_EQ(dos::host::hostattr(host("nosuch")), -1);
    EXPECT_EQ(dos::lasterror(), dos::eFileNotFound);
}

TEST_F(Attr, WithoutExtendedAttributes) {
    // The kernel keeps user extended attributes off special files.
    ASSERT_EQ(::mkfifo(host("fifo").c_str(), 0644), 0);
    EXPECT_EQ(dos::getattr("fifo"), 0x20);
    // Hidden can be kept only in the blob, which a fifo can't hold, so the call must fail rather
    // than drop the bit.
    EXPECT_EQ(dos::setattr("fifo", 0x22), -1);
    EXPECT_EQ(dos::lasterror(), dos::eAccessDenied);
    EXPECT_EQ(dos::setattr("fifo", 0x00), -1) << "nor can archive be cleared";
    // 0x21 is the default 0x20 plus read-only, which the mode alone can express, so no blob is
    // needed.
    EXPECT_EQ(dos::setattr("fifo", 0x21), 0) << "read-only needs only the write bits";
    EXPECT_EQ(dos::getattr("fifo"), 0x21);
    EXPECT_EQ(dos::setattr("fifo", 0x20), 0);
    EXPECT_EQ(dos::getattr("fifo"), 0x20);
}

} // namespace
