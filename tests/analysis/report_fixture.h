/*
 * Test helpers that read files from the fixtures folder under SCRIBWELL_TEST_DATA, either as lines
 * or as raw bytes. A failed read records a non-fatal failure naming the file and returns an empty
 * value, so the test carries on.
 */
#pragma once
// The hand-worked report fixtures under fixtures/.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text_file.h"

namespace scribwell::testing_support {

inline std::string FixturePath(const std::string& name) {
    return std::string(SCRIBWELL_TEST_DATA) + "/fixtures/" + name;
}

inline std::vector<std::string> FixtureLines(const std::string& name) {
    auto lines = ReadLines(FixturePath(name));
    EXPECT_TRUE(lines.ok()) << name;
    return lines.value_or(std::vector<std::string>{});
}

inline std::string FixtureBytes(const std::string& name) {
    auto bytes = ReadFileBytes(FixturePath(name));
    EXPECT_TRUE(bytes.ok()) << name;
    return bytes.value_or(std::string{});
}

}  // namespace scribwell::testing_support
