// The helper a DOSBox run puts on its scratch drive: the bytes the layer
// carries are what nasm makes of the source beside them.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "dos/host/dosbox.h"
#include "dos_testutil.h"

namespace {

TEST(DosboxHelper, BytesAreTheSourceAssembled) {
    if (std::system("command -v nasm > /dev/null") != 0)
        GTEST_SKIP() << "nasm is not installed (apt-get install nasm)";
    testutil::TempDir dir;
    std::string out = dir / "HELPER.COM";
    std::string cmd =
        "nasm -f bin -o '" + out + "' '" SHELL_SOURCE_DIR "/src/dos/host/dosboxhelper.asm'";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::string built = testutil::readfile(out);
    auto carried = dos::host::dosboxhelper();
    EXPECT_EQ(built, std::string(carried.begin(), carried.end()))
        << "dosboxhelper.cpp is out of date: assemble dosboxhelper.asm again";
}

} // namespace
