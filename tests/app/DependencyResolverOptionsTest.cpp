/*
 * Runs whole command lines through DependencyResolverOptions and
 * ConsoleApplication::parseDeveloperFlag and compares five flags with the expected values. Both
 * readers get the same list, so each must pass over the other's flags as well as unknown ones.
 */
#include "app/ConsoleApplication.h"
#include "app/DependencyResolverOptions.h"

#include <gtest/gtest.h>

namespace {

// Rows are filled by position, so the order of the five bools matters: swapping two of them still
// compiles but checks the wrong flag.
struct OptionsCase
{
    const char* label;
    QStringList arguments;
    bool engineLogging;
    bool oscLogging;
    bool oldLocalIO;
    bool warmBoot;
    bool developer;
};

void PrintTo(const OptionsCase& c, std::ostream* os)
{
    *os << c.label;
}

class DependencyResolverOptionsTest : public ::testing::TestWithParam<OptionsCase>
{
};

TEST_P(DependencyResolverOptionsTest, ReadsOnlyItsOwnFlags)
{
    const OptionsCase& c = GetParam();
    const UserInterface::DependencyResolverOptions options(c.arguments);
    EXPECT_EQ(options.enableEngineLogging(), c.engineLogging);
    EXPECT_EQ(options.enableOscLogging(), c.oscLogging);
    EXPECT_EQ(options.enableOldLocalIO(), c.oldLocalIO);
    EXPECT_EQ(options.warmBoot(), c.warmBoot);
    EXPECT_EQ(ConsoleApplication::parseDeveloperFlag(c.arguments), c.developer);
}

// Comes first in each row, as the program's path does in a real argument list.
const QString kProgram = QStringLiteral("/usr/bin/mixdesk");

// The label becomes part of the test name, so it must be unique and use only letters, digits and
// underscores. Only the double-dash spelling sets a flag: "-warm-boot" and a bare "warm-boot" both
// leave it false.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, DependencyResolverOptionsTest,
    ::testing::Values(
        OptionsCase{"ProgramOnly", {kProgram}, false, false, false, false, false},
        OptionsCase{"WarmBootAmongUnknown",
                    {kProgram, "--frobnicate", "--warm-boot", "-x", "--colour=blue"},
                    false, false, false, true, false},
        OptionsCase{"SingleDashIsLetters", {kProgram, "-warm-boot", "-developer"},
                    false, false, false, false, false},
        OptionsCase{"DeveloperAndWarmBoot", {kProgram, "--developer", "--warm-boot"},
                    false, false, false, true, true},
        OptionsCase{"PositionalWordsIgnored", {kProgram, "warm-boot", "session.db", "developer"},
                    false, false, false, false, false},
        OptionsCase{"AllFour",
                    {kProgram, "--use-old-local-io", "--enable-osc-logging", "--warm-boot",
                     "--enable-engine-logging"},
                    true, true, true, true, false}),
    [](const ::testing::TestParamInfo<OptionsCase>& info) { return std::string(info.param.label); });

} // namespace
