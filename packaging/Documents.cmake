# The documents a POSIX install holds: the manual page, compressed and with
# the version in its footer; the README and the licence; the changelog in
# Debian's form, made from CHANGELOG.md, compressed. Made at configure time
# (each source re-runs the configure step when it changes); compressed with
# gzip -n, so that the same sources give the same bytes.
include(${CMAKE_CURRENT_LIST_DIR}/Changelog.cmake)
find_program(VELLMARCH_GZIP gzip REQUIRED)

set(VELLMARCH_MAINTAINER "The Vellmarch authors <authors@${VELLMARCH_DOMAIN}>")
set(VELLMARCH_DOCUMENTS ${CMAKE_BINARY_DIR}/documents)
file(MAKE_DIRECTORY ${VELLMARCH_DOCUMENTS})

function(vellmarch_gzip from to)
  execute_process(COMMAND ${VELLMARCH_GZIP} -9nc INPUT_FILE ${from} OUTPUT_FILE ${to} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip could not compress ${from}")
  endif()
endfunction()

# The manual page's source names no version ("vellmarch" in the footer):
# the one here is CHANGELOG.md's.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/docs/vellmarch.6)
file(READ ${CMAKE_SOURCE_DIR}/docs/vellmarch.6 vellmarch_page)
string(REGEX REPLACE "^(\\.TH VELLMARCH 6 [0-9-]+) \"vellmarch\"" "\\1 \"vellmarch ${PROJECT_VERSION}\"" vellmarch_versioned
                     "${vellmarch_page}")
if(vellmarch_versioned STREQUAL vellmarch_page)
  message(FATAL_ERROR "docs/vellmarch.6 does not start with '.TH VELLMARCH 6 DATE \"vellmarch\"'")
endif()
file(WRITE ${VELLMARCH_DOCUMENTS}/vellmarch.6 "${vellmarch_versioned}")
vellmarch_gzip(${VELLMARCH_DOCUMENTS}/vellmarch.6 ${VELLMARCH_DOCUMENTS}/vellmarch.6.gz)

vellmarch_debian_changelog(${VELLMARCH_DOCUMENTS}/changelog "${VELLMARCH_MAINTAINER}")
vellmarch_gzip(${VELLMARCH_DOCUMENTS}/changelog ${VELLMARCH_DOCUMENTS}/changelog.gz)

install(FILES ${VELLMARCH_DOCUMENTS}/vellmarch.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES README.md ${VELLMARCH_DOCUMENTS}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The Debian package states the licence in its copyright file instead.
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT license)
