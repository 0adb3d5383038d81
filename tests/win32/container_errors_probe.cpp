// The standard containers' errors in a program linked as TAVIRO.EXE is (taviro_container_errors):
// container-errors-probe MODE COUNT. "alloc" and "array" ask an allocator for COUNT elements
// past its limits and print "caught bad_alloc" when that is thrown as before; "length" reserves
// COUNT characters of a string, "null" makes a string of a null pointer and "range" takes a
// substring from COUNT: nothing catches those, so the probe must end abnormally before it
// prints "returned".
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const char* mode = argv[1];
  const size_t count = std::strtoul(argv[2], nullptr, 0);
  try {
    if (std::strcmp(mode, "alloc") == 0) {
      // Past the allocator's maximum, within what the size type can count in bytes.
      std::allocator<long long> allocator;
      allocator.deallocate(allocator.allocate(count / sizeof(long long) + 1), 0);
    } else if (std::strcmp(mode, "array") == 0) {
      // More elements than the size type can count in bytes.
      std::allocator<long long> allocator;
      allocator.deallocate(allocator.allocate(count), 0);
    } else if (std::strcmp(mode, "length") == 0) {
      std::string text;
      text.reserve(count);
    } else if (std::strcmp(mode, "null") == 0) {
      const char* none = count == 0 ? nullptr : "x";
      std::string text(none);
      std::printf("%u\n", static_cast<unsigned>(text.size()));
    } else if (std::strcmp(mode, "range") == 0) {
      std::string text("ab");
      std::printf("%s\n", text.substr(count).c_str());
    } else {
      return 2;
    }
  } catch (const std::bad_alloc&) {
    std::printf("caught bad_alloc\n");
    return 0;
  }
  std::printf("returned\n");
  return 1;
}
