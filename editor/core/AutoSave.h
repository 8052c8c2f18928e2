#pragma once

#include <QString>
#include <array>

// The auto-save switches of section "AutoSave" in "profile.ini": after the command a key
// names, the main window saves the album when the value reads as the integer 1. The Options
// dialog shows each as a check box: 0 unchecked, 1 checked, 2 greyed (no auto-save).
namespace autosave {

// The keys, in the order the dialog writes them.
inline constexpr std::array<const char*, 6> kKeys{"BackGround",  "DisplayArea", "DelPhoto",
                                                  "ImportPhoto", "DelCategory", "EditPhoto"};

// Whether the album is to be saved after the command named by `key` (default: yes).
bool isOn(const QString& key);

// The check box value of the key: 0, 1 or 2; -1 for a stored text that is no such value
// (the box then stays unchecked).
int boxValue(const QString& key);

// Writes the value ("0", "1" or "2") of each key, all of them, in the order of kKeys.
void writeBoxValues(const std::array<int, kKeys.size()>& values);

} // namespace autosave
