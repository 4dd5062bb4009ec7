# The Debian package: `cpack -G DEB` in a Release build directory makes
# vellmarch_<version>_<arch>.deb of what `cmake --install` puts under /usr,
# with the game in /usr/games as Debian keeps games (scripts/package.sh does
# both and checks the result, lintian included).

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vellmarch)
set(CPACK_PACKAGE_VENDOR "The Vellmarch authors")
set(CPACK_PACKAGE_CONTACT "${VELLMARCH_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "maze and role-playing game for the text terminal")
# One paragraph, in lines that dpkg shows as they are.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Vellmarch is a single-player maze and role-playing game for the text\n"
       "terminal. The whole world is one grid of 37 by 119 cells drawn with\n"
       "ordinary characters: walls, monsters, keys and their doors, gems and\n"
       "potions, weapons and shields, traps, teleports and switches. A status\n"
       "panel shows the hero's values, and a talent drawn on the first start\n"
       "gives one ability. All its text is Chinese. Progress is kept in a small\n"
       "archive under the user's data directory. Released under the MIT licence.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                                WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VELLMARCH_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${VELLMARCH_HOMEPAGE}")
# Depends is computed from the binary by dpkg-shlibdeps (package dpkg-dev).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

# Debian states a package's licence in /usr/share/doc/<package>/copyright,
# in its machine-readable form; it is made from LICENSE.
file(READ ${CMAKE_SOURCE_DIR}/LICENSE VELLMARCH_LICENSE_TEXT)
string(REGEX REPLACE "\n+$" "" VELLMARCH_LICENSE_TEXT "${VELLMARCH_LICENSE_TEXT}")
string(REGEX REPLACE "\n\n" "\n.\n" VELLMARCH_LICENSE_TEXT "${VELLMARCH_LICENSE_TEXT}")
string(REPLACE "\n" "\n " VELLMARCH_LICENSE_TEXT "${VELLMARCH_LICENSE_TEXT}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/copyright.in ${CMAKE_BINARY_DIR}/packaging/copyright @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The package is the install tree with two differences: the game in games/,
# a component that a plain `cmake --install` leaves out, in place of the
# one in bin/; and no LICENSE beside the copyright file, which holds it. Its copy loses the .comment section (the compilers' names),
# as Debian's own packages do; CPACK_STRIP_FILES strips it first.
install(TARGETS vellmarch RUNTIME DESTINATION games COMPONENT debian_game EXCLUDE_FROM_ALL)
find_program(VELLMARCH_OBJCOPY NAMES objcopy ${CMAKE_OBJCOPY} REQUIRED)
install(
  CODE "execute_process(COMMAND ${VELLMARCH_OBJCOPY} --remove-section=.comment \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/games/vellmarch\" COMMAND_ERROR_IS_FATAL ANY)"
  COMPONENT debian_game EXCLUDE_FROM_ALL)
get_cmake_property(VELLMARCH_COMPONENTS COMPONENTS)
list(REMOVE_ITEM VELLMARCH_COMPONENTS game license)
set(CPACK_COMPONENTS_ALL ${VELLMARCH_COMPONENTS})
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)

# The release tarball is made by scripts/release-tarball.sh from a commit.
# CPack's package_source target, which include(CPack) always defines, packs
# the source folder as it lies: at least never a build or .git in it.
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_PACKAGE_FILE_NAME vellmarch-${PROJECT_VERSION})
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/\\\\.git$" "/build[^/]*/")

include(CPack)
