/*
 * Feeds a table of addresses to IsOpenableLink and checks the verdict on each. Web and store
 * schemes pass, in capitals too; other schemes, missing hosts, characters that a URL may not hold
 * raw and very long links do not.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/links.h"

namespace ls::engine {
namespace {

struct LinkCase {
  // A std::string and not a char pointer, because one row holds a zero byte: 20 characters of
  // address, the zero and an x make its length of 22.
  std::string url;
  bool openable;
};

class LinkFilter : public testing::TestWithParam<LinkCase> {};

TEST_P(LinkFilter, LetsOnlyWebAndStoreLinksThrough) {
  EXPECT_EQ(IsOpenableLink(GetParam().url), GetParam().openable) << GetParam().url;
}

INSTANTIATE_TEST_SUITE_P(
    Table, LinkFilter,
    testing::Values(
        LinkCase{"https://play.example.com/store/apps/details?id=com.tarnwick.lanesplit", true},
        LinkCase{"http://example.com", true},
        LinkCase{"HTTPS://Example.com/a%20b#top", true},
        LinkCase{"market://details?id=com.tarnwick.lanesplit", true},
        LinkCase{"amzn://apps/android?p=com.tarnwick.lanesplit", true},
        LinkCase{"itms-apps://apps.example.com/app/id1000000001", true},
        // Shell characters are legal URL characters; they reach the opener as one argument.
        LinkCase{"https://example.com/?q=a;b&c=$(x)'", true},
        LinkCase{"javascript:alert(1)", false},
        LinkCase{"JavaScript://%0aalert(1)", false},
        LinkCase{"file:///etc/passwd", false},
        LinkCase{"data:text/html,hi", false},
        LinkCase{"intent://scan#Intent;scheme=zxing;end", false},
        LinkCase{"; rm -rf ~", false},
        LinkCase{"--help", false},
        LinkCase{"", false},
        LinkCase{"https:", false},
        LinkCase{"https://", false},
        LinkCase{"https:///etc/passwd", false},
        LinkCase{"http:example.com", false},
        LinkCase{"market:", false},
        LinkCase{"https://example.com/a b", false},
        LinkCase{"https://example.com/\n--new-window", false},
        LinkCase{std::string("https://example.com/\0x", 22), false},
        LinkCase{"https://exämple.com", false},
        LinkCase{"https://example.com/" + std::string(3000, 'a'), false},
        LinkCase{"1http://example.com", false}));

}  // namespace
}  // namespace ls::engine
