/*
 * Checks a name against the bare-name rules.
 */
#include "util/plain/BareName.h"

bool isBareName(std::string_view name) {
    // The explicit length 3 keeps the NUL inside the character set; a plain literal would end
    // before it.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}
