#pragma once
// The folder tree the runtime's own folder dialog shows: the file system under one virtual root,
// read lazily (a folder's sub-folders are read when it is first expanded), with the rows that
// are showing kept as one flat list so drawing and scrolling cost only what is on screen.
//
// The names shown are code page 1252 text: a name's UTF-8 is mapped where the code page has the
// character, and every byte or character it cannot show (control bytes, broken UTF-8, other
// scripts) becomes '?'. Paths are kept byte for byte, so the folder chosen is the folder shown.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/shell/FolderPaths.hpp"

namespace lu {

struct TFolderNode {
  std::string Name;  // as shown
  std::string Path;  // the file-system path; empty for the virtual root
  TFolderNode* Parent = nullptr;
  std::vector<std::unique_ptr<TFolderNode>> Children;  // sorted by name once Listed
  std::int32_t Depth = 0;
  std::int32_t Row = -1;  // index in Rows(), -1 while hidden under a collapsed folder
  bool Listed = false;    // Children were read
  bool CanExpand = true;  // false once the folder is known to be unreadable or to hold no folder
  bool Expanded = false;
};

class TFolderTree {
 public:
  // A virtual root ("Computer", no path) holding the top folders (the system's: "/", or each
  // drive on Windows), expanded.
  explicit TFolderTree(std::vector<std::string> Tops = SystemFolderTops());
  // A tree with one top folder.
  explicit TFolderTree(std::string RootPath);

  TFolderNode& Root() { return *FRoot; }
  const std::vector<TFolderNode*>& Rows() const { return FRows; }

  // Reads the folder's sub-folders if not read yet and shows them. False when it has none to
  // show: unreadable (then it can no longer be expanded) or gone. A folder found gone is dropped
  // from the tree (Node is then freed) and Gone set.
  bool Expand(TFolderNode& Node, bool* Gone = nullptr);
  void Collapse(TFolderNode& Node);
  // Reads the folder's sub-folders again (a folder was made or removed), keeping it expanded.
  void Reload(TFolderNode& Node);
  // Drops a folder found gone, with everything under it. Not the root.
  void Remove(TFolderNode& Node);

  // Expands the tree down to Path and returns its node; where Path names no folder, the nearest
  // existing folder above it; nullptr when not even a top folder matches (a relative path, an
  // empty one). "." and ".." parts and repeated slashes are taken as the file system does;
  // FolderPaths.hpp says how paths are spelt.
  TFolderNode* Reveal(std::string_view Path, bool* Exact = nullptr);

  // The row list is rebuilt lazily; these keep it current.
  void RebuildRows();

 private:
  void List(TFolderNode& Node);
  void AddRows(TFolderNode& Node);

  std::unique_ptr<TFolderNode> FRoot;
  std::vector<TFolderNode*> FRows;
};

// A file name as code page 1252 text for showing, with '?' for what cannot be shown.
std::string FolderDisplayName(std::string_view Name);

}  // namespace lu
