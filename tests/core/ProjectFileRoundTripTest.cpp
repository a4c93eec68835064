// Whatever the window can hold is either saved so that it opens again to the
// same fields and mode, or refused before the previous file is touched.

#include "BitCast.h"
#include "Checks.h"
#include "Errors.h"
#include "FileIoError.h"
#include "ProjectFile.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <optional>
#include <random>

namespace zorvik {
namespace {

using F = InputField;
using test::readBytes;
using test::TempDir;

const std::string kOlderProject = "FALSE\r\n1000\r\n35\r\n32000\r\n15000\r\n70000\r\n3000\r\n0\r\n0\r\n0\r\n";

std::uint64_t bits(double value)
{
    return BitCast<std::uint64_t>(value);
}

// The value the C library reads back from the C library's own 15 significant
// digits of value × 1000: an independent account of what a saved line holds.
long double viaFifteenDigits(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.14Le", static_cast<long double>(value) * 1000);
    return std::strtold(text, nullptr);
}

// The error a save must raise for a project, or nothing when it must succeed.
enum class Refusal { None, Overflow, Invalid };

Refusal expectedRefusal(const ProjectData& data)
{
    for (const InputField field : kAllInputs) {
        const double value = data.input(field);
        if (std::isnan(value))
            return Refusal::Invalid;
        if (std::isinf(value) || std::fabs(viaFifteenDigits(value)) > DBL_MAX)
            return Refusal::Overflow;
    }
    return Refusal::None;
}

std::string describe(const ProjectData& data)
{
    std::string out = data.RiserMode ? "riser" : (data.SectionMode ? "section" : "neither");
    for (const InputField field : kAllInputs) {
        char text[64];
        std::snprintf(text, sizeof text, " %s=%a", ruleFor(field).name, data.input(field));
        out += text;
    }
    return out;
}

class RoundTrip {
public:
    // Saves `data` over an older project and checks the outcome as described at
    // the top of this file: the fields to their 15 significant digits, the edits
    // showing them, and a second save giving the same file.
    void check(const ProjectData& data)
    {
        SCOPED_TRACE(describe(data));
        const std::string path = m_dir.write("p.zv", kOlderProject);
        const Refusal expected = expectedRefusal(data);
        Refusal raised = Refusal::None;
        try {
            SaveProjectFile(path, data);
        } catch (const FloatOverflowError&) {
            raised = Refusal::Overflow;
        } catch (const FloatInvalidOperationError&) {
            raised = Refusal::Invalid;
        }
        ASSERT_EQ(raised, expected);
        if (raised != Refusal::None) {
            EXPECT_EQ(readBytes(path), kOlderProject);
            EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_dir.path()), {}), 1)
                << "a refused save left a file behind";
            return;
        }

        ProjectData reopened;
        EditTexts edits{};
        ProjectDataTarget target(reopened, edits);
        ASSERT_NO_THROW(OpenProjectFile(path, reopened, target)) << readBytes(path);
        EXPECT_EQ(reopened.RiserMode, data.RiserMode);
        EXPECT_EQ(reopened.SectionMode, !data.RiserMode) << "the file keeps the riser flag only";
        for (const InputField field : kAllInputs) {
            const double before = data.input(field);
            const double after = reopened.input(field);
            char beforeDigits[64];
            char afterDigits[64];
            std::snprintf(beforeDigits, sizeof beforeDigits, "%.14e", before == 0 ? 0.0 : before);
            std::snprintf(afterDigits, sizeof afterDigits, "%.14e", after);
            EXPECT_STREQ(afterDigits, beforeDigits) << ruleFor(field).name;
            char editDigits[64];
            std::snprintf(editDigits, sizeof editDigits, "%.14e", std::strtod(edits[indexOf(field)].c_str(), nullptr));
            EXPECT_STREQ(editDigits, beforeDigits) << ruleFor(field).name << " edit " << edits[indexOf(field)];
        }

        // A second save of what opened is the same file.
        const std::string first = readBytes(path);
        const std::string again = m_dir.file("again.zv");
        SaveProjectFile(again, reopened);
        EXPECT_EQ(readBytes(again), first);
        std::filesystem::remove(again);
    }

private:
    TempDir m_dir{test::memoryBackedFolder()};
};

// What CheckField leaves in a field for a typed text, refused or not.
double storedFrom(const char* text)
{
    double field = 0;
    CheckField(text, field, 1, 100, "");
    return field;
}

