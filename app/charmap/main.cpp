// charmap: the character map the text commands open beside the drawing. It
// lists the printable characters of the first pages with their codes, for
// the user to copy from, and runs until it is closed.
#include <csignal>
#include <cstdio>
#include <unistd.h>

int main() {
  for (unsigned code = 0x20; code < 0x250; ++code) {
    if (code >= 0x7F && code < 0xA0) continue;  // control codes
    char bytes[3] = {};
    if (code < 0x80) {
      bytes[0] = static_cast<char>(code);
    } else {
      bytes[0] = static_cast<char>(0xC0 | (code >> 6));
      bytes[1] = static_cast<char>(0x80 | (code & 0x3F));
    }
    std::printf("U+%04X %s\n", code, bytes);
  }
  std::fflush(stdout);
  // Closing the program ends it; until then it waits.
  for (;;) pause();
}
