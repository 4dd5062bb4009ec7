# The browser build, made with Emscripten (emcmake; scripts/build-web.sh).
#
# Emscripten's file system layer is a POSIX one, so the file steps, their
# fault seam, the start and the process's
# end are platform/posix's own; everything that meets the page (keys,
# screen, messages, the lock, the storage's flush) is platform/web's.
foreach(file Files.cpp FileFaults.cpp Portable.cpp Process.cpp Startup.cpp)
  list(APPEND CORE_SOURCES ${CMAKE_SOURCE_DIR}/src/platform/posix/${file})
endforeach()

# The game waits for keys in a blocking read; Asyncify lets that read await
# a page event instead. The module is made once per game (MODULARIZE), so a
# new game starts as a new process would. Nothing is fetched but the
# module's own wasm.
set(VELLMARCH_WEB_LINK_OPTIONS
    -sASYNCIFY=1
    -sASYNCIFY_STACK_SIZE=65536
    -sMODULARIZE=1
    -sEXPORT_NAME=createVellmarch
    -sENVIRONMENT=web
    -sINVOKE_RUN=0
    -sEXIT_RUNTIME=1
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=16MB
    -sTOTAL_STACK=1MB
    -sFILESYSTEM=1
    -sEXPORTED_RUNTIME_METHODS=[callMain,FS,ENV,addRunDependency,removeRunDependency]
    -lidbfs.js
    --js-library=${CMAKE_SOURCE_DIR}/src/platform/web/StorageFlush.js
    --post-js=${CMAKE_SOURCE_DIR}/src/platform/web/MainEnd.js)
# Asyncify keeps every function that may be on the stack during a wait
# ready to be unwound and rewound, which makes it larger and slower. These
# never wait, nor call back into what does (the screen model, the renderer,
# the page's terminal, the command line's and JSON's libraries, strings and
# vectors): left out, the module is a quarter smaller and the game twice as
# fast in the page.
list(APPEND VELLMARCH_WEB_LINK_OPTIONS
     "'-sASYNCIFY_REMOVE=[\"vm::Renderer::*\",\"vm::ScreenModel::*\",\"vm::platform::web::PageTerminal::*\",\"CLI::*\",\"nlohmann::*\",\"std::__2::basic_string*\",\"std::__2::vector*\"]'")
string(REPLACE ";" " " VELLMARCH_WEB_LINK_FLAGS "${VELLMARCH_WEB_LINK_OPTIONS}")
set(CMAKE_EXE_LINKER_FLAGS "${CMAKE_EXE_LINKER_FLAGS} ${VELLMARCH_WEB_LINK_FLAGS}")

# What the toolchain's libc++ lacks (cmake/web-compat).
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/cmake/web-compat)

# The page's JavaScript of platform/web is linked in; a change to it links
# again.
file(GLOB VELLMARCH_WEB_JS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/web/*.js)
cmake_language(DEFER CALL set_target_properties vellmarch PROPERTIES LINK_DEPENDS "${VELLMARCH_WEB_JS}")

# The module is built for speed (scripts/build-web.sh), but for size where
# the command line's and JSON's libraries make most of it and run once a
# game. Built for size throughout, the game ran at two thirds of this speed
# in the page; built for speed throughout, the module was over the first
# visit's budget. (emcc takes -Os over any other level it is given.)
foreach(file app/CommandLine.cpp app/Manual.cpp)
  set_source_files_properties(${CMAKE_SOURCE_DIR}/src/${file} PROPERTIES COMPILE_OPTIONS -Os)
endforeach()
