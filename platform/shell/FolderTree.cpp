/*
 * Keeps a tree of folder nodes read from disk on demand, and a flat list of pointers to the nodes
 * that are showing. List fills one node's children for Expand, Reload and Reveal, and the rows are
 * rebuilt whenever what shows has changed. Nodes own their children, so clearing or removing one
 * frees everything below it, and callers must drop any pointers they hold into that part.
 */
#include "platform/shell/FolderTree.hpp"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include "platform/shell/FolderPaths.hpp"
#include "platform/text/CodePage.hpp"
#include "platform/text/Cp1252.hpp"
#include "platform/text/Utf8.hpp"

namespace lu {

namespace {

// The entry's own type where the system's listing gives one (Windows' C library gives none).
bool IsFolder(const std::string& Path, const dirent& Entry) {
#ifdef DT_DIR
  if (Entry.d_type == DT_DIR) return true;
  // A link or an unknown type falls through to stat, which follows links, so a link to a folder
  // counts as one.
  if (Entry.d_type != DT_UNKNOWN && Entry.d_type != DT_LNK) return false;
#else
  (void)Entry;
#endif
  struct stat st {};
  return ::stat(Path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Folders sort by name without regard to letter case, then byte by byte, so the order is total.
bool NameLess(const std::unique_ptr<TFolderNode>& A, const std::unique_ptr<TFolderNode>& B) {
  std::string_view a = LastFolderPart(A->Path), b = LastFolderPart(B->Path);
  auto fold = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const char x = fold(a[i]), y = fold(b[i]);
    if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
  }
  // Ignoring case, a shorter name comes before a longer one that begins with it. "Docs" and "docs"
  // still tie here, and the byte comparison puts "Docs" first.
  if (a.size() != b.size()) return a.size() < b.size();
  return a < b;
}

}  // namespace

std::string FolderDisplayName(std::string_view Name) {
  std::string out;
  out.reserve(Name.size());
  for (std::size_t i = 0; i < Name.size();) {
    const TDecoded d = DecodeUtf8(Name, i);
    const std::string_view bytes = Name.substr(i, d.Length);
    i += d.Length;
    // A genuine U+FFFD in the name decodes to the same value as a bad sequence, so the bytes
    // themselves tell them apart.
    const bool broken = d.CodePoint == kReplacementCharacter && bytes != "\xEF\xBF\xBD";
    if (Utf8CodePage()) {
      // The name as it is; only what cannot be shown is replaced.
      if (broken)
        AppendUtf8(out, kReplacementCharacter);
      else if (d.CodePoint < 0x20 || d.CodePoint == 0x7F)
        out += '?';
      else
        out.append(bytes);
      continue;
    }
    if (broken) {
      // One '?' for each byte of the bad sequence, not one for the whole of it.
      out.append(d.Length, '?');
      continue;
    }
    const auto b = UnicodeToCp1252(d.CodePoint);
    out += (!b || *b < 0x20 || *b == 0x7F) ? '?' : static_cast<char>(*b);
  }
  return out;
}

TFolderTree::TFolderTree(std::vector<std::string> Tops) : FRoot(std::make_unique<TFolderNode>()) {
  FRoot->Name = "Computer";
  FRoot->Listed = true;
  FRoot->Expanded = true;
  for (std::string& path : Tops) {
    auto top = std::make_unique<TFolderNode>();
    // The name must be made before the move below takes the path's text away.
    top->Name = IsDriveRoot(path) ? DriveName(path) : FolderDisplayName(path);
    top->Path = std::move(path);
    top->Parent = FRoot.get();
    top->Depth = 1;
    FRoot->Children.push_back(std::move(top));
  }
  RebuildRows();
}

TFolderTree::TFolderTree(std::string RootPath) : TFolderTree(std::vector<std::string>{std::move(RootPath)}) {}

void TFolderTree::List(TFolderNode& Node) {
  // Set even when reading fails, so Reveal does not try the folder again; Expand still retries
  // while there are no children.
  Node.Listed = true;
  Node.Children.clear();
  DIR* dir = ::opendir(Node.Path.c_str());
  if (dir == nullptr) {
    Node.CanExpand = false;
    return;
  }
  while (const dirent* e = ::readdir(dir)) {
    std::string_view name = e->d_name;
    if (name == "." || name == "..") continue;
    std::string path = JoinFolderPath(Node.Path, name);
    if (!IsFolder(path, *e)) continue;
    auto child = std::make_unique<TFolderNode>();
    child->Name = FolderDisplayName(name);
    child->Path = std::move(path);
    child->Parent = &Node;
    child->Depth = Node.Depth + 1;
    // An unreadable folder shows without the sign that it can be opened.
    child->CanExpand = CanListFolder(child->Path);
    Node.Children.push_back(std::move(child));
  }
  ::closedir(dir);
  std::sort(Node.Children.begin(), Node.Children.end(), NameLess);
  Node.CanExpand = !Node.Children.empty();
}

bool TFolderTree::Expand(TFolderNode& Node, bool* Gone) {
  if (Gone != nullptr) *Gone = false;
  if (&Node == FRoot.get()) return true;
  // A listed folder without children is read again, so one that has gained a sub-folder since can
  // still open.
  if (!Node.Listed || Node.Children.empty()) {
    if (!FolderExists(Node.Path)) {
      if (Gone != nullptr) *Gone = true;
      // This call frees Node, so nothing may touch it afterwards.
      Remove(Node);
      return false;
    }
    List(Node);
  }
  if (Node.Children.empty()) return false;
  Node.Expanded = true;
  RebuildRows();
  return true;
}

void TFolderTree::Collapse(TFolderNode& Node) {
  if (&Node == FRoot.get() || !Node.Expanded) return;
  // The children stay in memory with their own Expanded flags, so opening the folder again brings
  // back what was open below it.
  Node.Expanded = false;
  RebuildRows();
}

void TFolderTree::Reload(TFolderNode& Node) {
  if (&Node == FRoot.get()) return;
  // This frees the old subtree while the row list may still point into it; the rebuild below has
  // to follow before the rows are read.
  List(Node);
  Node.Expanded = !Node.Children.empty();
  RebuildRows();
}

void TFolderTree::Remove(TFolderNode& Node) {
  // Taken first, because erasing the owning pointer frees Node.
  TFolderNode* parent = Node.Parent;
  if (parent == nullptr) return;
  auto& siblings = parent->Children;
  siblings.erase(std::remove_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == &Node; }),
                 siblings.end());
  if (siblings.empty() && parent != FRoot.get()) {
    parent->CanExpand = false;
    parent->Expanded = false;
  }
  RebuildRows();
}