struct StoredValueCase {
    const char* name;
    std::optional<const char*> typed; // the text whose check left the value
    double value;
    Refusal refusal;
};

class StoredValueTest : public ::testing::TestWithParam<StoredValueCase> {};

TEST_P(StoredValueTest, SavesWhatOpensAgainOrRefusesBeforeWriting)
{
    const StoredValueCase& c = GetParam();
    const double value = c.typed ? storedFrom(*c.typed) : c.value;
    if (c.typed) {
        ASSERT_EQ(bits(value), bits(c.value)) << "the check stored another value";
    }
    for (const bool riser : {true, false}) {
        for (const InputField field : kAllInputs) {
            ProjectData data;
            data.RiserMode = riser;
            data.SectionMode = !riser;
            data.input(field) = value;
            ASSERT_EQ(expectedRefusal(data), c.refusal);
            RoundTrip().check(data);
        }
    }
}

constexpr double kInf = std::numeric_limits<double>::infinity();

// clang-format off
INSTANTIATE_TEST_SUITE_P(Values, StoredValueTest, ::testing::Values(
    StoredValueCase{"InfinityOfARefusedHugeInput",    "1e5200",                  kInf,                     Refusal::Overflow},
    StoredValueCase{"NegativeInfinity",               "-1e5200",                 -kInf,                    Refusal::Overflow},
    StoredValueCase{"ThousandfoldBeyondTheDoubles",   "1e306",                   1e306,                    Refusal::Overflow},
    StoredValueCase{"LargestDouble",                  "1.7976931348623157e308",  DBL_MAX,                  Refusal::Overflow},
    StoredValueCase{"FifteenDigitsRoundUpPastDouble", "-1.797693134862316e305",  -1.797693134862316e305,   Refusal::Overflow},
    StoredValueCase{"FifteenDigitsJustBelow",         "1.79769313486231e305",    1.79769313486231e305,     Refusal::None},
    StoredValueCase{"LargeButReadable",               "1e305",                   1e305,                    Refusal::None},
    StoredValueCase{"NegativeZero",                   "-0",                      -0.0,                     Refusal::None},
    StoredValueCase{"SmallestSubnormal",              "4.9406564584124654e-324", 0x1p-1074,                Refusal::None},
    StoredValueCase{"SubnormalWithDigits",            "1.2345678901234e-310",    1.2345678901234e-310,     Refusal::None},
    StoredValueCase{"SmallestNormal",                 "2.2250738585072014e-308", DBL_MIN,                  Refusal::None},
    StoredValueCase{"SeventeenDigits",                "0.12345678901234567",     0.12345678901234567,      Refusal::None},
    StoredValueCase{"NotANumber",                     std::nullopt,              std::nan(""),             Refusal::Invalid}
), [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// Values of every kind a field can hold: what users type (up to 15 digits),
// any double at all, its neighbours at the ends of the range, and infinities.
double anyStoredValue(std::mt19937_64& random)
{
    switch (random() % 6) {
    case 0: {
        const auto digits = static_cast<double>(random() % 1000000000000000);
        const int exponent = static_cast<int>(random() % 40) - 20;
        return (random() % 2 ? -1 : 1) * std::stod(std::to_string(digits) + "e" + std::to_string(exponent));
    }
    case 1:
    case 2: {
        double value = BitCast<double>(random());
        return std::isnan(value) ? 0.0 : value;
    }
    case 3: return std::ldexp(static_cast<double>(random() % 4096), -1074); // subnormals
    case 4: return std::nextafter(1.797693134862315e305, (random() % 2) ? kInf : 0.0) * (random() % 2 ? -1 : 1);
    default: {
        constexpr double kEdges[] = {0.0, -0.0, kInf, -kInf, DBL_MAX, -DBL_MAX, 1e305, 1.8e305, 1e-320};
        return kEdges[random() % std::size(kEdges)];
    }
    }
}

TEST(ProjectFileRoundTrip, AnyStoredProjectOpensAgainOrIsRefused)
{
    std::mt19937_64 random(20261215);
    for (int i = 0; i < 5000; ++i) {
        ProjectData data;
        const int mode = static_cast<int>(random() % 3);
        data.RiserMode = mode == 0;
        data.SectionMode = mode == 1;
        for (const InputField field : kAllInputs)
            data.input(field) = (random() % 4 == 0) ? anyStoredValue(random) : static_cast<double>(random() % 100);
        RoundTrip().check(data);
        if (::testing::Test::HasFailure())
            FAIL() << "case " << i;
    }
}

} // namespace
} // namespace zorvik
