#pragma once

#include <string>
#include <vector>

#include "engine/base/Node.h"

/// The rules by which files use and change one another, applied to nodes before any object exists.
namespace Description {

/// Whether a key names a component or record type.
bool IsTypeKey(const Node& key);
/// `{use: address}`.
Node Using(std::string_view address, const Node& origin);

/// Lays one description over another: types merge field by field, and children are appended.
Node Overlay(const Node& base, const Node& over);
/// While set, Expand adds to it the address of every file that it follows.
void WatchFollowedFiles(std::vector<std::string>* into);
/// Follows `use` and `extends` to the end and fills in the parameters. The children stay as they are written.
Node Expand(const Node& description);
/// The name that the expanded description will have.
std::string NameOf(const Node& description);
/// The children that one entry of a `children` list stands for: none under a false `if`, several under `repeat` and
/// its kin.
std::vector<Node> Multiply(const Node& entry);

}  // namespace Description
