#include <cstdio>

#include "app/version.h"

int main() {
  std::printf("haulwise %s\n", app::version());
  return 0;
}
