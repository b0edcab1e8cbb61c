// The buffered writer of ls, more and tee: what it holds, when it writes,
// and a failed write.
#include <gtest/gtest.h>
#include <string>

#include "base/bufwriter.h"
#include "dos/dos.h"
#include "dos_testutil.h"

namespace {

class BufWriterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testutil::startlayer();
        handle = dos::create(path, 0);
        ASSERT_GE(handle, 0);
    }
    void TearDown() override { dos::close(handle); }
    std::string written() const { return testutil::readfile(path); }

    testutil::HostRootDrive root; // the file lies on C:
    testutil::TempDir dir;
    const std::string path = dir / "out";
    int handle = -1;
};

TEST_F(BufWriterTest, WritesOnceItHoldsEnoughAtAFlushAndAtItsEnd) {
    {
        shell::BufWriter out(handle, 8);
        out.put("abc");
        EXPECT_EQ(written(), "");
        out.puttext("d\ne"); // 7 bytes with the CR
        EXPECT_EQ(written(), "");
        out.putbuilt([](std::string& held) { held += "fg"; });
        EXPECT_EQ(written(), "abcd\r\nefg");
        out.put("h");
        EXPECT_TRUE(out.flush());
        EXPECT_EQ(written(), "abcd\r\nefgh");
        out.puttext("\n\ni\n");
    }
    EXPECT_EQ(written(), "abcd\r\nefgh\r\n\r\ni\r\n");
}

TEST_F(BufWriterTest, AtZeroEachPutGoesOutAtOnceAndADropIsNeverWritten) {
    shell::BufWriter out(handle, 0);
    out.put("a");
    EXPECT_EQ(written(), "a");
    out.puttext("b\n");
    EXPECT_EQ(written(), "ab\r\n");

    shell::BufWriter held(handle, 100);
    held.put("lost");
    held.drop();
    EXPECT_TRUE(held.flush());
    EXPECT_EQ(written(), "ab\r\n");
}

TEST_F(BufWriterTest, AFailedWriteIsRememberedAndNothingMoreIsWritten) {
    int closed = dos::dup(handle);
    ASSERT_GE(closed, 0);
    dos::close(closed);
    shell::BufWriter out(closed, 4);
    out.put("ab");
    EXPECT_FALSE(out.failed());
    out.put("cd");
    EXPECT_TRUE(out.failed());
    EXPECT_FALSE(out.flush());

    // The handle works again, but the writer stays failed: nothing it is
    // handed later is written, built pieces included.
    ASSERT_EQ(dos::forcedup(handle, closed), 0);
    bool built = false;
    out.putbuilt([&](std::string& held) {
        built = true;
        held += "ef";
    });
    out.put("gh");
    EXPECT_TRUE(built);
    EXPECT_FALSE(out.flush());
    EXPECT_EQ(written(), "");
    dos::close(closed);
}

} // namespace
