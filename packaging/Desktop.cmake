# What a desktop shows of the game: the menu entry (it opens a terminal),
# the icon in the hicolor theme (the SVG and PNGs made from it by
# scripts/icons.sh), and the AppStream data software centres read, whose
# releases are CHANGELOG.md's. The identifier is the project's domain
# reversed, then the game's name.
include(${CMAKE_CURRENT_LIST_DIR}/Changelog.cmake)

string(REPLACE "." ";" vellmarch_labels "${VELLMARCH_DOMAIN}")
list(REVERSE vellmarch_labels)
list(JOIN vellmarch_labels "." vellmarch_reversed)
set(VELLMARCH_APP_ID "${vellmarch_reversed}.vellmarch")
set(VELLMARCH_HOMEPAGE "https://${VELLMARCH_DOMAIN}/")
vellmarch_appstream_releases(VELLMARCH_APPSTREAM_RELEASES)

set(VELLMARCH_DESKTOP ${CMAKE_BINARY_DIR}/desktop)
configure_file(${CMAKE_CURRENT_LIST_DIR}/desktop/vellmarch.desktop ${VELLMARCH_DESKTOP}/${VELLMARCH_APP_ID}.desktop
               COPYONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/desktop/vellmarch.metainfo.xml.in
               ${VELLMARCH_DESKTOP}/${VELLMARCH_APP_ID}.metainfo.xml @ONLY)

install(FILES ${VELLMARCH_DESKTOP}/${VELLMARCH_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${VELLMARCH_DESKTOP}/${VELLMARCH_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
set(vellmarch_icons ${CMAKE_CURRENT_LIST_DIR}/icons)
install(FILES ${vellmarch_icons}/vellmarch.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size IN ITEMS 16 32 48 64 128 256)
  install(FILES ${vellmarch_icons}/vellmarch-${size}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME vellmarch.png)
endforeach()
