/*
 * Runs PictureSizeProblem over a table of sizes on both sides of the limits and compares the
 * complete message, figures included.
 */
#include "PictureLimits.h"

#include <gtest/gtest.h>

namespace {

TEST(PictureLimits, SizesUpToTheLimitsAreAcceptedAndOthersRefusedWithTheFigures)
{
    // 16,384 x 4,096 is exactly 64 Mpixel.
    const struct {
        std::int64_t Width;
        std::int64_t Height;
        // The area limit is 67,108,864 pixels. 8193 x 8192 exceeds it by 8192 although both sides
        // are allowed, so it fails on area alone, while 16385 x 1 fails on its side alone.
        const char* Verdict;
    } cases[] = {
        { 1, 1, "accepted" },
        { 16384, 1, "accepted" },
        { 1, 16384, "accepted" },
        { 16384, 4096, "accepted" },
        { 4096, 16384, "accepted" },
        { 16385, 1, "the picture is too large (16385 x 1; at most 16384 pixels a side and 64 Mpixel)" },
        { 1, 16385, "the picture is too large (1 x 16385; at most 16384 pixels a side and 64 Mpixel)" },
        { 16384, 4097, "the picture is too large (16384 x 4097; at most 16384 pixels a side and 64 Mpixel)" },
        { 8193, 8192, "the picture is too large (8193 x 8192; at most 16384 pixels a side and 64 Mpixel)" },
        { 0, 5, "the picture has no pixels (0 x 5)" },
        { 5, 0, "the picture has no pixels (5 x 0)" },
        { -7, 5, "the picture has no pixels (-7 x 5)" },
        { 5, -2147483648LL, "the picture has no pixels (5 x -2147483648)" },
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(testing::Message() << each.Width << " x " << each.Height);
        const std::optional<QString> problem = PictureSizeProblem(each.Width, each.Height);
        // An empty result is turned into "accepted", so one comparison catches a wrong refusal, a
        // missing one and a changed message.
        EXPECT_EQ(problem ? problem->toStdString() : "accepted", each.Verdict);
    }
}

} // namespace