// Picks the first top that holds Path, reduces the rest to plain names, then walks down by name,
// reading unread folders and expanding those it passes through. Below "/", the path "/home/a/../b"
// leaves the parts "home" and "b". The returned node is showing, but its own Expanded flag is left
// as it was.
TFolderNode* TFolderTree::Reveal(std::string_view Path, bool* Exact) {
  if (Exact != nullptr) *Exact = false;
  if (Path.empty()) return nullptr;
  // rest and parts are views into this string, so it has to outlive both loops.
  const std::string anchored = AnchorSystemFolderPath(Path);
  TFolderNode* top = nullptr;
  std::string_view rest;
  for (auto& t : FRoot->Children) {
    if (auto below = FolderPathBelow(t->Path, anchored)) {
      top = t.get();
      rest = *below;
      break;
    }
  }
  if (top == nullptr) return nullptr;

  std::vector<std::string_view> parts;
  while (!rest.empty()) {
    std::size_t slash = 0;
    while (slash < rest.size() && !IsFolderSeparator(rest[slash])) ++slash;
    std::string_view part = rest.substr(0, slash);
    rest = slash == rest.size() ? std::string_view{} : rest.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      // A ".." with nothing left to drop stays at the top folder.
      if (!parts.empty()) parts.pop_back();
      continue;
    }
    parts.push_back(part);
  }
  TFolderNode* node = top;
  for (std::string_view part : parts) {
    if (!node->Listed) List(*node);
    TFolderNode* next = nullptr;
    for (auto& c : node->Children)
      if (SameFolderName(LastFolderPart(c->Path), part)) next = c.get();
    if (next == nullptr) {
      // Folders expanded on the way down stay open, so the rows need rebuilding even though the
      // walk stopped early.
      RebuildRows();
      return node;
    }
    if (!node->Children.empty()) node->Expanded = true;
    node = next;
  }
  if (Exact != nullptr) *Exact = true;
  RebuildRows();
  return node;
}

void TFolderTree::AddRows(TFolderNode& Node) {
  Node.Row = static_cast<std::int32_t>(FRows.size());
  FRows.push_back(&Node);
  if (!Node.Expanded) {
    // Rows under a collapsed folder are hidden; their Row goes stale, so mark the direct ones.
    for (auto& c : Node.Children) c->Row = -1;
    return;
  }
  for (auto& c : Node.Children) AddRows(*c);
}

// The virtual root takes row 0 and each folder comes before its children, so the list reads from
// top to bottom as the tree is drawn.
void TFolderTree::RebuildRows() {
  FRows.clear();
  AddRows(*FRoot);
}

}  // namespace lu
