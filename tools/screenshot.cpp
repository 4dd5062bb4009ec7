// vellmarch-screenshot: what a 122 x 61 terminal shows after a recorded run
// of the game, as an SVG picture (scripts/screenshot.sh makes the README's).
//
// Usage: vellmarch-screenshot RECORDING > picture.svg

#include <exception>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "ScreenSvg.h"
#include "support/Emulator.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: vellmarch-screenshot RECORDING > picture.svg\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << "vellmarch-screenshot: cannot read " << argv[1] << '\n';
    return 1;
  }
  const std::string recording{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  try {
    std::cout << vm::tools::svgOf(vm::test::emulate(recording));
  } catch (const std::exception& e) {
    std::cerr << "vellmarch-screenshot: " << e.what() << '\n';
    return 1;
  }
  return std::cout.flush() ? 0 : 1;
}
