#include <cstdio>
#include <cstdlib>
#include <string>

int main() {
  std::fprintf(stderr, "ver4conv: not built yet\n");
  return 2;
}
