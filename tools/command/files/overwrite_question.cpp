/*
 * Settles whether a command asks before replacing a file, then asks for each target. The
 * OverwriteQuestion made by OverwritePolicy must be kept for the whole command, since an All
 * answer is remembered in it.
 */
#include "tools/command/files/overwrite_question.h"

#include "tools/command/parse/command_line.h"
#include "tools/command/parse/switches.h"

namespace command {
namespace {

void Apply(const std::vector<std::string>& switches, OverwriteQuestion& question) {
  for (const std::string& sw : switches) {
    if (sw == "Y") question.ask = false;
    if (sw == "-Y") question.ask = true;
  }
}

}  // namespace

OverwriteQuestion OverwritePolicy(const Environment& env,
                                  const std::vector<std::string>& switches) {
  OverwriteQuestion question;
  // COPYCMD goes first so that the command line overrides it: with COPYCMD=/Y and /-Y typed, ask
  // becomes false, then true.
  Apply(SeparateSwitches(SplitWords(GetVar(env, "COPYCMD"), WordRules::kInternal)).switches,
        question);
  Apply(switches, question);
  return question;
}

bool MayOverwrite(OverwriteQuestion& question, const Streams& streams,
                  const std::string& shownTarget) {
  if (!question.ask || question.all) return true;
  switch (AskYesNoAll(streams, "Overwrite " + shownTarget + " (Yes/No/All)?")) {
    case Answer::kAll:
      question.all = true;
      return true;
    case Answer::kYes:
      return true;
    case Answer::kNo:
    case Answer::kNone:
      return false;
  }
  return false;
}

}  // namespace command
