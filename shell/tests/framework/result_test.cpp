// Errors say what kind they are and where they were made, and a result read the wrong way stops
// the program there, in every build type.

#include "core/result.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace zf {
namespace {

// The compiler may record a full or a relative path, so only the last part is compared.
std::string file_of(const SourceLocation& where) {
    return std::filesystem::path(where.file_name()).filename().string();
}

TEST(ResultError, CarriesItsKindAndWhereItWasMade) {
    // The line numbers are counted from here: the first error must stay directly below, and the
    // second exactly six lines under the first. Adding a line between them breaks the
    // expectations.
    const unsigned made_on = __LINE__ + 1;
    Error plain{"it failed"};
    EXPECT_EQ(plain.message, "it failed");
    EXPECT_EQ(plain.kind, ErrorKind::failed);
    EXPECT_EQ(file_of(plain.where), "result_test.cpp");
    EXPECT_EQ(plain.where.line(), made_on);

    Error refused{"no", ErrorKind::refused};
    EXPECT_EQ(refused.kind, ErrorKind::refused);
    EXPECT_EQ(refused.where.line(), made_on + 6);
    // The text is the message, then the kind and the place in brackets, with the file name just as
    // the compiler recorded it.
    EXPECT_EQ(describe(refused), std::string("no (refused at ") + refused.where.file_name() + ":" +
                                     std::to_string(made_on + 6) + ")");
}

// An error passed on through failure() keeps its kind and its origin, not the place it passed.
TEST(ResultError, PassedOnKeepsItsKindAndOrigin) {
    const unsigned made_on = __LINE__ + 1;
    Expected<int> failed = Error{"no such thing", ErrorKind::not_found};
    // The error crosses from an Expected<int> to a Status and later to an Expected<std::string>.
    // The line checked is that of the Error's construction each time, not that of either
    // hand-over.
    Status passed = failed.failure();
    ASSERT_FALSE(passed.is_ok());
    EXPECT_EQ(passed.message(), "no such thing");
    EXPECT_EQ(passed.failure().kind, ErrorKind::not_found);
    EXPECT_EQ(passed.failure().where.line(), made_on);

    Expected<std::string> again = passed.failure();
    EXPECT_EQ(again.error(), "no such thing");
    EXPECT_EQ(again.failure().where.line(), made_on);
}

// The moving read comes last, since it may leave the stored string empty.
TEST(ResultError, ReadingTheRightSideIsQuiet) {
    Expected<std::string> value = std::string("text");
    ASSERT_TRUE(value.is_ok());
    EXPECT_EQ(value.value(), "text");
    EXPECT_EQ(value->size(), 4u);
    EXPECT_EQ(std::move(value).value(), "text");
    EXPECT_TRUE(Status::ok().is_ok());
}

using ResultErrorDeathTest = ::testing::Test;

// GoogleTest runs suites whose names end in DeathTest before the others. Each dying statement runs
// in a child process, so the result here stays intact for the next one, even after the std::move.
TEST_F(ResultErrorDeathTest, TheValueOfAFailedResultStopsNamingBothPlaces) {
    const int made_on = __LINE__ + 1;
    Expected<int> failed = Error{"the disk is full", ErrorKind::io};
    // Counts down to the first EXPECT_DEATH, six lines below; lines added or removed in between
    // must be matched here.
    const int read_on = __LINE__ + 6;
    // This is a regular expression: the brackets around the kind are escaped, and "[^ ]*" takes up
    // whatever folders precede the file name.
    const std::string both =
        "result_test.cpp:" + std::to_string(read_on) +
        ": the value of a failed result was read.*the error: the disk is full \\(I/O failure at "
        "[^ ]*result_test.cpp:" +
        std::to_string(made_on) + "\\)";
    EXPECT_DEATH((void)failed.value(), both);
    // The const, moving and arrow reads are separate ways to the value, and each must stop the
    // program just as the plain one does.
    const Expected<int>& constant = failed;
    EXPECT_DEATH((void)constant.value(), "the value of a failed result was read");
    EXPECT_DEATH((void)std::move(failed).value(), "the value of a failed result was read");
    EXPECT_DEATH((void)*failed.operator->(), "the value of a failed result was read");
}

TEST_F(ResultErrorDeathTest, TheErrorOfASuccessStopsNamingTheRead) {
    Expected<int> value = 7;
    // The read must stay on the very next line for the reported number to match.
    const int read_on = __LINE__ + 1;
    EXPECT_DEATH((void)value.error(), "result_test.cpp:" + std::to_string(read_on) +
                                          ": the error of a successful result was read");
    EXPECT_DEATH((void)value.failure(), "the error of a successful result was read");
    // A default Status is a success, so it has no error to read, and the text says "status" where
    // an Expected says "result".
    Status ok;
    EXPECT_DEATH((void)ok.message(), "the error of a successful status was read");
    EXPECT_DEATH((void)ok.failure(), "the error of a successful status was read");
}

}  // namespace
}  // namespace zf
