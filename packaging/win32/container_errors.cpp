// The standard containers and strings report their errors through the run-time's throw helpers,
// which live in one archive member together with the helpers for every other standard exception.
// Linking that member brings std::logic_error's reference-counted message string and with it the
// library's whole std::string instantiation and std::random_device: i686 code with 91 cmov, which
// a Pentium cannot run. The programs' links redirect the helpers they call here (ld's --wrap,
// TaviroWin32.cmake): running out of memory still throws std::bad_alloc (and
// std::bad_array_new_length, a bad_alloc), which the programs catch and report; the others (a
// length past max_size, a null C string, an index out of range) are caught nowhere in them, so an
// uncaught exception would end the program in std::terminate: it ends there at once.
#include <exception>
#include <new>

extern "C" {

[[noreturn]] void __wrap__ZSt17__throw_bad_allocv() {
  throw std::bad_alloc();
}

[[noreturn]] void __wrap__ZSt28__throw_bad_array_new_lengthv() {
  throw std::bad_array_new_length();
}

[[noreturn]] void __wrap__ZSt20__throw_length_errorPKc(const char*) {
  std::terminate();
}

[[noreturn]] void __wrap__ZSt19__throw_logic_errorPKc(const char*) {
  std::terminate();
}

[[noreturn]] void __wrap__ZSt24__throw_out_of_range_fmtPKcz(const char*, ...) {
  std::terminate();
}
}
