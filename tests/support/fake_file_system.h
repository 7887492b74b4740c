/*
 * Holds files in memory as a set of generic path strings plus their order of addition, and infers
 * folders from path prefixes instead of storing them. Add keeps the set and the order in step.
 * Tests then mark paths as locked or hidden, or make enumeration throw.
 */
#pragma once

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ports/file_system.h"

namespace tindrel::testing {

// Files by path; a folder lists the files entered under it, in order, and
// exists while it holds one.
class FakeFileSystem : public FileSystem {
 public:
  // A folder exists only while some file path starts with it plus a slash. For example, after
  // Add("a/b.txt") the path "a" exists but "a/b" does not.
  bool PathExists(const std::filesystem::path& path) override {
    const std::string folder = path.generic_string() + '/';
    return files.count(path.generic_string()) > 0 ||
           std::any_of(files.begin(), files.end(),
                       [&](const std::string& file) { return file.starts_with(folder); });
  }
  bool CanOpenFile(const std::filesystem::path& path) override {
    return files.count(path.generic_string()) > 0 && !locked.count(path.generic_string());
  }
  // Only direct children are listed, in the order they were added. The pattern argument is
  // ignored, and adding a path twice lists it twice.
  std::vector<std::string> EnumerateFiles(const std::filesystem::path& folder,
                                          std::string_view) override {
    if (enumerationFails) throw std::runtime_error("Path/File access error");
    std::vector<std::string> names;
    for (const auto& path : order)
      if (std::filesystem::path(path).parent_path() == folder.generic_string())
        names.push_back(std::filesystem::path(path).filename().string());
    return names;
  }
  bool IsFolder(const std::filesystem::path& path) override {
    return PathExists(path) && files.count(path.generic_string()) == 0;
  }
  bool IsOrdinaryFile(const std::filesystem::path& path) override {
    return PathExists(path) && !hidden.count(path.generic_string());
  }

  void Add(const std::filesystem::path& path) {
    files.insert(path.generic_string());
    order.push_back(path.generic_string());
  }

  std::set<std::string> files;
  std::vector<std::string> order;
  std::set<std::string> locked;  // held elsewhere without sharing
  std::set<std::string> hidden;  // hidden, system files and folders
  bool enumerationFails = false;
};

}  // namespace tindrel::testing
