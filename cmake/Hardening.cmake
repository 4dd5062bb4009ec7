# The hardening Debian builds its packages with (dpkg-buildflags with
# hardening=+all): position-independent executables, a stack protector and
# stack clash protection, control-flow protection where the target has it,
# _FORTIFY_SOURCE's checked library calls, and relocations made read-only
# after start (full RELRO: -z relro with -z now). For every program of a
# POSIX build, tests included, so that they run the code as shipped.
# Windows (MinGW) has its own linker and no such flags; the fuzzers' and
# the sanitizers' instrumentation stands in for them there. WebAssembly has
# none of what they guard (no writable code, no relocations to protect): the
# browser build takes none of them.
include(CheckCXXCompilerFlag)
include(CheckPIESupported)

if(NOT WIN32 AND NOT EMSCRIPTEN AND NOT VELLMARCH_FUZZ)
  check_pie_supported()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  add_compile_options(-fstack-protector-strong)
  foreach(flag -fstack-clash-protection -fcf-protection)
    string(MAKE_C_IDENTIFIER "VELLMARCH_HAS${flag}" have)
    check_cxx_compiler_flag(${flag} ${have})
    if(${have})
      add_compile_options(${flag})
    endif()
  endforeach()
  # Fortified calls need the optimiser, and the sanitizers check more
  # themselves. A compiler that defines it already is overruled, not
  # warned about.
  if(NOT VELLMARCH_SANITIZE)
    add_compile_options("$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
  endif()
  add_link_options(LINKER:-z,relro LINKER:-z,now)
endif()
