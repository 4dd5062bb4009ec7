# The version lives in one place, the first entry of CHANGELOG.md; every
# release made from the tree (the game's --version, the manual page, the
# Debian package, the Windows ZIP, the tarball) takes it from there.
#
# Sets VELLMARCH_VERSION and VELLMARCH_RELEASE_DATE (YYYY-MM-DD) of the
# newest entry, and VELLMARCH_RELEASES, newest first: a list of
# "VERSION|DATE|ITEMS" with ITEMS the entry's list items joined by
# VELLMARCH_ITEM_SEP, the lines of an item by VELLMARCH_LINE_SEP, and its
# semicolons written VELLMARCH_SEMICOLON (a CMake list would split at them).

set(VELLMARCH_CHANGELOG ${CMAKE_CURRENT_LIST_DIR}/../CHANGELOG.md)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${VELLMARCH_CHANGELOG})

# Separators no text holds (CMake strings have no hexadecimal escapes).
string(ASCII 31 VELLMARCH_ITEM_SEP)
string(ASCII 30 VELLMARCH_LINE_SEP)
string(ASCII 29 VELLMARCH_SEMICOLON)
file(READ ${VELLMARCH_CHANGELOG} vellmarch_lines)
string(REPLACE ";" "${VELLMARCH_SEMICOLON}" vellmarch_lines "${vellmarch_lines}")
string(REPLACE "\n" ";" vellmarch_lines "${vellmarch_lines}")
set(VELLMARCH_RELEASES)
set(vellmarch_entry)
set(vellmarch_items)
set(vellmarch_item)

# The item being read ends at the next item or heading, and so does the
# entry at the next heading.
macro(vellmarch_close_item)
  if(NOT vellmarch_item STREQUAL "")
    list(APPEND vellmarch_items "${vellmarch_item}")
    set(vellmarch_item)
  endif()
endmacro()
macro(vellmarch_close_entry)
  vellmarch_close_item()
  if(vellmarch_entry)
    if(NOT vellmarch_items)
      message(FATAL_ERROR "CHANGELOG.md: the entry ${vellmarch_entry} lists nothing")
    endif()
    string(REPLACE ";" "${VELLMARCH_ITEM_SEP}" vellmarch_joined "${vellmarch_items}")
    list(APPEND VELLMARCH_RELEASES "${vellmarch_entry}|${vellmarch_joined}")
  endif()
  set(vellmarch_items)
endmacro()

foreach(line IN LISTS vellmarch_lines)
  if(line MATCHES "^## ")
    vellmarch_close_entry()
    if(NOT line MATCHES "^## ([0-9]+\\.[0-9]+\\.[0-9]+) \\(([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])\\)$")
      message(FATAL_ERROR "CHANGELOG.md: '${line}' is not a heading '## VERSION (YYYY-MM-DD)'")
    endif()
    set(vellmarch_entry "${CMAKE_MATCH_1}|${CMAKE_MATCH_2}")
  elseif(vellmarch_entry AND line MATCHES "^- (.*)$")
    vellmarch_close_item()
    set(vellmarch_item "${CMAKE_MATCH_1}")
  elseif(vellmarch_entry AND line MATCHES "^  +(.*)$")
    string(APPEND vellmarch_item "${VELLMARCH_LINE_SEP}${CMAKE_MATCH_1}")
  endif()
endforeach()
vellmarch_close_entry()

if(NOT VELLMARCH_RELEASES)
  message(FATAL_ERROR "CHANGELOG.md has no entry '## VERSION (YYYY-MM-DD)'")
endif()
list(GET VELLMARCH_RELEASES 0 vellmarch_newest)
string(REPLACE "|" ";" vellmarch_newest "${vellmarch_newest}")
list(GET vellmarch_newest 0 VELLMARCH_VERSION)
list(GET vellmarch_newest 1 VELLMARCH_RELEASE_DATE)
