# What `cmake --install` adds beside the executable and its content (app/CMakeLists.txt): the desktop entry
# and the icon; and how CPack turns an install into a .tar.gz and a .deb (scripts/package runs it).
install(FILES ${CMAKE_CURRENT_LIST_DIR}/vantorix.desktop DESTINATION share/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/vantorix.png DESTINATION share/icons/hicolor/256x256/apps)

set(CPACK_PACKAGE_NAME vantorix)
set(CPACK_PACKAGE_VENDOR "Vantorix")
set(CPACK_PACKAGE_VERSION 0.1.0)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "First-person sniper game: missions, waves, a scoped rifle")
set(CPACK_PACKAGE_CONTACT "Vantorix developers <dev@vantorix.invalid>")
set(CPACK_GENERATOR TGZ DEB)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/packages)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the binary links (SDL2, OpenAL, libepoxy, Bullet, Recast/Detour, sqlite3, curl, date-tz)
# come from dpkg-shlibdeps with the versions of the build machine; what the game opens at run time by path
# or by dlopen is named here: the UI fonts, the time zones, the CA list for HTTPS and the GL driver.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-droid-fallback, fonts-dejavu-core, tzdata, ca-certificates, libgl1, libegl1")
include(CPack)
