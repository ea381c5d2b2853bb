/*
 * Reduces an archiver's text listing to checked member names and sorts them. Both parsers split
 * the text into lines, pick out the name part and pass it to Offer, which alone adds to the list
 * and keeps its limit and validity rules.
 */
#include "shell/filemgr/archive/archive_listing.h"

#include "host/dos/names.h"
#include "shell/menu/menu_file/text_file.h"

namespace filemgr {
namespace {

constexpr size_t kLineMax = 80;
constexpr size_t kNameMax = 12;

std::string TrimmedRight(const std::string& s) {
  size_t end = s.find_last_not_of(' ');
  return end == std::string::npos ? "" : s.substr(0, end + 1);
}

// A name is taken only whole and valid: a longer text is not cut into a
// name that some other file may bear.
void Offer(MemberListing& out, const std::string& name) {
  // Once 256 names are held, further ones are left out.
  if (out.names.size() < kMaxMembers && dos::IsValidShortName(name)) out.names.push_back(name);
}

std::string ExtensionKey(const std::string& name) {
  size_t dot = name.find('.');
  // READ.ME has the key ME; a name without a dot has an empty key and sorts first.
  return dot == std::string::npos ? "" : name.substr(dot + 1, 3);
}

template <typename Key>
void InsertionSort(std::vector<std::string>& names, Key key) {
  for (size_t i = 1; i < names.size(); ++i) {
    std::string moving = names[i];
    size_t j = i;
    // Strictly greater, so equal keys never pass each other; sorting by name and then by extension
    // depends on this.
    while (j > 0 && key(names[j - 1]) > key(moving)) {
      names[j] = names[j - 1];
      --j;
    }
    names[j] = moving;
  }
}

}  // namespace

MemberListing ParseZipListing(std::string_view text) {
  MemberListing out;
  for (const std::string& line : menu::SplitTextLines(text, kLineMax)) {
    if (line.find('/') != std::string::npos) continue;
    Offer(out, TrimmedRight(line));
  }
  return out;
}

MemberListing ParseArjListing(std::string_view text) {
  MemberListing out;
  bool inMembers = false;
  for (const std::string& line : menu::SplitTextLines(text, kLineMax)) {
    bool dashes = line.find("------------") != std::string::npos;
    if (!inMembers) {
      if (line.find("ARJ-SECURED") != std::string::npos) {
        out.secured = true;
        out.names.clear();
        return out;
      }
      inMembers = dashes;
      continue;
    }
    // The second dashed line ends the names; what follows is no member.
    if (dashes) break;
    // A 13th character that is not blank shows a text longer than 8 + 1 + 3, the longest DOS name.
    if (line.size() > kNameMax && line[kNameMax] != ' ') continue;
    Offer(out, TrimmedRight(line.substr(0, kNameMax)));
  }
  return out;
}

void SortMembersByName(std::vector<std::string>& names) {
  InsertionSort(names, [](const std::string& s) -> const std::string& { return s; });
}

void SortMembersByExtension(std::vector<std::string>& names) { InsertionSort(names, ExtensionKey); }

}  // namespace filemgr
