// The 8.3 DOS name of every host name.
//
// A host name that already is a valid 8.3 name, and unique in its folder
// without regard to case, keeps it in upper case. Every other name gets an
// alias of the form PPHHHH~N.EXT: PP the first two valid characters of the
// name, HHHH base-36 digits of a hash of the whole host name (filling the
// name to six characters when the name gives fewer than two), N from 1 and
// EXT the first three valid characters after the last dot. It depends only on
// the host name, so it is the same in every process and run. When two names
// of one folder would share an alias (or an alias equals a kept name), the
// younger takes the next N; once given, such an alias stays with its file
// while the file exists, and a gone file's alias is not given to another
// file of that folder in the same session (naming/folder_naming.h).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/dos/naming/name_sets.h"

namespace dos {

struct NameEntry {
  std::string hostName;
  std::string dosName;
  // The entry's type as the folder read gave it (a DT_ value of <dirent.h>;
  // DT_UNKNOWN when the file system does not say), so that a listing need
  // not look at every entry.
  unsigned char hostType = 0;
};

// True for a name of 1 to 8 characters, optionally "." and 1 to 3 more, of
// the characters DOS allows (letters of either case, digits and
// ! # $ % & ' ( ) - @ ^ _ ` { } ~), and not a device name.
bool IsValidShortName(std::string_view name);

// The n-th alias of a host name (n from 1), independent of its folder.
std::string ShortAlias(std::string_view hostName, int n);

// DOS's own form of a typed name: upper case, name cut to 8 and extension
// to 3 characters ("LongerName.Text" is "LONGERNA.TEX"); empty when the name
// holds a character DOS refuses or wildcards.
std::string CutToShortName(std::string_view name);

// True when alias is one of the aliases of hostName (its n-th, for some n).
bool IsAliasOf(std::string_view alias, std::string_view hostName);

// The DOS names of a folder's host names (sorted in byte order), by the rule
// above, later names taking the next N; the folder need not exist (the names
// of an archive's members).
void NameHostNames(const std::vector<std::string>& hostNames, std::vector<NameEntry>& out);

// The first step of naming: the names that keep themselves get their DOS
// names and are taken; true for each name that needs an alias.
std::vector<bool> NameKeptNames(const std::vector<std::string>& hostNames,
                                std::vector<NameEntry>& out, TakenNames& taken);
// The alias of hostName with the first number not taken (n is set to it);
// first, when given, is its alias with number 1.
std::string FirstFreeAlias(const std::string& hostName, const TakenNames& taken, int& n,
                           std::string first = "");

// The DOS names of all entries of a host folder ("." and ".." left out),
// sorted by host name. Returns 0 or the DOS error of reading the folder.
// (naming/folder_table.cpp: a few folders are kept read in each process.)
int FolderNames(const std::string& hostFolder, std::vector<NameEntry>& names);
// The same without a copy; the list stays valid while it is held.
int FolderNameList(const std::string& hostFolder,
                   std::shared_ptr<const std::vector<NameEntry>>& names);
// The same for a folder just opened as folderFd, read through it (to its
// end) without a look up of its path.
int FolderNameListAt(int folderFd, const std::string& hostFolder,
                     std::shared_ptr<const std::vector<NameEntry>>& names);
// The same read afresh and kept nowhere, so that it may run on any thread
// (once ReadyForReaderThreads has run) while the main one uses the folders
// kept.
int ReadFolderNamesAt(int folderFd, const std::string& hostFolder, std::vector<NameEntry>& names);

// The DOS name of one entry of a host folder; empty when it does not exist.
std::string DosNameOf(const std::string& hostFolder, std::string_view hostName);

// The host name in hostFolder that the DOS component name stands for, by the
// lookup order of ResolvePath; empty when none. A name with wildcards never
// stands for a host file.
std::string FindHostName(const std::string& hostFolder, std::string_view name);
// The same, giving the entry's host and DOS names; false when none.
bool LookupName(const std::string& hostFolder, std::string_view name, NameEntry& found);

}  // namespace dos
