#include "content_type.hpp"

#include <gtest/gtest.h>

#include <string>

namespace motoquill::host {
namespace {

struct TypeCase {
    const char* path;
    std::string bytes;
    const char* expected;
};

class ContentTypeTest : public ::testing::TestWithParam<TypeCase> {};

TEST_P(ContentTypeTest, NamesTheType) {
    const auto& c = GetParam();
    const auto* data = reinterpret_cast<const unsigned char*>(c.bytes.data());
    EXPECT_EQ(contentTypeFor(c.path, {data, c.bytes.size()}), c.expected) << c.path;
}

const std::string kPng("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
const std::string kWasm("\0asm\1\0\0\0", 8);
const std::string kIco("\0\0\1\0\1\0", 6);
const std::string kWoff2("wOF2\0\1\0\0", 8);

// clang-format off
INSTANTIATE_TEST_SUITE_P(ByName, ContentTypeTest, ::testing::Values(
    TypeCase{"/index.html", "", "text/html; charset=utf-8"},
    TypeCase{"/assets/index-4f3a.js", "", "text/javascript; charset=utf-8"},
    TypeCase{"/assets/index-4f3a.css", "", "text/css; charset=utf-8"},
    TypeCase{"/mcp.json", "", "application/json"},
    TypeCase{"/site.webmanifest", "", "application/manifest+json"},
    TypeCase{"/llms.txt", "", "text/plain; charset=utf-8"},
    TypeCase{"/images/paperclip.svg", "", "image/svg+xml"},
    TypeCase{"/images/paypal.png", "", "image/png"},
    TypeCase{"/images/favicon.ico", "", "image/x-icon"},
    TypeCase{"/assets/roboto-latin.woff2", "", "font/woff2"},
    TypeCase{"/assets/motoquill-core-9a.wasm", "", "application/wasm"},
    TypeCase{"/IMAGES/LOGO.PNG", "", "image/png"},               // extension case does not matter
    TypeCase{"/images/picture.png", "<html>", "image/png"}));    // the name wins over the bytes
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(ByBytes, ContentTypeTest, ::testing::Values(
    TypeCase{"/LICENSE", kPng, "image/png"},
    TypeCase{"/blob", kWasm, "application/wasm"},
    TypeCase{"/icon", kIco, "image/x-icon"},
    TypeCase{"/font", kWoff2, "font/woff2"},
    TypeCase{"/page", "\n  <!DOCTYPE html><html>", "text/html; charset=utf-8"},
    TypeCase{"/page.unknown", "\xef\xbb\xbf<html lang=en>", "text/html; charset=utf-8"},
    TypeCase{"/drawing", "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\"/>", "image/svg+xml"},
    TypeCase{"/data", " {\"version\":\"1\"}", "application/json"},
    TypeCase{"/style", "@charset \"utf-8\"; body{}", "text/css; charset=utf-8"},
    TypeCase{"/module", "import { a } from './a.js';", "text/javascript; charset=utf-8"},
    TypeCase{"/COPYING", "Permission is hereby granted", "text/plain; charset=utf-8"},
    TypeCase{"/binary", std::string("\x01\x02\x03\x00", 4), "application/octet-stream"},
    TypeCase{"/empty", "", "application/octet-stream"}));
// clang-format on

TEST(ContentTypeFromName, IgnoresDotsInFolderNamesAndLeadingDots) {
    EXPECT_EQ(contentTypeFromName("/v1.2/README"), "");
    EXPECT_EQ(contentTypeFromName("/.hidden"), "");
}

}  // namespace
}  // namespace motoquill::host
