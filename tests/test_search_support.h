// Reading the command list that the search launcher leaves for the launcher.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

namespace search_test {

using Records = std::vector<std::string>;

// The records of a list up to its end record; "<bad>" when it has none.
inline Records ReadList(const uint8_t* list, size_t size) {
  Records out;
  size_t i = 0;
  while (i < size && list[i]) {
    size_t n = list[i];
    if (i + 1 + n > size) return {"<bad>"};
    out.emplace_back(reinterpret_cast<const char*>(list) + i + 1, n);
    i += 1 + n;
  }
  if (i >= size) return {"<bad>"};
  return out;
}

}  // namespace search_test
