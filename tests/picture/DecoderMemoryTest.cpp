#include <gtest/gtest.h>
#include <sys/resource.h>

#include <fstream>
#include <string>

#include "JpegDecoder.h"
#include "PictureBounds.h"
#include "TestPictures.h"

namespace tassula::testing {
namespace {

// The process's address space now, in KiB.
unsigned long long AddressSpaceKib() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmSize:")) {
            return std::stoull(line.substr(line.find_first_of("0123456789")));
        }
    }
    return 0;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool UnderAddressSanitizer = true;
#else
constexpr bool UnderAddressSanitizer = false;
#endif

// Runs in a process of its own: memory freed earlier by other tests could
// otherwise serve the allocation that is meant to fail.
TEST(DecoderMemory, ReportsAPictureThatMemoryCannotHold) {
    if (UnderAddressSanitizer) {
        GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit here leaves";
    }
    // Its pixels take 16 MiB; the process may grow by 8.
    const FileBytes file = JpegClaimingSize(MaxPictureSide, MaxPictureSide);
    const unsigned long long kib = AddressSpaceKib();
    ASSERT_GT(kib, 0U);
    rlimit previous{};
    ASSERT_EQ(::getrlimit(RLIMIT_AS, &previous), 0);
    rlimit tight = previous;
    tight.rlim_cur = static_cast<rlim_t>((kib + 8ULL * 1024) * 1024);
    ASSERT_EQ(::setrlimit(RLIMIT_AS, &tight), 0);
    const DecodedPicture picture = DecodeJpeg(BytesOf(file));  // at full size
    ASSERT_EQ(::setrlimit(RLIMIT_AS, &previous), 0);
    EXPECT_EQ(picture.Pixels, nullptr);
    EXPECT_NE(picture.Error.find("liian suuri"), std::string::npos) << picture.Error;
}

}  // namespace
}  // namespace tassula::testing
