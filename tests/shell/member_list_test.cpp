// The member list the archive-files program hands to the shell: any name
// comes back as it went, and a damaged list is refused rather than misread.
#include "shell/menu/archive/member_list.h"

#include <gtest/gtest.h>

namespace menu {
namespace {

TEST(MemberList, NamesComeBackAsTheyWent) {
  std::vector<ArchiveFileMember> files = {
      {{"GOLF.BAT"}, 12},
      {{"DATA", "LEVEL.DAT"}, 0},
      {{"odd\nname", "tab\there"}, 18446744073709551615u},
  };
  std::vector<ArchiveFileMember> back;
  ASSERT_TRUE(ParseMemberList(FormatMemberList(files), back));
  ASSERT_EQ(back.size(), files.size());
  for (size_t i = 0; i < files.size(); ++i) {
    EXPECT_EQ(back[i].parts, files[i].parts) << i;
    EXPECT_EQ(back[i].size, files[i].size) << i;
  }
  EXPECT_TRUE(ParseMemberList("", back));
  EXPECT_TRUE(back.empty());
}

TEST(MemberList, ADamagedListIsRefused) {
  using namespace std::string_literals;
  const std::string cases[] = {
      "12"s,                           // no end of the size
      "12\0GOLF.BAT"s,                 // no end of the name
      "12\0GOLF.BAT\0"s,               // no end of the file
      "x\0GOLF.BAT\0\0"s,              // a size that is no number
      "12\0\0"s,                       // a file without a name
      "\0GOLF.BAT\0\0"s,               // no size
      "99999999999999999999\0A\0\0"s,  // a size past 64 bits
  };
  for (const std::string& text : cases) {
    std::vector<ArchiveFileMember> files;
    EXPECT_FALSE(ParseMemberList(text, files)) << text.size();
  }
}

}  // namespace
}  // namespace menu
