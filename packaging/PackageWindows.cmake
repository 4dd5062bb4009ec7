# The Windows package: `cpack -G ZIP` in a Windows build directory makes
# vellmarch-<version>-win64.zip, one folder of that name holding
# vellmarch.exe, README.md and LICENSE (scripts/package-windows.sh does it
# and checks the result).

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME vellmarch)
set(CPACK_PACKAGE_VENDOR "The Vellmarch authors")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "maze and role-playing game for the text terminal")
set(CPACK_SYSTEM_NAME win64)
set(CPACK_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-${CPACK_SYSTEM_NAME})
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)

include(CPack)
