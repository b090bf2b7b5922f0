#include <gtest/gtest.h>

#include <string>

#include "tools/match/AnswerWords.h"

// How the runner tells a brain's lines apart: by their first word, whatever its case and the
// blanks around it.
namespace {

TEST(AnswerWords, FirstWordIsInCapitalsAndTheRestTrimmed) {
    EXPECT_EQ(FirstWord("ok"), "OK");
    EXPECT_EQ(FirstWord("  Message  hello  world "), "MESSAGE");
    EXPECT_EQ(AfterFirstWord("  Message  hello  world "), "hello  world");
    EXPECT_EQ(FirstWord("3,4"), "3,4");
    EXPECT_EQ(FirstWord(""), "");
    EXPECT_EQ(AfterFirstWord("SUGGEST"), "");
    EXPECT_EQ(AfterFirstWord("SUGGEST\t3,4 "), "3,4");
}

}  // namespace
