// Internal: a short mark of a whole path, so that files of one name in other folders get names of their own.
#pragma once

#include <string>

// Eight hex digits, the same in every run.
std::string PathMark(const char* path);
