/*
 * Changes the process's current directory and later returns to the old one, whose path is kept in
 * between.
 */
#include "tests/support/current_folder.h"

#include <unistd.h>

#include <cstdlib>

namespace testsupport {

bool CurrentFolder::enter(const std::string& path) {
  // Given a null buffer, getcwd allocates the path itself, so it must be freed after copying.
  char* previous = getcwd(nullptr, 0);
  if (previous == nullptr) return false;
  previous_ = previous;
  std::free(previous);
  return chdir(path.c_str()) == 0;
}

bool CurrentFolder::leave() {
  if (previous_.empty()) return true;
  const bool back = chdir(previous_.c_str()) == 0;
  previous_.clear();
  return back;
}

}  // namespace testsupport
