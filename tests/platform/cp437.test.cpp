/*
 * Checks that code page 437 literals and the run-time conversions to and from UTF-8 produce the
 * expected bytes.
 */
#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <string>

TEST(Cp437, LiteralsAreEncodedAtCompileTime) {
    EXPECT_EQ(std::string("Löschen"_cp), std::string("L\x94schen"));
    EXPECT_EQ(std::string("ÄÖÜäöüß"_cp), std::string("\x8E\x99\x9A\x84\x94\x81\xE1"));
    EXPECT_EQ(std::string("DTA·1"_cp), std::string("DTA\xFA" "1"));
    EXPECT_EQ(std::string("»"_cp), std::string("\xAF"));
    EXPECT_EQ(std::string("█"_cp), std::string("\xDB"));
}

TEST(Cp437, RoundTripsThroughUtf8) {
    std::string all;
    for (int c = 32; c < 256; ++c) all.push_back(static_cast<char>(c));
    EXPECT_EQ(cp437::from_utf8(cp437::to_utf8(all)), all);
    // The euro sign has no code here and becomes '?'; the literal is split because \xE1e would
    // read as one escape.
    EXPECT_EQ(cp437::from_utf8("Grüße €"), std::string("Gr\x81\xE1" "e ?"));
}
