#pragma once

#include <string_view>

// True for a plain file name that stays inside the folder it is joined to: not empty, no
// separator of either platform, not "." or "..", no NUL. Names read from stored files and
// packages are checked with it before they reach the disk.
bool isBareName(std::string_view name);
