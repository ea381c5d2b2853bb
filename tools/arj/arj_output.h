// What arj prints, as the user must see it: arj is given host paths (the
// archive, the private folders the adapter lets it write into), and every
// such path in its output is shown as the DOS path it stands for.
#pragma once

#include <string>
#include <vector>

namespace arj {

struct PathShown {
  std::string host;  // a host path arj was given ("/srv/c/.tambril-.../x/")
  std::string dos;   // what the user sees instead ("C:\OUT\")
};

// Rewrites arj's output as it arrives in pieces: each host path becomes its
// DOS path, and the "/" of the rest of that path become "\". The end of a
// piece after its last line end is held back until the next piece (or
// Finish), so that no path is cut in two.
class OutputRewriter {
 public:
  explicit OutputRewriter(std::vector<PathShown> paths);
  std::string Feed(const std::string& piece);
  std::string Finish();

 private:
  std::string Rewrite(const std::string& text) const;
  std::vector<PathShown> paths_;
  std::string held_;
};

// The DOS form of a folder for PathShown: its DOS path with a trailing "\".
std::string DosFolderShown(const std::string& hostFolder);

}  // namespace arj
